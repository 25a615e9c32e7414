/*
 * Drives a model's bone controllers once per matrix update and turns hits into pushes on its
 * reaction body. Setup builds the controller set from a named description table, then tunes it.
 * Update works in a fixed order: time step, hits, chain sway, limb body, then the controllers' own
 * step, after which it stores the matrix for the next round. A world pointer shared by all
 * managers answers questions about actors, speeds and the stage, and the code copes with a null
 * one. The hooks at the end pass the model's calls on to its manager.
 */
#include "game2/model/BoneEffectManager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "engine/core/ServiceCensus.h"
#include "game2/model/BoneEffectWorld.h"
#include "game2/model/BreakApart.h"
#include "game2/model/DynBodyFields.h"
#include "game2/model/Model.h"
#include "game2/system/data/GdPack.h"
#include "game2/system/util/GameRandom.h"

namespace {

constexpr float kFrameStep = 1.0f / 60.0f;
constexpr int32_t kBoneReactionBody = 8;
constexpr int32_t kLimbBody = 6;

// Not owned: SetBoneEffectWorld only stores the pointer, so the installed object must stay alive
// until another one or null replaces it.
BoneEffectWorld* g_world = nullptr;
const CensusEntry g_boneEffectCensus("BoneEffectWorld", [] { return g_world != nullptr; });

// The hit type of an attacker's attack code (channel 8 of its frame information).
uint8_t HitTypeOf(int32_t attackCode)
{
    // Code 9 has no case, so it gives type 1, as do 0 and everything above 11.
    switch (attackCode) {
    case 1: return 9;
    case 2: return 10;
    case 3: return 11;
    case 4: return 6;
    case 5: return 7;
    case 6: return 8;
    case 7: return 4;
    case 8: return 5;
    case 10: return 2;
    case 11: return 3;
    default: return 1;
    }
}

uint8_t RandomChoice()
{
    return RandFraction() < 0.5f ? 0 : 1;
}

Vec4 Scaled(const Vec4& v, float s)
{
    return {v.x * s, v.y * s, v.z * s, v.w * s};
}

Vec4 Sum(const Vec4& a, const Vec4& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

Vec4 Difference(const Vec4& a, const Vec4& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}

// A cut-scene's time while one plays; else the player's motion speed for its weapon models, the game's
// time for objects, and the model's own motion speed for the rest.
float TimeScale(Model& model, int32_t typeCode)
{
    float scale = 1.0f;
    if (g_world != nullptr && g_world->CutsceneTimeScale(scale))
        return scale;
    // Types 1001 and 1000 do not fall through to the model's own speed: when their query fails
    // they run at 1.0.
    if (typeCode == 1001)
        return g_world != nullptr && g_world->PlayerSlotSpeed(scale) ? scale : 1.0f;
    if (typeCode == 1000)
        return g_world != nullptr && g_world->GameTimeScale(scale) ? scale : 1.0f;
    return model.GetSlotSpeed(0);
}

} // namespace

BoneEffectWorld* GetBoneEffectWorld()
{
    return g_world;
}

void SetBoneEffectWorld(BoneEffectWorld* world)
{
    g_world = world;
}

void PendingHit::Clear()
{
    active = flagA = flagB = 0;
    attacker = nullptr;
    hitType = 0;
    side = 0;
}

BoneEffectManager::BoneEffectManager()
{
    // Setup replaces this with the model's real matrix once it has built a set; if Setup stops
    // early there are no chains, and the matrix is not used for sway.
    previousMatrix.SetIdentity();
    swayFollowers.Init(0.0f);
}

void BoneEffectManager::Setup(Model& model)
{
    const char* typeName = model.GetTypeName();
    if (typeName == nullptr)
        return;
    const char* effectName = g_world != nullptr ? g_world->EffectName(model) : nullptr;
    if (effectName == nullptr)
        return;
    const int32_t typeCode = model.GetTypeCode();
    char table[64];
    // The prefix takes 22 of the 64 bytes and the terminator one, so 41 are left for the key, one
    // more than the key table's stated limit of 40.
    snprintf(table, sizeof(table), "boneEffectManagerData_%s", effectName);
    controllers.Build(model, GdPackInstance, table);
    // Taken now so that the first Update measures movement from where the model stands, not from
    // the origin, which would show up as a huge sway.
    model.GetMatrix44(previousMatrix);
    controllers.SetKind1Enabled23(1);
    hasChains = controllers.AnyChain();
    // Type 1000 models get no sway even with chains, so Update leaves their model.sway untouched.
    if (hasChains && typeCode != 1000) {
        swayEnabled = true;
        const bool player = strncmp(typeName, "KEL", 3) == 0;
        swayFollowers.SetGains(player ? 17.0f : 13.0f, -1.0f, player ? 8.5f : 6.5f, -1.0f);
        swayFollowers.SetValue(kVec4Zero);
    }
    // Tuning comes last because it looks up bodies and chains in the set that Build has just
    // filled.
    TuneKind2(typeCode);
    TuneChains(typeCode, typeName, effectName);
}

void BoneEffectManager::Update(Model& model)
{
    const int32_t typeCode = model.GetTypeCode();
    Matrix44 current;
    model.GetMatrix44(current);
    // Raised ahead of the chain block, so the reset acts in this same update.
    if (typeCode == 1 && g_world != nullptr && g_world->PlayerBodyReset())
        RequestReset();
    if (typeCode == 33)
        DynamicsWind = {0.0f, 0.6f, 0.0f, 0.0f};

    // One update counts as a sixtieth of a second: at scale 0.5 the step is 1/120, about 0.0083.
    const float dt = kFrameStep * TimeScale(model, typeCode);
    SetDynamicsStep(dt);

    StepHits(model);

    if (hasChains) {
        if (resetRequested)
            controllers.ResetChains();
        if (swayEnabled) {
            Vec4 target = kVec4Zero;
            // On a reset the movement counts as zero, so a sudden change of place is not taken for
            // speed.
            if (!resetRequested)
                target = {current.m[3][0] - previousMatrix.m[3][0], current.m[3][1] - previousMatrix.m[3][1],
                          current.m[3][2] - previousMatrix.m[3][2], 0.0f};
            // The second follower chases the first, so it lags the movement twice over. The sway
            // is what the lag has not caught up with: a movement of 0.2 with the second follower
            // at 0.05 gives 0.15.
            swayFollowers.first.Step(target, dt);
            swayFollowers.second.Step(swayFollowers.first.value, dt);
            model.sway = Difference(target, swayFollowers.second.value);
        }
    }

    if (DynObject* limb = controllers.FindByKind(kLimbBody))
        if (DynBodyFields* body = limb->AsBody()) {
            const char* tip = nullptr;
            const char* base = nullptr;
            if (typeCode == 18) {
                tip = "WristL";
                base = "ElbowL";
            } else if (typeCode == 6 || typeCode == 29) {
                tip = "WristR";
                base = "ElbowR";
            } else if (typeCode == 1 && g_world != nullptr && g_world->StageNumber() == 73) {
                tip = "ElbowR";
                base = "SholderR";
            }
            // Types without a pair above leave tip null, and their limb body is not aimed.
            if (tip != nullptr)
                body->TrackLimb(tip, base, model);
        }

    controllers.Step(model);
    // Stored only now because the sway needs the old matrix; the reset flag likewise has to last
    // until the chains have seen it.
    previousMatrix = current;
    resetRequested = false;
}

// A hit with a random side gives two pushes: one now, and one from the opposite side on a later
// update that offers no new push.
void BoneEffectManager::StepHits(Model& model)
{
    bool offered = false;
    if (pendingHit.active != 0 && pendingHit.attacker != nullptr) {
        // flagC is left alone, so it alone can still soften a push on a type 1 model.
        if (model.GetTypeCode() == 1)
            pendingHit.flagA = pendingHit.flagB = 0;
        Model* attacker = g_world != nullptr ? g_world->ActorModel(pendingHit.attacker) : nullptr;
        const int32_t code = attacker != nullptr ? attacker->GetFrameInfoChannel(8) : 0;
        pendingHit.hitType = HitTypeOf(code < 0 ? 0 : code);
        bool randomSided = false;
        // Only 2 is kept as given; any other side is drawn afresh as 0 or 1.
        if (pendingHit.side != 2) {
            pendingHit.side = RandomChoice();
            randomSided = true;
        }
        DynHitRecord push;
        if (ComputeHitPush(pendingHit, true, model, push)) {
            controllers.OfferHit(push);
            offered = true;
            if (randomSided) {
                lastHit = pendingHit;
                lastHit.side = pendingHit.side == 0 ? 1 : 0;
            }
        }
    }
    // Cleared whether or not a push came of it, so a hit gets one try.
    pendingHit.Clear();
    if (offered)
        return;
    // lastHit holds a bare Actor pointer from an earlier update, so the actor must still be listed
    // before it is used; otherwise the second push is dropped.
    if (lastHit.active != 0 && g_world != nullptr && g_world->ActorListed(lastHit.attacker)) {
        DynHitRecord push;
        if (ComputeHitPush(lastHit, false, model, push))
            controllers.OfferHit(push);
    }
    lastHit.Clear();
}

bool BoneEffectManager::ComputeHitPush(const PendingHit& hit, bool isNew, Model& model, DynHitRecord& out)
{
    if (hit.hitType == 0 || g_world == nullptr)
        return false;
    Model* attacker = g_world->ActorModel(hit.attacker);
    if (attacker == nullptr)
        return false;
    DynObject* reaction = controllers.FindByKind(kBoneReactionBody);
    DynBodyFields* body = reaction != nullptr ? reaction->AsBody() : nullptr;
    if (body == nullptr)
        return false;
    const int32_t pointId = hit.side == 0 ? 3 : hit.side == 1 ? 2 : 0;
    const DynReactionPoint* point = body->FindReactionPoint(pointId);
    if (point == nullptr || point->node == nullptr)
        return false;

    // The choices are kept in members so that the second push of a pair reuses them. Types 4 and 5
    // fix both: attack code 8 gives type 5, so mirror is 0, flip is 1 and d becomes -axisX.
    if (isNew) {
        uint8_t mirror = 1;
        if (hit.hitType == 1 || hit.hitType == 6 || hit.hitType == 9)
            mirror = RandomChoice();
        else if (hit.hitType == 3 || hit.hitType == 5 || hit.hitType == 8 || hit.hitType == 11)
            mirror = 0;
        const uint8_t flip = hit.hitType == 4 || hit.hitType == 5 ? 1 : RandomChoice();
        mirrorChoice = mirror;
        flipChoice = flip;
    }

    Matrix44 frame;
    attacker->GetMatrix44(frame);
    const Vec4 origin = frame.Row(3);
    const Vec4 axisX = frame.Row(0);
    const Vec4 axisZ = frame.Row(2);
    Vec4 pointPos;
    model.GetNodePosition(pointPos, point->node);
    // With radius 0.2 and a point 1.0 ahead of the attacker, reach is 0.3 and depth 0.7. A point
    // beside or behind the attacker still gets 0.1.
    const float reach = 1.5f * point->radius;
    const float depth = std::max(Vec3Dot(Difference(pointPos, origin), axisZ) - reach, 0.1f);

    Vec4 d;
    Vec4 contact;
    // A sideways push: contact lies a full reach before the point along d, and a random part of
    // reach nearer the attacker.
    if (flipChoice != 0) {
        d = mirrorChoice == 1 ? axisX : Scaled(axisX, -1.0f);
        const float r = RandFraction();
        contact = Difference(Difference(pointPos, Scaled(axisZ, r * reach)), Scaled(d, reach));
    } else {
        // A straight push: the attacker's origin, shifted sideways by a random part of reach, is
        // carried forward by depth.
        d = axisZ;
        const Vec4 side = Scaled(axisX, RandFraction() * reach);
        const Vec4 start = mirrorChoice == 1 ? Difference(origin, side) : Sum(origin, side);
        contact = Sum(start, Scaled(axisZ, depth));
    }
    out = DynHitRecord{};
    out.pointId = pointId;
    out.contact = contact;
    out.weight = 1.0f;
    out.direction = Scaled(d, -1.0f);
    out.depth = depth;
    out.secondPoint = Difference(contact, Scaled(d, depth));
    out.contactAgain = contact;
    const float frameValue = model.GetFrameInfoFloat();
    // A frame value above 0.05 overrides the flags and is raised to at least 0.31: 0.1 gives 0.31,
    // 0.5 stays 0.5.
    if (frameValue > 0.05f)
        out.strength = std::max(frameValue, 0.31f);
    else
        out.strength = hit.flagA != 0 || hit.flagB != 0 || hit.flagC != 0 ? 0.6f : 1.0f;
    out.falloff = 0.25f;
    return true;
}

void BoneEffectManager::AddWind(float scale, const Vec4& vector)
{
    controllers.AddWindToChains(scale, Scaled(vector, -1.0f));
}

void BoneEffectManager::ApplyForce(float strength, const Vec4& vector)
{
    controllers.AddForceToChains(strength, Scaled(vector, -1.0f));
}

void BoneEffectManager::SetKind2And3Drive(const Vec4& vector)
{
    // Built by hand because w keeps its sign here, while Scaled would negate it too.
    controllers.SetKind2And3Drive({-vector.x, -vector.y, -vector.z, vector.w});
}

void BoneEffectManager::SetKind6Drive(const Vec4& vector)
{
    controllers.SetKind6Drive({-vector.x, -vector.y, -vector.z, vector.w});
}

// The caller owns the result and gives it back through DestroyBoneEffects. Null means memory ran
// out; a model without an effect name still gets a manager, with an empty set.
BoneEffectManager* BoneEffectHooks::CreateBoneEffects(Model& model)
{
    auto* manager = new (std::nothrow) BoneEffectManager();
    if (manager != nullptr)
        manager->Setup(model);
    return manager;
}

void BoneEffectHooks::UpdateBoneEffects(BoneEffectManager& manager, Model& model)
{
    manager.Update(model);
}

void BoneEffectHooks::RequestBoneReset(BoneEffectManager& manager)
{
    manager.RequestReset();
}

void BoneEffectHooks::SetBoneChainsEnabled(BoneEffectManager& manager, int32_t group, bool on)
{
    if (group == -1)
        on ? manager.EnableChains() : manager.DisableChains();
    else
        on ? manager.EnableChainsOfGroup(group) : manager.DisableChainsOfGroup(group);
}

// No size is passed, so out needs room for every piece; a call with null out returns the count
// first.
int32_t BoneEffectHooks::BonePieces(BoneEffectManager& manager, ModelNode** out)
{
    auto* pieces = static_cast<BreakApartController*>(manager.FindByKind(BreakApartController::kKind));
    if (pieces == nullptr)
        return 0;
    const std::vector<BreakPiece>& list = pieces->Pieces();
    if (out != nullptr)
        for (size_t i = 0; i < list.size(); ++i)
            out[i] = list[i].node;
    return int32_t(list.size());
}

void BoneEffectHooks::DestroyBoneEffects(BoneEffectManager* manager)
{
    delete manager;
}
