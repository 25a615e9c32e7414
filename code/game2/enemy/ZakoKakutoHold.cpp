// The martial-arts grunt's hold of the player from behind: its trigger in the grunt's global state, the
// reach, the held loop with the relay of other grunts' blows, the two ends and the release.
#include <cmath>
#include <initializer_list>

#include "game2/enemy/AttackCoordinator.h"
#include "game2/enemy/EnemyAttacks.h"
#include "game2/enemy/EnemyMotionBlend.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/enemy/LocomotionMotion.h"
#include "game2/enemy/ZakoKinds.h"
#include "game2/enemy/ZakoStates.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/motion/Motion.h"
#include "game2/stage/StageLineTests.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/script/ScriptInstance.h"
#include "libsrc2/ravav/pad/PadInput.h"
#include "platform/crt/CrtRand.h"

namespace {

constexpr float kHoldReach = 25.0f;
// 135 degrees, needed to begin the reach. The seizure itself asks only for more than 90, so a
// player who turns a little meanwhile, say to 100, is still caught.
constexpr float kBehindAngle = 2.3561945f;
constexpr float kReachFacing = 0.9599311f;
constexpr int32_t kStruggleWeight = 4;
constexpr int32_t kPlayerForcedMotion = 126;
constexpr int32_t kPlayerDyingState = 13;
constexpr int32_t kReachMotion = 133;

bool InStates(int32_t state, std::initializer_list<int32_t> states)
{
    for (const int32_t s : states) {
        if (s == state)
            return true;
    }
    return false;
}

// The running side mission's script has its running flag set.
bool SideMissionRunning()
{
    if (SubMissionScriptId == 0)
        return false;
    const ScriptInstance* script = ScriptInstance::FindById(SubMissionScriptId);
    // Threads are not asked about here, unlike in the plain global state's check.
    return script != nullptr && script->running == 1;
}

// The player's life has run out or its dying sequence runs.
bool PlayerKnockedOut(EnemyPlayer& player, Actor& body)
{
    return !(body.life > 0.0f) || player.MainState() == kPlayerDyingState;
}

// Ends the player's side of the hold: 0 broken free (its forced motion ends), 1 timed out (thrown down
// while alive); false for another kind, which changes nothing.
bool ReleasePlayer(int32_t kind)
{
    EnemyPlayer& player = GetEnemyPlayer();
    if (kind == 0)
        player.ClearEventMotion();
    else if (kind == 1)
        player.ThrowDown();
    else
        return false;
    // Clearing releaseFlag closes the release that EndHold opened, so it belongs with giving the
    // input back.
    player.SetInputEnabled(true);
    Attackers.releaseFlag = 0;
    return true;
}

void SetStill(Zako& g, Actor* body, bool still)
{
    g.SetImmovable(still);
    if (body != nullptr)
        body->SetImmovable(still);
}

// The cast is unchecked: the hold state may only be run by a ZakoKakuto.
ZakoKakuto& Fighter(Zako& g)
{
    return static_cast<ZakoKakuto&>(g);
}

} // namespace

// Entry 0 is the seizure, 1 the held loop, 4 breaking free and 5 timing out; character 1 with
// entry 5 gives 132. Anything out of range gives -1, which HoldMayStart and Reach use to refuse a
// character.
int32_t ZakoHoldPairedMotion(int32_t character, int32_t entry)
{
    static constexpr int32_t kRows[2][6] = {{121, 122, 123, 124, 125, 126}, {127, 128, 129, 130, 131, 132}};
    if (character < 0 || character > 1 || entry < 0 || entry > 5)
        return -1;
    return kRows[character][entry];
}

