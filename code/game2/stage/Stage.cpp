// The stage's set-up, teardown, drawing and attached models. The areas are in StageAreas.cpp, their
// streaming in StageAreaStreaming.cpp.
#include "game2/stage/Stage.h"

#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game2/camera/SignalLightRegistry.h"
#include "game2/model/Lighting.h"
#include "game2/model/Model.h"
#include "game2/model/VertexCache.h"
#include "game2/model/VertexAnim.h"
#include "game2/motion/Motion.h"
#include "game2/stage/StageAreaStore.h"
#include "game2/stage/StageCameraServices.h"
#include "game2/stage/StageDrawLights.h"
#include "game2/stage/StageDrawParams.h"
#include "game2/stage/StageObjectFilter.h"
#include "game2/stage/StageSun.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/util/Deleters.h"
#include "libsrc2/ravav/coll/GcCollModel.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "libsrc2/ravav/render/GcRenderState.h"

namespace {

// Both clip lists are built with this same pair, which leaves a band of 300 units between the near
// and the far distance.
constexpr float kClipNear = 3000.0f;
constexpr float kClipFar = 3300.0f;
constexpr float kStageMotionBlend = 0.2f;
// Bounds the pointer array PlaceObjects keeps on its stack; matching root nodes past this number
// are silently left out.
constexpr int32_t kMaxObjectNodes = 1024;
constexpr int32_t kFilteredObjectStage = 62;
// Model-space positions only: the area rectangles are measured before anything moves.
constexpr uint32_t kAreaCacheKind = 0;

// Asked by Setup before building the clip lists and by DrawAreas before updating them, so a stage
// added here gets both steps and the lists are not updated on a stage that never built them.
bool HasClipLists(int32_t stage) { return stage == 72 || stage == 73 || stage == 90; }

// Setup copies the answer into keepMatrices. On these stages StepStageMotion still advances the
// stage motion but leaves out the matrix update that normally follows.
bool KeepsMatrices(int32_t stage)
{
    return stage == 13 || stage == 31 || stage == 39 || stage == 45 || stage == 72;
}

// Path objects: each child of the node is a group, each child of a group one object.
bool IsPathObject(int32_t number) { return number >= 170 && number <= 172; }

// Node names are 8-byte fields that may be filled to the last byte without a terminator, so the
// comparison is limited to the prefix length, itself capped at 8.
bool NameStarts(const ModelNode* node, const char* prefix)
{
    return strncmp(node->record->name, prefix, strnlen(prefix, 8)) == 0;
}

// The number of the (up to four) digits after "OBJ"; -1 when none follow.
int32_t ObjectNumber(const ModelNode* node)
{
    // "OBJ0171" gives 171 and "OBJ12A" gives 12, while "OBJ_1" stops at once and gives -1. The
    // eighth character is not looked at, so "OBJ01712" is also 171.
    int32_t value = 0, digits = 0;
    for (int32_t i = 3; i < 7 && i < 8; ++i) {
        const char c = node->record->name[i];
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        ++digits;
    }
    return digits > 0 ? value : -1;
}

void SetNodeSubtreeVisible(ModelNode* node, bool visible) { ModelNode::SetVisible(node, visible, true, false); }

} // namespace

// Null means either that there was no image or that loading or attaching failed. Setup treats both
// alike and carries on without that collision. A returned object belongs to the Stage, and
// Teardown detaches and deletes it.
GcCollModel* Stage::MakeCollision(const StageImage& image, uint32_t groupMask)
{
    if (image.data == nullptr)
        return nullptr;
    auto* collision = new GcCollModel();
    // Attach runs only after a successful Load, so the object deleted here is not one that
    // attached successfully and needs no Detach.
    if (!collision->Load(image.data, image.size) || !collision->Attach(g_GcCollWorld)) {
        delete collision;
        return nullptr;
    }
    collision->SetGroupMask(groupMask);
    collision->SetEnabled(true);
    return collision;
}

