/*
 * Gives an actor its start state and teardown, the default answers of its virtual operations, and
 * small state changes such as life, gauge, pattern and alert level. Derived classes override the
 * virtuals, and several base bodies call one another virtually, so one override can change more
 * than one answer. State sits in plain fields and two flag words; the rotation, scale and lighting
 * setters store their value first and pass it on only if a model exists. The reaction methods rely
 * on the pad mover that the constructor makes. Code that asks about the player goes through
 * ActorManager and copes with a missing manager.
 */
#include "game2/actor/Actor.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "console/mtx/Quaternion.h"
#include "game2/actor/ActorList.h"
#include "game2/actor/ActorPadMover.h"
#include "game2/model/GameText.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/system/actors/ActorManager.h"
#include "libsrc2/ravav/coll/GcCollCell.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "platform/crt/CrtRand.h"

// One record shared by all actors: ClearContacts on any actor empties it for the others too.
ActorContact g_lastActorContact = {};

namespace {

constexpr uint32_t kStartFlags = kActorModelShown | kActorLockable | kActorSolid | kActorAutoMotion | (1u << 31);

// Turns about the y axis only; SetRotation and SetYaw both build the orientation here, so x and z
// angles never enter it.
Quat YawQuaternion(float yaw)
{
    const Vec3 up = {0.0f, 1.0f, 0.0f};
    Quat q;
    QuatFromAxisAngle(&q, &up, yaw);
    return q;
}

// Puts a tween at rest on value: no time elapsed, no duration, linear curve, normal speed.
void ResetTween(GcTween& tween, float value)
{
    tween.Set(value);
    tween.elapsed = 0;
    tween.duration = 0;
    tween.curve = GcTween::kLinear;
    tween.speed = 1.0f;
}

float Clamp01(float value)
{
    if (value >= 1.0f)
        return 1.0f;
    return value < 0.0f ? 0.0f : value;
}

} // namespace

