#pragma once
// The effects the enemy projectiles and money drops start, each reached through its own maker: the shot
// trail behind a bullet, the spark where a shot ends, the fireball of an explosive shot, and the money
// pickup of a drop. Each is installed by the effect that owns it; until then nothing is made (a trail
// answers null, so a bullet without one is not fired). Every made effect is a task of the task system,
// which the caller holds by a TaskHandle. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class Task;

// The streak behind a shot: a chain of points fed with the shot's head.
class GunTrackMaker {
public:
    // A trail of up to points points and half-width width; null when its set-up fails.
    virtual Task* Spawn(int32_t points, float width) = 0;
    // Every corner of every quad to (r, g, b, a), 0 to 255 each.
    virtual void SetColor(Task* trail, int32_t r, int32_t g, int32_t b, int32_t a) = 0;
    // Appends the shot's head (the oldest point dropped once full), facing along yaw.
    virtual void SetHead(Task* trail, const Vec3& point, float yaw) = 0;
    // Every point farther from reference than point moves back to point.
    virtual void ShortenTo(Task* trail, const Vec3& point, const Vec3& reference) = 0;
    // Fades the running trail out; it ends by itself once faded.
    virtual void FadeOut(Task* trail) = 0;

protected:
    ~GunTrackMaker() = default;
};

class HitSparkMaker {
public:
    // Sparks at a point, flying along direction, of scale and colour (RGBA) with two counts.
    virtual Task* Spawn(const Vec3& at, const Vec3& direction, float scale, uint32_t colour, int32_t countA,
                        int32_t countB) = 0;

protected:
    ~HitSparkMaker() = default;
};

class ExplosionMaker {
public:
    // A fireball at a point (debris and flash on when 1; hold and fade in frames, doubled by the effect).
    virtual Task* Spawn(const Vec3& at, uint8_t debris, float size, uint32_t colour, int32_t hold, int32_t fade,
                        float countScale, uint8_t flash) = 0;

protected:
    ~ExplosionMaker() = default;
};

class MoneyMaker {
public:
    // The pickup of amount at a point, shown in at most coinLimit pieces; homeIn lets them fly to the
    // player. Null when it cannot be made.
    virtual Task* Spawn(const Vec3& at, int32_t amount, int32_t coinLimit, uint8_t homeIn) = 0;

protected:
    ~MoneyMaker() = default;
};

GunTrackMaker& GetGunTrackMaker();
HitSparkMaker& GetHitSparkMaker();
ExplosionMaker& GetExplosionMaker();
MoneyMaker& GetMoneyMaker();
// Null puts back the makers that make nothing.
void SetGunTrackMaker(GunTrackMaker* maker);
void SetHitSparkMaker(HitSparkMaker* maker);
void SetExplosionMaker(ExplosionMaker* maker);
void SetMoneyMaker(MoneyMaker* maker);
