#pragma once
// One model shown as an effect: a model image with an optional motion, placed and turned by its owner (a
// boss), with a timed alpha fade and a timed scale change, ending itself on the update after its one-shot
// motion has played out (a looping motion lives until its owner kills it; without a motion the effect ends
// at its first update). It may hang on a node of another model, which then draws it. The model and the
// motion are the effect's own; their images stay the owner's. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/chrfx/CharEffectTask.h"
#include "game2/system/task/Task.h"

class Model;
class ModelNode;
class Motion;

// A timed progress in 1/100 frame. Its fraction is elapsed / length for a positive length, 1 for a length of
// 0 and 0 for a negative one.
struct EffectTimer {
    int32_t elapsed = 0;
    int32_t length = 0;

    float Fraction() const;
    // Forward by step, held at the length.
    void Advance(int32_t step);
    void Restart(int32_t newLength)
    {
        elapsed = 0;
        length = newLength;
    }
};

class EffectGmfEf final : public Task {
public:
    static constexpr int32_t kClassIndex = 162;
    // The default length of a fade or scale change: 6 frames.
    static constexpr int32_t kDefaultLength = 600;
    static constexpr float kMotionBlendRate = 0.2f;
    static constexpr int32_t kAlphaBlend = 3;

    // The model built from modelImage (converted in place) and, with motionImage, its motion bound to slot 0
    // from frame 0, looping or not; a motion image that fails the motion check is dropped.
    static EffectGmfEf* Create(const EffectImage& modelImage, const EffectImage& motionImage, bool loop);

    void SetPosition(float x, float y, float z);
    void SetPosition(const Vec3& v) { SetPosition(v.x, v.y, v.z); }
    // Radians about x, y and z.
    void SetRotation(float x, float y, float z);
    void SetRotation(const Vec3& v) { SetRotation(v.x, v.y, v.z); }
    void SetVisible(bool flag);
    // From the current alpha to alpha over 6 frames.
    void FadeAlphaTo(uint8_t alpha);
    // From the current scale to scale over 6 frames, or over frames.
    void ScaleTo(const Vec3& scale);
    void ScaleTo(float x, float y, float z, int32_t frames);
    // Hangs the model on node of another model (off the node it hung on first); that model draws it.
    void AttachTo(ModelNode* node);
    // The end request: killed at once when it is set.
    bool KillIfEnded();

    void Update() override;
    void Draw() override;
    void OnKill() override;

    uint8_t visible = 1;
    Model* model = nullptr;
    Motion* motion = nullptr;
    ModelNode* attachedNode = nullptr;
    EffectTimer alphaTimer;
    EffectTimer scaleTimer;
    uint8_t alpha = 255;
    uint8_t alphaFrom = 255;
    uint8_t alphaTo = 255;
    Vec3 scale = {1.0f, 1.0f, 1.0f};
    Vec3 scaleFrom = {1.0f, 1.0f, 1.0f};
    Vec3 scaleTo = {1.0f, 1.0f, 1.0f};

private:
    EffectGmfEf() : Task(kClassIndex) {}
    void Detach();
    // Whether slot 0's motion has stopped or, not looping, reached its last frame.
    bool MotionEnded();
};
