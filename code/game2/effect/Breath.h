#pragma once
// An animated effect model shown at a point: it fades in, swells by a fixed step every tick while it
// lives, and once its owner stops it fades out and ends itself. The model and its looping motion come from
// the global archive; without a usable model image it shows nothing, without a usable motion it stands
// still. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/effect/EffectClock.h"
#include "game2/effect/EffectServices.h"
#include "game2/system/task/Task.h"

class Model;
class Motion;

class Breath final : public Task, public BreathEffect {
public:
    static constexpr int32_t kClassIndex = 105;
    static constexpr const char* kModelImage = "Effect\\kel_ef.GM2";
    static constexpr const char* kMotionImage = "Effect\\kel_ef.GA2";
    static constexpr float kStartRadius = 16.0f;
    static constexpr float kGrowth = 0.2f;
    static constexpr float kFadeIn = 50.0f;
    static constexpr float kFadeOut = 10.0f;

    enum State : int32_t { kDone = 0, kFadingIn = 1, kShown = 2, kFadingOut = 3 };

    static Breath* Spawn(float x, float y, float z);

    // Fades out; the task then ends itself.
    void Stop() { state = kFadingOut; }
    // The point lies closer than the swollen radius plus radius.
    bool IsTouching(const Vec3& point, float radius) const;

    Vec3 Centre() const override { return position; }
    float Radius() const override { return scale * radius; }
    void Disperse() override { Stop(); }

    void Update() override;
    void Draw() override;
    void OnKill() override;

    EffectClock clock;
    Model* model = nullptr;
    Motion* motion = nullptr;
    int32_t state = kFadingIn;
    Vec3 position = {0, 0, 0};
    float alpha = 0.0f;
    float scale = 1.0f;
    float radius = kStartRadius;

private:
    Breath();
    void Init(const Vec3& at);
    // The model's pose for this tick: scale, alpha and motion.
    void Pose();
};