// Derived constructors run after this one and may overwrite any value set here. Fields with an
// initialiser in the class, such as damageTint, are not repeated.
Actor::Actor()
    : moveTween{{0.0f, GcTween::kLinear}, {0.0f, GcTween::kLinear}, {0.0f, GcTween::kLinear}},
      tween2{{0.0f, GcTween::kLinear}, {0.0f, GcTween::kLinear}, {0.0f, GcTween::kLinear}},
      tween3(0.0f, GcTween::kLinear),
      alphaTween(255.0f, GcTween::kLinear)
{
    // The actor is in the list from here on, before its fields have values, so nothing called from
    // this constructor may walk the list and read them.
    LinkSorted(ActorList::Head(), kListPriority);
    for (int32_t axis = 0; axis < 3; ++axis) {
        ResetTween(moveTween[axis], 0.0f);
        ResetTween(tween2[axis], 0.0f);
    }
    ResetTween(tween3, 0.0f);
    ResetTween(alphaTween, 255.0f);
    groundContact = {};
    wallContact = {};

    damper.Init();
    damper.SetGains(18.0f, 0.0f, 9.0f, 0.0f);
    damper.SetValue(1.0f);
    damperOutput = 1.0f;
    damperModel = nullptr;
    footShadows = {0, 0, nullptr};

    // Owned by the actor and deleted in the destructor; SetReactionEnabled and SetReactionMotions
    // use it without a null test.
    reaction = new ActorPadMover(this);

    typeId = -1;
    cmnObjIndex = -1;
    kind = 0;
    kindSub = -1;
    maxLife = 10.0f;
    life = 10.0f;
    moneyDrop = 0;
    gauge = 0.0f;
    positionSet = 0;
    position = resolvedPosition = prevPosition = navelPosition = headPosition = {0.0f, 0.0f, 0.0f};
    rotation = {0.0f, 0.0f, 0.0f};
    scale = {1.0f, 1.0f, 1.0f};
    orientation = {0.0f, 0.0f, 0.0f, 0.0f};
    heightOffset = 0.0f;
    bodyRadius = 4.7f;
    bodyHeight = 18.0f;
    dropItemId = -1;
    companionEntry = -1;
    companionSet = 0;
    patternBase = patternIndex = 3;
    patternTimer = 0;
    patternPeriod = 60000;
    scriptCallback = nullptr;
    hitCount = 2;
    frameCounter = 0;
    motionId = -1;
    motionLayers = 0;
    motionSpeedFactor = 1.0f;
    motionSpeed = 1.0f;
    lifeState = 0;
    groundObject = nullptr;
    wallMaterial = nullptr;
    contactNormal = {0.0f, 0.0f, 0.0f};
    ResetKnockback();
    groundNormal = {0.0f, 1.0f, 0.0f};
    groundType = 0;
    auxState = 0;
    iconCount = 0;
    groupId = subGroupId = -1;
    pendingMotionFrames = 0;
    pendingMotionTime = 0.0f;
    alertLevel = 0;
    lockOnRange = 200.0f;
    lockOnHeightAbove = 15.0f;
    lockOnHeightBelow = 15.0f;
    modelYOffset = 0.0f;
    drawEnabled = 1;
    flags = kStartFlags;
    flags2 = kActor2Constructed;
    resourceList = resourceTable = nullptr;
    model = subModel = weaponModel1 = weaponModel2 = nullptr;
    motionCount = 0;
    finished = 0;
    motionSoundTable = nullptr;
    // The name is kept zero-filled, so a copy of at most 11 characters always ends in a zero.
    memset(name, 0, sizeof name);
    motions = nullptr;
    for (int32_t hand = 0; hand < 2; ++hand) {
        bladeTrails[hand] = nullptr;
        bladeTracks[hand] = nullptr;
        heatEffects[hand] = nullptr;
    }
    for (int32_t i = 0; i < 10; ++i)
        attachedTasks[i] = ownedTasks[i] = nullptr;
    navelEffect = modelEffect = nullptr;
    battleIcon = nullptr;
    dizzyStars = nullptr;
    memset(bloodNodes, 0, sizeof bloodNodes);
    ownedTask = nullptr;
    bladeTip2Valid = bladeTip1Valid = 0;
    bladeTip2 = bladeTip1 = {0.0f, 0.0f, 0.0f};
    iconShown = 0;
    iconTimer = 0;
    loadState = 0;
    for (Vec3& point : bladeTip)
        point = {0.0f, 0.0f, 0.0f};
    repeatGuardTimer = -1;
    repeatGuardAction = -1;

    // Owner, shape and group mask are filled in before the insertion below, so that the tree
    // receives a finished capsule.
    bodyCapsule.owner = this;
    bodyCapsule.capsule.centre = {0.0f, 0.0f, 0.0f};
    bodyCapsule.capsule.direction = {0.0f, 1.0f, 0.0f};
    bodyCapsule.capsule.halfLength = 9.0f;
    bodyCapsule.capsule.radius = 5.0f;
    bodyCapsule.groupMask = 1;
    // Without a collision world the capsule stays outside any cell, and the destructor then has
    // nothing to remove.
    if (g_GcCollWorld != nullptr && bodyCapsule.cell == nullptr)
        g_GcCollWorld->tree.Insert(&bodyCapsule);
    flags2 &= ~(1u << 3);
}

// Releases only what the actor itself holds here: its place in the collision tree, the pad mover
// and the foot-shadow records. Models, motions and tasks must already be gone through Unload.
Actor::~Actor()
{
    if (g_GcCollWorld != nullptr && bodyCapsule.cell != nullptr)
        GcCollCell::Remove(bodyCapsule.cell, &bodyCapsule);
    delete reaction;
    reaction = nullptr;
    // The records are returned with free, so whoever fills this store must allocate them with
    // malloc or realloc, not new. A null pointer is fine.
    std::free(footShadows.records);
    footShadows = {0, 0, nullptr};
    ActorList::NoteDeparture();
    // The capsule leaves any cell it is still in as a member; GcNode's destructor unlinks the actor.
}

