// The common object's life cycle: construction, resources, hits and destruction, and its per-frame steps
// up to the transform. Drawing, the fades and the break-away are in CommonCharacterDraw.cpp.
#include "game2/actor/CharacterUtil.h"
#include "game2/actor/CommonCharacter.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "game2/actor/PlayerAttackContact.h"
#include "game2/camera/CameraShake.h"
#include "game2/effect/EffectServices.h"
#include "game2/enemy/EnemyServices.h"
#include "game2/model/Model.h"
#include "game2/model/ModelData.h"
#include "game2/motion/Motion.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/actors/ActorServices.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/util/GameScalar.h"
#include "game2/ui/BattleIcon.h"
#include "game2/ui/InterfaceServices.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "platform/crt/CrtRand.h"

namespace {

constexpr int32_t kModelSlots = 3;
constexpr int32_t kCollisionGroupMask = 2;
constexpr float kMotionBlend = 0.1f;
constexpr int32_t kHeldObjectStage = 62;
constexpr int32_t kHeldObjectType = 158;
constexpr float kSmallSpin = 0.17453294f;   // 10 degrees
constexpr float kRandomSpin = 0.87266463f;  // 50 degrees
constexpr float kBreakPowerShare = 0.7f;
constexpr float kBreakPowerMax = 8.0f;
constexpr float kSetPositionDrop = 8.0f;
constexpr int32_t kSoundCategory = 0;
constexpr float kProtectedAbove = 0.5f;
// The node parameter that protects a placed object from hits (record offset 164).
constexpr int32_t kProtectionParam = 7;
constexpr int32_t kSpecialDestroySound = 2392;
// The explosion's smoke: a general smoke of its own, as many puffs as a default one, in the footstep
// smoke's mode.
constexpr int32_t kBurstSmokeParticles = 30;
constexpr int32_t kBurstSmokeMode = 3;

int32_t CurrentStage()
{
    // Without a stage manager the answer is -1, which matches none of the stage numbers tested in
    // this file.
    return DaRidiziVude::stageManager != nullptr ? DaRidiziVude::stageManager->StageId() : -1;
}

bool MiniDemoRunning()
{
    MiniDemoLink* demo = ActorPortSet.miniDemo;
    int32_t state = 0;
    uint8_t block = 0;
    // State 10 counts as not running, as does a link that is absent or whose Status call answers
    // false.
    return demo != nullptr && demo->Status(&state, &block) && state != 10;
}

// The world position of the destruction model's core node; false without one.
bool CorePosition(Model* model, Vec3* out)
{
    // The core node is where the material's sound and effects are placed, so a model without one
    // breaks silently.
    ModelNode* core = model != nullptr ? model->FindCoreNode() : nullptr;
    if (core == nullptr)
        return false;
    *out = {core->world.m[0][3], core->world.m[1][3], core->world.m[2][3]};
    return true;
}

// The material code the object's model image carries in its header word at offset 48.
int32_t ImageMaterial(const Model* model)
{
    if (model == nullptr || model->image == nullptr)
        return -1;
    return int32_t(model->image->word48);
}

} // namespace

