/*
 * Passes each cut-scene call on to one held Model after checking that there is one. The pointer is
 * null once Release has run, or when the instance was built over null; setters then do nothing,
 * and queries return false, 0 or the loaded state. Nodes are looked up again at each call, by name
 * or by key, so no node pointer is held between calls. Replacement textures stay here while the
 * model uses them, and Release, which the destructor also runs, lets go of both.
 */
#include "game2/system/ybdemo/GameDemoModelInstance.h"

#include "game2/model/Model.h"
#include "game2/model/ModelData.h"
#include "game2/model/ModelNode.h"
#include "libsrc2/ravav/render/GcTexture.h"

namespace {

constexpr float kBlend = 0.2f;

void SetNeverCull(Model* model, uint8_t neverCull)
{
    // Ends the recursion at an empty child slot, and lets SetCulling pass its model unchecked.
    if (model == nullptr)
        return;
    model->neverCull = neverCull;
    // Visits at most kModelMaxChildren children, even when childCount is larger.
    for (int32_t i = 0; i < model->childCount && i < kModelMaxChildren; ++i)
        SetNeverCull(model->children[i], neverCull);
}

} // namespace

GameDemoModelInstance::GameDemoModelInstance(Model* model, bool owns) : model(model), owns(owns) {}

GameDemoModelInstance::~GameDemoModelInstance()
{
    Release();
}

GameDemoModelInstance* GameDemoModelInstance::FromImage(void* image, uint32_t size)
{
    if (image == nullptr || size == 0)
        return nullptr;
    // The instance made below takes the default owns = true, so its Release gives this model back.
    Model* model = Model::CreateFromImage(static_cast<ModelData*>(image), size, 1, true, true, nullptr, -1);
    return model != nullptr ? new GameDemoModelInstance(model) : nullptr;
}

int32_t GameDemoModelInstance::LoadState()
{
    // Without a model there is nothing to wait for, so a caller polling for kModelLoaded goes on
    // at once.
    return model != nullptr ? model->GetState() : kModelLoaded;
}

void GameDemoModelInstance::SetModelType(const char* name)
{
    if (model != nullptr)
        model->SetModelType(name);
}

void GameDemoModelInstance::SetCulling(bool on)
{
    // The flag is the inverse of the argument: culling on writes neverCull 0, culling off writes
    // 1.
    SetNeverCull(model, on ? 0 : 1);
}

void GameDemoModelInstance::BindMotion(Motion* motion, MotionDataNode* node, bool bindNow)
{
    if (model != nullptr && motion != nullptr)
        model->BindMotionOrQueue(motion, node, 0, kBlend, bindNow, true);
}

void GameDemoModelInstance::StopMotion()
{
    if (model != nullptr)
        model->StopMotion(0, -1);
}

bool GameDemoModelInstance::IsMotionPlaying()
{
    return model != nullptr && model->IsMotionPlaying(0);
}

void GameDemoModelInstance::SetMotionFrame(float frame)
{
    if (model != nullptr)
        model->SetMotionFrame(0, frame, false);
}

void GameDemoModelInstance::SetMotionTime(float time)
{
    if (model != nullptr)
        model->SetMotionTime(time);
}

float GameDemoModelInstance::GetMotionFrame()
{
    return model != nullptr ? model->GetMotionFrame(0) : 0.0f;
}

float GameDemoModelInstance::GetMotionLength()
{
    return model != nullptr ? model->GetMotionEndFrame(0) : 0.0f;
}

void GameDemoModelInstance::SetMotionSpeed(float speed)
{
    if (model != nullptr)
        model->SetMotionSpeed(speed, 0);
}

void GameDemoModelInstance::UpdateMotion()
{
    if (model != nullptr)
        model->UpdateMotion(-1.0f, nullptr);
}

void GameDemoModelInstance::UpdateMatrices()
{
    if (model != nullptr)
        model->UpdateMatrices(nullptr, true);
}

bool GameDemoModelInstance::HasNode(uint64_t key)
{
    return model != nullptr && model->FindNode(nullptr, key) != nullptr;
}

