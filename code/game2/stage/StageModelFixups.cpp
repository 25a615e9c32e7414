/*
 * Adjusts a stage's model by node name: nodes are moved, scaled, shown, hidden or given another
 * sort key, and the depth and translucency words of their strips are rewritten. Most Init methods
 * fetch the model through the stage manager link and hand it to a free function, while one adds a
 * collision post instead. The conveyor and breakable-piece functions get their model from the
 * caller. Edits go straight into the model with no copy kept for undoing them, and a missing model
 * or node is passed over quietly.
 */
#include "game2/stage/StageModelFixups.h"

#include <cstdio>
#include <cstring>

#include "game2/enemy/simple/CollisionBlocker.h"
#include "game2/model/Model.h"
#include "game2/model/ModelMeshEdits.h"
#include "game2/model/ModelNode.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/Missions.h"
#include "game2/system/ybdemo/Demo.h"

namespace {

constexpr int32_t kSuziNumbers[] = {7,   8,   11,  14,  17,  18,  19,  20,  23,  26,  29,  30,  31,  32,  35,  38,  41,
                                    42,  43,  44,  47,  50,  53,  54,  55,  56,  59,  62,  65,  66,  67,  68,  71,  74,
                                    77,  78,  79,  80,  83,  86,  89,  90,  91,  92,  95,  98,  101, 102, 103, 104, 107,
                                    110, 113, 114, 115, 116, 119, 122, 125, 126, 127, 128, 131, 134, 137, 138, 139, 140,
                                    143, 146, 149, 150, 151, 152, 155, 158, 161, 162, 163, 164, 167, 170, 173, 174};
// Pins the table to 84 entries, so a number dropped or added by mistake stops the build.
static_assert(sizeof kSuziNumbers / sizeof kSuziNumbers[0] == 84);

constexpr int32_t kMotelStage = 62;
constexpr int32_t kLateMission = 14;
constexpr int32_t kWallDemo = 1500;
constexpr uint32_t kWallDemoFrames = 1000;
// The bought items' bits of the progress record's byte 163, as event-bit numbers ((163 - 44) x 8 + bit).
constexpr int32_t kPosterBoughtBit = 958; // bit value 0x40
constexpr int32_t kToiletBoughtBit = 955; // 0x08
constexpr int32_t kCarpetBoughtBit = 954; // 0x04

constexpr Vec3 kTriggerPostCentre = {-261.0f, 5.0f, -101.0f};
constexpr float kTriggerPostRadius = 2.0f;
constexpr float kTriggerPostLength = 20.0f;
constexpr Vec3 kTriggerPostAxis = {0.0f, 1.0f, 0.0f};

// Null when there is no stage manager; the functions given this result test for null before
// touching it.
Model* FixupStageModel()
{
    StageManagerLink* stage = DaRidiziVude::stageManager;
    return stage != nullptr ? stage->StageModel() : nullptr;
}

// Whether the node's name is text, compared on up to length characters (at most 8, as names are kept).
bool FixupNamedAs(const ModelNode* node, const char* text, size_t length)
{
    // Nine zeroed bytes keep an eight-character name terminated. A length shorter than the node's
    // name turns the comparison into a prefix test: with length 4, "SUZI_014" matches "SUZI".
    char name[9] = {};
    node->GetName(name);
    return std::strncmp(name, text, length) == 0;
}

// Comparing eight characters takes in the terminator of a shorter text, so "V_AR11" does not match
// a node named "V_AR110".
bool FixupNamedExactly(const ModelNode* node, const char* text)
{
    return FixupNamedAs(node, text, 8);
}

// Visits the second level of the tree only, in sibling order. The model must not be null, and work
// must leave the child's sibling link intact, because it is read after work returns.
template <typename Work>
void FixupEachRootChild(Model* model, Work&& work)
{
    for (ModelNode* root = model->firstRoot; root != nullptr; root = root->nextSibling)
        for (ModelNode* child = root->firstChild; child != nullptr; child = child->nextSibling)
            work(child);
}

// The first grandchild of the root nodes with that name (compared on length characters).
ModelNode* FixupRootGrandchild(Model* model, const char* text, size_t length)
{
    // The outer walk cannot be cut short from the lambda, so a filled result ends the inner loop
    // at once for every later child and the first match stands.
    ModelNode* found = nullptr;
    FixupEachRootChild(model, [&](ModelNode* child) {
        for (ModelNode* grand = child->firstChild; grand != nullptr && found == nullptr; grand = grand->nextSibling)
            if (FixupNamedAs(grand, text, length))
                found = grand;
    });
    return found;
}

constexpr uint16_t kStripInFront = 0xFFFE;
constexpr uint16_t kStripBehind = 0xFFFF;
constexpr uint32_t kStripTransFlag = 1u << 2;
constexpr int32_t kConveyorNearOrder = 64;
constexpr int32_t kConveyorFarOrder = 128;

// The first strip of the node whose depth code reads count gets code; the others are left alone.
void FixupFirstStripOf(ModelNode* node, uint16_t count, uint16_t code)
{
    for (uint32_t m = 0; m < node->meshCount; ++m)
        if (MeshDepthCode(node->meshes[m]) == count) {
            SetMeshDepthCode(node->meshes[m], code);
            return;
        }
}

void FixupOpaqueStrips(ModelNode* node)
{
    for (uint32_t m = 0; m < node->meshCount; ++m)
        SetMeshTranslucentWord(node->meshes[m], 0);
}

void FixupPlace(ModelNode* node, const Vec3& at)
{
    node->translation[0] = at.x;
    node->translation[1] = at.y;
    node->translation[2] = at.z;
    // Marks the node's matrix as out of date; without this, one worked out before the move could
    // stay in use.
    node->matrixCurrent = 0;
}

void FixupShowNode(Model* model, const char* name, bool visible)
{
    // A name the model lacks is ignored, so callers can name nodes without first checking that
    // this stage has them.
    if (ModelNode* node = ModelNode::FindByKey(model->firstRoot, PackNodeName(name), true))
        node->visible = visible ? 1 : 0;
}

bool FixupCutSceneRuns()
{
    return !Demo::IsIdle();
}

// A reset reports the item as not bought without consulting its event bit.
bool FixupBought(int32_t bit, bool reset)
{
    return !reset && EventBits::Check(bit);
}

} // namespace