// --- base bodies of the virtual operations ---

void Actor::GetCullExtent(Vec3* halfExtents)
{
    *halfExtents = {15.0f, 15.0f, 15.0f};
}

float Actor::GetCullOffset()
{
    return 10.0f;
}

bool Actor::Think()
{
    return true;
}

bool Actor::DrawOverlay()
{
    return true;
}

void Actor::OnReactionStart() {}
void Actor::OnReactionEnd() {}

bool Actor::RequestReaction()
{
    return true;
}

bool Actor::RequestReaction2()
{
    return true;
}

void Actor::SetHeightOffset(float offset)
{
    heightOffset = offset;
}

void Actor::ClearGauge()
{
    gauge = 0.0f;
}

void Actor::SetGauge(float value)
{
    gauge = Clamp01(value);
}

void Actor::AddGauge(float value)
{
    // The sum is clamped, not the step: 0.9 plus 0.25 gives 1, and a later SubGauge of 0.25 gives
    // 0.75, not 0.9.
    gauge = Clamp01(gauge + value);
}

void Actor::SubGauge(float value)
{
    gauge = Clamp01(gauge - value);
}

bool Actor::ReceiveDamage(float, int32_t, int32_t, int32_t, float, uint32_t, const Vec3&, bool, Actor*)
{
    return true;
}

bool Actor::IsPlayerCharacter()
{
    return false;
}

bool Actor::IsBusy()
{
    // Called virtually, so a class that overrides only IsBusyMotion changes this answer as well.
    return IsBusyMotion();
}

bool Actor::IsBusyMotion()
{
    return false;
}

bool Actor::CanAct()
{
    return false;
}

bool Actor::IsGuarding()
{
    return false;
}

bool Actor::QueryA()
{
    return true;
}

void Actor::GetExtraOffset(Vec3* out)
{
    *out = {0.0f, 0.0f, 0.0f};
}

void Actor::IncrementHitCount()
{
    ++hitCount;
}

void Actor::ClearHitCounter()
{
    hitCount = 0;
}

int32_t Actor::GetClassCode()
{
    return 0;
}

bool Actor::QueryC()
{
    return false;
}

bool Actor::QueryD()
{
    // Follows an override of QueryC unless a class replaces this one too.
    return QueryC();
}

void Actor::GetDefaultIds(int32_t* a, int32_t* b)
{
    *a = -1;
    *b = -1;
}

bool Actor::QueryE()
{
    return false;
}

bool Actor::QueryF()
{
    return false;
}

void Actor::SetMotionSpeed(float speed)
{
    motionSpeed = speed;
}

void Actor::SetLifeState(int32_t state)
{
    lifeState = state;
}

// The base passes the event on to the player, whose class may act on it; without a manager or
// player nothing happens.
void Actor::OnStageEvent()
{
    ActorManager* manager = ActorManager::Instance();
    if (manager == nullptr || manager->player == nullptr)
        return;
    Actor* player = dynamic_cast<Actor*>(manager->player);
    // The test against this stops a player that reaches the base body from calling itself without
    // end.
    if (player != nullptr && player != this)
        player->OnStageEvent();
}

bool Actor::CanDespawn()
{
    return true;
}

bool Actor::CanBeLockedOn()
{
    return true;
}

// Sets the actor's own visible bit and takes the weapons along through the virtual call. The
// separate model-shown bit is left as it was.
void Actor::SetVisible(bool visible)
{
    if (visible)
        flags |= kActorVisible;
    else
        flags &= ~kActorVisible;
    SetWeaponVisible(visible);
}

void Actor::SetModelShown(bool shown)
{
    if (shown)
        flags |= kActorModelShown;
    else
        flags &= ~kActorModelShown;
}

bool Actor::IsModelShown()
{
    return (flags & kActorModelShown) != 0;
}

