// The NPC talk points: the arriving scene's timeline with the handler of a state being left run once more,
// a scene without conversation, Activate refused mid-scene, the motion queue's last entry, the player
// hidden under a camera animation, and the shop clerk's conversations.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game2/menu/NpcTalkPoint.h"
#include "game2/menu/ShopTalkPoint.h"
#include "game2/menu/TalkStepper.h"
#include "game2/menu/WmMenuManager.h"
#include "game2/system/main/GameSystem.h"
#include "support/game2/FakeNpcTalkWorld.h"
#include "support/game2/FakeShopWorld.h"

namespace {

class NpcTalkPointTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedFrames = GameFrame;
        GameFrame.frames = 1;
        GameFrame.framesAsFloat = 1.0f;
    }
    void TearDown() override { GameFrame = savedFrames; }

    // Runs frames, calling before(frame) ahead of each update; the states after each update, as runs of
    // {state, frames}, and the calls each frame made, in order.
    template <typename Before>
    std::vector<std::pair<int32_t, int32_t>> Run(NpcTalkPoint& point, int32_t frames, Before before)
    {
        std::vector<std::pair<int32_t, int32_t>> runs;
        for (int32_t frame = 0; frame < frames; ++frame) {
            before(frame, point.State());
            point.Update();
            for (std::string& call : talk.Take())
                calls.push_back(std::to_string(frame) + " " + call);
            if (runs.empty() || runs.back().first != point.State())
                runs.push_back({point.State(), 0});
            ++runs.back().second;
        }
        return runs;
    }
    // Frames whose calls include the line.
    std::vector<int32_t> FramesOf(const std::string& line) const
    {
        std::vector<int32_t> frames;
        for (const std::string& call : calls) {
            const size_t space = call.find(' ');
            if (call.substr(space + 1) == line)
                frames.push_back(std::stoi(call.substr(0, space)));
        }
        return frames;
    }

    FakeNpcTalkWorld talk;
    FakeShopWorld shop;
    std::vector<std::string> calls;
    GameFrameTime savedFrames{};
};

using Runs = std::vector<std::pair<int32_t, int32_t>>;

// A menu that runs until the test stops it, counting its updates.
class SteppedMenu final : public WmMenuManager {
public:
    SteppedMenu() : WmMenuManager(kKindShop, "MENU", false, 0, 0, 0) {}
    void Update() override { ++updates; }
    void QueueDraw() override {}
    bool IsRunning() override { return running; }
    void OnDecide(int32_t, int32_t) override {}
    void OnSelectionChanged(int32_t, int32_t) override {}
    bool running = true;
    int32_t updates = 0;
};

TEST_F(NpcTalkPointTest, AnArrivingSceneRunsEachStateForItsTimeAndTheGreetingStartsAgainAsItsStateIsLeft)
{
    talk.AddActor("MDU10");
    ShopTalkPoint point;
    point.Activate();
    ASSERT_EQ(point.State(), 1);
    int32_t inWait = 0;
    const Runs runs = Run(point, 200, [&](int32_t, int32_t state) {
        // The conversation closes after ten frames of waiting for it.
        if (state == 5 && ++inWait == 10)
            talk.liveTalkState = -1;
    });
    // 18 frames of arrival (the 18th already turns to the greeting), one of greeting, the conversation's
    // 60, the reaction's 60, the wait for the conversation, then farewell and end one frame each.
    EXPECT_EQ(runs, (Runs{{1, 17}, {2, 1}, {3, 60}, {4, 60}, {5, 10}, {6, 1}, {7, 1}, {8, 50}}));

    // The arrival's pair and its camera, then the greeting's, which starts again in the frame that leaves
    // the greeting state; the farewell pair once.
    EXPECT_EQ(FramesOf("motion MDU10 0 once"), (std::vector<int32_t>{0, 149})) << "pair 0 and the farewell";
    EXPECT_EQ(FramesOf("camera MDU10 0 plain"), (std::vector<int32_t>{0, 149}));
    EXPECT_EQ(FramesOf("motion MDU10 1 once"), (std::vector<int32_t>{17, 18}));
    EXPECT_EQ(FramesOf("motion MDU10 2 loop"), (std::vector<int32_t>{19}))
        << "the second motion follows once the first has ended";
    EXPECT_EQ(FramesOf("camera MDU10 2 aim"), (std::vector<int32_t>{19}));
    // The clerk's first greeting, and the player held at the counter while greeted.
    EXPECT_EQ(FramesOf("talk FIRST_ENTER_01"), (std::vector<int32_t>{19}));
    EXPECT_TRUE(talk.EventBit(ShopTalkPoint::kFirstVisitBit));
    EXPECT_EQ(shop.Take("warp"), (std::vector<std::string>(2, "warp -3.600 0.000 -37.000")));
    EXPECT_EQ(FramesOf("visible 0").size(), 17u) << "hidden every frame of the arrival";
    EXPECT_EQ(talk.lookups, 1);
}