// Places the grunt at the player's position plus the end offset of the grunt's current motion,
// turned by the player's yaw. With an offset of (0, 0, -5), yaw 0 puts it 5 lower in z and a
// quarter turn puts it 5 lower in x. As it reads motionId, call it after PlayMotion.
void ZakoKakuto::SnapToPlayer()
{
    Actor* body = GetEnemyPlayer().Body();
    if (body == nullptr)
        return;
    const Motion* motion = FindMotionById(motionId);
    // An unknown motion counts as no offset, which puts the grunt exactly on the player.
    const Vec3 offset = motion != nullptr ? motion->GetEndOffset() : Vec3{0.0f, 0.0f, 0.0f};
    const float yaw = body->rotation.y, c = std::cos(yaw), s = std::sin(yaw);
    const Vec3 at{body->position.x + offset.x * c + offset.z * s, body->position.y + offset.y,
                  body->position.z - offset.x * s + offset.z * c};
    SetPosition(at, 1, kZakoPlaceDrop);
    SetRotation(body->rotation.x, body->rotation.y, body->rotation.z);
}

// --- "ZkState_Kakuto_Global" ---

bool ZakoKakutoGlobalState::HoldMayStart(Zako& g)
{
    EnemyPlayer& player = GetEnemyPlayer();
    Actor* body = player.Body();
    if (body == nullptr || !ZakoGruntsOperate() || !player.IsAttackable())
        return false;
    if (!InStates(g.stateIndex, {2, 3, 4, 10, 19, 24}) || !(g.playerDistance < kHoldReach) ||
        !(g.viewAngle > kBehindAngle))
        return false;
    // The third playable character has no paired motions: it is never seized.
    if (ZakoHoldPairedMotion(Actor::PlayerCharacter(), 0) < 0)
        return false;
    if (player.IsKnockdownMotion() || !body->CanBeHit(0, 0, false) || player.IsGrabMotion() ||
        player.IsThrowMotion() || player.IsFinishAttackMotion())
        return false;
    // The count matters because grabFlag is raised only when Reach succeeds: a grunt still
    // reaching shows up by its state alone.
    return Attackers.CountInState(54) == 0 && Attackers.grabFlag == 0;
}

void ZakoKakutoGlobalState::Execute(Zako* grunt)
{
    Zako& g = *grunt;
    ZakoGlobalState::Instance().Execute(grunt);
    // These decisions run even when the plain state returned early, so the dying and missing-body
    // checks are repeated here. The hold is tested last, against whatever state the reactions have
    // left.
    if (g.stateIndex != kZakoStateDying && GetEnemyPlayer().Body() != nullptr)
        ZakoGlobalState::MovementDecisions(g);
    if (HoldMayStart(g))
        g.ChangeState(54);
}

void ZakoKakutoGlobalState::CheckTransition(Zako* grunt)
{
    ZakoGlobalState::Instance().CheckTransition(grunt);
}

// --- "ZkState_Kakuto_Hagaijime" ---

void ZakoKakutoHoldState::Enter(Zako* grunt)
{
    Zako& g = *grunt;
    // The state object is reused, so everything a visit sets is reset here; Exit and the release
    // step rely on these flags.
    holding = abort = 0;
    g.Stand();
    g.locomotion->SetMode(kLocoAttack);
    g.PlayMotion(kReachMotion, false, 0, false, kEnemyMotionBlend);
    step = 0;
    // Counts updates from the start of the reach, so the reach, the seizure and any blow reactions
    // all use up hold time.
    timer = kHoldUpdates;
    released = 0;
    releaseKind = -1;
    g.bodySway = 0;
}

