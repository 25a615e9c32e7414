/*
 * Runs an enemy's death in two stages driven by Update: the tint falls to zero, then StepSlot
 * counts each piece down to its burst and watches that burst until it ends. AddSpark works
 * alongside both stages until slot 0 or 1 has burst. Spawn fills the slots and looks up the joints
 * once, and OnKill takes down the spark task and any burst still alive.
 */
#include "game2/effect/BomDead.h"

#include <cstring>

#include "engine/core/MathWrappers.h"
#include "game2/effect/DeadBom.h"
#include "game2/effect/EffectWorldHold.h"
#include "game2/effect/MetalElect.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/geom/VecOps.h"
#include "platform/crt/CrtRand.h"

namespace {

const Vec3 kFarAway = {100000.0f, 100000.0f, 100000.0f};
constexpr uint8_t kSparkColour[3] = {255, 128, 64};
constexpr float kSparkWidth = 0.25f;
constexpr int32_t kSparkFade = 8;
constexpr float kSparkDensity = 1.5f;

Vec3 WorldPosition(const ModelNode* node)
{
    // The position is the fourth column of the world matrix.
    return {node->world.m[0][3], node->world.m[1][3], node->world.m[2][3]};
}

bool IsBodyCore(const ModelNode* node)
{
    char name[12];
    node->GetNameKey(name);
    for (const char* core : CutBodyNodeNames)
        if (std::strcmp(name, core) == 0)
            return true;
    return false;
}

} // namespace

const char* const BomDeadJointNames[kBomDeadJoints] = {
    "HIPL",  "HIPR", "WAIST", "KNEEL",    "KNEER",    "ANKLER", "ANKLEL", "SPINEB",  "SPINEA",  "HEAD",  "NECK",
    "BRAIN", "SHOLDERL", "SHOLDERR", "ELBOWL", "ELBOWR", "COLLARL", "COLLARR", "WRISTL", "WRISTR", "WPN_R"};

// The numbers index BomDeadJointNames, so the two tables must change together: {0, 2} joins HIPL
// to WAIST and {20, 19} joins WPN_R to WRISTR.
const int32_t BomDeadBones[kBomDeadBones][2] = {{0, 2},   {3, 0},   {6, 3},   {1, 2},   {4, 1},   {5, 4},
                                                {7, 8},   {10, 7},  {9, 10},  {11, 9},  {12, 16}, {14, 12},
                                                {18, 14}, {13, 17}, {15, 13}, {19, 15}, {20, 19}};

const char* const CutBodyNodeNames[kCutBodyNodeNames] = {"HEAD",  "BODY",  "BODYR", "BODYL",
                                                         "bodyA", "bodyB", "bodyC", "bodyD"};

void StripToBodyCore(ModelNode* node)
{
    // Siblings are walked by the loop and children by recursion. Children of a hidden node are
    // visited too, so a core node below it keeps its own flag.
    for (ModelNode* n = node; n != nullptr; n = n->nextSibling) {
        if (!IsBodyCore(n))
            n->visible = 0;
        if (n->firstChild != nullptr)
            StripToBodyCore(n->firstChild);
    }
}

BomDead::BomDead() : Task(kClassIndex) {}

BomDead* BomDead::Spawn(Model* model, int32_t darkeningTime, const BomDeadPiece* pieces, int32_t count)
{
    // Made first, so a failure returns before there is a BomDead to undo.
    MetalElect* bolts = MetalElect::Create();
    if (bolts == nullptr)
        return nullptr;
    BomDead* dead = new BomDead();
    dead->bolts = bolts;
    dead->model = model;
    // Update divides by this value, so it must not be 0.
    dead->darkeningTime = darkeningTime < 1 ? 1 : darkeningTime;
    dead->tint = 255.0f;
    const int32_t taken = pieces == nullptr || count < 0 ? 0 : count > kMostPieces ? kMostPieces : count;
    // Delays of 10, 30 and 30 make piece 2 the main one. The test for a negative mainPiece lets
    // the first piece in whatever its delay.
    int32_t longest = 0;
    for (int32_t i = 0; i < taken; ++i) {
        BomDeadSlot& slot = dead->slots[i];
        const BomDeadPiece& piece = pieces[i];
        slot.inUse = 1;
        std::memcpy(slot.nodes, piece.nodes, sizeof slot.nodes);
        slot.burstNode = piece.burstNode;
        slot.delay = piece.delay;
        slot.params = piece.params;
        slot.record = piece.record;
        // The later piece wins a tie.
        if (dead->mainPiece < 0 || piece.delay >= longest) {
            dead->mainPiece = i;
            longest = piece.delay;
        }
    }
    // A joint left null takes its bones out of AddSpark's choice.
    if (model != nullptr)
        for (int32_t j = 0; j < kBomDeadJoints; ++j)
            dead->joints[j] = model->FindNode(BomDeadJointNames[j], 0);
    return dead;
}

