/*
 * Plays a beam model on a carrier node until it is torn loose, then blackens it and asks to be
 * killed. While attached, each Update poses the model against the node, and Touches and Draw read
 * that pose; Release copies the node's matrix into placement, which later updates use instead. A
 * missing model is allowed: the task and its countdown still run, with nothing drawn or touched.
 */
#include "game2/chrfx/PoisonEye.h"

#include <initializer_list>

#include "game2/chrfx/ProjectileParts.h"
#include "game2/effect/EffectTask.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/motion/Motion.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

Vec3 EyeNodePosition(const ModelNode* node)
{
    // The fourth column of the 3x4 world matrix is its translation.
    return {node->world.m[0][3], node->world.m[1][3], node->world.m[2][3]};
}

} // namespace

PoisonEye* PoisonEye::Create(ModelNode* carrier)
{
    PoisonEye* eye = new PoisonEye();
    eye->SetUp(carrier);
    return eye;
}

void PoisonEye::SetUp(ModelNode* carrier)
{
    node = carrier;
    const EffectImage modelImage = FindEffectImage("poison-eyebeam.GM2");
    model = CreateProjectileModel(modelImage.data, modelImage.size, 1);
    if (model != nullptr) {
        const EffectImage motionImage = FindEffectImage("poison-eyebeamM.GA2");
        if (motionImage.data != nullptr)
            motion = Motion::Create(static_cast<uint8_t*>(motionImage.data), motionImage.size, nullptr, true);
        model->neverCull = 1;
        if (node != nullptr)
            ModelNode::AttachModel(node, model);
        if (motion != nullptr) {
            model->PlayMotion(kMotionBlendRate, motion, 0, true);
            model->SetMotionLoop(true, 0);
            model->SetMotionFrame(0, 0.0f, false);
        }
        model->UpdateMotion(-1.0f, nullptr);
        // Poses the nodes at once, so Touches has world positions before the first Update.
        model->UpdateMatrices(node, false);
    }
    clock.flags |= EffectClock::kRunning;
    released = 0;
    hum = 0;
}

void PoisonEye::FixAtPlacement()
{
    if (model == nullptr)
        return;
    model->SetBaseMatrix(placement);
    model->useBaseMatrix = 1;
    model->UpdateMatrices(nullptr, false);
}

void PoisonEye::Release()
{
    released = 1;
    shade = 255;
    // The node may carry another model by now, which must stay attached.
    if (node != nullptr && model != nullptr && node->attachedModel == model)
        ModelNode::DetachModel(node);
    if (node != nullptr)
        node->GetMatrix(placement);
    else if (model != nullptr)
        placement = model->rootMatrix;
    if (model != nullptr) {
        // The node's world matrix already holds the model's whole placement.
        model->SetPosition(0.0f, 0.0f, 0.0f);
        model->SetRotation(0.0f, 0.0f, 0.0f);
        model->SetScale(1.0f, 1.0f, 1.0f);
    }
    FixAtPlacement();
}

bool PoisonEye::Touches(const Vec3& centre, float radius) const
{
    if (released != 0 || (clock.flags & EffectClock::kRunning) == 0 || model == nullptr)
        return false;
    ModelNode* root = model->firstRoot;
    ModelNode* base = ModelNode::FindByKey(root, PackNodeName("zenbu"), true);
    if (base == nullptr)
        return false;
    const Vec3 from = EyeNodePosition(base);
    // Both segments start at the same node; a missing end skips only its own segment.
    for (const char* name : {"atariL", "atariR"}) {
        const ModelNode* end = ModelNode::FindByKey(root, PackNodeName(name), true);
        if (end != nullptr && ProjectileHitsSphere(from, EyeNodePosition(end), centre, radius, nullptr))
            return true;
    }
    return false;
}

void PoisonEye::Update()
{
    if (!BeginStandardUpdate())
        return;
    clock.Advance();
    if (released != 0) {
        // Release set 255, so the first update gives 0 and the colour 0x000000FF, black; the
        // second gives -255, stops the hum and requests the kill. This runs before the null-model
        // return so that a beam without a model ends too.
        shade -= 255;
        if (model != nullptr) {
            const uint32_t c = uint32_t(shade > 0 ? shade : 0);
            model->SetColor(c << 24 | c << 16 | c << 8 | 0xFFu);
        }
        if (shade < 0) {
            StopSound(hum);
            killRequest = 1;
        }
    }
    if (model == nullptr)
        return;
    model->UpdateMotion(-1.0f, nullptr);
    if (released == 0)
        model->UpdateMatrices(node, false);
    else
        FixAtPlacement();
}

void PoisonEye::Draw()
{
    if ((clock.flags & EffectClock::kVisible) == 0 || model == nullptr)
        return;
    GcEnableFog(false);
    // The second pass over the first makes the beam brighter.
    model->Draw(false, false, nullptr);
    model->Draw(false, false, nullptr);
    EffectDrawEnd();
}

void PoisonEye::OnKill()
{
    // Detached before the model is released, so the node is not left pointing at it; the motion
    // goes last because the model plays it.
    if (node != nullptr && model != nullptr && node->attachedModel == model)
        ModelNode::DetachModel(node);
    if (model != nullptr)
        Model::Release(model);
    model = nullptr;
    if (motion != nullptr)
        ReleaseProjectileMotionLater(motion);
    motion = nullptr;
    StopSound(hum);
}
