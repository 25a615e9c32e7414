#include "game2/menu/NpcTalkPoint.h"

#include <cstring>

#include "game2/menu/NpcTalkWorld.h"

NpcTalkPoint::NpcTalkPoint() : motionQueue(2)
{
    timer.Set(0, 0.0f, 0.0f);
}

void NpcTalkPoint::SetName(const char* name)
{
    std::memset(npcName, 0, sizeof npcName);
    if (name != nullptr)
        std::strncpy(npcName, name, kNameBytes - 1);
}

void NpcTalkPoint::Activate()
{
    const int32_t state = timer.state;
    if (state != 0 && state != 7 && state != 8 && state != 9)
        return;
    if (actor == nullptr)
        actor = GetNpcTalkWorld().FindActor(npcName);
    talk = nullptr;
    timer.Set(talkKind == kArriving ? 1 : 2, 0.0f, kArriveFrames);
}

void NpcTalkPoint::Transition(int32_t next)
{
    stepStarted = 0;
    timer.Set(next, 0.0f, kStateFrames);
}

void NpcTalkPoint::PlayMotionPair(int32_t pair)
{
    motionQueue.Reset();
    if (pair < 0 || pair >= kPairCount)
        return;
    motionQueue.items[0] = {motionPairs[pair].a, NpcMotionQueue::kCameraFromMotion};
    motionQueue.items[1] = {motionPairs[pair].b, NpcMotionQueue::kCameraFromMotion};
    motionQueue.actor = actor;
    motionQueue.index = -1;
}

void NpcTalkPoint::StartTalk(const char* label)
{
    talk = GetNpcTalkWorld().StartTalk(label);
}

void NpcTalkPoint::ReleaseTalkCamera()
{
    NpcTalkWorld& world = GetNpcTalkWorld();
    if (actor == nullptr || !world.IsMotionPlaying(actor))
        return;
    world.ResetPlayerCamera();
    world.SetPlayerVisible(true);
}

void NpcTalkPoint::Update()
{
    NpcTalkWorld& world = GetNpcTalkWorld();
    timer.Advance();
    const int32_t state = timer.state;
    if (state != 0 && world.PlayerVisible() && world.CameraAnimationProgress() >= kConcealAt)
        world.SetPlayerVisible(false);

    int32_t run = state;
    switch (state) {
    case 1:
        if (timer.Finished()) {
            Transition(2);
            run = 2;
        }
        break;
    case 2:
        Transition(3);
        break;
    case 4:
        if (timer.Finished())
            Transition(5);
        break;
    case 6:
        Transition(7);
        break;
    case 7:
        if (talkKind == kArriving)
            Transition(8);
        else if (talkKind == kLeaving)
            Transition(9);
        break;
    default:
        break;
    }
    if (state != 8 && state != 9)
        RunState(run);
    motionQueue.Step();
}

void NpcTalkPoint::RunState(int32_t state)
{
    switch (state) {
    case 1:
        StateArrive();
        break;
    case 2:
        StateGreet();
        break;
    case 3:
        StateTalk();
        break;
    case 4:
        StateReact();
        break;
    case 5:
        StateWaitTalkEnd();
        break;
    case 6:
        StateFarewell();
        break;
    case 7:
        StateEnd();
        break;
    default:
        break;
    }
}

void NpcTalkPoint::PlayPairOnce(int32_t pair)
{
    if (stepStarted != 0)
        return;
    PlayMotionPair(pair);
    stepStarted = 1;
}

void NpcTalkPoint::StateArrive()
{
    PlayPairOnce(0);
}

void NpcTalkPoint::StateGreet()
{
    PlayPairOnce(greetPair);
}

void NpcTalkPoint::StateTalk()
{
    NpcTalkWorld& world = GetNpcTalkWorld();
    const int32_t live = world.LiveTalkState();
    if (live < 0) {
        talk = nullptr;
        Transition(4);
    } else if (talkKind == kNoTalk || (timer.Finished() && live != 0)) {
        Transition(4);
    }
}

void NpcTalkPoint::StateReact()
{
    if (stepStarted != 0)
        return;
    if (motionQueue.actor != nullptr && !motionQueue.Finished())
        return;
    PlayMotionPair(reactPair);
    stepStarted = 1;
}

void NpcTalkPoint::StateWaitTalkEnd()
{
    NpcTalkWorld& world = GetNpcTalkWorld();
    const int32_t live = world.LiveTalkState();
    if (talkKind == kNoTalk) {
        if (live < 0)
            talk = nullptr;
        Transition(6);
        return;
    }
    if (talk != nullptr && live > 0)
        return;
    talk = nullptr;
    Transition(6);
}

void NpcTalkPoint::StateFarewell()
{
    PlayPairOnce(farewellPair);
}
