/*
 * Shows one model with an optional motion and drives its alpha and scale from two timers. The fade
 * and scale calls only record start and end values and restart a timer; Update turns the timers'
 * fractions into current values, passes them to the model and then steps the motion and matrices.
 * Update also kills the effect once the motion has ended, and OnKill unhooks the model from its
 * host node before releasing it. The model can be null after Create, which is why the setters
 * check it.
 */
#include "game2/chrfx/EffectGmfEf.h"

#include <cstdint>

#include "game2/chrfx/ProjectileParts.h"
#include "game2/effect/EffectTask.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/motion/Motion.h"
#include "game2/system/DaRidiziVude.h"

float EffectTimer::Fraction() const
{
    // A fresh timer has length 0 and so counts as finished, which keeps a new effect at its end
    // values until a fade is started.
    if (length > 0)
        return float(elapsed) / float(length);
    return length == 0 ? 1.0f : 0.0f;
}

void EffectTimer::Advance(int32_t step)
{
    // The sum is taken in 64 bits so that it cannot overflow before it is held at the length: 550
    // plus 100 with a length of 600 gives 600.
    const int64_t next = int64_t(elapsed) + step;
    elapsed = next >= length ? length : int32_t(next);
}

EffectGmfEf* EffectGmfEf::Create(const EffectImage& modelImage, const EffectImage& motionImage, bool loop)
{
    EffectGmfEf* effect = new EffectGmfEf();
    const bool withMotion = motionImage.data != nullptr;
    effect->model = CreateProjectileModel(modelImage.data, modelImage.size, withMotion ? 1 : 0);
    if (effect->model == nullptr || !withMotion)
        return effect;
    effect->motion = Motion::Create(static_cast<uint8_t*>(motionImage.data), motionImage.size, nullptr, true);
    if (effect->motion == nullptr)
        return effect;
    effect->model->PlayMotion(kMotionBlendRate, effect->motion, 0, true);
    effect->model->SetMotionLoop(loop, 0);
    effect->model->SetMotionFrame(0, 0.0f, false);
    return effect;
}

void EffectGmfEf::SetPosition(float x, float y, float z)
{
    if (model != nullptr)
        model->SetPosition(x, y, z);
}

void EffectGmfEf::SetRotation(float x, float y, float z)
{
    if (model != nullptr)
        model->SetRotation(x, y, z);
}

void EffectGmfEf::SetVisible(bool flag)
{
    if (model != nullptr)
        model->SetVisible(flag);
}

void EffectGmfEf::FadeAlphaTo(uint8_t to)
{
    // Starting from the current alpha lets a fade begin in the middle of another without a jump.
    alphaFrom = alpha;
    alphaTo = to;
    alphaTimer.Restart(kDefaultLength);
}

void EffectGmfEf::ScaleTo(const Vec3& to)
{
    scaleFrom = scale;
    scaleTo = to;
    scaleTimer.Restart(kDefaultLength);
}

void EffectGmfEf::ScaleTo(float x, float y, float z, int32_t frames)
{
    scaleFrom = scale;
    scaleTo = {x, y, z};
    // Lengths past the counter's range are held at its top rather than wrapped.
    const int64_t length = int64_t(frames) * 100;
    scaleTimer.Restart(length > INT32_MAX ? INT32_MAX : length < INT32_MIN ? INT32_MIN : int32_t(length));
}

void EffectGmfEf::AttachTo(ModelNode* node)
{
    if (model == nullptr || node == nullptr)
        return;
    Detach();
    ModelNode::AttachModel(node, model);
    attachedNode = node;
    model->rootValid = 0;
}

void EffectGmfEf::Detach()
{
    // The node is cleared only while it still holds this model, so another model hung there since
    // is left in place.
    if (attachedNode != nullptr && attachedNode->attachedModel == model)
        ModelNode::DetachModel(attachedNode);
    attachedNode = nullptr;
}

bool EffectGmfEf::KillIfEnded()
{
    return EffectKillIfRequested(*this);
}

// Needs a model; Update checks for one before calling.
bool EffectGmfEf::MotionEnded()
{
    if (!model->IsMotionPlaying(0))
        return true;
    const MotionSlot& slot = model->slots[0];
    const Motion* bound = slot.motion[slot.currentSubSlot & 1];
    return slot.loop == 0 && bound != nullptr && bound->image != nullptr &&
           slot.frame >= float(bound->Data()->length);
}

void EffectGmfEf::Update()
{
    // A visible field of 0 freezes the timers and the motion, yet an end request is still
    // honoured. SetVisible acts on the model alone and does not change this field.
    if (KillIfEnded() || visible == 0)
        return;
    if (EffectCanUpdate()) {
        // A time scale of 1 gives 100 units an update, so the default 600 takes 6 updates; at 0.5
        // it takes 12.
        const int32_t step = int32_t(DaRidiziVude::gameTimeScale * 100.0f);
        alphaTimer.Advance(step);
        scaleTimer.Advance(step);
    }
    const float a = alphaTimer.Fraction();
    alpha = uint8_t(int32_t(float(alphaFrom) + float(int32_t(alphaTo) - int32_t(alphaFrom)) * a));
    const float s = scaleTimer.Fraction();
    scale = {scaleFrom.x + (scaleTo.x - scaleFrom.x) * s, scaleFrom.y + (scaleTo.y - scaleFrom.y) * s,
             scaleFrom.z + (scaleTo.z - scaleFrom.z) * s};
    if (model == nullptr)
        return;
    model->SetAlpha(true, alpha, kAlphaBlend);
    model->SetScale(scale.x, scale.y, scale.z);
    // The test precedes the motion step, so a motion reaching its last frame in this update ends
    // the effect in the next one. The return is needed because OnKill drops the model and motion
    // used below.
    if (MotionEnded()) {
        Detach();
        Kill();
        return;
    }
    if (motion != nullptr)
        model->UpdateMotion(-1.0f, nullptr);
    model->UpdateMatrices(nullptr, false);
}

void EffectGmfEf::Draw()
{
    if (visible == 1 && attachedNode == nullptr && model != nullptr)
        model->Draw(false, false, nullptr);
}

void EffectGmfEf::OnKill()
{
    Detach();
    if (model != nullptr)
        Model::Release(model);
    model = nullptr;
    // The motion is the effect's own; it goes with the model, after the model's last frame may read it.
    if (motion != nullptr)
        ReleaseProjectileMotionLater(motion);
    motion = nullptr;
}