CommonMaterial CommonCharacter::MaterialOf(int32_t code)
{
    // So little life that a hit of 0.01 or more uses it up: such objects break at the first
    // ordinary hit.
    constexpr float kFragile = 0.01f;
    struct Row {
        std::initializer_list<int32_t> codes;
        CommonMaterial material;
    };
    // Built on the first call and searched from the top; the first row that lists the code wins.
    static const Row kRows[] = {
        {{0}, {kFragile, -1, 2378}},
        {{1}, {kFragile, -1, 2374}},
        {{2}, {kFragile, -1, 2373}},
        {{3, 5}, {kFragile, -1, 2390}},
        {{4}, {10.0f, -1, 2395}},
        {{6}, {15.0f, 2381, 2380}},
        {{7}, {kFragile, -1, 2383}},
        {{8}, {70.0f, 2386, 2385}},
        {{9}, {50.0f, -1, -1}},
        {{10}, {kFragile, -1, 2329}},
        {{11}, {kFragile, -1, 2368}},
        {{12}, {kFragile, -1, 2382}},
        {{13}, {kFragile, -1, 2393}},
        {{50}, {30.0f, 2370, 2371}},
        {{51}, {20.0f, 2362, 2363}},
        {{52}, {10.0f, 2365, 2366}},
        {{53}, {10.0f, 2359, 2360}},
        {{60}, {30.0f, 2376, 2377}},
        {{61}, {20.0f, 2353, 2354}},
        {{62}, {10.0f, 2356, 2357}},
        {{63}, {10.0f, 2350, 2351}},
        {{70}, {kFragile, 2399, -1}},
        {{200}, {kFragile, -1, 2371}},
        {{300}, {kFragile, -1, 2411}},
        {{301, 331, 332}, {kFragile, -1, 2414}},
        {{302}, {kFragile, -1, 2329}},
        {{303}, {kFragile, -1, 2328}},
        {{304}, {kFragile, -1, 2372}},
        {{305}, {kFragile, -1, 2413}},
        {{306}, {kFragile, -1, 2373}},
        {{307, 314, 324}, {kFragile, 2396, 2395}},
        {{308, 310, 325, 328}, {kFragile, -1, 2400}},
        {{309}, {kFragile, -1, 2401}},
        {{311, 312, 313}, {kFragile, -1, 2402}},
        {{316, 317, 318, 319}, {kFragile, -1, 2407}},
        {{320}, {kFragile, -1, 2406}},
        {{321}, {kFragile, -1, 2404}},
        {{322}, {kFragile, -1, 2403}},
        {{323}, {kFragile, -1, 2405}},
        {{326, 329, 333, 344}, {kFragile, -1, 2368}},
        {{330}, {kFragile, -1, 2419}},
        {{334}, {kFragile, -1, 2412}},
        {{335}, {kFragile, -1, 2410}},
        {{336}, {kFragile, -1, 2409}},
        {{337}, {kFragile, -1, 2408}},
        {{338}, {kFragile, -1, 2378}},
        {{343}, {kFragile, -1, 2398}},
        {{345, 346}, {kFragile, -1, 2367}},
        {{347, 348}, {kFragile, -1, 2387}},
        {{349}, {kFragile, -1, 2418}},
        {{350}, {kFragile, -1, 2417}},
        {{351}, {kFragile, -1, 474}},
        {{352}, {kFragile, -1, 2420}},
        {{353}, {kFragile, -1, 2422}},
        {{354}, {kFragile, -1, 2421}},
        {{355}, {kFragile, -1, 2390}},
    };
    for (const Row& row : kRows)
        if (OneOf(code, row.codes))
            return row.material;
    // A code without a row, including the -1 of an object without a model image, gives a fragile
    // object with no sounds.
    return {kFragile, -1, -1};
}

CommonCharacter::CommonCharacter()
{
    flags |= kActorVisible | kActorSolid;
    flags &= ~(kActorLockable | kActorWallTouched);
    // These objects collide through their own model, never through the body capsule.
    if (bodyCapsule.cell != nullptr)
        GcCollCell::Remove(bodyCapsule.cell, &bodyCapsule);
    const int32_t stage = CurrentStage();
    // The despawn permission depends on the stage at construction and is not looked up again here.
    canDespawn = OneOf(stage, {72, 46, 90}) ? 1 : 0;
    loadState = 0;
}

CommonCharacter::~CommonCharacter()
{
    collisionModel.Unload();
}

bool CommonCharacter::LoadResources()
{
    const ActorManager* manager = ActorManager::Instance();
    uint32_t listSize = 0;
    // A missing manager or an unknown type leaves the list null, which LoadList turns into false.
    void* listData = manager != nullptr ? manager->FindCommonModel(typeId, &listSize) : nullptr;
    return LoadList(listData, listSize);
}