// The order follows the dependencies: the wall collision comes before the areas, which look up
// their nodes in it, and the stage model before the clip lists, camera areas, areas and objects,
// which are all taken from its tree. A false return leaves what was already built in place with
// setUp still 0; the next Teardown, which also opens every Setup, releases it.
bool Stage::Setup(StageImage model, RslTable* commonTable, int32_t slotCount, StageImage wallImage,
                  StageImage characterImage, StageImage motionImage)
{
    Teardown();
    // Teardown leaves this limit alone, so it is restored here for each stage.
    requestLimit = kStageRequestLimit;
    StageManagerLink* manager = DaRidiziVude::stageManager;
    // Without a manager the index is -1, which matches none of the stage-specific cases in this
    // code.
    stageIndex = manager != nullptr ? manager->StageId() : -1;

    // A given table is only borrowed. Without one, commonModels stays null and the zeroed block
    // lives in ownCommonTable, the only one of the two that Teardown frees.
    commonModels = commonTable;
    if (commonTable == nullptr) {
        ownCommonTable = static_cast<uint8_t*>(calloc(1, kStageCommonTableBytes));
        if (ownCommonTable == nullptr)
            return false;
    }

    wallCollision = MakeCollision(wallImage, kStageWallGroupMask);
    if (wallCollision != nullptr) {
        SetWallsEnabled(false);
        ClearFirstWallGroup();
    }
    characterCollision = MakeCollision(characterImage, kStageCharacterGroupMask);

    stageModel = Model::CreateFromImage(static_cast<ModelData*>(model.data), model.size, slotCount, true,
                                        StageDraw().drawType != 0, nullptr, 0);
    if (stageModel == nullptr)
        return false;
    // Each stage starts its swaying vertices on freshly drawn wave speeds.
    if (manager != nullptr)
        VertexAnim::InitWaveTable(kVertexWaveSpeed);
    stageModel->SetupVertexAnimation();

    if (HasClipLists(stageIndex)) {
        clipA.Build(*stageModel, "DCLIPA", kClipNear, kClipFar);
        clipB.Build(*stageModel, "DCLIPB", kClipNear, kClipFar);
    }
    if (StageCameraServices* camera = StageCamera())
        cameraAreaSlots = camera->AddCameraAreas(stageModel->firstRoot);
    SignalLights().Register(stageModel, int32_t(stageModel->nodesBuilt));
    if (sun != nullptr)
        sun->Setup(stageIndex, manager != nullptr ? manager->StageList() : nullptr);

    if (motionImage.data != nullptr) {
        // Raised even if creating the motion fails. StepStageMotion then finds nothing playing on
        // slot 0, lowers the flag again and, having no motion, does not restart.
        stageMotionActive = 1;
        stageMotion = Motion::Create(static_cast<uint8_t*>(motionImage.data), motionImage.size, "STGMOTION", true);
        if (stageMotion != nullptr)
            PlayStageMotion(kStageMotionBlend);
    }

    // A stage without this node has no areas. The records must exist before the node description
    // is read, since reading it fills in their covered nodes; FindFile returns 0 when the file is
    // found.
    if (ModelNode* areaRoot = stageModel->FindNodeByName("AREA")) {
        SetupAreasOf(areaRoot);
        const GlobalArchiveState& archive = DaRidiziVude::globalArchive;
        uint32_t offset = 0, size = 0;
        if (archive.view.IsAttached() && archive.view.FindFile("NODESET.TXT", &offset, &size) == 0)
            ReadNodeSet(reinterpret_cast<const char*>(archive.view.GetImage() + offset), int32_t(size),
                        [this](const char* name) { return stageModel->FindNodeByName(name); });
    }
    PlaceObjects();

    StageDrawLight::Refresh(stageModel);
    // The first streaming frame runs with the flag down on every stage; the stage's own value is
    // set only afterwards.
    keepMatrices = 0;
    UpdateAreaLoading();
    keepMatrices = KeepsMatrices(stageIndex) ? 1 : 0;
    for (uint8_t& disabled : StageLights().tintDisabled)
        disabled = 0;
    setUp = 1;
    return true;
}

void Stage::SetupAreasOf(ModelNode* areaRoot)
{
    // Each area mesh is measured through a vertex cache of its model-space vertices (one per mesh, in
    // tree order); the caches serve only this measurement.
    ModelNode* first = areaRoot->firstChild;
    if (first != nullptr)
        ModelNode::BuildVertexCache(first, kAreaCacheKind, true, true);
    VertexCacheList list;
    const int32_t count =
        first != nullptr ? ModelNode::ListVertexCaches(first, kAreaCacheKind, list, true, true, false) : 0;
    const auto listed = size_t(count);
    // Both outer vectors get their final size up front because the shapes keep raw pointers into
    // their elements. Growing them later could move the strings and leave those pointers dangling.
    // Each position list is likewise filled completely before its data pointer is taken.
    std::vector<std::vector<float>> positions(listed);
    std::vector<std::string> names(listed);
    std::vector<StageAreaShape> shapes;
    for (int32_t i = 0; i < count; ++i) {
        const VertexCache& cache = *list.caches[i];
        for (uint32_t v = 0; v < cache.vertexCount; ++v) {
            const Vec3 p = cache.BasePosition(v);
            positions[size_t(i)].insert(positions[size_t(i)].end(), {p.x, p.y, p.z});
        }
        // The copy adds the terminator that a full 8-character node name lacks.
        names[size_t(i)].assign(cache.node->record->name, strnlen(cache.node->record->name, 8));
        shapes.push_back({names[size_t(i)].c_str(), positions[size_t(i)].data(), cache.vertexCount});
    }
    SetupAreas(stageIndex, shapes.data(), int32_t(shapes.size()), wallCollision);
    VertexCacheList::Free(list);
    if (first != nullptr)
        ModelNode::ReleaseVertexCache(first, kAreaCacheKind, true, true, true);
}

