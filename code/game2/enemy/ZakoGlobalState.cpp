// The grunt's global state: the reactions that run before its current state every frame, in a fixed order
// where each may end the frame's work; reactions to the world do not ask the decision gate.
#include <initializer_list>

#include "game2/actor/Actor.h"
#include "game2/enemy/AttackCoordinator.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/enemy/NavGraphs.h"
#include "game2/enemy/NavPath.h"
#include "game2/enemy/Zako.h"
#include "game2/enemy/ZakoStates.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/script/ScriptInstance.h"
#include "platform/crt/CrtRand.h"

namespace {

// Radians, about 23 degrees, measured against viewAngle.
constexpr float kFocusAngle = 0.40142572f;
constexpr float kScareReach = 100.0f;
constexpr float kCloseRear = 20.0f;
constexpr int32_t kStuckFrames = 31;
constexpr int32_t kWallSlamWear = 50;
constexpr int32_t kRunMotion = 5;

bool In(int32_t state, std::initializer_list<int32_t> states)
{
    for (const int32_t s : states) {
        if (s == state)
            return true;
    }
    return false;
}

// The running side mission's script is under way and runs a thread.
bool SideMissionRuns()
{
    if (SubMissionScriptId == 0)
        return false;
    const ScriptInstance* script = ScriptInstance::FindById(SubMissionScriptId);
    // The running flag alone is not enough here: a script without threads does not hold the grunts
    // back.
    return script != nullptr && script->running == 1 && ScriptInstance::HasThreads(SubMissionScriptId);
}

bool IsDownAttackKind(int32_t weaponKind)
{
    return weaponKind == kZakoPipe || weaponKind == kZakoBat || weaponKind == kZakoHandGun ||
           weaponKind == kZakoSubMachineGun || weaponKind == kZakoKakuto;
}

// Without a model this gives 0, which fails both tests made on it below (above 0 and above 2), so
// no evade starts.
float MotionFrame(Actor& body)
{
    return body.model != nullptr ? body.model->GetMotionFrame(0) : 0.0f;
}

bool HasNavGraph(const Zako& grunt)
{
    return grunt.navPath != nullptr && GetNavGraph(grunt.navPath->graphIndex) != nullptr;
}

// The run motion against the stage for 31 frames in a row marks the grunt stuck; running free clears it.
void CountStuckFrames(Zako& grunt)
{
    // Any other motion leaves the count as it stands: 20 touching frames, a break in another
    // motion and 11 more still reach 31.
    const int32_t run = grunt.GetKindMotion(kRunMotion);
    if (run < 0 || grunt.motionId != run)
        return;
    if ((grunt.flags & kActorWallTouched) == 0) {
        grunt.stuckFrames = 0;
        grunt.stuck = 0;
        return;
    }
    // The mark outlasts the count: it is cleared only by a later update in the run motion with no
    // wall contact.
    if (++grunt.stuckFrames >= kStuckFrames) {
        grunt.stuck = 1;
        grunt.stuckFrames = 0;
    }
}

// A knock-back that slams a weakened grunt into a wall wears its guard and may stun it.
bool WallSlam(Zako& grunt)
{
    const int32_t state = grunt.stateIndex;
    if (!(state == kZakoStateDamage || state == kZakoStateGuard || grunt.IsInWeaponAttackMotion()))
        return false;
    if (!grunt.IsLifeLow() || !grunt.BounceOffWall(32, 33))
        return false;
    grunt.StopDizzyStars();
    GetEnemyPlayer().AttackContact(2, &grunt);
    grunt.ChangeState(kZakoStateDamage);
    // The stun needs a value below zero: 50 left gives 0 and no stun, 49 gives -1 and tries one. A
    // refused stun skips both rolls and leaves the value negative.
    grunt.guardDurability -= kWallSlamWear;
    if (grunt.guardDurability < 0 && grunt.StartStun(true)) {
        grunt.RollQuickReactions();
        grunt.RollDurability();
        grunt.ChangeState(kZakoStateDamage);
    }
    return true;
}

} // namespace

// One instance serves every caller, so anything that belongs to a single grunt has to be kept on
// the grunt.
ZakoGlobalState& ZakoGlobalState::Instance()
{
    static ZakoGlobalState state;
    return state;
}