// Builds the object from its list in a fixed order: the model first, since the radius, the
// material and the icon are read from it, then the motions, then the collision model, which
// overrides the solid flag derived from the radius. Apart from a list that does not open, missing
// items are tolerated and the load still succeeds.
bool CommonCharacter::LoadList(void* listData, uint32_t listSize)
{
    if (listData == nullptr)
        return false;
    resourceList = RslTable::Open(listData, listSize);
    if (resourceList == nullptr)
        return false;
    resourceTable = resourceList;

    const ActorResourceItem body = ActorResourceItem::Of(resourceTable, "MODEL", 0);
    model = body.MakeModel(kModelSlots);
    if (body.name != nullptr)
        SetName(body.name);
    const bool heldObject = CurrentStage() == kHeldObjectStage && typeId == kHeldObjectType;
    bodyRadius = model != nullptr ? model->GetImageFloat() : 0.0f;
    // This one type on this one stage gets no radius. It is therefore not solid, CanBeHit refuses
    // it, and the collision model further down is skipped.
    if (heldObject) {
        bodyRadius = 0.0f;
        bodyCapsule.capsule.radius = 0.0f;
    }
    // The constructor made the object solid; a model without a radius takes that back.
    if (bodyRadius > 0.0f)
        flags |= kActorSolid;
    else
        flags &= ~kActorSolid;
    if (model != nullptr)
        model->neverCull = 1;

    const int32_t motionItems = ActorResourceItem::Count(resourceTable, "MOTION");
    motionId = kNoMotion;
    if (motionItems > 0) {
        // The count is kept in 16 bits, so a longer list is cut at 32767 motions.
        motionCount = int16_t(motionItems < INT16_MAX ? motionItems : INT16_MAX);
        // The empty parentheses start each slot at null.
        motions = new Motion*[motionCount]();
        for (int32_t i = 0; i < motionCount; ++i) {
            const ActorResourceItem item = ActorResourceItem::Of(resourceTable, "MOTION", i);
            // A nameless item is a bare motion over its data.
            if (item.data != nullptr && (item.name == nullptr || item.name[0] == '\0'))
                motions[i] = Motion::Create(static_cast<uint8_t*>(item.data), item.size, nullptr, true);
            else
                motions[i] = item.MakeMotion();
        }
        // Motion 0 loops from its first frame as the resting motion. If it is missing or refused,
        // the object counts as having no motion, and its pending time then advances by 1 per step.
        if (motions[0] == nullptr || !PlayMotion(0, true, 0, false, kMotionBlend))
            motionId = kNoMotion;
    }
    flags |= kActorNoGroundSnap | kActorImmovable;

    const ActorResourceItem gcl = ActorResourceItem::Of(resourceTable, "GCL", 0);
    // The tests run from left to right, so the collision data is loaded only when there is a world
    // to attach it to.
    if (gcl.data != nullptr && !heldObject && g_GcCollWorld != nullptr && collisionModel.Load(gcl.data, gcl.size)) {
        collisionModel.Attach(g_GcCollWorld);
        collisionModel.SetGroupMask(kCollisionGroupMask);
        collisionModel.SetEnabled(true);
        // From here the collision model does the blocking, so the round body must not block as
        // well. The radius itself stays, because CanBeHit still asks for it.
        flags &= ~kActorSolid;
        hasCollision = collisionEnabled = 1;
    }

    material = ImageMaterial(model);
    // Life starts full at the material's value: code 8 gives 70, code 4 gives 10.
    const CommonMaterial traits = MaterialOf(material);
    maxLife = life = traits.maxLife;
    if (material == 70)
        dieWithMotion = 0;
    planeFadeRange = 7.0f;

    // UpdateLate does nothing until this is set, so it comes after the model, motions and life are
    // in place.
    loadState = kLoaded;
    // Only a model with a node named "target" gets a battle icon; UpdateCollisionAndTransform then
    // feeds it the life values.
    if (model != nullptr && model->FindNodeByName("target") != nullptr) {
        battleIcon = GetInterfaceServices().CreateBattleIcon();
        if (battleIcon != nullptr)
            battleIcon->Attach(this, 0);
    }
    return true;
}