void MoveHoleNodes(Model* model)
{
    if (model == nullptr)
        return;
    FixupEachRootChild(model, [](ModelNode* child) {
        if (FixupNamedExactly(child, "HOLE_140"))
            FixupPlace(child, {-393.19f, 0.5f, -1179.76f});
    });
    if (ModelNode* hole = FixupRootGrandchild(model, "HOLE_254", 8)) {
        FixupPlace(hole, {-2.0f, -227.5f, 2.0f});
        // The scale needs no flag of its own, as placing the node has already marked the matrix
        // out of date.
        hole->scale[0] = 1.23f;
        hole->scale[1] = 1.0f;
        hole->scale[2] = 1.25f;
    }
}

void LowerStoneNode(Model* model)
{
    if (model == nullptr)
        return;
    // Seven characters are compared, so a node called "STONE_10" would match too if it came first.
    if (ModelNode* stone = FixupRootGrandchild(model, "STONE_1", 7))
        FixupPlace(stone, {0.0f, -2.0f, 0.0f});
}

bool SuziNodeFixup::ShowsSuzi(int32_t number)
{
    for (int32_t shown : kSuziNumbers)
        if (shown == number)
            return true;
    return false;
}

void SelectSuziNodes(Model* model)
{
    if (model == nullptr)
        return;
    FixupEachRootChild(model, [](ModelNode* child) {
        if (!FixupNamedAs(child, "SUZI", 4))
            return;
        char name[9] = {};
        child->GetName(name);
        // The three characters after the fifth; a non-digit ends the number.
        int32_t number = 0;
        // "SUZI_014" gives 0, 1, then 14, which is in the table, so the node shows; "SUZI_012"
        // gives 12 and is hidden. A name without digits there gives 0, which is not listed, so it
        // is hidden as well.
        for (int32_t i = 5; i < 8 && name[i] >= '0' && name[i] <= '9'; ++i)
            number = number * 10 + (name[i] - '0');
        child->visible = SuziNodeFixup::ShowsSuzi(number) ? 1 : 0;
    });
}