void ZakoKakutoHoldState::RelayBlow(Zako& g)
{
    EnemyPlayer& player = GetEnemyPlayer();
    float damage = 0.0f;
    int32_t kind = 0;
    if (!Attackers.TakeGrabHit(&damage, &kind))
        return;
    // The damage goes in before the knock-out test, so a fatal blow is noticed in the same update.
    // Only abort is set; Execute does the state change.
    PlayerHitByEnemy(damage, &g);
    Actor* body = player.Body();
    if (body == nullptr || PlayerKnockedOut(player, *body)) {
        abort = 1;
        return;
    }
    int32_t reaction = -1, motion = -1;
    switch (kind) {
    case 0:
        CrtRand(); // drawn and not used
        [[fallthrough]];
    case 1:
        reaction = 123;
        motion = 137;
        break;
    case 2:
    case 20:
        reaction = 124;
        motion = 138;
        break;
    default:
        break;
    }
    // A blow of another type plays no reaction.
    if (reaction >= 0) {
        // The holder's motion is restarted so that a second blow of the same type plays from its
        // beginning.
        player.PlayEventMotion(g.GetMotion(reaction), false, 1.0f);
        g.PlayMotion(motion, false, 0, true, kEnemyMotionBlend);
    }
    step = 4;
}

void ZakoKakutoHoldState::Reach(Zako& g)
{
    EnemyPlayer& player = GetEnemyPlayer();
    Actor* body = player.Body();
    g.TurnTowardsPlayer(40.0f);
    // Nothing is decided until the reach motion ends. The conditions are then tested anew, since
    // the player has had that time to move.
    if (!g.IsMotionOver() || body == nullptr)
        return;
    // A wall between the two spoils the grab even at close range.
    const bool clear = !TestLineAgainstStageWithoutBodies(g.position, body->position, false, false, nullptr, 0.0f);
    const int32_t seized = ZakoHoldPairedMotion(Actor::PlayerCharacter(), 0);
    if (seized >= 0 && body->CanBeHit(kReachMotion, 0, false) && g.playerDistance < kHoldReach &&
        g.viewAngle > kPi / 2.0f && g.facingAngle < kReachFacing && clear) {
        PlayerHitByEnemy(0.0f, &g);
        Attackers.SetGrab(1);
        // The grab stands even if the grabber is refused; the pointer is then left null.
        if (!Attackers.SetGrabber(&g))
            Attackers.grabber = nullptr;
        if (PadInput* pad = ActorManager::GamePadInput()) {
            // Presses made before the seizure must not count towards breaking free.
            pad->mashCount = 0;
            pad->mashWeight = kStruggleWeight;
        }
        // Input stays off for the whole hold; ReleasePlayer or Exit gives it back.
        player.SetInputEnabled(false);
        // The paired poses bring the two bodies together, so the grunt's solid bit is off during
        // the hold. Exit sets it again unless the player is knocked out.
        g.flags &= ~kZakoSolidBit;
        player.PlayEventMotion(g.GetMotion(seized), false, 1.0f);
        g.PlayMotion(134, false, 0, false, kEnemyMotionBlend);
        Fighter(g).SnapToPlayer();
        holding = 1;
        if (player.IsLockedOnEnemy())
            player.ReleaseLockOn();
        step = 2;
    } else {
        g.PlayMotion(135, false, 0, false, kEnemyMotionBlend);
        step = 1;
    }
}

// Starts the closing motions and frees the shared grab, but does not yet release the player:
// released and releaseKind tell Execute to do that once the player's forced motion has stopped.
void ZakoKakutoHoldState::EndHold(Zako& g, int32_t pairedEntry, int32_t motion, int32_t nextStep, int32_t kind)
{
    GetEnemyPlayer().PlayEventMotion(g.GetMotion(ZakoHoldPairedMotion(Actor::PlayerCharacter(), pairedEntry)),
                                     false, 1.0f);
    g.PlayMotion(motion, false, 0, false, kEnemyMotionBlend);
    Fighter(g).SnapToPlayer();
    step = nextStep;
    releaseKind = kind;
    released = 1;
    Attackers.SetGrab(0);
    Attackers.grabber = nullptr;
    Attackers.releaseFlag = 1;
}

