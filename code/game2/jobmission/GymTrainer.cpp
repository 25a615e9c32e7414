/*
 * Drives the trainer's conversations and gives the gym's flow its wait conditions. A Talk method
 * stores the talk kind and motion pairs through Scene and activates the talk point; Step then acts
 * on whatever state the talk point reports, opening the conversation in state 2 and playing the
 * closing motion in state 5. The conditions poll that state, the menu or the training runner.
 */
#include "game2/jobmission/GymTrainer.h"

#include "game2/jobmission/GymTraining.h"
#include "game2/jobmission/MenuSelector.h"
#include "game2/system/flow/GameProgress.h"
#include "platform/crt/CrtRand.h"

namespace {

// Where the player stands while the trainer talks, and how softly he is moved there.
constexpr Vec3 kPlayerSpot = {39.6f, 0.0f, 62.0f};
constexpr float kPlayerBlend = 8.0f;

} // namespace

void GymTrainer::Scene(int32_t kind, int32_t pair, int32_t after)
{
    talkKind = kind;
    talkPair = pair;
    afterPair = after;
    // Cleared before activation so that state 2 opens a conversation for this scene as well.
    talkStarted = 0;
    base.Activate(kind);
}

void GymTrainer::TalkEnter()
{
    Scene(kEnter, 1, 8);
}

void GymTrainer::TalkExit()
{
    Scene(kExit, 7, 8);
}

void GymTrainer::TalkChoice(int32_t choice)
{
    // Any choice other than 2 counts as muscle.
    Scene(choice == 2 ? kStaminaChosen : kMuscleChosen, 7, 8);
}

// Quitting gets the same verdict as failing. Any other outcome keeps the previous talk kind and
// uses motion pair 1.
void GymTrainer::TalkResult(int32_t outcome)
{
    if (outcome == GymTraining::kSuccess)
        Scene(kSuccess, 3, 8);
    else if (outcome == GymTraining::kFailure || outcome == GymTraining::kQuit)
        Scene(kFailure, 4, 8);
    else
        Scene(talkKind, 1, 8);
}

void GymTrainer::TalkFinal()
{
    Scene(kNoTalk, 5, 6);
}

// Not a plain lookup: it can set an event bit and draw a random number, so call it only when a
// conversation is about to start.
const char* GymTrainer::TalkKey()
{
    switch (talkKind) {
    case kEnter:
        // Both trained takes precedence over nothing offered.
        if (allClear != 0)
            return "ENTER_ALLCLEAR";
        if (noOffer != 0)
            return "ENTER_OVERWORK";
        if (EventBits::Check(kMetBit))
            return CrtRand() % 2 == 0 ? "ENTER" : "ENTER_01";
        // Reached only when neither flag above applies, so a visit with nothing on offer does not
        // use up the first greeting.
        EventBits::Set(kMetBit);
        return "ENTER_FIRST";
    case kExit:
        return "EXIT";
    case kStaminaChosen:
        return "STAMINA_Select_Classic";
    case kMuscleChosen:
        return "MUSCLE_Select_Classic";
    case kSuccess:
        return "MISSION_SUCCESS";
    case kFailure:
        return "MISSION_FAILURE";
    default:
        return nullptr;
    }
}

void GymTrainer::Step()
{
    const int32_t state = base.State();
    // True for one step after a state change, so motions start once instead of restarting every
    // frame. The initial -1 makes state 0 count as new too.
    const bool first = stepState != state;
    stepState = state;
    switch (state) {
    case 0:
        // Repeated on every step of state 0, unlike the motion below.
        base.HoldPlayer(kPlayerSpot, kPlayerBlend);
        if (first)
            base.PlayMotionPair(0);
        break;
    case 1:
        if (first)
            base.PlayMotionPair(talkPair);
        break;
    case 2:
        // A window that is still open holds the new conversation back until it closes.
        if (talkStarted == 0 && !base.TalkWindowOpen() && talkKind != kNoTalk) {
            if (const char* key = TalkKey()) {
                talkStarted = 1;
                base.StartTalk(key);
            }
        }
        if (talkStarted != 0 && base.TalkEnded())
            base.RequestState(4, kTalkTimer);
        break;
    case 4:
        // A talk that could not start is tried again.
        if (talkStarted == 0 && !base.TalkWindowOpen())
            base.RequestState(2, kTalkTimer);
        else if (talkStarted != 0)
            base.RequestState(5, kTalkTimer);
        break;
    case 5:
        if (first)
            base.PlayMotionPair(afterPair);
        break;
    default:
        break;
    }
}

namespace GymConditions {

int32_t AfterEnterTalk(GymTalkPoint& talk, const GymTrainer& trainer, bool contextSet)
{
    if (talk.State() != 8)
        return -1;
    // The conditional binds looser than ||, so any one of the three gives 0.
    return contextSet || trainer.allClear != 0 || trainer.noOffer != 0 ? 0 : 2;
}

int32_t WhileMenuRuns(GymMenu* menu)
{
    if (menu == nullptr)
        return -1;
    // Updating before the test reports a menu that closes in this frame at once.
    menu->Update();
    return menu->IsRunning() ? -1 : 3;
}

int32_t AfterTimedTalk(GymTalkPoint& talk)
{
    return talk.State() == 7 && talk.TimerDone() ? 0 : -1;
}

int32_t AfterExitTalk(GymTalkPoint& talk)
{
    return talk.State() == 9 ? 1 : -1;
}

int32_t AfterFinalTalk(GymTalkPoint& talk)
{
    if (talk.State() != 7 || !talk.TimerDone())
        return -1;
    // Runs only once the wait is over; the earlier return keeps the presentation up until then.
    talk.EndTalk();
    return 1;
}

int32_t WhileTrainingRuns(GymTraining& runner, const MenuSelector& fader)
{
    runner.Update();
    const int32_t state = runner.GetState();
    // The runner keeps updating while the fader is busy; only the result is held back.
    return fader.Idle() && (state == GymTraining::kCheckOutcome || state == GymTraining::kFinished) ? 0 : -1;
}

int32_t UntilTrainingFinished(GymTraining& runner)
{
    runner.Update();
    return runner.IsFinished() ? 0 : -1;
}

} // namespace GymConditions