// Only root nodes are searched for "OBJ", not deeper ones. A node "OBJ0171" with groups of 3 and 2
// objects yields five actors and two path groups, registered with counts 3 and 2. A node "OBJ0012"
// with children "A01" and "B01" yields one actor, for "A01".
void Stage::PlaceObjects()
{
    ModelNode* objects[kMaxObjectNodes];
    int32_t count = 0;
    for (ModelNode* node = stageModel->firstRoot; node != nullptr; node = node->nextSibling)
        if (NameStarts(node, "OBJ") && count < kMaxObjectNodes)
            objects[count++] = node;

    ActorManager* actors = ActorManager::Instance();
    StageCameraServices* camera = StageCamera();
    const auto place = [&](int32_t number, ModelNode* node) {
        // Without an actor manager no object is created, but the loops below still count the path
        // objects and register their groups with the camera.
        if (actors == nullptr)
            return;
        Vec4 position;
        stageModel->GetNodePosition(position, node);
        const Vec3 rotation{node->rotation[0], node->rotation[1], node->rotation[2]};
        // Nine zeroed bytes keep the name terminated even when all eight characters are used.
        char name[9] = {};
        memcpy(name, node->record->name, 8);
        actors->AddStageCmnObj(number, {position.x, position.y, position.z}, rotation, 0, name, node, -1, 2);
    };
    for (int32_t i = 0; i < count; ++i) {
        const int32_t number = ObjectNumber(objects[i]);
        for (ModelNode* child = objects[i]->firstChild; child != nullptr; child = child->nextSibling) {
            if (IsPathObject(number)) {
                int32_t placed = 0;
                for (ModelNode* object = child->firstChild; object != nullptr; object = object->nextSibling, ++placed)
                    place(number, object);
                if (camera != nullptr)
                    camera->AddPathGroup(child, placed);
            } else if (NameStarts(child, "A") &&
                       (stageIndex != kFilteredObjectStage || IsStageObjectEnabled(number))) {
                place(number, child);
            }
        }
    }
}

// Can be called at any time, also twice in a row: counts are zero and pointers null after the
// first run. The slot blocks, the sun, the dawn blend and the request limit survive it.
bool Stage::Teardown()
{
    // The heads point into the stage model released below.
    SignalLights().Clear();
    // Runs while the stage model and wall collision still exist, because the area records point to
    // nodes in both.
    ReleaseAreas();
    free(ownCommonTable);
    ownCommonTable = nullptr;
    commonModels = nullptr;
    for (int32_t i = 0; i < attachedModelCount; ++i)
        Model::Release(attachedModels[i]);
    for (int32_t i = 0; i < attachedMotionCount; ++i)
        ReleaseMotionLater(attachedMotions[i]);
    ReleaseMotionLater(stageMotion);
    if (stageModel != nullptr) {
        // The camera areas are removed by walking the model's tree, so this must come before the
        // model is released.
        if (StageCameraServices* camera = StageCamera())
            cameraAreaSlots = camera->RemoveCameraAreas(stageModel->firstRoot);
        Model::Release(stageModel);
    }
    for (GcCollModel* collision : {wallCollision, characterCollision})
        if (collision != nullptr) {
            collision->Detach();
            delete collision;
        }

    setUp = 0;
    stageIndex = -1;
    stageModel = nullptr;
    wallCollision = characterCollision = nullptr;
    clipA.Clear();
    clipB.Clear();
    attachedModelCount = attachedMotionCount = 0;
    memset(attachedModels, 0, sizeof(attachedModels));
    memset(attachedNames, 0, sizeof(attachedNames));
    memset(attachedMotions, 0, sizeof(attachedMotions));
    stageMotion = nullptr;
    keepMatrices = 0;
    observer = Vec3{};
    stageMotionActive = 0;
    viewOverride = 0;
    overrideEye = overrideTarget = Vec3{};
    wallsOn = 0;
    boundsMin = boundsMax = Vec3{};
    return true;
}