void DropWarehouseStrips(Model* model)
{
    if (model == nullptr)
        return;
    FixupEachRootChild(model, [](ModelNode* child) {
        if (!FixupNamedExactly(child, "SOUKO03") && !FixupNamedExactly(child, "SOUKO04") &&
            !FixupNamedExactly(child, "SOUKO07"))
            return;
        for (uint32_t m = 0; m < child->meshCount; ++m) {
            ModelMesh& strip = child->meshes[m];
            char material[9];
            GetMeshMaterialName(strip, material);
            // Both tests must hold: a strip with code 458 but another material, or with this
            // material but another code, keeps its depth code. Unlike the conveyor's first-strip
            // edit, every matching strip in the node changes.
            if (MeshDepthCode(strip) == 458 && std::strncmp(material, "LAMBERT2", 8) == 0)
                SetMeshDepthCode(strip, kStripBehind);
        }
    });
}

void ClearStripTrans(Model* model)
{
    if (model == nullptr)
        return;
    FixupEachRootChild(model, [](ModelNode* child) {
        // The flag is read from the node's record and left set; only the strips' own words are
        // cleared.
        if ((child->record->flags & kStripTransFlag) != 0)
            FixupOpaqueStrips(child);
    });
}

void FixConveyorNodes(Model* model)
{
    if (model == nullptr)
        return;
    // Three levels below the root nodes: the belt and area nodes, the objects on them, their parts.
    FixupEachRootChild(model, [](ModelNode* area) {
        if (FixupNamedExactly(area, "V_AR11"))
            FixupFirstStripOf(area, 130, kStripInFront);
        if (FixupNamedExactly(area, "V_AR110"))
            area->sortKey = kConveyorNearOrder;
        // Runs for the children of every second-level node, not just the two named above, so the
        // object and part names below match under whichever area holds them.
        for (ModelNode* object = area->firstChild; object != nullptr; object = object->nextSibling) {
            if (FixupNamedExactly(object, "OBJ_LEFT"))
                FixupOpaqueStrips(object);
            if (FixupNamedExactly(object, "BLOCK_D"))
                FixupFirstStripOf(object, 158, kStripInFront);
            if (FixupNamedAs(object, "OBJ_BC", 6))
                object->sortKey = kConveyorFarOrder;
            for (ModelNode* part = object->firstChild; part != nullptr; part = part->nextSibling) {
                if (FixupNamedAs(part, "ROGO", 4) || FixupNamedAs(part, "PAST", 4))
                    FixupOpaqueStrips(part);
                if (FixupNamedExactly(part, "PCUBE847") || FixupNamedExactly(part, "PCUBE872") ||
                    FixupNamedAs(part, "PPLANE", 6))
                    part->sortKey = kConveyorFarOrder;
            }
        }
    });
}

