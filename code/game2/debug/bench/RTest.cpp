/*
 * A bench for starting effects by hand in a small scene. Update first advances the loading of a
 * resource list shared between benches, then builds the scene once and from then on runs Step and
 * FollowUp each time. Step reads the pad and starts effects through the RTestEffects interface,
 * keeping one task handle per kind; FollowUp moves the scene data those effects were given and
 * applies the camera. On kill, effects go first and the scene they use goes last, while the shared
 * list stays for the next bench.
 */
#include "game2/debug/bench/RTest.h"

#include <cstdio>
#include <new>

#include "game2/debug/bench/RTestEffectsLive.h"
#include "game2/debug/tasks/DevListLoad.h"
#include "game2/model/Model.h"
#include "game2/model/ModelDrawList.h"
#include "game2/model/ModelNode.h"
#include "game2/motion/Motion.h"
#include "game2/system/util/Deleters.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "libsrc2/ravav/render/GcDebugText.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

constexpr int32_t kBenchModelSlots = 4;
constexpr float kBenchMotionBlend = 0.2f;
constexpr uint32_t kSegmentColour = 0xFF1E1E3Cu;
constexpr uint32_t kBeamTargetColour = 0xFFFFFFFFu;
constexpr float kBeamTargetEdge = 5.0f;
constexpr float kDegrees = 0.017453292f;
constexpr const char* kBenchMotionNames[4] = {"EAAA00000.GA2", "COAA07100.GA2", "COCA05000.GA2", "COCA05020.GA2"};
// Frames a released list's buffer stays, for the draws still queued from it.
constexpr int32_t kListReleaseFrames = 30;

// The list every bench shares: read once per run, kept after the benches end.
DevListLoad g_benchList;

// Drops whatever the shared list holds; the next bench starts over.
void ForgetBenchList()
{
    g_benchList.Release(kListReleaseFrames);
    g_benchList = DevListLoad{};
}

// Gives null when the list has no such item, so a scene may lack models; that is why later uses
// test each model pointer first.
Model* BuildBenchModel(RslTable* table, const char* name)
{
    void* image = table->FindItem(name);
    if (image == nullptr)
        return nullptr;
    const int32_t index = table->IndexOfItem(name);
    return Model::CreateFromImage(static_cast<ModelData*>(image), table->GetItemSize(index), kBenchModelSlots, true,
                                  false, nullptr, 0);
}

ModelNode* FindBenchNode(Model* model, const char* name)
{
    if (model == nullptr || model->firstRoot == nullptr)
        return nullptr;
    return ModelNode::FindByKey(model->firstRoot, PackNodeName(name), true);
}

// For these kinds the first corner of the scene's segment is moved with the camera target, and
// Draw shows the segment as a triangle.
bool FollowsCameraTarget(int32_t kind)
{
    return kind == kRTestHitSlash || kind == kRTestFinishSlash || kind == kRTestSpaceSlash ||
           kind == kRTestSlashSmoke;
}

bool TurnsTheObject(int32_t kind)
{
    return kind == kRTestFlameRadi || kind == kRTestEyeBlur || kind == kRTestGenBeam || kind == kRTestFannelBeam;
}

} // namespace

// The owned flag decides who frees the effects object: Create passes true and OnKill deletes it,
// CreateWith passes false and the caller keeps it. Either way OnKill calls its Release.
RTest::RTest(RTestEffects* effects, bool owned) : Task(kClassIndex), effects(effects), ownsEffects(owned ? 1 : 0) {}

Task* RTest::Create()
{
    auto* effects = new (std::nothrow) RTestEffectsLive();
    if (effects == nullptr)
        return nullptr;
    return new RTest(effects, true);
}

RTest* RTest::CreateWith(RTestEffects* effects)
{
    return new RTest(effects, false);
}

// Gives 2 once the list's table exists, 1 while only its file is held, and 0 with neither. The
// table is tested first because it marks the later stage.
int32_t RTest::SharedListState()
{
    if (g_benchList.table != nullptr)
        return 2;
    return g_benchList.file != nullptr ? 1 : 0;
}

// A bench that is ready keeps the table pointer in scene.resources, so call this only when no
// bench is using the list.
void RTest::ReleaseSharedList()
{
    ForgetBenchList();
}

