// The grunt's scare states, acting ill, the two scripted states and the states that only hold it still.
#include "game2/enemy/EnemyPlayer.h"
#include "game2/enemy/EnemyMotionBlend.h"
#include "game2/enemy/LocomotionMotion.h"
#include "game2/enemy/Zako.h"
#include "game2/enemy/ZakoEntranceStates.h"
#include "game2/model/GameUtility.h"

namespace {

constexpr float kSlowBlend = 1.0f;
constexpr int32_t kScareFrames = 240;
constexpr float kScareReach = 200.0f;
constexpr float kComboTurnReach = 20.0f;

// A scare state's motions in order; the last one loops. Blends of the looped motion differ by state.
struct ScareChain {
    // Only the first count entries are used; the zeros after them are filler that Execute must not
    // match or play.
    int32_t motions[4];
    int32_t count;
    float loopBlend;
};

// Index 33 gives 33 - 31 = 2, the chain 102, 103. An index outside 31 to 34 falls back to the
// first chain instead of reading past the table.
const ScareChain& ChainOf(int32_t index)
{
    static const ScareChain kChains[4] = {
        {{96, 97, 0, 0}, 2, kSlowBlend},
        {{98, 99, 100, 101}, 4, kEnemyMotionBlend},
        {{102, 103, 0, 0}, 2, kSlowBlend},
        {{104, 105, 106, 107}, 4, kEnemyMotionBlend},
    };
    return kChains[index >= 31 && index <= 34 ? index - 31 : 0];
}

} // namespace

// --- the scare states ---

const char* ZakoScareState::GetName()
{
    static const char* const kNames[4] = {"State_Scare_Run", "State_Scare_Kosinukasi", "State_Scare_Yotunbai",
                                          "State_Scare_Stand"};
    return index >= 31 && index <= 34 ? kNames[index - 31] : "State_Scare_Base";
}

// Starts only the first motion; Execute plays the rest. The counter is a member, so without the
// reset a second stay would end early.
void ZakoScareState::Enter(Zako* grunt)
{
    Zako& g = *grunt;
    counter = 0;
    g.locomotion->SetMode(kLocoEntrance);
    g.PlayMotion(ChainOf(index).motions[0], false, 0, false, kEnemyMotionBlend);
    g.TurnTowardsPlayer(2.0f);
}

// The place in the chain is not stored but found again from motionId on each call. While a motion
// from outside the chain plays, nothing advances, yet CheckTransition still runs.
void ZakoScareState::Execute(Zako* grunt)
{
    Zako& g = *grunt;
    ++counter;
    const ScareChain& chain = ChainOf(index);
    int32_t at = -1;
    for (int32_t i = 0; i < chain.count && at < 0; ++i)
        if (chain.motions[i] == g.motionId)
            at = i;
    if (at >= 0 && at + 1 < chain.count && g.IsMotionOver()) {
        // In the chain 98 to 101, motion 100 is at 2, and 2 + 2 equals the count of 4, so 101
        // starts as the loop. After that at + 1 equals count and the block is skipped, which keeps
        // the runner's half turn to once per stay.
        const bool last = at + 2 == chain.count;
        g.PlayMotion(chain.motions[at + 1], last, 0, false, last ? chain.loopBlend : kEnemyMotionBlend);
        // The runner turns its back on the player as it starts to flee.
        if (index == kZakoStateScareRun && last)
            g.SetYaw(WrapAngle(g.rotation.y + kPi));
    }
    CheckTransition(grunt);
}

void ZakoScareState::CheckTransition(Zako* grunt)
{
    // Execute has already raised the counter, so time runs out on its 241st call; distance can end
    // the state on the first.
    if (counter > kScareFrames || grunt->playerDistance > kScareReach)
        grunt->ChangeState(kZakoStateDefence);
}

void ZakoScareState::Exit(Zako* grunt)
{
    grunt->scareLatch = -1;
}

// --- "State_PerformIll" ---

void ZakoPerformIllState::Enter(Zako* grunt)
{
    Zako& g = *grunt;
    g.locomotion->SetMode(kLocoEntrance);
    g.PlayMotion(g.ChooseTauntMotion(), true, 0, false, kEnemyMotionBlend);
    g.illFlag = 1;
    g.StartDizzyStars();
}

// --- the scripted states ---

ZakoUnderControlMoveState& ZakoUnderControlMoveState::Instance()
{
    static ZakoUnderControlMoveState state;
    return state;
}

void ZakoUnderControlMoveState::Enter(Zako* grunt)
{
    grunt->locomotion->SetMode(kLocoWalk);
    grunt->Stand();
}

// Only prepares the combo; the first Execute starts the blow. comboIndex counts from 1, so blow 1
// plays comboMotions[0], which is kind motion 6.
void ZakoUnderControlAttackState::Enter(Zako* grunt)
{
    Zako& g = *grunt;
    g.comboIndex = 1;
    for (int32_t i = 0; i < 3; ++i)
        g.comboMotions[i] = g.GetKindMotion(6 + i);
    // A request left over from an earlier combo must not chain this one.
    g.comboStop = 0;
    step = 1;
}

void ZakoUnderControlAttackState::Execute(Zako* grunt)
{
    Zako& g = *grunt;
    g.Stand();
    switch (step) {
    case 1:
        g.locomotion->SetMode(kLocoAttack);
        step = 2;
        g.PlayMotion(g.comboMotions[g.comboIndex - 1], false, 0, false, kEnemyMotionBlend);
        return;
    case 2: {
        // The rest of this step still runs, so a request waiting in phase 4 can set step back to 1
        // and carry on.
        if (g.IsMotionOver() || !g.IsInWeaponAttackMotion())
            step = 3;
        const int32_t phase = g.AttackPhase();
        if (phase <= 2)
            g.HitTestAttack();
        // ScriptAttack accepts a request up to phase 3, and it waits here for phase 4. Asked
        // during blow 1, it makes comboIndex 2 and the next call plays comboMotions[1]. The limit
        // of 2 keeps the index within the three motions.
        if (phase == 4 && g.comboIndex <= 2 && g.comboStop == 1) {
            ++g.comboIndex;
            step = 1;
            g.comboStop = 0;
            return;
        }
        if (phase > 1)
            return;
        if (g.playerDistance < kComboTurnReach)
            g.TurnTowardsPlayer(-1.0f);
        return;
    }
    case 3:
        g.ChangeState(kZakoStateUnderCtrlMove);
        return;
    default:
        return;
    }
}

void ZakoUnderControlAttackState::Exit(Zako* grunt)
{
    grunt->PlayMotion(grunt->GetKindMotion(0), false, 0, false, kEnemyMotionBlend);
}

// --- states that hold the grunt still ---

ZakoStandStillState& ZakoStandStillState::NoProc()
{
    // A separate object from the one in Debug; the two differ only in the name passed.
    static ZakoStandStillState state("State_NoProc");
    return state;
}

ZakoStandStillState& ZakoStandStillState::Debug()
{
    static ZakoStandStillState state("State_Debug");
    return state;
}

void ZakoStandStillState::Execute(Zako* grunt)
{
    grunt->Stand();
}