void Stage::UpdateCoveredNodes()
{
    // An area that is loaded but no longer requested shows its low-detail node again at once,
    // while DrawAreas goes on drawing its own model until loaded drops. In that time both are
    // visible.
    for (const StageArea& area : areas)
        if (area.defined && area.coveredNode != nullptr)
            SetNodeSubtreeVisible(area.coveredNode, !(area.loaded && area.requested) || area.outOfView);
}

void Stage::DrawAreas()
{
    StageDrawLight::Apply();
    Lighting::EnableHeld();
    if (HasClipLists(stageIndex)) {
        clipA.Update(GcRender.cameraEye.x, GcRender.cameraEye.z);
        clipB.Update(GcRender.cameraEye.x, GcRender.cameraEye.z);
    }
    // Must precede the stage model's draw, which would otherwise use the visibility of the frame
    // before.
    UpdateCoveredNodes();
    if (stageModel != nullptr)
        stageModel->Draw(false, false, nullptr);
    for (int32_t i = 0; i < attachedModelCount; ++i) {
        attachedModels[i]->UpdateMatrices(nullptr, false);
        attachedModels[i]->Draw(false, false, nullptr);
    }
    for (const StageArea& area : areas)
        if (area.defined && area.loaded && !area.outOfView && area.model != nullptr)
            area.model->Draw(false, false, nullptr);
    Lighting::DisableHeld();
}

// All eight bytes are compared, so the caller must pass a full 8-byte name, zero-filled after its
// last character as AddModel stores it.
Model* Stage::FindNodeModel(const char* name) const
{
    for (int32_t i = 0; i < attachedModelCount; ++i)
        if (memcmp(attachedNames[i], name, 8) == 0)
            return attachedModels[i];
    return nullptr;
}

// Reaches only the collisions that exist at the time of the call; an area whose collision is
// loaded later is not changed by it.
void Stage::SetCollisionGroups(bool camera, bool character)
{
    const auto set = [&](GcCollModel* collision) {
        collision->SetGroupFlag(GcPackName8("COLCAM"), camera);
        collision->SetGroupFlag(GcPackName8("COLCHARA"), character);
    };
    if (wallCollision != nullptr)
        set(wallCollision);
    for (const StageArea& area : areas)
        if (area.defined && area.collision != nullptr)
            set(area.collision);
}

void Stage::ClearFirstWallGroup()
{
    if (wallCollision == nullptr)
        return;
    char name[16];
    snprintf(name, sizeof(name), "B_WALL%02d", 0);
    wallCollision->SetGroupFlag(GcPackName8(name), false);
}

// An accepted model belongs to the Stage and is released by Teardown. When the table is full the
// model is not stored, so it stays with the caller.
void Stage::AddModel(Model* model, const char* name)
{
    if (attachedModelCount >= kStageAttachedModels)
        return;
    memset(attachedNames[attachedModelCount], 0, 8);
    memcpy(attachedNames[attachedModelCount], name, strnlen(name, 8));
    attachedModels[attachedModelCount++] = model;
}

void Stage::AddMotion(Motion* motion)
{
    if (attachedMotionCount < kStageAttachedMotions)
        attachedMotions[attachedMotionCount++] = motion;
}

void Stage::PlayStageMotion(float blend)
{
    if (stageModel == nullptr || stageMotion == nullptr)
        return;
    stageModel->PlayMotion(blend, stageMotion, 0, false);
    stageModel->SetMotionLoop(true, 0);
    stageModel->SetMotionFrame(0, 0.0f, false);
    stageMotionActive = 1;
}

// Advances the stage motion by one step. A running mini demo only lowers the active flag, so the
// first call after it ends restarts the motion from frame 0 and the next call begins advancing it.
// A motion that has stopped takes the same route: one call clears it, the following one restarts
// it.
void Stage::StepStageMotion()
{
    StageCameraServices* camera = StageCamera();
    if (camera != nullptr && camera->MiniDemoRunning()) {
        stageMotionActive = 0;
        return;
    }
    if (stageModel == nullptr)
        return;
    if (stageMotionActive) {
        if (stageModel->IsMotionPlaying(0)) {
            stageModel->UpdateMotion(-1.0f, nullptr);
            if (!keepMatrices)
                stageModel->UpdateMatrices(nullptr, false);
        } else {
            stageModel->StopMotion(0, -1);
            stageMotionActive = 0;
        }
    } else if (stageMotion != nullptr) {
        PlayStageMotion(1.0f);
    }
}
