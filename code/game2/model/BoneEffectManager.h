#pragma once
// A character-like model's bone effects: the manager owns the model's controller set, builds it from the
// description table of the model's bone effect name, tunes the hair, skirt and cloth chains per
// character, and drives the set once per matrix update: it picks the time step, turns pending hits into
// pushes on the hit-reaction body, feeds a lagging sway back to the model, points the limb body at its
// wrist or elbow and runs the controllers' three passes.
//
// The model makes one when it gets its type (through the installed ModelHooks, BoneEffectHooks below).
// Game thread only.
#include <cstdint>

#include "game2/camera/DampedFollower.h"
#include "game2/model/BoneControllerSet.h"
#include "game2/model/Matrix44.h"
#include "game2/model/ModelHooks.h"

class Actor;
class Model;
struct DynHitRecord;

// A hit waiting to become a push on the next update.
struct PendingHit {
    uint8_t active = 0;
    // Any of them set softens the push (0.6 instead of 1.0).
    uint8_t flagA = 0;
    uint8_t flagB = 0;
    uint8_t flagC = 0;
    Actor* attacker = nullptr;
    uint8_t hitType = 0; // 0 none, 1 to 11 from the attacker's attack code
    int32_t side = 0;    // 0 or 1; 2 when the hit gives no side

    // Clears everything but flagC.
    void Clear();
};

class BoneEffectManager {
public:
    BoneEffectManager();
    BoneEffectManager(const BoneEffectManager&) = delete;
    BoneEffectManager& operator=(const BoneEffectManager&) = delete;

    // Builds the set from the model's description table and tunes it. A model without a type name or a
    // bone effect name keeps an empty set.
    void Setup(Model& model);
    // Once per matrix update, after the pose's node matrices.
    void Update(Model& model);
    void RequestReset() { resetRequested = true; }
    // The record callers fill to have a hit pushed on the next update.
    PendingHit& GetPendingHit() { return pendingHit; }
    // The hit record when no hit is waiting in it, else null: callers that must not overwrite a waiting hit
    // fill this one (active 1, flagA the guarded flag, flagB the busy flag, the attacker).
    PendingHit* NewHitEntry() { return pendingHit.active == 0 ? &pendingHit : nullptr; }
    DynObject* FindByKind(int32_t kind) const { return controllers.FindByKind(kind); }
    bool HasChains() const { return hasChains; }
    void EnableChainsOfGroup(int32_t group) { controllers.EnableChainsOfGroup(group); }
    void EnableChains() { controllers.EnableChains(); }
    void DisableChainsOfGroup(int32_t group) { controllers.DisableChainsOfGroup(group); }
    void DisableChains() { controllers.DisableChains(); }
    // -vector x scale onto the chains that take wind.
    void AddWind(float scale, const Vec4& vector);
    // -vector x strength onto every switched-on chain: a push toward -vector.
    void ApplyForce(float strength, const Vec4& vector);
    void SetKind1Enabled23(int32_t value) { controllers.SetKind1Enabled23(value); }
    bool IsKind2Or3Enabled() { return controllers.IsKind2Or3Enabled(); }
    void SetKind2And3Enabled(int32_t a, int32_t b) { controllers.SetKind2And3Enabled(a, b); }
    // Drive along -vector.
    void SetKind2And3Drive(const Vec4& vector);
    void SetKind2FrameNode(int32_t value) { controllers.SetKind2FrameNode(value); }
    bool IsKind6Enabled() { return controllers.IsKind6Enabled(); }
    void SetKind6Enabled(int32_t value) { controllers.SetKind6Enabled(value); }
    // Drive along -vector.
    void SetKind6Drive(const Vec4& vector);
    int32_t LookupValue(const char* name) { return controllers.LookupValue(name); }
    int32_t OfferHit(const DynHitRecord& record) { return controllers.OfferHit(record); }

    // The two bone effect names whose hair gets the story characters' tuning: a, with side and back hair,
    // and b, with one back-hair chain. They come with the game's key table; null matches no model.
    static void SetTunedEffectNames(const char* a, const char* b);

    BoneControllerSet& Controllers() { return controllers; }
    bool SwayEnabled() const { return swayEnabled; }
    const DampedVec3Pair& SwayFollowers() const { return swayFollowers; }
    const PendingHit& LastHit() const { return lastHit; }

private:
    // Turns the pending hit (or, without one, the remembered random-sided hit) into a push.
    void StepHits(Model& model);
    // The push of hit on model's hit-reaction body; false when it has none for the hit's side.
    bool ComputeHitPush(const PendingHit& hit, bool isNew, Model& model, DynHitRecord& out);
    // The per-character tuning of the kind-2 body and of the chains.
    void TuneKind2(int32_t typeCode);
    void TuneChains(int32_t typeCode, const char* typeName, const char* effectName);

    BoneControllerSet controllers;
    bool hasChains = false;
    bool resetRequested = false;
    Matrix44 previousMatrix;
    PendingHit pendingHit;
    PendingHit lastHit;
    uint8_t mirrorChoice = 1;
    uint8_t flipChoice = 1;
    bool swayEnabled = false;
    DampedVec3Pair swayFollowers;
};

// The models' way to their managers: makes a manager for every model that gets its type, and forwards
// the model's bone calls to it. The game installs one (ModelHooks).
class BoneEffectHooks final : public ModelHooks {
public:
    BoneEffectManager* CreateBoneEffects(Model& model) override;
    void UpdateBoneEffects(BoneEffectManager& manager, Model& model) override;
    void DrawBoneEffects(BoneEffectManager&, Model&) override {}
    void RequestBoneReset(BoneEffectManager& manager) override;
    void SetBoneChainsEnabled(BoneEffectManager& manager, int32_t group, bool on) override;
    int32_t BonePieces(BoneEffectManager& manager, ModelNode** out) override;
    void DestroyBoneEffects(BoneEffectManager* manager) override;
};