bool CommonCharacter::Unload()
{
    const bool released = Actor::Unload();
    // Runs even when the actor was not released. The two collision flags are cleared only on a
    // release, while the result needs both to succeed.
    const bool unloaded = collisionModel.Unload();
    if (released)
        hasCollision = collisionEnabled = 0;
    return released && unloaded;
}

bool CommonCharacter::ReceiveDamage(float damage, int32_t reactionMotion, int32_t guardType, int32_t attackerMotion,
                                    float knock, uint32_t kindBits, const Vec3& direction, bool charged,
                                    Actor* attacker)
{
    // The spin of 0 lies under the threshold in Destroy, so an object that does not react to
    // vehicles gets a random spin when it breaks this way.
    return ReceiveHit(damage, reactionMotion, guardType, attackerMotion, knock, kindBits, direction, charged,
                      attacker, 0.0f);
}

// Takes the damage off, turns the remaining life into a destruction stage, and either shows that
// stage or destroys the object. The player's contact report and the material's sound follow, in
// that order, once the new state is set. The result is true on each path, even when the hit has no
// effect.
bool CommonCharacter::ReceiveHit(float damage, int32_t, int32_t, int32_t, float value, uint32_t, const Vec3&, bool,
                                 Actor* attacker, float spin)
{
    // This also keeps Destroy, and with it the drop, from running a second time.
    if ((flags2 & kActor2Destroyed) != 0)
        return true;
    // Protection is lifted while a mini-demo runs, so a demo can still break the object.
    if (hitProtected != 0 && !MiniDemoRunning())
        return true;

    // Negative damage heals, up to maxLife.
    life -= damage;
    if (life > maxLife)
        life = maxLife;
    // The negated test also turns a life that is not a number into 0, which a plain "life <= 0"
    // would let through.
    if (!(life > 0.0f))
        life = 0.0f;

    bool destroyed = false;
    // With one or two levels there is no stage between whole and destroyed, so only life 0 changes
    // the object.
    const int32_t stages = model != nullptr ? model->levelCount : 1;
    if (life <= 0.0f) {
        destroyed = true;
    } else if (stages >= 3) {
        const int32_t current = model->currentLevel;
        // The lost share of life, measured in steps of 1 / (stages - 1). With 4 levels and life
        // down from 30 to 9, 0.7 / (1/3) is about 2.1, which gives stage 2. Stage 3 would be the
        // last and counts as destruction.
        const int32_t stage = TruncToInt32((1.0f - life / maxLife) / (1.0f / float(stages - 1)));
        // Any difference counts, so healing can bring an earlier stage back.
        if (stage != current) {
            if (stage + 1 == stages) {
                destroyed = true;
            } else if (stage >= 0) {
                model->SetDestructionLevel(stage);
                // Makes the next update write the transform and run one late pass, although the
                // object may otherwise be at rest.
                stageChanged = 1;
            }
        }
    }
    if (destroyed)
        Destroy(damage, value, spin);

    ManagedPlayer* player = Player();
    // Only the player's own ordinary attacks are reported as a contact; special attacks and grabs
    // are left out.
    if (player != nullptr && attacker != nullptr && attacker == player->AsActor() && !player->IsSpecialAttackMotion() &&
        !player->IsGrabMotion()) {
        // The level has just changed, so the node matrices are brought up to date before the
        // contact handler runs and before PlayMaterialSound reads the core's position.
        if ((stageChanged != 0 || destroyed) && model != nullptr)
            model->UpdateMatrices(nullptr, true);
        // A player that does not implement the contact interface gives null here and is skipped.
        if (auto* contact = dynamic_cast<PlayerAttackContact*>(player))
            contact->OnAttackContact(PlayerAttackContact::kHitLightObject, this, true);
    }
    PlayMaterialSound(destroyed, attacker);
    return true;
}

