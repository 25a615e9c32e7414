#pragma once
// The paper bullet of a rapid-fire attack: a model (the first entry of the stage's "EFFECT_PAPERBULLET"
// table) that keeps its creator's orientation and flies straight at constant speed in half-frame steps
// that follow the game time scale. Successive bullets start a quarter step apart (by the count of bullets
// ever made, mod 4). It leaves a paper scrap where it meets the stage and ends there, at age 300 (600
// updates at normal speed) or when its owner's sphere test meets it; the owner reads the hit values and
// applies the damage. It can be turned back once. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/system/task/Task.h"

class Model;

class CEWPaperBull final : public Task {
public:
    static constexpr int32_t kClassIndex = 141;
    static constexpr uint8_t kInitialFlags = 0x32;
    static constexpr uint8_t kSetUp = 0x08;
    static constexpr uint8_t kFlying = 0x10;
    static constexpr uint8_t kHeld = 0x40;
    static constexpr float kDefaultSpeed = 33.333332f;
    static constexpr float kLifeAge = 300.0f;
    static constexpr int32_t kHitSound = 1721;
    static constexpr int32_t kScrapObject = 156;

    // Bullets made so far (never reset).
    static int32_t createdCount;

    static CEWPaperBull* Create(const Vec3& start, const Vec3& target, const Mtx34& orientation, int32_t hitValue1,
                                int32_t hitValue2, float hitValue4, float hitValue3, float speed);

    // False once asked to end. Otherwise the segment from the position back to the previous one against the
    // sphere: on a hit a scrap at the point, the hit sound at the centre, the bullet asks to end; true.
    bool HitTestSphere(float radius, const Vec3& centre, Vec3* hitPoint);
    // Turns the bullet back from point once (reversed, then 10 degrees off about Y and X).
    void Reflect(const Vec3& point);
    Vec3 GetPosition() const { return position; }
    // A red line from the launch point along the orientation's +Z for 100 units.
    void DrawDebugAxis() const;

    void Update() override;
    void Draw() override;
    void OnKill() override;

    uint8_t flags = kInitialFlags;
    float age = 0.0f;
    float stepFactor = 0.5f;
    int32_t hitValue1 = 0;
    int32_t hitValue2 = 0;
    float hitValue3 = 0.0f;
    float yaw = 0.0f;
    float speed = kDefaultSpeed;
    float hitValue4 = 0.0f;
    uint8_t deflected = 0;
    Vec3 launchPoint{};
    Vec3 position{};
    Vec3 velocity{};
    Vec3 previous{};
    Mtx34 orientation{};
    Mtx34 modelMatrix{};
    Model* model = nullptr;

private:
    CEWPaperBull() : Task(kClassIndex) {}
    void SetUp(const Vec3& start, const Vec3& target, const Mtx34& turn, int32_t value1, int32_t value2,
               float value4, float value3, float flightSpeed);
    void Step();
    static void LeaveScrap(const Vec3& point);
};