void Actor::OnSpawn() {}

// The wish is stored in the flag even without a model; a model given later by SetModel is not told
// of it there.
void Actor::SetModelLit(bool lit)
{
    if (lit)
        flags2 |= kActor2ModelLit;
    else
        flags2 &= ~kActor2ModelLit;
    if (model != nullptr)
        model->SetUnlit(!lit);
}

bool Actor::IsModelLit()
{
    return (flags2 & kActor2ModelLit) != 0;
}

// Stores either a group or a subgroup, never both: (5, -1) gives group 5 and subgroup -1, (5, 2)
// gives group 0 and subgroup 2, and (-1, -1) gives group 0.
void Actor::SetGroupIds(int32_t group, int32_t subgroup)
{
    if (subgroup == -1) {
        subGroupId = -1;
        groupId = group == -1 ? 0 : group;
    } else {
        subGroupId = subgroup;
        groupId = 0;
    }
}

Vec3* Actor::GetPositionRef()
{
    return &position;
}

Vec3* Actor::GetNavelPositionRef()
{
    return &navelPosition;
}

Vec3* Actor::GetHeadPositionRef()
{
    return &headPosition;
}

// All three angles go to the rotation field and the model, but the orientation takes the yaw
// alone.
void Actor::SetRotation(float x, float y, float z)
{
    orientation = YawQuaternion(y);
    rotation = {x, y, z};
    if (model != nullptr)
        model->SetRotation(x, y, z);
}

void Actor::SetScale(float x, float y, float z)
{
    scale = {x, y, z};
    if (model != nullptr)
        model->SetScale(x, y, z);
}

void Actor::SetImmovable(bool immovable)
{
    if (immovable)
        flags |= kActorImmovable;
    else
        flags &= ~kActorImmovable;
}

GcCollCapsule* Actor::GetBodyCapsule()
{
    return &bodyCapsule;
}

Model* Actor::GetModel()
{
    return model;
}

Model* Actor::GetBaseModel()
{
    return model;
}

Model* Actor::GetSubModel()
{
    return subModel;
}

Model* Actor::GetSecondModel()
{
    return subModel;
}

// Only swaps the pointer and the name: the former model is not released, and the new one does not
// receive the stored rotation, scale or lighting. A null name leaves the name empty.
void Actor::SetModel(Model* newModel, const char* newName)
{
    model = newModel;
    memset(name, 0, sizeof name);
    if (newName != nullptr)
        strncpy(name, newName, sizeof name - 1);
}

Model* Actor::GetWeaponModel1()
{
    return weaponModel1;
}

Model* Actor::GetWeaponModel2()
{
    return weaponModel2;
}

Model* Actor::GetShownModel()
{
    return GetActiveModel();
}

Model* Actor::GetActiveModel()
{
    // Goes through the virtual getters, not the fields, so overrides of GetSubModel and GetModel
    // count. The second model wins whenever there is one.
    return GetSubModel() != nullptr ? GetSubModel() : GetModel();
}

bool Actor::CanBeHit(int32_t, int32_t, bool)
{
    return true;
}

bool Actor::QueryG()
{
    return false;
}

bool Actor::IsRecoveryMotion()
{
    return false;
}

bool Actor::HookD()
{
    return false;
}

void Actor::HookE() {}

bool Actor::QueryH()
{
    return true;
}

bool Actor::QueryI()
{
    return false;
}

float Actor::GetTableValue(int32_t, int32_t)
{
    return 0.0f;
}

float Actor::GetHitWindow()
{
    return -1.0f;
}

bool Actor::GetFlag21()
{
    return (flags & kActorFlag21) != 0;
}

void Actor::ClearFrameCounter()
{
    frameCounter = 0;
}

bool Actor::IsSpecialMotion()
{
    return false;
}