void ZakoKakutoHoldState::Execute(Zako* grunt)
{
    Zako& g = *grunt;
    EnemyPlayer& player = GetEnemyPlayer();
    --timer;
    // Blows are taken only in the held loop or its two reactions; one that arrives during the
    // seizure stays pending until the loop starts.
    if ((g.motionId == 136 || g.motionId == 137 || g.motionId == 138) && Attackers.grabHit.pending != 0)
        RelayBlow(g);
    if (abort != 0) {
        // With the script running, the forced motion is ended here but the input is left off.
        // Otherwise the clean-up is left to Exit.
        if (SideMissionRunning()) {
            player.ClearEventMotion();
            player.SetInputEnabled(false);
            Attackers.releaseFlag = 0;
        }
        g.ChangeState(kZakoStateDefence);
        return;
    }
    const int32_t character = Actor::PlayerCharacter();
    // Steps: 0 reaching, 1 missed, 2 seizing, 3 held, 4 reacting to a blow, 5 broken free, 6 timed
    // out. Steps 2 and 4 both lead into 3; steps 1, 5 and 6 end in the stance.
    switch (step) {
    case 0:
        Reach(g);
        break;
    case 1:
    case 5:
    case 6:
        if (g.IsMotionOver()) {
            g.ChangeState(kZakoStateDefence);
            return;
        }
        break;
    case 4:
        // The blow motion has its own end offset, so the grunt is placed again on each update
        // until the loop resumes.
        Fighter(g).SnapToPlayer();
        [[fallthrough]];
    case 2:
        if (g.IsMotionOver()) {
            player.PlayEventMotion(g.GetMotion(ZakoHoldPairedMotion(character, 1)), true, 1.0f);
            g.PlayMotion(136, true, 0, false, kEnemyMotionBlend);
            Fighter(g).SnapToPlayer();
            step = 3;
        }
        break;
    case 3: {
        const PadInput* pad = ActorManager::GamePadInput();
        // Looked at only in the held loop, so a hold that runs out during a blow reaction ends
        // after it. Time is tested first and wins over a struggle that succeeds in the same
        // update.
        if (timer < 0) {
            EndHold(g, 5, 140, 6, 1);
            return;
        }
        if (pad != nullptr && pad->mashCount > kStruggleToBreak) {
            EndHold(g, 4, 139, 5, 0);
            return;
        }
        break;
    }
    default:
        break;
    }
    Actor* body = player.Body();
    // The player's closing motion must have stopped first; a body without a model counts as
    // stopped.
    if (released != 0 && body != nullptr && body->motionId == kPlayerForcedMotion &&
        (body->model == nullptr || !body->model->IsMotionPlaying(0)))
        ReleasePlayer(releaseKind);
    // Set again on every update of the hold; Exit undoes it.
    if (holding != 0 && released == 0)
        SetStill(g, body, true);
}

void ZakoKakutoHoldState::Exit(Zako* grunt)
{
    Zako& g = *grunt;
    EnemyPlayer& player = GetEnemyPlayer();
    Actor* body = player.Body();
    // Exit also serves a hold cut short from outside, so it clears the grab itself. A missed reach
    // never set holding and leaves the shared grab alone.
    if (holding != 0) {
        Attackers.SetGrab(0);
        Attackers.grabber = nullptr;
        if (body != nullptr && !PlayerKnockedOut(player, *body)) {
            player.SetInputEnabled(true);
            g.flags |= kZakoSolidBit;
        }
        // Without EndHold, releaseKind is still -1 and is taken as 0: the forced motion simply
        // ends and the player is not thrown down.
        if (released == 0 && abort == 0 && body != nullptr && body->motionId == kPlayerForcedMotion &&
            !ReleasePlayer(releaseKind < 0 ? 0 : releaseKind)) {
            player.ClearEventMotion();
            player.SetInputEnabled(true);
        }
    }
    // While the script runs, neither body's immovable setting is touched here; only the sway comes
    // back.
    if (SideMissionRunning()) {
        g.bodySway = 1;
        return;
    }
    SetStill(g, body, false);
    g.bodySway = 1;
}
