#pragma once
// The shots of the ship and of the enemies, and the shield that follows the ship after a respawn.
//
// A shot flies along its direction: each frame its speed gains acceleration x 0.5 within its minimum and
// maximum, and it moves by direction x speed x 0.5. It vanishes once it leaves the view. Its pulse scale
// swings between 1.0 and 1.16 by 0.02 a frame; a spinning shot turns its picture by 0.05 radians a frame,
// brought back by pi whenever it passes pi/2.
#include <cstdint>

#include "game2/jobmission/berry/BerryActor.h"

class BerryShot final : public BerryActor {
public:
    enum Owner : int32_t { kByShip = 0, kByEnemy = 1 };
    static constexpr int32_t kDamage = 5;

    BerryShot(int32_t owner, const Vec3& start, const Vec3& direction, float speed, int32_t texture, float size);

    void Update() override;
    void Draw() override;

    int32_t owner = kByShip;
    Vec3 direction = {0.0f, 0.0f, 1.0f};
    float acceleration = 0.0f;
    float minSpeed = 0.0f;
    float maxSpeed = 0.0f;
    float pulse = 1.0f;
    float pulseStep = 0.02f;
    int32_t texture = 0;
    float angle = 0.0f; // of the picture, radians
    float spin = 0.0f;  // radians a frame
};

// Follows the ship for its duration, fading out over the last 30 frames, and removes every enemy shot that
// touches it.
class BerryShield final : public BerryActor {
public:
    static constexpr float kRadius = 9.0f;
    static constexpr int32_t kTexture = 30;

    BerryShield(const BerryActor& ship, int32_t duration);

    void Update() override;
    void Draw() override;

    const BerryActor& ship;
    int32_t duration;
    int32_t alpha = 255;
};