const char* Actor::GetMotionName()
{
    if (resourceTable == nullptr)
        return nullptr;
    RslTable* table = resourceTable->FindTable("MOTION");
    // The sign is tested before the cast, as -1 (no motion) would turn into a huge index. The
    // upper bound also turns away kMotionLayered, 9999, in any table with no more entries than
    // that.
    if (table == nullptr || motionId < 0 || uint32_t(motionId) >= table->entryCount)
        return nullptr;
    return table->GetItemName(motionId);
}

bool Actor::UsesRootRotation()
{
    return false;
}

bool Actor::QueryJ()
{
    return false;
}

bool Actor::QueryK()
{
    return false;
}

bool Actor::QueryL()
{
    return false;
}

bool Actor::QueryM()
{
    return false;
}

bool Actor::GetAimPoint(Vec3*)
{
    return false;
}

float Actor::GetFootShadowWidth()
{
    return 1.3f;
}

float Actor::GetFootShadowFront()
{
    return 6.7f;
}

float Actor::GetFootShadowBack()
{
    return -1.2f;
}

bool Actor::ReactsToVehicles()
{
    return false;
}

bool Actor::QueryN()
{
    return true;
}

void Actor::ClearContacts()
{
    groundContact = {};
    wallContact = {};
    g_lastActorContact = {};
}

void Actor::OnCue() {}

// --- non-virtual operations ---

void Actor::SetMaxLife(float value)
{
    maxLife = value;
    // Only the player's life follows, so kind must be set before this call. A player given -5
    // keeps maxLife -5 with life 0; another actor given 50 keeps the life it had.
    if (kind == kKindPlayer)
        life = value < 0.0f ? 0.0f : value;
}

void Actor::SetName(const char* fileName)
{
    memset(name, 0, sizeof name);
    if (fileName != nullptr)
        StripExtension(name, sizeof name, fileName);
}

// Writes lifeState directly, so an override of SetLifeState does not run. The flag is cleared too,
// which ends the actor's being lockable at once.
void Actor::Kill()
{
    flags &= ~kActorLockable;
    life = 0.0f;
    lifeState = 3;
}

void Actor::KillQuietly()
{
    Kill();
    // Both bits are added after Kill, which itself touches only the lockable bit; EnterState3 adds
    // just the first.
    flags |= kActorNoKillStat | kActorNoCmnObjBookkeeping;
}

void Actor::EnterState3()
{
    Kill();
    flags |= kActorNoKillStat;
}

void Actor::SetPattern(int32_t index)
{
    if (index != -1)
        patternBase = patternIndex = index;
}

// Draws again until a value passes. It ends because 0 and 1 are refused only as patternBase, which
// can be just one of them. The base itself is not changed, unlike in SetPattern.
bool Actor::ChooseRandomPattern(bool avoidBase, bool allowThree)
{
    for (;;) {
        const int32_t r = CrtRand() % 256;
        // Scales 0 to 255 down to 0 to 99 and takes the remainder by 4: 64 gives 25 and so 1,
        // while 128 gives 50 and so 2, which is refused.
        const int32_t v = int32_t(float(r) * (1.0f / 256.0f) * 100.0f) % 4;
        if (v == 2 || (v == 3 && !allowThree) || (avoidBase && v == patternBase))
            continue;
        patternIndex = v;
        return true;
    }
}

// On false, out keeps its former content, so the caller must look at the result first.
bool Actor::GetBladeTip1(Vec3* out) const
{
    if (bladeTip1Valid == 0)
        return false;
    *out = bladeTip1;
    return true;
}

// The hooks run only on a real change; asking twice for the same state does nothing. The state is
// stored before the hook, so a hook that reads it sees the new one.
void Actor::SetReactionEnabled(bool on)
{
    if (on && reaction->enabled == 0) {
        reaction->enabled = 1;
        OnReactionStart();
    } else if (!on && reaction->enabled != 0) {
        reaction->enabled = 0;
        OnReactionEnd();
    }
}