void SetupBreakablePieces(Model* model, int32_t stageIndex, bool reset)
{
    if (model == nullptr)
        return;
    // The windows are left as they are while a cut-scene runs.
    if (stageIndex == kMotelStage && !FixupCutSceneRuns()) {
        const bool late = GetMainMissionIndex() >= kLateMission;
        FixupShowNode(model, "windowA", false);
        FixupShowNode(model, "windowB", late);
        FixupShowNode(model, "windowC", !late);
        // From mission 14 on, windowB replaces windowC, the clump appears and piece1 to piece15
        // are hidden. Before that, the clump and pieces are not touched and keep the visibility
        // they had.
        if (late) {
            FixupShowNode(model, "clump", true);
            // Eight bytes fit the longest name, "piece15", with its terminator; a three-digit
            // piece number would be cut short.
            char piece[8];
            for (int32_t n = 1; n <= 15; ++n) {
                std::snprintf(piece, sizeof piece, "piece%d", int(n));
                FixupShowNode(model, piece, false);
            }
        }
    }
    if (stageIndex == kMotelStage) {
        Demo* demo = Demo::Current();
        // Applies only while demo 1500 is current and its elapsed count is 0 to 999. From frame
        // 1000 on a call skips the move, but does not put an already moved wall back.
        if (demo != nullptr && !Demo::IsIdle() && demo->DemoNumber() == kWallDemo &&
            Demo::GetElapsedFrames() < kWallDemoFrames) {
            ModelNode* wall = nullptr;
            for (ModelNode* root = model->firstRoot; root != nullptr && wall == nullptr; root = root->nextSibling)
                if (FixupNamedExactly(root, "V_ERIA00"))
                    for (ModelNode* child = root->firstChild; child != nullptr && wall == nullptr;
                         child = child->nextSibling)
                        if (FixupNamedExactly(child, "KABE"))
                            wall = child;
            // The wall is taken only as a direct child of the "V_ERIA00" root, so a "KABE" node
            // elsewhere stays in place.
            if (wall != nullptr)
                FixupPlace(wall, {17.869011f, 14.9929f, -18.5f});
        }
    }
    // These swaps run for every stage index. With bit 955 set and no reset, toire_af shows and
    // toire_bf hides; a reset reverses that pair and hides the poster, whatever the bits say.
    FixupShowNode(model, "posbig00", FixupBought(kPosterBoughtBit, reset));
    const bool toilet = FixupBought(kToiletBoughtBit, reset);
    FixupShowNode(model, "toire_af", toilet);
    FixupShowNode(model, "toire_bf", !toilet);
    const bool carpet = FixupBought(kCarpetBoughtBit, reset);
    FixupShowNode(model, "capet_af", carpet);
    FixupShowNode(model, "capet_bf", !carpet);
}

// Init returns true even without a stage model, since the function it calls then simply does
// nothing. The other node and strip fixups below behave the same way.
bool HoleNodeFixup::Init()
{
    MoveHoleNodes(FixupStageModel());
    return true;
}

bool StoneNodeFixup::Init()
{
    LowerStoneNode(FixupStageModel());
    return true;
}

bool SuziNodeFixup::Init()
{
    SelectSuziNodes(FixupStageModel());
    return true;
}

bool WarehouseStripFixup::Init()
{
    DropWarehouseStrips(FixupStageModel());
    return true;
}

bool StripTransFixup::Init()
{
    ClearStripTrans(FixupStageModel());
    return true;
}

bool PostFixup::Init()
{
    ActorManager* manager = ActorManager::Instance();
    if (manager == nullptr)
        return true;
    const int32_t entry = manager->AddMarkerObject();
    // A negative entry means no marker object was added, so there is nothing to shape; Init still
    // reports success.
    if (entry < 0)
        return true;
    // The update comes before the lookup, so the actor is asked for only once the new entry has
    // been through it.
    manager->UpdateCmnObjs();
    // The cast yields null for a missing actor or one of another type, and the capsule is then
    // left unset. Otherwise it gets radius 2 and length 20 along the vertical axis.
    if (auto* post = dynamic_cast<CollisionBlocker*>(manager->GetCmnObjActor(entry)))
        post->SetCapsule(kTriggerPostCentre, kTriggerPostRadius, kTriggerPostAxis, kTriggerPostLength);
    return true;
}
