/*
 * Adapts the game's Model to the interface that mini-demo elements drive. Nearly every call is a
 * null-checked forward with fixed arguments, so a wrapper whose model was released or never given
 * stays usable: commands do nothing and queries answer false or 0. Playback queries and settings
 * address motion slot 0, the slot BindMotion fills. Ownership is decided at construction and
 * matters only in Release.
 */
#include "game2/demo/GameMiniDemoModel.h"

#include "game2/model/Model.h"
#include "game2/model/ModelData.h"
#include "game2/model/ModelNode.h"
#include "game2/stage/StageDrawLights.h"

namespace {

// The projected shadow's render target of a scene model.
constexpr int32_t kShadowTextureSize = 480;

} // namespace

GameMiniDemoModel* GameMiniDemoModel::FromImage(void* image, uint32_t size)
{
    if (image == nullptr || size == 0)
        return nullptr;
    Model* model = Model::CreateFromImage(static_cast<ModelData*>(image), size, 3, true, true, nullptr, -1);
    // The wrapper owns the model built here, so its Release hands the model back; a failed build
    // creates no wrapper.
    return model != nullptr ? new GameMiniDemoModel(model, true) : nullptr;
}

void GameMiniDemoModel::StopSlots(int32_t count)
{
    // The null test sits in the loop condition, so a missing model or a count of 0 or less stops
    // nothing.
    for (int32_t slot = 0; model != nullptr && slot < count; ++slot)
        model->StopMotion(slot, -1);
}

void GameMiniDemoModel::BindMotion(Motion* motion, MotionDataNode* node)
{
    if (model != nullptr && motion != nullptr)
        model->BindMotionOrQueue(motion, node, 0, 1.0f, true, true);
}

void GameMiniDemoModel::SetSlotWeights(float slot0, float slot1, float slot2)
{
    if (model == nullptr)
        return;
    // Sets exactly slots 0 to 2; weights of further slots keep their values.
    model->SetLayerWeight(0, slot0);
    model->SetLayerWeight(1, slot1);
    model->SetLayerWeight(2, slot2);
}

void GameMiniDemoModel::SetFrame(float frame)
{
    if (model != nullptr)
        model->SetMotionFrame(0, frame, false);
}

void GameMiniDemoModel::SetLoop(bool loop)
{
    if (model != nullptr)
        model->SetMotionLoop(loop, 0);
}

// The size of frames is not passed on, only whether it is zero: 0 hands the model 0, while 1 or
// 2.5 both hand it -1.
void GameMiniDemoModel::StepMotion(float frames, const char* name)
{
    // A step of 0 re-poses the model where it is; otherwise every slot steps at its own speed over the
    // frames of this tick.
    if (model != nullptr)
        model->UpdateMotion(frames == 0.0f ? 0.0f : -1.0f, name);
}

void GameMiniDemoModel::UpdateMatrices()
{
    if (model != nullptr)
        model->UpdateMatrices(nullptr, true);
}

void GameMiniDemoModel::ResetMotionState()
{
    if (model != nullptr)
        model->ResetMotionState();
}

bool GameMiniDemoModel::IsMotionPlaying() { return model != nullptr && model->IsMotionPlaying(0); }
float GameMiniDemoModel::GetTime() { return model != nullptr ? model->GetMotionFrame(0) : 0.0f; }
float GameMiniDemoModel::GetEndFrame() { return model != nullptr ? model->GetMotionEndFrame(0) : 0.0f; }

void GameMiniDemoModel::SetSpeed(float speed)
{
    if (model != nullptr)
        model->SetMotionSpeed(speed, 0);
}

void GameMiniDemoModel::SetShadowPlane(bool on, float height)
{
    if (model == nullptr)
        return;
    // The height is applied only when switching on; switching off ignores the argument and leaves
    // the plane as it was.
    model->SetShadowMeshFlag(on);
    if (on)
        model->SetShadowPlane(height, true);
}

void GameMiniDemoModel::ResetShadowTilt()
{
    // Straight up, which makes the shadow plane horizontal again.
    static const float level[3] = {0.0f, 1.0f, 0.0f};
    if (model != nullptr)
        model->SetShadowPlaneNormal(false, level);
}

void GameMiniDemoModel::SetPosition(const Vec3& position)
{
    if (model != nullptr)
        model->SetPosition(position.x, position.y, position.z);
}

void GameMiniDemoModel::SetRotation(const Vec3& rotation)
{
    if (model != nullptr)
        model->SetRotation(rotation.x, rotation.y, rotation.z);
}

void GameMiniDemoModel::SetCulling(bool on)
{
    // The model's field has the opposite sense: culling on stores 0, culling off stores 1.
    if (model != nullptr)
        model->neverCull = on ? 0 : 1;
}

void GameMiniDemoModel::SetModelType(const char* name)
{
    if (model != nullptr)
        model->SetModelType(name);
}

void GameMiniDemoModel::SetTreeVisible(bool visible)
{
    // Visibility is applied from the first root node, so a model without nodes is skipped.
    if (model != nullptr && model->firstRoot != nullptr)
        ModelNode::SetVisible(model->firstRoot, visible, true, true);
}

void GameMiniDemoModel::SetShadowTexture(Model* receiver, const char* node)
{
    if (model == nullptr)
        return;
    // The mesh shadow goes off before the projected one is set up, so the model does not cast
    // both. A later SetShadowPlane(true, ...) turns the mesh shadow on again.
    model->SetShadowMeshFlag(false);
    model->SetupProjectedShadow(-1.0f, receiver, model->FindNode(node, 0), -1.0f, kShadowTextureSize,
                                kShadowTextureSize);
}

void GameMiniDemoModel::QueueShadowDraw()
{
    if (model != nullptr)
        model->QueueShadowReceiver();
}

void GameMiniDemoModel::AddToShadowList()
{
    // The receiver's queued draw renders every sharer; nothing further is listed per frame.
}

void GameMiniDemoModel::Draw()
{
    if (model != nullptr)
        model->Draw(false, false, nullptr);
}

void GameMiniDemoModel::RefreshStageLight()
{
    if (model != nullptr)
        StageDrawLight::Refresh(model);
}

void GameMiniDemoModel::Release()
{
    if (model != nullptr && owns)
        Model::Release(model);
    // Clearing the pointer makes a second call harmless: an explicit Release followed by the
    // destructor returns an owned model once. A borrowed model is just dropped.
    model = nullptr;
}
