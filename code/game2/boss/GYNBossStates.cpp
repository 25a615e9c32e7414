// The two-mode boss's states: the global state (gadget holds and unlocks, the mode switch by distance, the
// grab's release), the attack choice, the run-away, the hand-mode attacks, the volley, the gadget scenes
// and the two transformations.
#include <cmath>

#include "game2/actor/ActorList.h"
#include "game2/boss/GYNBoss.h"
#include "game2/actor/CharacterUtil.h"
#include "game2/boss/common/BossGeometry.h"
#include "game2/camera/CameraShake.h"
#include "game2/camera/GameCamera.h"
#include "game2/effect/Smoke.h"
#include "game2/enemy/EnemyAttacks.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/enemy/ZakoServices.h"
#include "game2/enemy/simple/ExplosiveObject.h"
#include "game2/model/Model.h"
#include "game2/motion/Motion.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/sound/StageMusic.h"
#include "game2/stage/ArenaGadgets.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/actors/ActorServices.h"
#include "platform/crt/CrtRand.h"

namespace {

constexpr float kGynPi = 3.14159265f;
// The two limits leave a band so the mode does not flip back and forth: hand mode changes above
// 80, boombox mode below 65. At 70 the boss keeps whichever mode it has.
constexpr float kGynToHandDistance = 65.0f;
constexpr float kGynToBoomboxDistance = 80.0f;
constexpr float kGynNearRunAway = 30.000002f;
constexpr float kGynFarRunAway = 50.0f;
// Squared limits, compared with squared distances to spare the root: 784 is 28 units, and the bomb
// reach of 2500 below is 50 units.
constexpr float kGynToyClearSquared = 784.0f;
constexpr float kGynBombReachSquared = 2500.0f;
constexpr int32_t kGynBombKind = 33;
// Cleared on the boss while it holds the player and set again when the grab state exits.
constexpr uint32_t kGynBodyPushFlag = 1u << 6;
constexpr int32_t kGynGrabbedMotion = 69;
constexpr const char* kGynGrabbedMotionName = "KELA45020.GA2";
// The player's battery-charge motions, by their generic numbers.
constexpr int32_t kGynChargeFirst = 158;
constexpr int32_t kGynChargeLast = 161;
constexpr int32_t kGynInterfaceKept = 12;

GYNBoss* Gyn(EnemyBase* owner)
{
    return static_cast<GYNBoss*>(owner);
}

// Height is left out, so two points above each other count as distance zero.
float SquaredXZ(const Vec3& a, const Vec3& b)
{
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

float Squared(const Vec3& a, const Vec3& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

void GynSmoke(const Vec3& at, uint32_t colour, float speed, float size, int32_t hold, int32_t count, float decay,
              int32_t fade)
{
    Smoke::Spawn(at, {0.0f, 0.0f, 1.0f}, {0.0f, 360.0f, 0.0f}, colour, speed, size, hold, count, decay, fade);
}

// Pushes the boss backward: along the facing turned about.
void PushBack(GYNBoss& boss, float power)
{
    boss.StartKnockback(power, 1.0f, YawDirection(boss.rotation.y + kGynPi));
}

// The common gadget start: the motion, its camera take, then the preparation.
void StartGadget(GYNBoss& boss, int32_t motion)
{
    boss.PlayOwn(motion);
    boss.PlayMotionCamera(motion, 1, false, 0, false);
    boss.PrepareScene();
}

// The scenes' abort: the player untouchable or dead sends the camera back to the player and the boss idle.
bool GadgetAbort(GYNBoss& boss)
{
    EnemyPlayer& hero = GetEnemyPlayer();
    Actor* player = hero.Body();
    if (player != nullptr && hero.IsAttackable() && player->life > 0.0f)
        return false;
    // The scene's camera take goes, and with it the wall avoidance comes back on.
    GameCamera::Instance().StopCameraCut();
    GameCamera::Instance().motionCollision = 1;
    // Both camera targets are dropped before mode 1 is set, so the camera no longer holds on to an
    // actor of the scene.
    if (ActorManager* actors = ActorManager::Instance()) {
        actors->cameraTarget = nullptr;
        actors->cameraTargetAux = nullptr;
    }
    GameCamera::Instance().SetMode(1, false);
    boss.ChangeState(kEnemyRoleIdle);
    return true;
}

// While the missile cooldown runs this does nothing and the boss stays in its scene state. Execute
// calls it again as long as the motion reads as ended, so the volley follows once the cooldown has
// run out.
void GadgetNext(GYNBoss& boss)
{
    if (boss.missileCooldown <= 0.0f)
        boss.ChangeState(GYNBoss::kVolley);
}

void GynWallAvoidance(bool on)
{
    GameCamera::Instance().motionCollision = on ? 1 : 0;
}

// The grab offset that the boss's current motion carries in its header, turned by the boss's yaw; zero
// without the motion.
Vec3 GynGrabOffset(GYNBoss& boss)
{
    Motion* motion = boss.GetMotion(boss.motionId);
    if (motion == nullptr)
        return {0.0f, 0.0f, 0.0f};
    Vec3 offset = motion->GetEndOffset();
    RotateXZByAngle(offset, boss.rotation.y);
    return offset;
}

} // namespace

// --- the boss's own decisions ---

void GYNBoss::UnlockGadgets()
{
    // A maximum of zero gives the fraction 0 instead of a division by zero, and that fraction
    // passes all four thresholds.
    const float f = maxLife > 0.0f ? life / maxLife : 0.0f;
    if (gadgetChan == kGadgetLocked && f < 0.86f)
        gadgetChan = kGadgetAvailable;
    if (gadgetGun == kGadgetLocked && f < 0.66f)
        gadgetGun = kGadgetAvailable;
    if (gadgetBomb == kGadgetLocked && f < 0.5f)
        gadgetBomb = kGadgetAvailable;
    if (gadgetConveyor == kGadgetLocked && f < 0.3f)
        gadgetConveyor = kGadgetAvailable;
}

// The order is the priority: toy, guns, bomb, conveyor. A gadget whose condition fails is passed
// over and stays available, so a later call can still pick it. True means a state was entered and
// the caller must stop.
bool GYNBoss::ChooseGadget()
{
    if (mode != kBoomboxMode)
        return false;
    if (gadgetChan == kGadgetAvailable) {
        ArenaGadgets* gadgets = CurrentArenaGadgets();
        Vec3 toy{};
        // The toy must be at least 28 units from the boss on the ground plane. The toy's position
        // is read after ToyPosition has answered true, which the order of the tests ensures.
        if (gadgets != nullptr && gadgets->ToyPosition(&toy) &&
            SquaredXZ(position, {toy.x, 0.0f, toy.z}) >= kGynToyClearSquared) {
            ChangeState(kToyScene);
            return true;
        }
    }
    if (gadgetGun == kGadgetAvailable) {
        ChangeState(kGunScene);
        return true;
    }
    // FindBombTarget enters the bomb scene itself, so no ChangeState follows here.
    if (gadgetBomb == kGadgetAvailable && FindBombTarget())
        return true;
    if (gadgetConveyor == kGadgetAvailable) {
        ChangeState(kConveyorScene);
        return true;
    }
    return false;
}

// Has side effects beyond the answer: past the lock check it overwrites bombTarget, with null when
// nothing is in reach, and on success it changes the state.
bool GYNBoss::FindBombTarget()
{
    if (gadgetBomb == kGadgetLocked)
        return false;
    Actor* player = GetEnemyPlayer().Body();
    bombTarget = nullptr;
    if (player == nullptr)
        return false;
    // The limit doubles as the first best value. The strict comparison below leaves out a bomb at
    // exactly 50 units, and of two equally near ones the first in the list wins.
    float best = kGynBombReachSquared;
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
        if (actor->kind != Actor::kKindCommonObject || actor->typeId != kGynBombKind || actor->lifeState != 0)
            continue;
        // Measured from the player, not from the boss: a bomb beside the player counts however far
        // away the boss stands.
        const float d = Squared(actor->position, player->position);
        if (d < best) {
            best = d;
            bombTarget = actor;
        }
    }
    if (bombTarget == nullptr)
        return false;
    ChangeState(kBombScene);
    return true;
}

// True does not promise a new state. In boombox mode with no bomb in reach and the cooldown still
// running, the boss simply stays as it is.
bool GYNBoss::TryStartAttack()
{
    if (mode == kBoomboxMode) {
        if (gadgetBomb == kGadgetAvailable && FindBombTarget())
            return true;
        if (missileCooldown <= 0.0f)
            ChangeState(kVolley);
        return true;
    }
    EnemyPlayer& hero = GetEnemyPlayer();
    ArenaGadgets* gadgets = CurrentArenaGadgets();
    const bool grabFree = gadgets == nullptr || gadgets->GrabBlock() <= 0;
    // TryFollowUpAttack stands last because it enters the grab itself; the cheaper conditions must
    // all hold before it is asked. A missing gadget object counts as no block on the grab.
    if (closeRange > probeDistance[kProbeBack] && BothInArena() && distToPlayer < 29.000002f && grabFree &&
        !hero.IsKnockdownMotion() && grabActive == 0 && TryFollowUpAttack())
        return true;
    // Three equal chances: remainder 0 slaps, 1 somersault, 2 sonic wave.
    switch (CrtRand() % 3) {
    case 0: ChangeState(kSlaps); break;
    case 1: ChangeState(kSomersault); break;
    default: ChangeState(kWave); break;
    }
    return true;
}

// The shared end of the hand-mode attacks. One draw in four allows the evade, and then just
// against a player who guards or plays a special motion; otherwise the fallback state follows. The
// number is drawn first, so a call uses up one draw whatever the player does.
void GYNBoss::EvadeRoll(int32_t fallback)
{
    Actor* player = GetEnemyPlayer().Body();
    if (CrtRand() % 4 == 0 && player != nullptr && (player->IsGuarding() || player->IsSpecialMotion())) {
        // The avoid is forced before the state is entered, so that the state's Enter already finds
        // it set.
        ForceAvoid(1);
        ChangeState(kEnemyRoleAvoid);
        return;
    }
    ChangeState(fallback);
}

// What is taken away here is given back by EndScene, except the battery charge and the special
// mode, which stay ended. A missing actor manager or player is passed over.
void GYNBoss::PrepareScene()
{
    if (ActorManager* actors = ActorManager::Instance(); actors != nullptr && actors->hud != nullptr)
        actors->hud->SetAllElementsShown(1, kGynInterfaceKept);
    EnemyPlayer& hero = GetEnemyPlayer();
    hero.SetInputEnabled(false);
    if (Actor* player = hero.Body())
        player->SetVisible(false);
    GynWallAvoidance(false);
    // The charge is ended just when the player is in one of the motions 158 to 161; the special
    // mode is ended without a test.
    if (hero.IsSetMotionWithin(kGynChargeFirst, kGynChargeLast))
        hero.EndBatteryCharge();
    hero.EndSpecialMode();
}

void GYNBoss::EndScene()
{
    EnemyPlayer& hero = GetEnemyPlayer();
    // During the release the input stays off, while the visibility and the camera are still
    // restored.
    if (!ReleaseFlag())
        hero.SetInputEnabled(true);
    if (Actor* player = hero.Body())
        player->SetVisible(true);
    GynWallAvoidance(true);
}

// demoKind tells which scene this boss started, with -1 for none, so the end of a scene it did not
// start changes nothing. Kinds 0, 1 and 3 come from the gadget states and merely lead back to
// idle; kind 4 also lands the counter's blow.
void GYNBoss::OnMiniDemoEnd()
{
    if (demoKind == -1)
        return;
    if (demoKind == 4) {
        Actor* player = PlayerHitByEnemy(2.0f, this);
        // The life is read after the blow, so a player killed by it is not knocked flat on top of
        // that.
        if (player != nullptr && player->life > 0.0f)
            GetEnemyPlayer().KnockFlat();
        // The counter's scene marks are taken off again, or the player would walk through the stage and
        // the camera through its walls from now on.
        if (player != nullptr)
            player->flags &= ~kActorNoGroundSnap;
        flags &= ~kActorNoGroundSnap;
        GynWallAvoidance(true);
    }
    demoKind = -1;
    ChangeState(kEnemyRoleIdle);
}

// --- the global state ---

void GYNBoss::GYNGlobalState::Execute(EnemyBase* owner)
{
    GYNBoss& boss = *Gyn(owner);
    EnemyPlayer& hero = GetEnemyPlayer();
    const int32_t state = boss.machine.currentIndex;
    if (ArenaGadgets* gadgets = CurrentArenaGadgets()) {
        if (state == kEnemyRoleDeath) {
            gadgets->SetHoldAll(1);
        } else if (state == kToyScene) {
        } else if (state == kGunScene) {
            gadgets->SetHold(1, ArenaGadgets::kToy);
        } else if (state == kBombScene) {
            // Holds the other gadgets during the first bomb scene. Its Exit sets bombDone, so
            // later bomb scenes leave the holds alone.
            if (boss.bombDone == 0) {
                gadgets->SetHold(1, ArenaGadgets::kGuns);
                gadgets->SetHold(1, ArenaGadgets::kToy);
            }
        } else if (state == kConveyorScene) {
            gadgets->SetHold(1, ArenaGadgets::kGuns);
            gadgets->SetHold(1, ArenaGadgets::kToy);
        } else {
            // In the remaining states the hold is written on each run, 1 during a player's throw
            // or the boss's successful grab and 0 otherwise, which also lifts the holds a scene
            // has left behind.
            const int32_t hold = hero.IsThrowMotion() || boss.motionId == kGrabHitMotion ? 1 : 0;
            gadgets->SetHoldAll(hold);
        }
    }
    // A transformation runs undisturbed: until it is over nothing unlocks, no gadget starts and no
    // second mode change can cut in while the body is being exchanged.
    if (state == kToBoombox || state == kToHand)
        return;
    boss.UnlockGadgets();
    // Relies on the role numbers from idle to side move being consecutive. Running away counts for
    // the gadget choice but not for the switch by distance.
    const bool roaming = state >= kEnemyRoleIdle && state <= kEnemyRoleSideMove;
    if ((roaming || state == kRunAway) && boss.ChooseGadget())
        return;
    if (roaming) {
        if (boss.mode == kHandMode && boss.distToPlayer > kGynToBoomboxDistance) {
            boss.ChangeState(kToBoombox);
            return;
        }
        if (boss.mode == kBoomboxMode && boss.distToPlayer < kGynToHandDistance) {
            boss.ChangeState(kToHand);
            return;
        }
    }
    Actor* player = hero.Body();
    // The grab lasts as long as the player's own grabbed motion, not the boss's state, so it is
    // released here even when the boss has moved on. Input comes back for a dead player too, but
    // just a living one is knocked flat.
    if (boss.grabActive != 0 && player != nullptr && (player->model == nullptr || !player->model->IsMotionPlaying(0))) {
        if (player->life > 0.0f)
            hero.KnockFlat();
        hero.SetInputEnabled(true);
        boss.grabActive = 0;
    }
}

// --- idle, damage, avoid, run-away ---

void GYNBoss::GYNIdleState::Enter(EnemyBase* owner)
{
    const int32_t idle = owner->MapMotion(0);
    if (idle != -1)
        owner->PlayMotion(idle, true, 0, true, 0.2f);
}

void GYNBoss::GYNIdleState::Execute(EnemyBase* owner)
{
    // Two draws in three go to measuring the distance and one in three to running away, so idle is
    // normally a short stop between decisions.
    owner->ChangeState(CrtRand() % 3 != 0 ? int32_t(kEnemyRoleMeasureDistance) : int32_t(kRunAway));
}

void GYNBoss::GYNIdleState::CheckTransition(EnemyBase* owner)
{
    owner->ChangeState(kEnemyRoleMeasureDistance);
}

// Counts hits taken in boombox mode. Entries one to three change nothing more, the fourth resets
// the count and sends the boss to hand mode. A hit in hand mode starts the count afresh.
void GYNBoss::GYNDamageState::Enter(EnemyBase* owner)
{
    CmDamage::Enter(owner);
    GYNBoss& boss = *Gyn(owner);
    if (boss.mode == kHandMode) {
        damageCount = 0;
        return;
    }
    if (++damageCount > 3) {
        damageCount = 0;
        boss.ChangeState(kToHand);
    }
}

void GYNBoss::GYNDamageState::CheckTransition(EnemyBase* owner)
{
    GYNBoss& boss = *Gyn(owner);
    // Recovery in boombox mode leads to hand mode, either when the motion is over with no down
    // time left or when a stun has run out. Other cases follow the shared damage rules.
    if (boss.mode == kBoomboxMode &&
        ((boss.MotionEnded() && boss.downTimer == 0) || (boss.IsInStunMotion() && boss.stunTimer == 0))) {
        boss.ChangeState(kToHand);
        return;
    }
    LsBossDamageState::CheckTransition(owner);
}

void GYNBoss::GYNAvoidState::Enter(EnemyBase* owner)
{
    GYNBoss& boss = *Gyn(owner);
    // With less than 100 units free behind it, or in boombox mode, the boss runs away instead of
    // evading, and the base's Enter is not reached.
    if (boss.probeDistance[kProbeBack] < 100.0f || boss.mode == kBoomboxMode) {
        boss.ChangeState(kRunAway);
        return;
    }
    LsBossAvoidState::Enter(owner);
}

void GYNBoss::GYNAvoidState::CheckTransition(EnemyBase* owner)
{
    GYNBoss& boss = *Gyn(owner);
    // Gadgets can be started in boombox mode only, so an available one draws the boss out of hand
    // mode here. The end of that transformation asks ChooseGadget again. The bomb is not among the
    // reasons.
    if (boss.gadgetChan == kGadgetAvailable || boss.gadgetGun == kGadgetAvailable ||
        boss.gadgetConveyor == kGadgetAvailable) {
        boss.ChangeState(kToBoombox);
        return;
    }
    LsBossAvoidState::CheckTransition(owner);
}

void GYNBoss::GynGetRunAwayPointState::Enter(EnemyBase* owner)
{
    GYNBoss& boss = *Gyn(owner);
    // The faster motion speed belongs to this state alone; Exit must set it back to 1 or the
    // following motions would run fast as well.
    boss.SetMotionSpeed(1.7f);
    boss.RunAwayEnter();
    // Gives 6000 to 18000 in steps of 200, as the remainder runs from 0 to 60.
    boss.stateTimer = 6000 + 200 * (CrtRand() % 61);
}

void GYNBoss::GynGetRunAwayPointState::Execute(EnemyBase* owner)
{
    GYNBoss& boss = *Gyn(owner);
    boss.TurnAlongPath(boss.defaultTurnRate);
    if (boss.IsSettled())
        CheckTransition(owner);
}

void GYNBoss::GynGetRunAwayPointState::Exit(EnemyBase* owner)
{
    owner->TurnTowardPlayer(1.0f);
    owner->SetMotionSpeed(1.0f);
}

// Three cases end the run: the player comes near, the time is up with the player beyond 50, or the
// goal is reached. When none applies, or the volley is still cooling down, the state goes on and
// is asked again.
void GYNBoss::GynGetRunAwayPointState::CheckTransition(EnemyBase* owner)
{
    GYNBoss& boss = *Gyn(owner);
    // A near player decides alone, before goal and time are looked at. Hand mode picks guard or
    // avoid with equal chance; boombox mode changes to hand mode unless the boss is aggressive, in
    // which case it fires as soon as the cooldown allows.
    if (boss.distToPlayer < kGynNearRunAway) {
        if (boss.mode == kHandMode)
            boss.ChangeState(CrtRand() % 2 == 0 ? kEnemyRoleGuard : kEnemyRoleAvoid);
        else if (!boss.IsAggressive())
            boss.ChangeState(kToHand);
        else if (boss.missileCooldown <= 0.0f)
            boss.ChangeState(kVolley);
        return;
    }
    bool far = false;
    if (boss.stateTimer <= 0) {
        if (boss.mode == kBoomboxMode && boss.FindBombTarget())
            return;
        far = boss.distToPlayer > kGynFarRunAway;
    }
    // The limit is a squared distance, so the goal counts as reached within about 4.5 units.
    if (Squared(boss.position, boss.goal) < 20.0f || far) {
        if (boss.mode == kHandMode)
            boss.ChangeState(kToBoombox);
        else if (boss.missileCooldown <= 0.0f)
            boss.ChangeState(kVolley);
    }
}

// --- hand mode ---

void GYNBoss::GYNAtkState_2DanBinta::Enter(EnemyBase* owner)
{
    Gyn(owner)->PlayOwn(58);
}

// Motion 58 is followed by 59 without leaving the state. ChooseEvadeAfterAttack is asked first in
// both, and true means the state has changed, so nothing more may run here.
void GYNBoss::GYNAtkState_2DanBinta::Execute(EnemyBase* owner)
{
    GYNBoss& boss = *Gyn(owner);
    if (boss.motionId == 58) {
        if (boss.ChooseEvadeAfterAttack())
            return;
        // The boss turns to the player just in the early phases of the first slap; the second
        // keeps the direction it started with.
        if (boss.IsAttackPhaseBelow(2))
            boss.TurnTowardPlayer(-1.0f);
        if (boss.MotionEnded())
            boss.PlayOwn(59);
    } else if (boss.motionId == 59) {
        if (boss.ChooseEvadeAfterAttack())
            return;
        // From counter 3800 on, a player still reeling from a slap can be caught straight away,
        // without waiting for the motion to end.
        if (boss.motionFrame >= 3800 && GetEnemyPlayer().IsHitReactionMotion() && boss.TryFollowUpAttack())
            return;
        if (boss.MotionEnded()) {
            CheckTransition(owner);
            return;
        }
    }
    if (boss.IsAttackPhase(2))
        GynSmoke(boss.position, 0x13c8e6e3u, 7.0f, 3.0f, 4, 80, 0.8f, 9);
}

void GYNBoss::GYNAtkState_2DanBinta::CheckTransition(EnemyBase* owner)
{
    Gyn(owner)->EvadeRoll(kEnemyRoleIdle);
}

void GYNBoss::GYNAtkState_SonicWave::Enter(EnemyBase* owner)
{
    Gyn(owner)->PlayOwn(60);
    waveFired = 0;
    RequestBgmVolume(1800, 0.0f);
}

void GYNBoss::GYNAtkState_SonicWave::Execute(EnemyBase* owner)
{
    GYNBoss& boss = *Gyn(owner);
    boss.TurnToPlayer();
    // The counter stays at or above 7800 for the rest of the motion, so waveFired is what keeps it
    // to a single wave per attack.
    if (waveFired == 0 && boss.motionFrame >= 7800) {
        waveFired = 1;
        if (CameraShakeLink* shake = GetCameraShakeLink())
            shake->StartShake(5, 1.0f);
        boss.SpawnSonicWave();
        GynSmoke(boss.position, 0x1ec8e6e3u, 7.0f, 6.0f, 10, 100, 1.0f, 8);
        PushBack(boss, 30.000002f);
        RequestBgmPitch(1800, 1.0f);
    }
    if (boss.motionId == 60 && boss.MotionEnded())
        CheckTransition(owner);
}

void GYNBoss::GYNAtkState_SonicWave::Exit(EnemyBase*)
{
    // Done in Exit rather than at the motion's end, so the music muted by Enter also returns when
    // the attack is interrupted.
    RequestBgmVolume(1800, 1.0f);
}

void GYNBoss::GYNAtkState_SonicWave::CheckTransition(EnemyBase* owner)
{
    Gyn(owner)->EvadeRoll(kEnemyRoleIdle);
}

void GYNBoss::GYNAtkState_SummerSalt::Enter(EnemyBase* owner)
{
    Gyn(owner)->PlayOwn(61);
}

void GYNBoss::GYNAtkState_SummerSalt::Execute(EnemyBase* owner)
{
    GYNBoss& boss = *Gyn(owner);
    // The turning stops when phase 1 begins, so the kick itself goes in a fixed direction.
    if (boss.IsAttackPhaseBelow(1))
        boss.TurnToPlayer();
    if (boss.IsAttackPhase(2))
        GynSmoke(boss.position, 0x15c8e6e3u, 7.0f, 3.0f, 5, 80, 0.8f, 8);
    if (boss.MotionEnded())
        CheckTransition(owner);
}

void GYNBoss::GYNAtkState_SummerSalt::CheckTransition(EnemyBase* owner)
{
    Gyn(owner)->EvadeRoll(kEnemyRoleIdle);
}

// Whether the grab succeeds is settled here, before any motion plays: the player must be hittable,
// nearer than 25 units and within 60 degrees of the facing. A failure plays motion 62 and touches
// nothing of the player.
void GYNBoss::GYNAtkState_Catch::Enter(EnemyBase* owner)
{
    GYNBoss& boss = *Gyn(owner);
    hitDone = 0;
    EnemyPlayer& hero = GetEnemyPlayer();
    Actor* player = hero.Body();
    bool reaches = player != nullptr && boss.distToPlayer < 25.0f && player->CanBeHit(63, 0, false);
    if (reaches) {
        const Vec3 facing = YawDirection(boss.rotation.y);
        const Vec3 to = {player->position.x - boss.position.x, 0.0f, player->position.z - boss.position.z};
        const float length = std::sqrt(to.x * to.x + to.z * to.z);
        // A player at exactly the boss's spot has no direction and counts as straight ahead, which
        // also avoids a division by zero.
        const float cosine = length > 0.0f ? (facing.x * to.x + facing.z * to.z) / length : 1.0f;
        // Rounding can push the cosine slightly past 1, where acos has no result, so it is clamped
        // first. The limit is pi/3: a player 45 degrees off gives 0.785 and is reached, one at 70
        // degrees gives 1.222 and is not.
        reaches = std::acos(cosine < -1.0f ? -1.0f : cosine > 1.0f ? 1.0f : cosine) < 1.0471976f;
    }
    if (!reaches) {
        boss.PlayOwn(62);
        return;
    }
    boss.PlayOwn(kGrabHitMotion);
    hero.SetInputEnabled(false);
    boss.flags &= ~kGynBodyPushFlag;
    hero.PlayNamedMotion(boss.GetMotion(kGynGrabbedMotion), kGynGrabbedMotionName, 1.0f);
    // Must follow the start of the grab motion, because the offset is read from the motion the
    // boss is playing.
    const Vec3 offset = GynGrabOffset(boss);
    player->SetPosition({boss.position.x + offset.x, boss.position.y + offset.y, boss.position.z + offset.z}, 1, 8.0f);
    player->SetRotation(boss.rotation.x, boss.rotation.y + kGynPi, boss.rotation.z);
    // Hands the end of the grab to the global state, which gives the input back once the player's
    // motion is over. Until then TryStartAttack does not start another grab.
    boss.grabActive = 1;
}

void GYNBoss::GYNAtkState_Catch::Execute(EnemyBase* owner)
{
    GYNBoss& boss = *Gyn(owner);
    if (boss.motionId == 62) {
        if (boss.MotionEnded())
            CheckTransition(owner);
        return;
    }
    if (boss.motionId != kGrabHitMotion)
        return;
    // hitDone limits the grab to one blow, since the counter stays past 18000 until the motion
    // ends.
    if (hitDone == 0 && boss.motionFrame >= 18000) {
        if (Actor* player = GetEnemyPlayer().Body())
            player->ReceiveDamage(2.0f, 0, 0, 0, 0.0f, 136u, YawDirection(0.0f), false, &boss);
        hitDone = 1;
    }
    if (boss.MotionEnded())
        CheckTransition(owner);
}

void GYNBoss::GYNAtkState_Catch::Exit(EnemyBase* owner)
{
    owner->flags |= kGynBodyPushFlag;
}

void GYNBoss::GYNAtkState_Catch::CheckTransition(EnemyBase* owner)
{
    Gyn(owner)->EvadeRoll(kRunAway);
}

// --- the volley ---

void GYNBoss::GYNAtkState_MissileRadiCase::Enter(EnemyBase* owner)
{
    Gyn(owner)->PlayOwn(kVolleyMotion);
    // Below both launch points, so a volley that follows another starts with neither launcher
    // counted as fired.
    lastFrame = -1;
}

void GYNBoss::GYNAtkState_MissileRadiCase::Execute(EnemyBase* owner)
{
    GYNBoss& boss = *Gyn(owner);
    boss.TurnToPlayer();
    const int32_t now = boss.motionFrame;
    // With launch points 7200 and 11400, a step from 7100 to 7300 fires launcher 0, and the next
    // step from 7300 does not fire it again. A single long step from 7000 to 11500 fires both.
    for (int32_t n = 0; n < 2; ++n) {
        // Fires once when the counter crosses the launch point, however far a frame moves it.
        if (!(lastFrame < kLaunchAt[n] && kLaunchAt[n] <= now))
            continue;
        boss.FireMissile(n);
        GynSmoke(boss.position, 0x2dc8e6e3u, 3.0f, 3.0f, 8, 80, 1.0f, 9);
        PushBack(boss, 20.0f);
        if (ActorManager* actors = ActorManager::Instance())
            actors->StartLightFlash(40.0f, boss.position, 0xffffc8ffu, 3600, 1.0f, 3);
    }
    // Stored after the loop, as both launchers must be compared with the same previous counter.
    lastFrame = now;
    if (boss.MotionEnded())
        CheckTransition(owner);
}

void GYNBoss::GYNAtkState_MissileRadiCase::Exit(EnemyBase* owner)
{
    // Set on leaving, so an interrupted volley is followed by the same pause as a finished one.
    Gyn(owner)->missileCooldown = kVolleyPause;
}

void GYNBoss::GYNAtkState_MissileRadiCase::CheckTransition(EnemyBase* owner)
{
    owner->ChangeState(kRunAway);
}

// --- the gadget scenes ---

bool GYNBoss::GYNAtkState_RadCtrl_Chan::CheckAbort(EnemyBase* owner) { return GadgetAbort(*Gyn(owner)); }
bool GYNBoss::GYNAtkState_RadCtrl_Gun::CheckAbort(EnemyBase* owner) { return GadgetAbort(*Gyn(owner)); }
bool GYNBoss::GYNAtkState_RadCtrl_Bomb::CheckAbort(EnemyBase* owner) { return GadgetAbort(*Gyn(owner)); }
bool GYNBoss::GYNAtkState_RadCtrl_Conveyor::CheckAbort(EnemyBase* owner) { return GadgetAbort(*Gyn(owner)); }
void GYNBoss::GYNAtkState_RadCtrl_Chan::Exit(EnemyBase* owner) { Gyn(owner)->EndScene(); }
void GYNBoss::GYNAtkState_RadCtrl_Gun::Exit(EnemyBase* owner) { Gyn(owner)->EndScene(); }
void GYNBoss::GYNAtkState_RadCtrl_Conveyor::Exit(EnemyBase* owner) { Gyn(owner)->EndScene(); }
void GYNBoss::GYNAtkState_RadCtrl_Chan::CheckTransition(EnemyBase* owner) { GadgetNext(*Gyn(owner)); }
void GYNBoss::GYNAtkState_RadCtrl_Gun::CheckTransition(EnemyBase* owner) { GadgetNext(*Gyn(owner)); }
void GYNBoss::GYNAtkState_RadCtrl_Bomb::CheckTransition(EnemyBase* owner) { GadgetNext(*Gyn(owner)); }
void GYNBoss::GYNAtkState_RadCtrl_Conveyor::CheckTransition(EnemyBase* owner) { GadgetNext(*Gyn(owner)); }

void GYNBoss::GYNAtkState_RadCtrl_Chan::Enter(EnemyBase* owner) { StartGadget(*Gyn(owner), 65); }
void GYNBoss::GYNAtkState_RadCtrl_Gun::Enter(EnemyBase* owner) { StartGadget(*Gyn(owner), 67); }

void GYNBoss::GYNAtkState_RadCtrl_Conveyor::Enter(EnemyBase* owner)
{
    Gyn(owner)->PrepareScene();
    StartGadget(*Gyn(owner), 68);
}

void GYNBoss::GYNAtkState_RadCtrl_Chan::Execute(EnemyBase* owner)
{
    GYNBoss& boss = *Gyn(owner);
    if (CheckAbort(owner))
        return;
    if (boss.IsAttackPhase(2)) {
        GynWallAvoidance(false);
        boss.StartMiniDemo(0, -1, 1, 0);
        // Marks the mini-demo as this boss's own, so that OnMiniDemoEnd answers its end by
        // returning to idle.
        boss.demoKind = 0;
        if (ArenaGadgets* gadgets = CurrentArenaGadgets())
            gadgets->Enable(ArenaGadgets::kToy);
        // Marked used even when no gadget object exists; otherwise the scene would be chosen again
        // and again.
        boss.gadgetChan = kGadgetUsed;
    }
    if (boss.MotionEnded())
        CheckTransition(owner);
}

void GYNBoss::GYNAtkState_RadCtrl_Gun::Execute(EnemyBase* owner)
{
    GYNBoss& boss = *Gyn(owner);
    if (CheckAbort(owner))
        return;
    if (boss.IsAttackPhase(2)) {
        if (ArenaGadgets* gadgets = CurrentArenaGadgets()) {
            // The guns are enabled first and armed afterwards.
            gadgets->Enable(ArenaGadgets::kGuns);
            gadgets->ArmGuns();
        }
        boss.gadgetGun = kGadgetUsed;
        GynWallAvoidance(false);
        boss.StartMiniDemo(1, 292, 1, 0);
        boss.demoKind = 1;
    }
    if (boss.MotionEnded())
        CheckTransition(owner);
}

void GYNBoss::GYNAtkState_RadCtrl_Conveyor::Execute(EnemyBase* owner)
{
    GYNBoss& boss = *Gyn(owner);
    if (CheckAbort(owner))
        return;
    if (boss.IsAttackPhase(2)) {
        if (ArenaGadgets* gadgets = CurrentArenaGadgets()) {
            gadgets->Enable(ArenaGadgets::kConveyor);
            gadgets->StartConveyor();
        }
        boss.gadgetConveyor = kGadgetUsed;
        GynWallAvoidance(false);
        boss.StartMiniDemo(3, -1, 1, 0);
        boss.demoKind = 3;
    }
    if (boss.MotionEnded())
        CheckTransition(owner);
}

void GYNBoss::GYNAtkState_RadCtrl_Bomb::Enter(EnemyBase* owner)
{
    GYNBoss& boss = *Gyn(owner);
    boss.PlayOwn(66);
    // The first time is a staged scene: the boss is put at a fixed place and a newly spawned bomb
    // replaces the target found by the search. Later runs play the motion where the boss stands,
    // on the bomb FindBombTarget chose, with the player still in play.
    if (sceneDone == 0) {
        boss.savedPosition = boss.position;
        boss.savedRotation = boss.rotation;
        boss.SetPosition({66.6f, 0.0f, 58.5f}, 1, 8.0f);
        boss.SetRotation(0.0f, -0.47f, 0.0f);
        if (ActorManager* actors = ActorManager::Instance())
            boss.bombTarget = dynamic_cast<Actor*>(actors->SpawnCmnObj(kGynBombKind, "A8"));
        boss.PlayMotionCamera(66, 1, false, 0, false);
        boss.PrepareScene();
    }
    hitDone = 0;
}

void GYNBoss::GYNAtkState_RadCtrl_Bomb::Execute(EnemyBase* owner)
{
    GYNBoss& boss = *Gyn(owner);
    if (CheckAbort(owner))
        return;
    // Stays null when the target is gone or is no explosive object; the motion then plays to its
    // end without a blast.
    auto* bomb = dynamic_cast<ExplosiveObject*>(boss.bombTarget);
    if (bomb != nullptr && boss.IsAttackPhaseBelow(2)) {
        GetZakoEffects().EmitNoGuard(*bomb);
        bomb->SetFuse(true);
    }
    if (hitDone == 0 && boss.IsAttackPhase(2)) {
        // The first, scripted scene spares the player, who watches it out of play.
        if (bomb != nullptr)
            bomb->Detonate(sceneDone == 0);
        // Forgotten once detonated, so neither a later run of this method nor Exit works on a
        // spent bomb.
        boss.bombTarget = nullptr;
        hitDone = 1;
    }
    if (boss.MotionEnded())
        CheckTransition(owner);
}

void GYNBoss::GYNAtkState_RadCtrl_Bomb::Exit(EnemyBase* owner)
{
    GYNBoss& boss = *Gyn(owner);
    // sceneDone is still 0 through the whole first scene, which is how Enter, Execute and Exit
    // agree on treating it as the staged one. Setting it here makes the following scenes the plain
    // kind.
    if (sceneDone == 0) {
        boss.SetPosition(boss.savedPosition, 1, 8.0f);
        boss.SetRotation(boss.savedRotation.x, boss.savedRotation.y, boss.savedRotation.z);
        sceneDone = 1;
    }
    boss.EndScene();
    ActorManager* actors = ActorManager::Instance();
    // A target is still set here when the scene ended before the blast. Its fuse is put out again,
    // provided the manager still lists the object.
    if (auto* bomb = dynamic_cast<ExplosiveObject*>(boss.bombTarget);
        bomb != nullptr && actors != nullptr && actors->FindCmnObjIndexOfActor(bomb) != -1)
        bomb->SetFuse(false);
    boss.bombDone = 1;
}

// --- the transformations ---

void GYNBoss::GYNState_Change2RajikaseMode::Enter(EnemyBase* owner)
{
    GYNBoss& boss = *Gyn(owner);
    step = 0;
    boss.mode = kBoomboxMode;
    boss.ExchangeModel();
}

void GYNBoss::GYNState_Change2RajikaseMode::Execute(EnemyBase* owner)
{
    GYNBoss& boss = *Gyn(owner);
    boss.TurnToPlayer();
    if (step == 0) {
        // The motion waits until the exchange is no longer busy, since it has to start on the new
        // body.
        if (boss.modelBusy == 0) {
            const int32_t change = boss.MapMotion(75);
            if (change != -1)
                boss.PlayOwn(change);
            boss.ShowTransformModels(1);
            boss.PlayTransformMotions(0);
            step = 1;
        }
    } else if (step == 1 && boss.MotionEnded()) {
        boss.ShowTransformModels(0);
        boss.SetWeaponVisible(true);
        CheckTransition(owner);
    }
}

void GYNBoss::GYNState_Change2RajikaseMode::Exit(EnemyBase* owner)
{
    // Settles mode and body at once even if the transformation was cut short halfway. During the
    // release no model may be exchanged any more, so it is left out.
    if (!ReleaseFlag())
        Gyn(owner)->SetMode(kBoomboxMode, true);
}

void GYNBoss::GYNState_Change2RajikaseMode::CheckTransition(EnemyBase* owner)
{
    GYNBoss& boss = *Gyn(owner);
    // The mode is already boombox here, which ChooseGadget requires. A gadget goes before the
    // volley.
    if (!boss.ChooseGadget() && boss.missileCooldown <= 0.0f)
        boss.ChangeState(kVolley);
}

// Runs in three steps: the closing motion on the old body, the wait for the exchanged body, and
// the opening motion 71 on the new one. The launchers are hidden from the start.
void GYNBoss::GYNState_Change2TeMode::Enter(EnemyBase* owner)
{
    GYNBoss& boss = *Gyn(owner);
    const int32_t change = boss.MapMotion(70);
    if (change != -1)
        boss.PlayOwn(change);
    boss.ShowTransformModels(1);
    boss.PlayTransformMotions(1);
    step = 0;
    boss.SetWeaponVisible(false);
}

void GYNBoss::GYNState_Change2TeMode::Execute(EnemyBase* owner)
{
    GYNBoss& boss = *Gyn(owner);
    boss.TurnToPlayer();
    if (step == 0) {
        if (boss.MotionEnded()) {
            // The mode must be set before ExchangeModel, which picks the body by it.
            boss.mode = kHandMode;
            boss.ExchangeModel();
            step = 1;
        }
    } else if (step == 1) {
        if (boss.modelBusy == 0) {
            step = 2;
            boss.PlayOwn(71, false, 1.0f);
            // The transformation models stay up through the exchange and go just as the new body
            // starts to move, so they cover the change.
            boss.ShowTransformModels(0);
        }
    } else if (boss.MotionEnded()) {
        CheckTransition(owner);
    }
}

void GYNBoss::GYNState_Change2TeMode::Exit(EnemyBase* owner)
{
    if (!ReleaseFlag())
        Gyn(owner)->SetMode(kHandMode, true);
}

void GYNBoss::GYNState_Change2TeMode::CheckTransition(EnemyBase* owner)
{
    owner->ChangeState(kEnemyRoleIdle);
}