TEST_F(NpcTalkPointTest, ASceneWithoutConversationStartsAtTheGreetingStaysInItsLastStateAndRefusesActivateMidScene)
{
    talk.AddActor("NPC");
    NpcTalkPoint point;
    point.SetName("NPC");
    point.motionPairs[1] = {11, 12};
    point.motionPairs[4] = {41, 42};
    point.motionPairs[8] = {81, 82};
    point.reactPair = 4;
    point.talkKind = NpcTalkPoint::kNoTalk;
    point.Activate();
    ASSERT_EQ(point.State(), 2);

    std::vector<int32_t> refusedIn;
    const Runs runs = Run(point, 80, [&](int32_t, int32_t state) {
        if (state >= 1 && state <= 6 && std::find(refusedIn.begin(), refusedIn.end(), state) == refusedIn.end()) {
            point.talkKind = NpcTalkPoint::kArriving;
            point.Activate();
            point.talkKind = NpcTalkPoint::kNoTalk;
            if (point.State() == state)
                refusedIn.push_back(state);
        }
    });
    EXPECT_EQ(runs, (Runs{{3, 1}, {4, 60}, {5, 1}, {6, 1}, {7, 17}})) << "3 and 5 pass at once without a conversation";
    EXPECT_EQ(refusedIn, (std::vector<int32_t>{2, 3, 4, 5, 6}));
    EXPECT_TRUE(FramesOf("talk ").empty());
    // The reaction plays when the state starts and, the queue having finished, again as it is left.
    EXPECT_EQ(FramesOf("motion NPC 41 once"), (std::vector<int32_t>{2, 61}));

    // From the end state a new scene starts.
    point.talkKind = NpcTalkPoint::kArriving;
    point.Activate();
    EXPECT_EQ(point.State(), 1);
}

TEST_F(NpcTalkPointTest, TheQueuesLastEntryLoopsWithItsCameraAimedAndAPlayingMotionHoldsTheNextOne)
{
    talk.AddActor("NPC");
    struct Case {
        NpcTalkPoint::MotionPair pair;
        int32_t cameraMode;
        std::vector<std::string> calls; // per frame, the second frame with the first motion still playing
    };
    const std::vector<Case> cases = {
        {{5, -1}, 2, {"motion NPC 5 loop", "camera NPC 5 aim"}},
        {{5, 6}, 2, {"motion NPC 5 once", "camera NPC 5 plain", "|", "|", "motion NPC 6 loop", "camera NPC 6 aim"}},
        {{7, 8}, 3, {"motion NPC 7 once", "camera-mode 3", "|", "|", "motion NPC 8 loop", "camera-mode 3"}},
        {{7, 8}, -1, {"motion NPC 7 once", "|", "|", "motion NPC 8 loop"}},
    };
    for (const Case& c : cases) {
        NpcTalkPoint point;
        point.SetName("NPC");
        point.talkKind = NpcTalkPoint::kNoTalk;
        point.Activate();
        point.motionPairs[3] = c.pair;
        point.PlayMotionPair(3);
        for (int32_t i = 0; i < 2; ++i)
            point.motionQueue.items[i].cameraMode = c.cameraMode;
        std::vector<std::string> seen;
        for (int32_t frame = 0; frame < 3; ++frame) {
            talk.motionPlaying = frame == 1;
            point.motionQueue.Step();
            for (const std::string& call : talk.Take())
                seen.push_back(call);
            seen.push_back("|");
        }
        while (!seen.empty() && seen.back() == "|")
            seen.pop_back();
        EXPECT_EQ(seen, c.calls) << c.pair.a << " " << c.pair.b << " " << c.cameraMode;
        EXPECT_TRUE(point.motionQueue.Finished());
    }
}