bool GameDemoModelInstance::RootHasKey(uint64_t key)
{
    // The firstRoot test is needed: in a model without a root, a key that is not found would
    // compare null with null and answer true.
    return model != nullptr && model->firstRoot != nullptr && model->FindNode(nullptr, key) == model->firstRoot;
}

bool GameDemoModelInstance::FindNodeShown(const char* name, bool* shown)
{
    ModelNode* node = model != nullptr ? model->FindNode(name, 0) : nullptr;
    // On false, shown keeps the value the caller gave it.
    if (node == nullptr)
        return false;
    *shown = node->visible != 0;
    return true;
}

bool GameDemoModelInstance::HasOwnTint()
{
    return model != nullptr && model->HasCharacterLights();
}

void GameDemoModelInstance::Draw()
{
    if (model != nullptr)
        model->Draw(false, false, nullptr);
}

void GameDemoModelInstance::SetScale(float x, float y, float z)
{
    if (model != nullptr)
        model->SetScale(x, y, z);
}

bool GameDemoModelInstance::HasShadowTexture()
{
    return model != nullptr && model->projectedShadow.ready != 0;
}

void GameDemoModelInstance::SetUpTextureShadow(Model* stage, const char* node, float a, float b, int32_t c, int32_t d)
{
    if (model == nullptr)
        return;
    // A null name and a name that is not found both pass a null root on. The order changes in the
    // call below: a goes ahead of the stage and the root, b after them.
    ModelNode* root = node != nullptr ? model->FindNode(node, 0) : nullptr;
    model->SetupProjectedShadow(a, stage, root, b, c, d);
}

void GameDemoModelInstance::SetShadowPlane(float height)
{
    if (model != nullptr)
        model->SetShadowPlane(height, true);
}

void GameDemoModelInstance::AttachToNode(const char* node, DemoModelInstance* child)
{
    ModelNode* hand = model != nullptr ? model->FindNode(node, 0) : nullptr;
    if (hand == nullptr)
        return;
    // Whatever the node held is detached first, even when child is null or has no model, so
    // attaching null is the way to empty the node.
    ModelNode::DetachModel(hand);
    if (child != nullptr && child->GetModel() != nullptr)
        ModelNode::AttachModel(hand, child->GetModel());
}

void GameDemoModelInstance::AddFollower(DemoModelInstance* follower)
{
    if (model != nullptr && follower != nullptr && follower->GetModel() != nullptr)
        model->AddChildModel(follower->GetModel());
}

void GameDemoModelInstance::ReplaceTexture(const char* name, void* image, uint32_t size)
{
    if (model == nullptr || image == nullptr)
        return;
    auto texture = std::make_unique<GcTexture>();
    GcTexture::InitFromImage(static_cast<GcTextureImage*>(image), texture.get(), 0, 1, 0, false, size);
    model->ReplaceTexture(name, texture.get());
    // The model was given only a raw pointer, so the texture must live on here. Replacing the same
    // name twice keeps both textures until Release.
    textures.push_back(std::move(texture));
}

void GameDemoModelInstance::SetNodeShown(const char* node, bool shown)
{
    if (ModelNode* found = model != nullptr ? model->FindNode(node, 0) : nullptr)
        found->visible = shown ? 1 : 0;
}

void GameDemoModelInstance::RequestBoneReset()
{
    if (model != nullptr)
        model->RequestBoneReset();
}

void GameDemoModelInstance::SetBoneEffects(int32_t kind, bool on)
{
    if (model != nullptr)
        model->SetBoneChainsEnabled(kind, on);
}

void GameDemoModelInstance::Release()
{
    // An owned model goes before the textures, because it may still point at them. Clearing the
    // pointer and the list makes a second Release, such as the destructor's, do nothing.
    if (model != nullptr && owns)
        Model::Release(model);
    model = nullptr;
    for (auto& texture : textures)
        GcTexture::Release(texture.get());
    textures.clear();
}