void RTest::Update()
{
    // The state tests are separate ifs, not a chain, so one update can pass from not loaded
    // through loading to the first Step when the list is already there.
    if ((state & 0x0F) == kNotLoaded)
        state = kLoading;
    if ((state & 0x0F) == kLoading) {
        const DevListLoad::Result result = g_benchList.Advance(kListPath);
        if (result == DevListLoad::Result::kFailed) {
            // The failure text is printed before ForgetBenchList, which replaces the record
            // holding it. Resetting the record lets a later bench try the load again.
            std::fprintf(stderr, "effect bench: the list \"%s\" %s\n", kListPath, g_benchList.failure);
            ForgetBenchList();
            Kill();
            return;
        }
        if (result == DevListLoad::Result::kReady) {
            SetUp();
            state = kReady;
        }
    }
    if ((state & 0x0F) == kReady) {
        Step();
        FollowUp();
    }
    if (scene.character != nullptr) {
        scene.character->UpdateMotion(-1.0f, nullptr);
        scene.character->UpdateMatrices(nullptr, false);
    }
}

// Runs once, when the list is ready. Models, motions and nodes may each come out null and are then
// left out of the scene.
void RTest::SetUp()
{
    camera.Set({0.0f, 20.0f, 60.0f}, {0.0f, 20.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    GcSetPerspective(45.0f, 4.0f / 3.0f, 1.0f, 20000.0f);
    kind = kRTestFirstKind;
    RslTable* table = g_benchList.table;
    scene.resources = table;
    scene.character = BuildBenchModel(table, "EAC00.GM2");
    scene.stage = BuildBenchModel(table, "STG0008.GM2");
    scene.object = BuildBenchModel(table, "obj1013.GM2");
    for (int32_t i = 0; i < 4; ++i) {
        const int32_t index = table->IndexOfItem(kBenchMotionNames[i]);
        void* image = index >= 0 ? table->FindItem(kBenchMotionNames[i]) : nullptr;
        if (image != nullptr)
            scene.motions[i] = Motion::Create(static_cast<uint8_t*>(image), table->GetItemSize(index),
                                              kBenchMotionNames[i], true);
    }
    if (scene.character != nullptr) {
        if (scene.motions[0] != nullptr)
            scene.character->PlayMotion(kBenchMotionBlend, scene.motions[0], 0, false);
        scene.character->SetPosition(0.0f, 0.0f, 30.0f);
        scene.character->UpdateMatrices(nullptr, true);
    }
    if (scene.object != nullptr) {
        scene.object->SetPosition(0.0f, 30.0f, 0.0f);
        scene.object->UpdateMatrices(nullptr, true);
    }
    if (scene.stage != nullptr)
        scene.stage->UpdateMatrices(nullptr, true);
    scene.fireNode = FindBenchNode(scene.object, "FIRE");
    scene.rootNode = FindBenchNode(scene.character, "ROOT");
    // The camera target seeds the three points that Step and FollowUp move later, and it must be
    // in place before Build receives the scene.
    scene.cameraTarget = camera.target;
    scene.beamTarget = camera.target;
    scene.segment[0] = camera.target;
    effects->Build(scene);
    if (void* image = table->FindItem("BG.BIN")) {
        const uint32_t size = table->GetItemSize(table->IndexOfItem("BG.BIN"));
        GcTexture::InitFromImage(static_cast<GcTextureImage*>(image), &background, 0, 1, 0, false, size);
    }
}

void RTest::Step()
{
    camera.Update();
    scene.cameraTarget = camera.target;
    // The selection stops at both ends and does not wrap, so kind stays a valid index for
    // kRTestKinds and the slots.
    if (GcPad::IsTriggered(kPrevious, false) && kind > 0)
        --kind;
    if (GcPad::IsTriggered(kNext, false) && kind < kRTestKindCount - 1)
        ++kind;
    if (!GcPad::IsHeld(kStart))
        return;
    switch (kRTestKinds[kind].trigger) {
    case RTestTrigger::kNever:
        break;
    case RTestTrigger::kOnce:
        // slotFilled stays set after the task has ended, so such a kind starts once per bench. If
        // Act makes no task the flag stays clear, and the next update with the button held tries
        // again.
        if (slotFilled[kind] == 0)
            Act(kind);
        break;
    case RTestTrigger::kEveryFrame:
        Act(kind);
        break;
    case RTestTrigger::kOnPress:
        if (GcPad::IsTriggered(kStart, false))
            Act(kind);
        break;
    }
}

// Starts kind n. A kind marked as replacing has its former task killed first; for the others the
// slot simply takes the newest handle, and OnKill reaches only that one. When nothing is started,
// the slot is left as it is.
void RTest::Act(int32_t n)
{
    if (kRTestKinds[n].replaces != 0)
        slots[n].Kill();
    Task* started = effects->Act(n, scene);
    if (started != nullptr) {
        slots[n] = TaskHandle(started);
        slotFilled[n] = 1;
    }
}

void RTest::FollowUp()
{
    if (TurnsTheObject(kind)) {
        // The angles add up in radians by 1, 2 and 3 degrees per update; after 90 updates they
        // stand at 90, 180 and 270 degrees. They are kept when another kind is selected, so the
        // turn goes on from there.
        objectTurn[0] += 1.0f * kDegrees;
        objectTurn[1] += 2.0f * kDegrees;
        objectTurn[2] += 3.0f * kDegrees;
        if (scene.object != nullptr)
            scene.object->SetRotation(objectTurn[0], objectTurn[1], objectTurn[2]);
        // The started beams keep pointing at this point.
        scene.beamTarget = camera.target;
    }
    if (FollowsCameraTarget(kind))
        scene.segment[0] = camera.target;
    camera.Apply();
    // The matrices are refreshed after SetRotation so that the object's new angles are in place
    // before Draw.
    if (scene.character != nullptr)
        scene.character->UpdateMatrices(nullptr, false);
    if (scene.stage != nullptr)
        scene.stage->UpdateMatrices(nullptr, false);
    if (scene.object != nullptr)
        scene.object->UpdateMatrices(nullptr, false);
}

// The stage and the object are hidden while the boss-dead kind's task lives; the character is
// still drawn.
bool RTest::DrawsScenery() const
{
    return !slots[kRTestBossDead].IsValid();
}

Task* RTest::SlotTask(int32_t n) const
{
    // The range test comes first because n indexes the slots; an ended task gives null rather than
    // a stale pointer.
    if (n < 0 || n >= kRTestKindCount || !slots[n].IsValid())
        return nullptr;
    return slots[n].task;
}

void RTest::Draw()
{
    if ((state & 0x0F) != kReady)
        return;
    if (scene.character != nullptr)
        scene.character->Draw(false, false, nullptr);
    if (DrawsScenery()) {
        if (scene.stage != nullptr)
            scene.stage->Draw(false, false, nullptr);
        if (scene.object != nullptr)
            scene.object->Draw(false, false, nullptr);
    }
    if (FollowsCameraTarget(kind)) {
        const Vec3* s = scene.segment;
        GcDrawTriangle3D(kSegmentColour, s[0].x, s[0].y, s[0].z, s[1].x, s[1].y, s[1].z, s[2].x, s[2].y, s[2].z);
    }
    if (kind == kRTestGenBeam)
        GcDrawBox3D(kBeamTargetColour, scene.beamTarget.x, scene.beamTarget.y, scene.beamTarget.z, kBeamTargetEdge);
    camera.DrawTarget();
    // The model lists are flushed once, after the scene's models have had their Draw calls, and
    // the kind's name is printed last.
    ModelDrawList::Flush(ModelDrawList::kList1 | ModelDrawList::kList2, false, false);
    GcDebugPrintAt(2, 2, "%s", KindName());
}

// Every pointer is cleared after its release, so this also works on a scene that was never built
// or was already released. The two node pointers are cleared because they point into the released
// models.
void RTest::ReleaseScene()
{
    Model** models[3] = {&scene.character, &scene.stage, &scene.object};
    for (Model** model : models) {
        if (*model != nullptr)
            Model::Release(*model);
        *model = nullptr;
    }
    scene.fireNode = nullptr;
    scene.rootNode = nullptr;
    for (Motion*& motion : scene.motions) {
        if (motion != nullptr)
            ReleaseMotionLater(motion);
        motion = nullptr;
    }
    GcTexture::Release(&background);
}

void RTest::OnKill()
{
    // The started tasks are killed before the effects object and the scene, which they may still
    // be using. A bench killed while loading also comes through here, so Release has to cope with
    // Build never having been called.
    for (TaskHandle& slot : slots)
        slot.Kill();
    effects->Release();
    if (ownsEffects != 0)
        delete effects;
    effects = nullptr;
    ReleaseScene();
}
