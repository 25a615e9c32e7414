/*
 * Supplies the behaviour the scene's participants share: joining the mini-demo's list, changing
 * state on start, stop and motion end, and finding where and how fast to play. Speed, shadow
 * height and placement are read from MiniDemo::Current at each call, so a change made while the
 * scene runs takes effect at the next one. The model helpers act on whichever model the caller
 * passes in.
 */
#include "game2/demo/MiniDemoElement.h"

#include <cstring>

#include "game2/demo/MiniDemo.h"
#include "game2/demo/MiniDemoScene.h"

MiniDemoElement::MiniDemoElement(GcNode* head, int32_t kind, MiniDemoScene& scene) : kind(kind), scene(scene)
{
    LinkSorted(head, kPriority);
}

bool MiniDemoElement::Start(float time)
{
    startTime = time;
    state = 2;
    return true;
}

void MiniDemoElement::Stop()
{
    // State 5 is final: a late stop must not bring a dead element back to 3.
    if (state != 5)
        state = 3;
}

void MiniDemoElement::SetShadowHeight(float height)
{
    hasShadowHeight = 1;
    shadowHeight = height;
}

float MiniDemoElement::EffectiveShadowHeight() const
{
    if (hasShadowHeight != 0)
        return shadowHeight;
    const MiniDemo* demo = MiniDemo::Current();
    return demo != nullptr ? demo->shadowHeight : 0.0f;
}

void MiniDemoElement::SetName(const char* nodeName)
{
    // The array has 9 bytes and at most 8 are copied, so clearing it first guarantees the
    // terminator.
    std::memset(name, 0, sizeof name);
    std::strncpy(name, nodeName, 8);
}

MiniDemoElement::Placement MiniDemoElement::ScenePlacement() const
{
    const MiniDemo* demo = MiniDemo::Current();
    if (demo == nullptr || demo->placeAtStagePosition == 0) {
        MiniDemoPlayer* player = scene.Player();
        if (player == nullptr)
            return {{0, 0, 0}, {0, 0, 0}};
        return {player->Position(), player->Rotation()};
    }
    if (demo->startPositionIndex == -1)
        return {{0, 0, 0}, {0, 0, 0}};
    return {demo->startPosition, demo->startRotation};
}

void MiniDemoElement::EndTest(MiniDemoModel& model)
{
    if (!model.IsMotionPlaying()) {
        if (hold == 0)
            state = 3;
        finished = 1;
    }
    // Tested after the end test: a motion that just stopped without hold is already in 3 and
    // cannot become 4.
    if (paused != 0 && state == 2)
        state = 4;
}

void MiniDemoElement::ApplySpeed(MiniDemoModel& model)
{
    const MiniDemo* demo = MiniDemo::Current();
    model.SetSpeed(demo != nullptr ? demo->speed : 1.0f);
}

void MiniDemoElement::HoldLastFrame(MiniDemoModel& model)
{
    model.SetFrame(model.GetEndFrame() - 100.0f);
    model.StepMotion(FrameStep(), name);
}

float MiniDemoElement::FrameStep() const { return scene.FrameStep(); }