void BomDead::Update()
{
    if (EffectWorldFrozen())
        return;
    if (HandleKillRequest())
        return;
    if (tint != 0.0f) {
        // One step per unfrozen update: a darkeningTime of 30 takes off 8.5 each time. The clamp
        // below lands on exactly 0, which the equality test further down relies on.
        tint -= 255.0f / float(darkeningTime);
        if (tint < 0.0f)
            tint = 0.0f;
        if (model != nullptr) {
            // Equal red, green and blue with full alpha: a tint of 127.5 gives 0x7F7F7FFF.
            const uint32_t t = uint32_t(tint);
            model->SetColor(t << 24 | t << 16 | t << 8 | 0xFFu);
        }
    }
    // Not an else: the update that finishes the darkening also steps the slots.
    if (tint == 0.0f) {
        bool anyInUse = false;
        for (int32_t i = 0; i < kMostPieces; ++i) {
            if (slots[i].inUse == 0)
                continue;
            StepSlot(i);
            anyInUse = anyInUse || slots[i].inUse != 0;
        }
        if (!anyInUse) {
            Kill();
            return;
        }
    }
    // The burst pointers stay set until OnKill, so once slot 0 or 1 has fired the sparks do not
    // come back. Slots 2 and 3 have no say.
    if (slots[0].burst == nullptr && slots[1].burst == nullptr && model != nullptr)
        AddSpark();
}

void BomDead::StepSlot(int32_t index)
{
    BomDeadSlot& slot = slots[index];
    const int32_t frames = GameFrame.frames;
    if (slot.burst == nullptr) {
        slot.preTimer += frames;
        // The doubling is done in 64 bits so that a large delay cannot overflow. At one frame per
        // update, a delay of 10 fires on the 20th step.
        if (int64_t(slot.preTimer) < 2 * int64_t(slot.delay))
            return;
        burstStarted = 1;
        const Vec3 at = slot.burstNode != nullptr ? WorldPosition(slot.burstNode) : kFarAway;
        DeadBom* burst = slot.params != nullptr ? DeadBom::Spawn(at, *slot.params, 1.0f, 1.0f)
                                                : DeadBom::SpawnFromRecord(at, slot.record, 1.0f, 1.0f);
        if (burst == nullptr) {
            slot.inUse = 0;
            return;
        }
        slot.burst = burst;
        // The handle tells whether the burst still lives. The plain pointer stays set after the
        // burst has ended, so it may be followed only after IsValid, as OnKill does.
        slot.handle = TaskHandle(burst);
        if (index == mainPiece && model != nullptr)
            StripToBodyCore(model->firstRoot);
        return;
    }
    slot.postTimer += frames;
    if (slot.nodesOff == 0 && slot.postTimer >= kNodesOffAfter) {
        for (ModelNode* node : slot.nodes)
            if (node != nullptr)
                node->visible = 0;
        slot.nodesOff = 1;
    }
    if (!slot.handle.IsValid())
        slot.inUse = 0;
}

void BomDead::AddSpark()
{
    // Entries for null joints are not filled in. Both bone loops repeat the null test so that such
    // an entry is never read.
    Vec3 at[kBomDeadJoints];
    for (int32_t j = 0; j < kBomDeadJoints; ++j)
        if (joints[j] != nullptr)
            at[j] = WorldPosition(joints[j]);
    float lengths[kBomDeadBones] = {};
    float total = 0.0f;
    bool anyBone = false;
    for (int32_t b = 0; b < kBomDeadBones; ++b) {
        const int32_t first = BomDeadBones[b][0], second = BomDeadBones[b][1];
        if (joints[first] == nullptr || joints[second] == nullptr)
            continue;
        lengths[b] = SqrtF(geom::LengthSq(geom::Sub(at[first], at[second])));
        total += lengths[b];
        anyBone = true;
    }
    if (!anyBone)
        return;
    // Picks a bone with a chance in proportion to its length. With lengths 2, 3 and 5 and m = 6,
    // the running sums 2, 5 and 10 choose the third.
    const float m = total * float(CrtRand()) / 32767.0f;
    float sum = 0.0f;
    int32_t chosen = -1;
    for (int32_t b = 0; b < kBomDeadBones; ++b) {
        const int32_t first = BomDeadBones[b][0], second = BomDeadBones[b][1];
        if (joints[first] == nullptr || joints[second] == nullptr)
            continue;
        // Set before the sum is tested, so if rounding leaves the sum just short of m, the last
        // usable bone is taken.
        chosen = b;
        sum += lengths[b];
        if (sum >= m)
            break;
    }
    const Vec3 first = at[BomDeadBones[chosen][0]], second = at[BomDeadBones[chosen][1]];
    // A random point on the bone, from its second joint at 0 to its first at 32767.
    const Vec3 point = geom::AddScaled(second, geom::Sub(first, second), float(CrtRand()) / 32767.0f);
    Vec3 end = point;
    // Each axis moves by -10 to 10: a random 0 gives -10 and 32767 gives 10.
    end.x += float(CrtRand()) * 20.0f / 32767.0f - 10.0f;
    end.y += float(CrtRand()) * 20.0f / 32767.0f - 10.0f;
    end.z += float(CrtRand()) * 20.0f / 32767.0f - 10.0f;
    bolts->AddBolt(point, end, kSparkColour, kSparkWidth, kSparkFade, kSparkDensity);
}

void BomDead::OnKill()
{
    if (bolts != nullptr)
        bolts->Kill();
    bolts = nullptr;
    for (BomDeadSlot& slot : slots) {
        if (slot.handle.IsValid())
            slot.burst->Kill();
        slot.burst = nullptr;
    }
}