// Puts the object into its destroyed state: last model level, break motion and break values first,
// then the flags that end hits and blocking, and finally the drop. It does not remove the object;
// UpdateTimers does that once lifeState is 3.
void CommonCharacter::Destroy(float damage, float value, float spin)
{
    // Jumps straight to the last level, so one strong hit may skip the stages between.
    if (model != nullptr && model->levelCount > 1)
        model->SetDestructionLevel(model->levelCount - 1);
    // Without a break motion the current one is stopped, so that the broken model does not go on
    // playing it.
    if (HasMotion(kDestroyedMotion))
        PlayMotion(kDestroyedMotion, breakMotionLoop != 0, 0, false, kMotionBlend);
    else if (model != nullptr)
        model->StopMotion(0, -1);
    flags |= kActorSecondModelShown;
    breakPower = damage;
    // Set even when the object has no such motion, because CanBeHit reads this id as the sign of a
    // destroyed object.
    motionId = kDestroyedMotion;
    needsLateUpdate = 1;
    breakValue = value;
    if (ReactsToVehicles()) {
        breakSpin = spin;
    } else {
        // A given spin under 10 degrees either way is replaced by a random one from 0 down to just
        // short of -50 degrees: a random number of 16384 gives -25.
        breakSpin = std::fabs(spin) < kSmallSpin ? float(CrtRand()) * -(1.0f / 32768.0f) * kRandomSpin : spin;
    }
    // A damage of 10 gives a power of 7; 20 would give 14 and is held at 8.
    breakPower *= kBreakPowerShare;
    if (breakPower > kBreakPowerMax)
        breakPower = kBreakPowerMax;
    flags &= ~kActorSolid;
    // From now on ReceiveHit returns at once and CanBeHit answers false.
    flags2 |= kActor2Destroyed;
    lifeState = 2;

    GetBattleItemDrops().DropOnDefeat(*this);
    // Opens the way at once, while the broken model can still be shown. Without a collision model
    // the call changes nothing.
    SetCollisionEnabled(false);
}

// Plays the material's hit or destruction sound at the core node and, for a destroyed object of
// material 6 or 8, adds the explosion.
void CommonCharacter::PlayMaterialSound(bool destroyed, Actor* attacker)
{
    Vec3 core;
    if (!CorePosition(model, &core))
        return;
    const CommonMaterial traits = MaterialOf(material);
    int32_t sound = destroyed ? traits.destroySound : traits.hitSound;
    // Material 13 sounds different when the player's own special attack destroys it; other
    // attackers and ordinary attacks keep the sound from the table.
    if (destroyed && material == 13) {
        ManagedPlayer* player = Player();
        if (player != nullptr && attacker != nullptr && attacker == player->AsActor() && player->IsSpecialAttackMotion())
            sound = kSpecialDestroySound;
    }
    // The table's -1 means silence, but the effects below still run.
    if (sound >= 0) {
        if (GameSoundSlots* slots = GetGameSoundSlots())
            slots->Play3D(sound, kSoundCategory, core.x, core.y, core.z);
    }
    if (!destroyed)
        return;
    // The full explosion, with camera shake, smoke and a light flash. Material 8 gets only the
    // explosion itself, called with 50 instead of 100.
    if (material == 6) {
        GetEffectMaker().SpawnExplosion(core, 100.0f, 0xFF4664E6u, 1);
        if (CameraShakeLink* shake = GetCameraShakeLink())
            shake->StartShake(5, 1.0f);
        // The general smoke's burst goes into a smoke task: the actor manager's pooled cloud is another
        // kind of emitter, which the burst never reaches.
        EffectMaker& effects = GetEffectMaker();
        effects.EmitSmoke(effects.CreateSmoke(kBurstSmokeParticles, kBurstSmokeMode), core, Vec3{0.0f, 1.0f, 0.0f},
                          Vec3{10.0f, 10.0f, 10.0f}, 0x80808080u);
        // Without an actor manager only the light flash is left out.
        if (ActorManager* manager = ActorManager::Instance())
            manager->StartLightFlash(300.0f, core, 0xE3E6E150u, 1800, 1.0f, 3);
        exploded = 1;
    } else if (material == 8) {
        GetEffectMaker().SpawnExplosion(core, 50.0f, 0xFF4664E6u, 1);
    }
}

