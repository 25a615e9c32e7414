#pragma once
// A shock wave at a point: the global archive's ring model "Effect\JBJE0014.GM2", tilted so that its up
// axis runs along a direction, holds for 4 updates, then grows each update (faster in height than in
// width) and fades out over a given number of updates. Spawned and forgotten; it counts updates, not
// scaled time, and stands still while the world is frozen. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/effect/EffectClock.h"
#include "game2/system/task/Task.h"

class Model;

class ShockWave final : public Task {
public:
    static constexpr int32_t kClassIndex = 102;
    static constexpr int32_t kHoldFrames = 4;
    static constexpr const char* kModelName = "Effect\\JBJE0014.GM2";

    // A negative scale starts at 0.3. Null, leaving no task, when the model cannot be made.
    static ShockWave* Spawn(const Vec3& position, const Vec3& direction, float growth, float scale,
                            int32_t fadeFrames);

    void Update() override;
    void Draw() override;
    void OnKill() override;

    EffectClock clock; // its flags are the effect's: 1 running, 2 drawn, 4 paused
    Model* model = nullptr;
    Vec3 position = {0, 0, 0};
    float scale = 0.0f;
    float growth = 0.0f;
    int32_t alpha = 255;
    int32_t time = 0; // 1/100 frame: 100 an update
    Vec3 direction = {0, 1, 0};
    Vec3 axis = {0, 0, 0};
    Mtx34 world = {};
    int32_t holdFrames = kHoldFrames;
    float fadeRate = 0.0f;

private:
    ShockWave();
    bool Setup(const Vec3& position, const Vec3& direction, float growth, float scale, int32_t fadeFrames);
};
