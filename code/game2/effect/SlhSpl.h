#pragma once
// The fan of sword sparks thrown out around an axis where a slash cuts: 120, 200 or 400 flickering additive
// billboards that fly out, slow to a stop and fade, alive for one sixth of a second of game time; the task
// ends itself then. The cut mark and cut-section effects spawn it. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/effect/SparkArray.h"
#include "game2/system/task/Task.h"

struct SwordSparkType {
    int32_t sparks;
    float spreadDegrees;
    float baseWeight;   // of B
    float turnedWeight; // of B turned about the axis
    float axisJitter;
    float sizeMin, sizeMax;
    float speedMin, speedMax;
    float drawSizeFactor;
};

constexpr int32_t kSwordSparkTypes = 3;
extern const SwordSparkType SwordSparkTypes[kSwordSparkTypes];

class SlhSpl final : public Task {
public:
    static constexpr int32_t kClassIndex = 155;
    // Seconds of game time.
    static constexpr float kLifetime = 0.166667f;

    // The fan of type (0 to 2) centred on position, spread about axis from base, starting at spread x 0.7
    // from the centre, in colour 0xRRGGBBAA (its alpha replaced while drawing), sizes and speeds times
    // scale. Null when base or axis is the zero vector, the type has no row, or the sparks' storage cannot
    // be had: the task then lives on without sparks and ends after its lifetime.
    static SlhSpl* Spawn(int32_t type, const Vec3& position, const Vec3& base, const Vec3& axis, float spread,
                         uint32_t colour, float scale);
    // Sizes the spark array to the type's count and fills every spark; false without a row for the type
    // or storage.
    bool Setup(float spreadRadius, const Vec3& centre);
    // Setup again with the stored radius and position.
    bool Refill() { return Setup(spread, position); }

    void Update() override;
    void Draw() override;
    void OnKill() override;

    int32_t type = -1;
    SparkArray sparks;
    uint32_t colour = 0;
    Vec3 position = {0, 0, 0};
    Vec3 axis = {0, 0, 0};
    Vec3 base = {0, 0, 0};
    float spread = 0.0f;
    float age = 0.0f; // seconds
    float scale = 1.0f;

private:
    SlhSpl();
};