bool CommonCharacter::UpdateTimers()
{
    ManagedPlayer* player = Player();
    // While the player is in the held state the object neither moves nor finishes;
    // UpdateCollisionAndTransform pauses on the same test.
    if (player != nullptr && player->InHeldState())
        return true;
    // Vanish sets both of these values, so a vanished object is finished and marked on the next
    // call that gets past the held-state test.
    if (lifeState == 3 && life <= 0.0f) {
        CountDeathInEntry();
        finished = 1;
        flags &= ~kActorLockable;
        // Gone: the manager unloads and deletes it, and its entry may spawn it again.
        removalMark = 1;
    }
    Move();
    return true;
}

bool CommonCharacter::Move()
{
    // Destroy and PlayMotion raise needsLateUpdate, so the motion's own travel is not added to the
    // position while that flag is up.
    if (model != nullptr && IsMotionPlaying() && needsLateUpdate == 0) {
        Vec4 velocity{};
        if (model->GetRootMotionVelocity(velocity)) {
            position.x += velocity.x;
            position.y += velocity.y;
            position.z += velocity.z;
        }
        Vec4 turn{};
        // Only the turn about y is taken over; the other axes keep the rotation they were given.
        if (model->GetRootMotionRotationDelta(turn))
            rotation.y += turn.y;
    }
    TouchPlayer(this);
    return true;
}

bool CommonCharacter::UpdateCollisionAndTransform()
{
    ManagedPlayer* player = Player();
    if (player != nullptr && player->InHeldState())
        return true;
    UpdateMotionSpeed();
    // An object at rest skips the transform. That is why SetPosition and SetRotation raise
    // stageChanged: without it a moved object would keep its old place in the model.
    if ((needsLateUpdate != 0 || stageChanged != 0) && model != nullptr) {
        model->SetPosition(position.x, position.y, position.z);
        model->SetRotation(rotation.x, rotation.y, rotation.z);
        pendingMotionFrames += 1;
        // Adds up the time the motion has to catch up on: an object without a motion counts 1 per
        // step, otherwise the motion's speed counts.
        pendingMotionTime += motionId == kNoMotion ? 1.0f : model->GetMotionSpeed(0);
    }
    if (battleIcon != nullptr)
        battleIcon->SetValues(gauge, life, maxLife, iconCount);
    return true;
}

bool CommonCharacter::UpdateLate()
{
    // Skips objects that are not loaded, already finished, or unchanged since the last pass.
    if (loadState != kLoaded || finished != 0 || (needsLateUpdate == 0 && stageChanged == 0))
        return true;
    Actor::UpdateLate();
    // Cleared after the actor's pass, so one change gives one late update. needsLateUpdate is not
    // touched here.
    stageChanged = 0;
    return true;
}

bool CommonCharacter::PlayMotion(int32_t motion, bool loop, int32_t frame, bool force, float blend)
{
    // A refused motion leaves needsLateUpdate as it was, so the object is not woken for nothing.
    if (!Actor::PlayMotion(motion, loop, frame, force, blend))
        return false;
    needsLateUpdate = 1;
    return true;
}