TEST_F(NpcTalkPointTest, ThePlayerIsHiddenOnlyOnceACameraAnimationIsUnderWayDuringAScene)
{
    talk.AddActor("NPC");
    struct Case {
        bool active;
        float progress;
        bool hidden;
    };
    for (const Case& c : {Case{true, 0.005f, true}, Case{true, 0.004f, false}, Case{true, -1.0f, false},
                          Case{false, 0.5f, false}}) {
        NpcTalkPoint point;
        point.SetName("NPC");
        if (c.active)
            point.Activate();
        talk.playerVisible = true;
        talk.cameraProgress = c.progress;
        point.Update();
        EXPECT_EQ(!talk.playerVisible, c.hidden) << c.active << " " << c.progress;
    }
}

TEST_F(NpcTalkPointTest, TheClerkGreetsLaterVisitorsWithTheSecondGreetingSaysGoodbyeOnLeavingAndRetriesAWindowThatFailed)
{
    talk.AddActor("MDU10");
    struct Case {
        int32_t kind;
        bool metBefore;
        bool opens;
        std::vector<std::string> talks;
        bool metAfter;
    };
    const std::vector<Case> cases = {
        {NpcTalkPoint::kArriving, true, true, {"talk ENTER_01"}, true},
        {NpcTalkPoint::kLeaving, false, true, {"talk EXIT_01"}, false},
        // No window: tried again every frame, and the first visit stays unmarked.
        {NpcTalkPoint::kArriving, false, false, {"talk FIRST_ENTER_01", "talk FIRST_ENTER_01"}, false},
    };
    for (const Case& c : cases) {
        talk.bits.clear();
        if (c.metBefore)
            talk.bits.insert(ShopTalkPoint::kFirstVisitBit);
        talk.talkOpens = c.opens;
        talk.liveTalkState = -1;
        ShopTalkPoint point;
        point.talkKind = c.kind;
        point.Activate();
        while (point.State() != 3)
            point.Update();
        talk.Take();
        point.Update();
        point.Update();
        EXPECT_EQ(talk.Take("talk"), c.talks) << c.kind;
        EXPECT_EQ(talk.EventBit(ShopTalkPoint::kFirstVisitBit), c.metAfter) << c.kind;
        EXPECT_EQ(point.State(), 3) << "the conversation holds the scene";
    }
}

TEST_F(NpcTalkPointTest, TheStepperTurnsTheHandlersAnswersIntoOpenCloseAndFinishedRequestsAndUpdatesTheTalkPoint)
{
    talk.AddActor("NPC");
    NpcTalkPoint point;
    point.SetName("NPC");
    point.Activate();
    TalkStepper stepper;
    stepper.SetHandler(TalkSteps::AfterArrival, &point);
    stepper.Step(nullptr);
    EXPECT_EQ(stepper.stepDone, 0) << "the arrival has not ended";
    EXPECT_EQ(point.timer.time, 1.0f) << "the talk point steps with the stepper";

    // The arrival's end opens the menu, or with skip only answers.
    for (bool skip : {true, false}) {
        stepper.stepDone = stepper.openMenu = 0;
        stepper.skip = skip ? 1 : 0;
        point.timer.Set(8, 0.0f, 0.0f);
        talk.Take();
        stepper.Step(nullptr);
        EXPECT_EQ(stepper.stepDone, 1) << skip;
        EXPECT_EQ(stepper.openMenu, skip ? 0 : 1) << skip;
        EXPECT_EQ(talk.Take("visible"), skip ? std::vector<std::string>{} : std::vector<std::string>{"visible 1"});
    }
    stepper.SetHandler(TalkSteps::AfterArrival, &point);
    EXPECT_EQ(stepper.stepDone, 1) << "the same handler again changes nothing";

    SteppedMenu menu;
    stepper.SetHandler(TalkSteps::RunMenu, &point);
    EXPECT_EQ(stepper.stepDone, 0);
    stepper.Step(&menu);
    EXPECT_EQ(menu.updates, 1);
    EXPECT_EQ(stepper.openMenu, 0) << "a menu is open";
    EXPECT_EQ(stepper.stepDone, 0);
    menu.running = false;
    stepper.Step(&menu);
    EXPECT_EQ(stepper.closeMenu, 1);
    EXPECT_EQ(stepper.stepDone, 1);
    stepper.Step(nullptr);
    EXPECT_EQ(stepper.closeMenu, 0) << "no menu left to close";

    stepper.SetHandler(TalkSteps::AfterLeaving, &point);
    point.timer.Set(8, 0.0f, 0.0f);
    stepper.Step(nullptr);
    EXPECT_EQ(stepper.finished, 0);
    point.timer.Set(9, 0.0f, 0.0f);
    stepper.Step(nullptr);
    EXPECT_EQ(stepper.finished, 1);
    EXPECT_EQ(stepper.stepDone, 1);
}

} // namespace