// stateIndex is read afresh by each reaction. Most of them return after a change, but the end of a
// scare and the evade at the player's motion fall through, so the later tests then see the new
// state.
void ZakoGlobalState::Execute(Zako* grunt)
{
    Zako& g = *grunt;
    if (g.stateIndex == kZakoStateDying)
        return;
    // Done before the player's body is looked up, so grunts keep apart even while there is none.
    if (In(g.stateIndex, {2, 4, 5, 6, 7, 8, 9, 10, 11, 19, 20, 21, 22, 24, 25, 31}))
        g.Separate();

    EnemyPlayer& player = GetEnemyPlayer();
    Actor* body = player.Body();
    if (body == nullptr)
        return;
    const bool operate = ZakoGruntsOperate();

    if (IsDownAttackKind(g.weaponKind) && operate && player.IsAttackable() &&
        In(g.stateIndex, {2, 3, 4, 10, 19, 24}) && player.IsKnockdownMotion()) {
        g.ChangeState(kZakoStateDownAttack);
        return;
    }

    // A waiting grunt the player turns to becomes an attacker.
    if (Zako::IsMovementState(g.stateIndex) && g.attackRole == 2 &&
        (player.LockOnTarget() == &g || (g.viewAngle < kFocusAngle && g.playerDistance < g.ranges[2])))
        Attackers.AssignRoles(&g);

    // Counting comes before the test, so the 31st frame acts at once and a freed grunt is not sent
    // back. The stance itself is excluded, or it would be entered again every frame.
    CountStuckFrames(g);
    if (g.stuck != 0 && g.stateIndex != kZakoStateDefence) {
        g.ChangeState(kZakoStateDefence);
        return;
    }

    if (SideMissionRuns() && (Zako::IsMovementState(g.stateIndex) || g.IsInWeaponAttackMotion()) &&
        g.stateIndex != kZakoStateDefence) {
        g.ChangeState(kZakoStateDefence);
        return;
    }

    if (player.ScareModeOn()) {
        // A latch of -1 lets the grunt be scared and 0 marks one that has been, so it is not sent
        // off again while the mode lasts.
        if (g.playerDistance < kScareReach &&
            (Zako::IsMovementState(g.stateIndex) || g.IsInWeaponAttackMotion()) && g.scareLatch == -1) {
            // Picks one of four consecutive table indices, so the scare states must stay next to
            // each other from kZakoStateScareRun on.
            g.ChangeState(kZakoStateScareRun + CrtRand() % 4);
            g.scareLatch = 0;
            return;
        }
    } else if (g.scareLatch == 0) {
        g.ChangeState(kZakoStateDefence);
    }

    // A dizzy player, or one held from the front, draws every grunt in.
    if ((body->HasDizzyStars() || (Attackers.grabFlag != 0 && g.viewAngle < kPi / 2.0f)) && operate &&
        player.IsAttackable() && In(g.stateIndex, {2, 3, 4, 10, 16, 20, 21, 24}) && g.TryAttack(0))
        return;

    if (WallSlam(g))
        return;

    // Only the first ten frames of player motions 28 to 33 are answered. A started evade does not
    // end the update.
    if (Zako::IsMovementState(g.stateIndex) && g.playerDistance < g.GetCombatRange(1) && body->motionId >= 28 &&
        body->motionId <= 33) {
        const float frame = MotionFrame(*body);
        if (frame > 0.0f && frame < 10.0f)
            g.StartEvade(2);
    }

    // The order matters: the graph is checked before a path is asked for, and a failed refresh
    // falls through to the decisions below.
    if (In(g.stateIndex, {2, 3, 10, 19, 21, 24}) && !g.IsPlayerVisible() && HasNavGraph(g) &&
        g.RefreshPathToPlayer())
        return;

    if (MovementDecisions(g))
        return;
    CheckTransition(grunt);
}

// True means the update is spent and the caller skips CheckTransition. The martial-arts grunt's
// global state also calls this directly and ignores the result.
bool ZakoGlobalState::MovementDecisions(Zako& g)
{
    EnemyPlayer& player = GetEnemyPlayer();
    if (Zako::IsMovementState(g.stateIndex)) {
        // With little room behind, temperament 0 guards or, if refused, sidesteps, and is done
        // either way. The others try to get behind the player and go on when that fails.
        if (g.rearClearance < kCloseRear) {
            if (g.temperament == 0) {
                if (!g.StartGuard(-1))
                    g.ChangeState(kZakoStateSideMove);
                return true;
            }
            if (g.TryGetPcBehind())
                return true;
        }
        if (g.rankFiveFlag != 0 && g.playerDistance < g.GetCombatRange(2) && g.TryAttack(-1))
            return true;
        const bool opportunity = In(g.stateIndex, {2, 4, 10, 11});
        if (opportunity && g.TryOpportunityAttack())
            return true;
        // The result of this attack is dropped, so the function still returns false and
        // CheckTransition runs after it.
        if (player.MainState() == 13 && g.playerDistance < g.GetCombatRange(3) && !g.IsModelBlending())
            g.TryAttack(-1);
    }
    return false;
}

void ZakoGlobalState::CheckTransition(Zako* grunt)
{
    Zako& g = *grunt;
    if (Zako::IsAppearanceState(g.stateIndex) && g.IsInPinnedAppearance())
        return;
    EnemyPlayer& player = GetEnemyPlayer();
    Actor* body = player.Body();
    if (body == nullptr || !body->IsBusyMotion() || !(MotionFrame(*body) > 2.0f) || !g.CanCounterAttack())
        return;
    // The grunt must be in the player's front half, within 90 degrees, and inside its third range.
    if (!(g.viewAngle < kPi / 2.0f) || !(g.playerDistance < g.ranges[2]) || g.stateIndex == kZakoStateEvacuate ||
        g.IsInAttackState())
        return;
    // A focused grunt evades way 0 with temperament 1 and way 1 otherwise; an unfocused one takes
    // way 2. The counters advance only when the evade really starts.
    const int32_t way = g.IsPlayerFocusedOnMe() ? (g.temperament == 1 ? 0 : 1) : 2;
    if (g.StartEvade(way))
        g.AdvanceReactCounters();
}