// Copies the ids, so the caller's array need not outlive the call, but it must hold nine entries.
void Actor::SetReactionMotions(const int32_t* ids)
{
    memcpy(&reaction->motionIds[0], &ids[0], 4 * sizeof(int32_t));
    memcpy(&reaction->motionIds[4], &ids[4], 4 * sizeof(int32_t));
    reaction->motionIds[8] = ids[8];
    reaction->configured = 1;
}

// One step down per call for a loaded, active, unfinished actor other than the player.
void Actor::DecayAlert()
{
    if (kind == kKindPlayer || loadState != kLoaded || (flags & kActorInactive) != 0 || finished != 0)
        return;
    ActorManager* manager = ActorManager::Instance();
    if (manager != nullptr && manager->player != nullptr) {
        // While the player holds the others or freezes the world, the level stands still. Under
        // the restriction to part actors, only those that IsPartModel accepts go on counting down.
        const ManagedPlayer& player = *manager->player;
        if (player.HoldsOtherActors() || player.IsWorldFrozen() ||
            (player.RestrictsToPartActors() && !player.IsPartModel(this)))
            return;
    }
    // Keeps the result within 0 to 100: 50 becomes 49, 0 and negative values become 0, and 250
    // drops straight to 100.
    alertLevel = alertLevel <= 0 ? 0 : (alertLevel > 101 ? 100 : alertLevel - 1);
}

void Actor::ResetKnockback()
{
    knockback = {};
    // These two must follow the blanket clear, which would wipe them.
    knockback.lastHitId = -1;
    knockback.gravity = 0.08f;
}

void Actor::CancelMoveTween()
{
    moveTween[0].Set(position.x);
    moveTween[2].Set(position.z);
}

// Changes the fields only: x and z stay, and unlike SetRotation the model is not turned here.
void Actor::SetYaw(float yaw)
{
    rotation.y = yaw;
    orientation = YawQuaternion(yaw);
}

int32_t Actor::PlayerCharacter()
{
    const ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? manager->playerCharacter : 0;
}

// --- the slots only some actor classes give ---

bool Actor::QueryB()
{
    return false;
}

void Actor::HookA() {}

bool Actor::IsBoundToPlayer()
{
    return false;
}

void Actor::HookB() {}
void Actor::HookC() {}

int32_t Actor::GetMotionClass(int32_t)
{
    return 0;
}

bool Actor::UpdateAction()
{
    return true;
}

// The third argument, a drop height, is not used by the base. Both calls are virtual, so a class's
// own placing rules apply.
void Actor::PlaceAtSpawn(const Vec3& at, const Vec3& turn, float)
{
    SetPosition(at, 1, 0.0f);
    SetRotation(turn.x, turn.y, turn.z);
}

void Actor::AdvanceModel(float frames)
{
    if (model == nullptr)
        return;
    // The motion advances first, so that the matrices are computed for the new pose and not the
    // previous one.
    model->UpdateMotion(frames, nullptr);
    model->UpdateMatrices(nullptr, true);
}

// Sets the identity other methods branch on: SetMaxLife and DecayAlert both test kind, so call
// this before them.
void Actor::TakeSpawnFields(const ActorSpawnFields& fields)
{
    kind = fields.kind;
    typeId = fields.typeId;
    cmnObjIndex = fields.cmnObjIndex;
}

void Actor::AttachCompanionObject(int32_t entry)
{
    companionEntry = entry;
    companionSet = 1;
}

ManagedActor* Actor::CompanionObject() const
{
    const ActorManager* manager = ActorManager::Instance();
    // The lookup is made only after a companion was attached and while a manager exists; the
    // pointer is fetched anew on each call and never stored, so a deleted object leaves none
    // behind.
    ManagedActor* companion = companionSet != 0 && manager != nullptr ? manager->GetCmnObjActor(companionEntry) : nullptr;
    // A slot the entry still names may hold another object's actor by now.
    return companion != nullptr && companion->CmnObjIndex() == companionEntry ? companion : nullptr;
}
