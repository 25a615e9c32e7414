/*
 * Lets the trainer's steps drive a talk point. RunTrainerStep publishes the step number while the
 * trainer runs, so State and RequestState use his numbering inside a step and the talk point's
 * outside it. Scenes of kind kNoTalk keep the base's conversation states.
 */
#include "game2/menu/GymTrainerTalkPoint.h"

#include "game2/menu/NpcTalkWorld.h"
#include "game2/menu/ShopWorld.h"

GymTrainerTalkPoint::GymTrainerTalkPoint(Gym* owner_) : owner(owner_), trainer(*this)
{
    SetName(GymTrainer::kModel);
    for (int32_t pair = 0; pair < kPairCount; ++pair)
        motionPairs[pair] = {GymTrainer::kPairs[pair][0], GymTrainer::kPairs[pair][1]};
}

int32_t GymTrainerTalkPoint::State()
{
    return runningStep >= 0 ? runningStep : timer.state;
}

// Inside a step the number is shifted by one: a request for step 3 asks the timer for state 4,
// while outside a step 3 stays 3.
void GymTrainerTalkPoint::RequestState(int32_t state, float duration)
{
    // Inside a trainer step the state is one of his steps, which start at the arrival (state 1).
    timer.Request(runningStep >= 0 ? state + 1 : state, 0.0f, duration);
    stepStarted = 0;
}

bool GymTrainerTalkPoint::StartTalk(const char* label)
{
    // Success is read from talk, which is non-null once a conversation exists.
    NpcTalkPoint::StartTalk(label);
    return talk != nullptr;
}

bool GymTrainerTalkPoint::TalkWindowOpen()
{
    return GetNpcTalkWorld().LiveTalkState() > 0;
}

bool GymTrainerTalkPoint::TalkEnded()
{
    return GetNpcTalkWorld().LiveTalkState() <= 0;
}

void GymTrainerTalkPoint::Activate(int32_t kind)
{
    talkKind = kind;
    // The trainer's pairs are copied before the base activates the scene that uses them.
    greetPair = trainer.talkPair;
    farewellPair = trainer.afterPair;
    NpcTalkPoint::Activate();
}

void GymTrainerTalkPoint::HoldPlayer(const Vec3& at, float blend)
{
    GetShopWorld().WarpPlayer(at, blend);
}

void GymTrainerTalkPoint::RunTrainerStep(int32_t step)
{
    runningStep = step;
    trainer.Step();
    runningStep = -1;
}

void GymTrainerTalkPoint::StateTalk()
{
    if (talkKind == kNoTalk)
        NpcTalkPoint::StateTalk();
    else
        RunTrainerStep(2);
}

void GymTrainerTalkPoint::StateWaitTalkEnd()
{
    if (talkKind == kNoTalk)
        NpcTalkPoint::StateWaitTalkEnd();
    else
        RunTrainerStep(4);
}