void CommonCharacter::SetPosition(const Vec3& at, uint8_t home, float)
{
    // The collision model keeps a transform of its own, which has to follow the object's;
    // otherwise the player would collide with the old place.
    if (hasCollision != 0) {
        collisionModel.translation = at;
        collisionModel.flags |= GcCollModel::kMoved;
    }
    // The caller's drop height is not used: each placement, PlaceAtSpawn included, goes through
    // with 8.
    Actor::SetPosition(at, home, kSetPositionDrop);
    stageChanged = 1;
}

void CommonCharacter::SetRotation(float x, float y, float z)
{
    if (hasCollision != 0) {
        collisionModel.rotation = {x, y, z};
        // The moved flag must accompany each new rotation, as it does each new translation in
        // SetPosition.
        collisionModel.flags |= GcCollModel::kMoved;
    }
    Actor::SetRotation(x, y, z);
    stageChanged = 1;
}

bool CommonCharacter::CanBeHit(int32_t, int32_t, bool)
{
    // The radius is 0 without a model, for a model that carries none, and for the type LoadList
    // exempts.
    return bodyRadius != 0.0f && motionId != kDestroyedMotion && (flags2 & kActor2Destroyed) == 0;
}

void CommonCharacter::SetModelDrawFlag(void* stageNode)
{
    auto* node = static_cast<ModelNode*>(stageNode);
    if (node == nullptr || node->record == nullptr)
        return;
    float protection = 0.0f;
    // The parameter counts only when the node has it and it exceeds 0.5; exactly 0.5 does not
    // protect. The flag is only ever raised here, so a later node without the parameter leaves the
    // protection on.
    if (node->model != nullptr && node->model->GetNodeParam(node, kProtectionParam, protection) &&
        protection > kProtectedAbove)
        hitProtected = 1;
    // The model keeps the pointer itself, so the node must outlive its use there.
    if (model != nullptr)
        model->paramNode = node;
}

bool CommonCharacter::SetCollisionEnabled(bool on)
{
    if (hasCollision == 0)
        return false;
    // Only a real change reaches the collision model; asking again for the present state still
    // answers true.
    if ((collisionEnabled != 0) != on) {
        collisionModel.SetEnabled(on);
        collisionEnabled = on ? 1 : 0;
    }
    return true;
}

void CommonCharacter::Vanish()
{
    // Sets the end state directly instead of calling Destroy, so there is no drop, sound or
    // break-away. UpdateTimers then finishes the object.
    life = 0.0f;
    lifeState = 3;
    flags &= ~kActorLockable;
    flags |= kActorNoKillStat | kActorNoCmnObjBookkeeping;
}

void CommonCharacter::TakeSpawnFields(const ActorSpawnFields& fields)
{
    kind = fields.kind;
    typeId = fields.typeId;
    cmnObjIndex = fields.cmnObjIndex;
    // -1 means that the spawn names no motion, and the present one stays.
    if (fields.motionId != -1)
        motionId = fields.motionId;
}

void CommonCharacter::SetModelCulling(bool on)
{
    // The model's flag has the opposite sense: culling on means neverCull off.
    if (model != nullptr)
        model->neverCull = on ? 0 : 1;
}

void CommonCharacter::SetModelBrightness(int32_t brightness)
{
    // Limited before the cast to 16 bits, where -1 would turn into 65535; 300 becomes 255.
    if (model != nullptr)
        model->SetBrightness(uint16_t(brightness < 0 ? 0 : brightness > 255 ? 255 : brightness));
}

void CommonCharacter::PlaceAtSpawn(const Vec3& at, const Vec3& turn, float dropHeight)
{
    // The position is also passed on as the object's home (the 1).
    SetPosition(at, 1, dropHeight);
    SetRotation(turn.x, turn.y, turn.z);
}

void CommonCharacter::AdvanceModel(float frames)
{
    if (model == nullptr)
        return;
    model->UpdateMotion(frames, nullptr);
    // The nodes take the new pose only when the matrices are rebuilt after the motion step, so the
    // order matters.
    model->UpdateMatrices(nullptr, true);
}
