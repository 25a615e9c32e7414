#include "game2/debug/bench/RTest.h"

#include <cstdio>
#include <cstdlib>
#include <new>

#include "console/gx/GxTexCache.h"
#include "game2/debug/bench/RTestEffectsLive.h"
#include "game2/model/Model.h"
#include "game2/model/ModelDrawList.h"
#include "game2/model/ModelNode.h"
#include "game2/motion/Motion.h"
#include "game2/system/util/Deleters.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/file/GcFile.h"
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

// The list every bench shares: read once per run, kept after the benches end.
struct BenchList {
    int32_t state = 0; // 0 none, 1 reading, 2 ready
    GcFile* file = nullptr;
    uint8_t* buffer = nullptr;
    uint32_t size = 0;
    RslTable* table = nullptr;
};
BenchList g_benchList;

// Drops whatever the shared list holds; the next bench starts over.
void ForgetBenchList()
{
    if (g_benchList.file != nullptr) {
        g_benchList.file->Close();
        delete g_benchList.file;
    }
    if (g_benchList.buffer != nullptr) {
        GxUnregisterTextureMemory(g_benchList.buffer);
        std::free(g_benchList.buffer);
    }
    g_benchList = BenchList{};
}

// Starts reading the list into a new buffer; false (with the reason on stderr) when that cannot be done.
bool StartBenchList()
{
    auto* file = new (std::nothrow) GcFile();
    if (file == nullptr)
        return false;
    g_benchList.file = file;
    if (!file->Open(RTest::kListPath)) {
        std::fprintf(stderr, "effect bench: the list \"%s\" is not on the disc\n", RTest::kListPath);
        return false;
    }
    // Whole 32-byte blocks, and a few bytes even for an empty file.
    const uint32_t length = file->GetAlignedLength();
    g_benchList.size = length;
    g_benchList.buffer = static_cast<uint8_t*>(std::calloc(1, length != 0 ? length : 4));
    if (g_benchList.buffer == nullptr) {
        std::fprintf(stderr, "effect bench: no memory for the list \"%s\"\n", RTest::kListPath);
        return false;
    }
    GxRegisterTextureMemory(g_benchList.buffer, length != 0 ? length : 4);
    if (length == 0 || file->ReadAsync(g_benchList.buffer, 0, int32_t(length), -1) == nullptr) {
        std::fprintf(stderr, "effect bench: the list \"%s\" cannot be read\n", RTest::kListPath);
        return false;
    }
    g_benchList.state = 1;
    return true;
}

// Moves a reading list on; false (with the reason on stderr) when the read failed or the bytes are no list.
bool PollBenchList()
{
    GcFile* file = g_benchList.file;
    if (file->State() == kGcFileReading) {
        if (file->Result() == kDvdResultFailed) {
            std::fprintf(stderr, "effect bench: the list \"%s\" could not be read\n", RTest::kListPath);
            return false;
        }
        return true;
    }
    if (file->State() != kGcFileOpen || file->IsChunked())
        return true;
    file->Close();
    delete file;
    g_benchList.file = nullptr;
    g_benchList.table = RslTable::Open(g_benchList.buffer, g_benchList.size);
    if (g_benchList.table == nullptr) {
        std::fprintf(stderr, "effect bench: \"%s\" is not a resource list\n", RTest::kListPath);
        return false;
    }
    g_benchList.state = 2;
    return true;
}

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

int32_t RTest::SharedListState()
{
    return g_benchList.state;
}

void RTest::ReleaseSharedList()
{
    ForgetBenchList();
}

void RTest::Update()
{
    if ((state & 0x0F) == kNotLoaded) {
        if (g_benchList.state == 0 && !StartBenchList()) {
            ForgetBenchList();
            Kill();
            return;
        }
        state = kLoading;
    }
    if (g_benchList.state == 1 && !PollBenchList()) {
        ForgetBenchList();
        Kill();
        return;
    }
    if ((state & 0x0F) == kLoading && g_benchList.state == 2) {
        SetUp();
        state = kReady;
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
    if (scene.character != nullptr)
        scene.character->UpdateMatrices(nullptr, false);
    if (scene.stage != nullptr)
        scene.stage->UpdateMatrices(nullptr, false);
    if (scene.object != nullptr)
        scene.object->UpdateMatrices(nullptr, false);
}

bool RTest::DrawsScenery() const
{
    return !slots[kRTestBossDead].IsValid();
}

Task* RTest::SlotTask(int32_t n) const
{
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
    ModelDrawList::Flush(ModelDrawList::kList1 | ModelDrawList::kList2, false, false);
    GcDebugPrintAt(2, 2, "%s", KindName());
}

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
    for (TaskHandle& slot : slots)
        slot.Kill();
    effects->Release();
    if (ownsEffects != 0)
        delete effects;
    effects = nullptr;
    ReleaseScene();
}
