// Screen transitions: the covering and revealing phases by kind, plain-black mode, the remembered kind,
// the loading screens, the load menu, and the reveal that waits for the stage's areas.
#include <gtest/gtest.h>

#include "game2/system/flow/ScreenTransition.h"
#include "MainTaskFixture.h"

namespace {

class ScreenTransitionTest : public MainTaskFixture {
protected:
    void SetUp() override
    {
        MainTaskFixture::SetUp();
        // The main task's set-up leaves plain-black mode on and the plane fully black. Both are
        // undone here, so that a test sees the ordinary kinds start from a clear screen.
        main->plainBlackTransitions = 0;
        plane->Start(0, 0);
    }
    static ScreenFadeOutArgs Cover(int32_t kind)
    {
        ScreenFadeOutArgs args;
        args.kind = kind;
        return args;
    }
    // Busy tests until the phase ends; the number of tests that reported busy, -1 past limit.
    template <typename Busy>
    int BusyTicks(Busy busy, int limit = 200)
    {
        // Busy is asked before the plane moves, so a twenty-frame phase gives twenty busy answers
        // with an update after each, then a free answer at n = 20. The asking matters too, since
        // the free answer is what ends the phase.
        for (int n = 0; n < limit; ++n) {
            if (!busy())
                return n;
            plane->Update();
        }
        return -1;
    }
};

TEST_F(ScreenTransitionTest, DisabledTransitionsReportSuccessAndNeverBusy)
{
    main->transitionsEnabled = 0;
    // A loading screen is present so that the busy tests would have something to wait for if they
    // ignored the switch.
    ports.screens.loadingExists = true;
    EXPECT_TRUE(StartScreenFadeOut(Cover(0)));
    EXPECT_FALSE(IsScreenFadeOutBusy(0));
    EXPECT_TRUE(StartScreenFadeIn(0, 3));
    EXPECT_FALSE(IsScreenFadeInBusy(0, false));
    EXPECT_FALSE(IsScreenFadeInBusy(0, true));
    EXPECT_EQ(main->transitionPhase, 0);
    EXPECT_EQ(main->currentTransitionKind, -1);
    EXPECT_EQ(ports.trace.Text(), "");
    EXPECT_TRUE(plane->IsDone());
}

TEST_F(ScreenTransitionTest, TheFixedRateKindTakesTwentyFramesEachWayWhateverTheDuration)
{
    ScreenFadeOutArgs cover = Cover(11);
    // In plain-black mode 3000 takes 30 frames, so 6000 would take 60 at that rate. This kind
    // still takes 20.
    cover.duration = 6000;
    cover.planeValue = 7;
    // Emptied so that a stop found below can come only from this covering.
    actorLink.humStops.clear();
    ASSERT_TRUE(StartScreenFadeOut(cover));
    EXPECT_EQ(plane->StoredValue(), 7);
    EXPECT_FALSE(actorLink.humStops.empty()) << "the blade hum stops for the black plane";
    EXPECT_EQ(BusyTicks([] { return IsScreenFadeOutBusy(11); }), 20);
    EXPECT_NEAR(plane->Level(), 1.0f, 1e-5f);
    // The last busy test set the phase back to 0. Without that, the reveal below would be taken as
    // a start during another phase and do nothing.
    EXPECT_EQ(main->transitionPhase, 0);

    ASSERT_TRUE(StartScreenFadeIn(11, 9));
    EXPECT_EQ(ports.trace.Count("music 9"), 1);
    EXPECT_EQ(BusyTicks([] { return IsScreenFadeInBusy(11, false); }), 20);
    EXPECT_NEAR(plane->Level(), 0.0f, 1e-5f);
    EXPECT_EQ(main->currentTransitionKind, -1) << "the finished reveal forgets the kind";
}

TEST_F(ScreenTransitionTest, PlainBlackModeCoversWithThePlaneOverTheDurationAndLeavesTheRevealToTheCaller)
{
    main->plainBlackTransitions = 1;
    ScreenFadeOutArgs cover = Cover(0);
    cover.duration = 3000;
    ASSERT_TRUE(StartScreenFadeOut(cover));
    EXPECT_EQ(main->currentTransitionKind, 1) << "plain black is kind 1";
    EXPECT_EQ(ports.screens.created.size(), 0u);
    // Kind -1 stands for the remembered kind, here the 1 stored by the start. The duration of 3000
    // passes in 30 plane updates, 100 a frame.
    EXPECT_EQ(BusyTicks([] { return IsScreenFadeOutBusy(-1); }), 30) << "half a second";
    ASSERT_TRUE(StartScreenFadeIn(-1, 4));
    // The reveal reports success but moves no plane and starts no music, and its busy test is free
    // at once. A caller that counts on the reveal alone would be left with a black screen.
    EXPECT_EQ(plane->Level(), 1.0f) << "the caller clears the plane";
    EXPECT_EQ(ports.trace.Count("music 4"), 0);
    EXPECT_FALSE(IsScreenFadeInBusy(-1, false));
    EXPECT_EQ(main->transitionPhase, 0);
}

TEST_F(ScreenTransitionTest, TheCoveringPhaseQueryWatchesWithoutEndingThePhase)
{
    EXPECT_FALSE(IsScreenCoveringPhase());
    ASSERT_TRUE(StartScreenFadeOut(Cover(11)));
    // Asked every frame past the covering's end, it leaves the end to the busy test.
    for (int n = 0; n < 40; ++n) {
        EXPECT_TRUE(IsScreenCoveringPhase()) << n;
        plane->Update();
    }
    // The covering was complete after 20 of the 40 updates, but the phase holds until the busy
    // test is asked. A caller that only watches with the query would never see it end.
    EXPECT_EQ(main->transitionPhase, 1);
    EXPECT_FALSE(IsScreenFadeOutBusy(11));
    EXPECT_FALSE(IsScreenCoveringPhase()) << "ended by the busy test";
    ASSERT_TRUE(StartScreenFadeIn(11, -1));
    EXPECT_FALSE(IsScreenCoveringPhase()) << "a reveal is no covering";
    // The phase is set by hand to covering, so the false answer below can come only from the
    // switch being off.
    main->transitionPhase = 1;
    main->transitionsEnabled = 0;
    EXPECT_FALSE(IsScreenCoveringPhase()) << "nothing covers while transitions are off";
}

TEST_F(ScreenTransitionTest, OnePhaseAtATimeAndAStartInAnotherPhaseChangesNothing)
{
    ASSERT_TRUE(StartScreenFadeOut(Cover(7)));
    EXPECT_EQ(main->transitionPhase, 1);
    ports.trace.calls.clear();
    // True here does not mean that a covering began: both starts succeed without a call to the
    // ports and leave the phase at 1.
    EXPECT_TRUE(StartScreenFadeOut(Cover(0)));
    EXPECT_TRUE(StartScreenFadeIn(7, 2));
    EXPECT_EQ(ports.trace.Text(), "");
    EXPECT_EQ(main->transitionPhase, 1);
    EXPECT_FALSE(IsScreenFadeInBusy(7, false)) << "no reveal runs";
}

TEST_F(ScreenTransitionTest, KindMinusOneWithNothingRememberedCoversWithNothingAndRemembersMinusOne)
{
    ASSERT_TRUE(StartScreenFadeOut(Cover(-1)));
    EXPECT_EQ(main->currentTransitionKind, -1);
    // With no kind to act on, neither phase has anything to wait for. The reveal also leaves music
    // 5 unplayed, as the empty trace shows.
    EXPECT_FALSE(IsScreenFadeOutBusy(-1));
    ASSERT_TRUE(StartScreenFadeIn(-1, 5));
    EXPECT_FALSE(IsScreenFadeInBusy(-1, true));
    EXPECT_EQ(ports.trace.Text(), "");
    EXPECT_TRUE(plane->IsDone());
}

TEST_F(ScreenTransitionTest, TheLoadingKindsMakeTheLoadingScreenWithTheirFlagsAndTime)
{
    // One row for each kind that makes a loading screen: the three flags it must be made with, and
    // the time expected when the caller asks for 100.
    struct Case {
        int32_t kind;
        uint8_t loading;
        uint8_t third;
        uint8_t extra;
        int32_t time;
    };
    // Kinds 10, 12 and 14 are the ones with the extra flag, and they stretch the time by half: 100
    // becomes 150. The others pass 100 through unchanged.
    const Case cases[] = {{0, 1, 0, 0, 100}, {2, 0, 0, 0, 100}, {3, 1, 1, 0, 100}, {10, 1, 0, 1, 150},
                          {12, 1, 1, 1, 150}, {13, 1, 0, 0, 100}, {14, 1, 0, 1, 150}};
    for (const Case& c : cases) {
        ports.screens.created.clear();
        // A screen left from the row before would be reused instead of made, and a phase other
        // than 0 would make the start do nothing, so both are reset for each row.
        ports.screens.loadingExists = false;
        main->transitionPhase = 0;
        ScreenFadeOutArgs cover = Cover(c.kind);
        cover.loadingTime = 100;
        cover.loadingArgA = 3;
        cover.loadingArgB = 0.5f;
        cover.loadingArgC = 4;
        cover.callerFlag = 1;
        ASSERT_TRUE(StartScreenFadeOut(cover)) << c.kind;
        ASSERT_EQ(ports.screens.created.size(), 1u) << c.kind;
        const LoadingScreenArgs& made = ports.screens.created[0];
        EXPECT_EQ(made.loadingFlag, c.loading) << c.kind;
        EXPECT_EQ(made.thirdFlag, c.third) << c.kind;
        EXPECT_EQ(made.extraFlag, c.extra) << c.kind;
        EXPECT_EQ(made.time, c.time) << c.kind;
        // The caller's flag and three arguments reach the screen as given, whatever the kind.
        EXPECT_EQ(made.callerFlag, 1);
        EXPECT_EQ(made.argA, 3);
        EXPECT_EQ(made.argB, 0.5f);
        EXPECT_EQ(made.argC, 4);
    }
    // A script's time that the longer kinds' scale would take past the int32 range is held there.
    ports.screens.loadingExists = false;
    main->transitionPhase = 0;
    ScreenFadeOutArgs huge = Cover(10);
    // Half as much again would be about 3.22 thousand million, past the int32 limit of 2147483647,
    // so the expected time is that limit.
    huge.loadingTime = INT32_MAX;
    ASSERT_TRUE(StartScreenFadeOut(huge));
    EXPECT_EQ(ports.screens.created.back().time, INT32_MAX);
}

TEST_F(ScreenTransitionTest, AnExistingLoadingScreenIsReusedAndAFailedOneEndsThePhase)
{
    ports.screens.loadingExists = true;
    // State 3 keeps the covering busy, and state 14 counts as covered and ends it.
    ports.screens.loadingState = 3;
    EXPECT_TRUE(StartScreenFadeOut(Cover(0)));
    EXPECT_EQ(ports.screens.created.size(), 0u);
    EXPECT_TRUE(IsScreenFadeOutBusy(0));
    ports.screens.loadingState = 14;
    EXPECT_FALSE(IsScreenFadeOutBusy(0));
    EXPECT_EQ(ports.trace.Count("icon-show"), 1) << "the covered loading screen shows the disc-access icon";

    ports.screens.loadingExists = false;
    // With no screen present and none to be made, the start answers false but still enters phase
    // 1. The next busy test finds nothing to wait for and returns the phase to 0, so a caller must
    // go on asking even after a failed start.
    ports.screens.canCreate = false;
    main->currentTransitionKind = -1;
    EXPECT_FALSE(StartScreenFadeOut(Cover(0)));
    EXPECT_EQ(main->transitionPhase, 1);
    EXPECT_FALSE(IsScreenFadeOutBusy(0));
    EXPECT_EQ(main->transitionPhase, 0);
}

TEST_F(ScreenTransitionTest, TheCoveredLoadingScreenShowsTheIconExceptForTheQuietKindsOrWhenItKeepsIt)
{
    struct Case {
        int32_t kind;
        bool keepsIcon;
        bool shown;
    };
    // Kinds 3, 10, 12 and 14 are the quiet ones. The last row repeats kind 0, which otherwise
    // shows the icon, with a screen that keeps its own, and that alone stops the call.
    const Case cases[] = {{0, false, true}, {13, false, true}, {2, false, true}, {3, false, false},
                          {10, false, false}, {12, false, false}, {14, false, false}, {0, true, false}};
    for (const Case& c : cases) {
        ports.screens.loadingExists = true;
        ports.screens.loadingState = 14;
        ports.screens.keepsIcon = c.keepsIcon;
        main->transitionPhase = 0;
        ports.trace.calls.clear();
        ASSERT_TRUE(StartScreenFadeOut(Cover(c.kind)));
        EXPECT_FALSE(IsScreenFadeOutBusy(c.kind));
        EXPECT_EQ(ports.trace.Count("icon-show"), c.shown ? 1 : 0) << c.kind << " " << c.keepsIcon;
    }
}

TEST_F(ScreenTransitionTest, TheLoadingScreensRevealEndsItAndTheStrictTestWaitsForItsEnding)
{
    ports.screens.loadingExists = true;
    ports.screens.loadingState = 14;
    ASSERT_TRUE(StartScreenFadeIn(0, 6));
    // The icon fades before the loading screen is told to end, and the music number goes along
    // with that call rather than as a music call of its own.
    EXPECT_EQ(ports.trace.Text(), "icon-fade loading-end 6");
    struct Case {
        int32_t kind;
        int32_t state;
        bool strictBusy;
    };
    // For kind 0 the strict test is free at states 19 and 21 but busy at 20, so it matches
    // particular states and is no simple threshold. Kinds 13 and 14 still wait at 19, and kind 13
    // is free at 21.
    const Case cases[] = {{0, 18, true}, {0, 19, false}, {0, 20, true}, {0, 21, false},
                          {13, 19, true}, {14, 19, true}, {13, 21, false}};
    for (const Case& c : cases) {
        // Put back by hand for each row, because a free answer in the row before may have ended
        // the reveal.
        main->transitionPhase = 2;
        ports.screens.loadingState = c.state;
        EXPECT_TRUE(IsScreenFadeInBusy(c.kind, false)) << "the quick test waits while it exists";
        EXPECT_EQ(IsScreenFadeInBusy(c.kind, true), c.strictBusy) << c.kind << " " << c.state;
    }
    ports.screens.loadingExists = false;
    EXPECT_FALSE(IsScreenFadeInBusy(0, false));
    EXPECT_EQ(main->transitionPhase, 0);

    // A loading screen that keeps the icon is ended without it; none at all only fades the icon.
    ports.trace.calls.clear();
    ports.screens.loadingExists = true;
    ports.screens.keepsIcon = true;
    ASSERT_TRUE(StartScreenFadeIn(13, -1));
    // The reveal just started is still in its phase, so without this reset the next start would be
    // ignored.
    main->transitionPhase = 0;
    ports.screens.loadingExists = false;
    ASSERT_TRUE(StartScreenFadeIn(2, -1));
    EXPECT_EQ(ports.trace.Text(), "loading-end -1 icon-fade");
}

TEST_F(ScreenTransitionTest, TheOtherKindsCoverAndRevealByTheirMeans)
{
    // The port calls expected from each phase, as trace text. An empty string means that the kind
    // makes no call there.
    struct Case {
        int32_t kind;
        const char* cover;
        const char* reveal;
    };
    // Kind 1 is the one here that plays the music it is given. Kinds 8 and 9 share the second
    // loading screen and differ in its first argument, 0 or 1.
    const Case cases[] = {
        {1, "icon-show", "icon-fade music 2"}, {4, "icon-show", "icon-fade"},
        {5, "", "icon-fade"},                  {8, "second-loading 0 18000", "second-loading-finish"},
        {9, "second-loading 1 18000", "second-loading-finish"},
        {15, "", ""},
    };
    for (const Case& c : cases) {
        ports.screens.secondExists = ports.screens.secondActive = false;
        main->transitionPhase = 0;
        // The remembered kind is forgotten between rows, so that no row inherits the one before.
        main->currentTransitionKind = -1;
        ports.trace.calls.clear();
        ASSERT_TRUE(StartScreenFadeOut(Cover(c.kind)));
        // The loop below updates nothing but the plane, so the second screen's activity is ended
        // by hand.
        ports.screens.secondActive = false;
        while (IsScreenFadeOutBusy(c.kind))
            plane->Update();
        // The plane's cover fades the game's sound as it goes; what each kind adds is what is asked here.
        EXPECT_EQ(ports.trace.TextWithout("master-fade"), c.cover) << c.kind;
        ports.trace.calls.clear();
        ASSERT_TRUE(StartScreenFadeIn(c.kind, 2));
        EXPECT_EQ(ports.trace.Text(), c.reveal) << c.kind;
    }
}

TEST_F(ScreenTransitionTest, TheLoadMenuRevealWaitsUntilTheMenuFinishes)
{
    ASSERT_TRUE(StartScreenFadeOut(Cover(6)));
    EXPECT_FALSE(IsScreenFadeOutBusy(6)) << "nothing covers";
    ASSERT_TRUE(StartScreenFadeIn(6, -1));
    // Starting the reveal puts the menu in state 4, which counts as busy. State 5 is its finish,
    // and the busy test that sees it also deletes the menu, leaving -1.
    EXPECT_EQ(ports.stage.loadMenuState, 4);
    EXPECT_TRUE(IsScreenFadeInBusy(6, false));
    ports.stage.loadMenuState = 5;
    EXPECT_FALSE(IsScreenFadeInBusy(6, false));
    EXPECT_EQ(ports.stage.loadMenuState, -1) << "deleted";
}

TEST_F(ScreenTransitionTest, ARevealWaitsForTheStagesAreasExceptOnTheEndingStage)
{
    ASSERT_TRUE(StartScreenFadeOut(Cover(7)));
    while (IsScreenFadeOutBusy(7))
        plane->Update();
    ports.stage.areasLoaded = false;
    // A false answer leaves the phase at 0 and the plane black, so the caller can simply ask again
    // on a later frame until the areas are in.
    EXPECT_FALSE(StartScreenFadeIn(7, 3));
    EXPECT_EQ(main->transitionPhase, 0);
    EXPECT_EQ(plane->Level(), 1.0f);
    // The areas are still not loaded; the stage number alone lets the reveal start.
    ports.stage.stageNumber = 90;
    EXPECT_TRUE(StartScreenFadeIn(7, 3));
    EXPECT_EQ(main->transitionPhase, 2);
}

TEST_F(ScreenTransitionTest, ARevealPutsAPlayerWithAPendingPositionBackAndHandsTheCameraOver)
{
    ports.player.pendingRestore = true;
    ports.stage.cutsceneHold = true;
    ASSERT_TRUE(StartScreenFadeIn(5, -1));
    // The order is part of the check: the player is put back before the camera is handed over and
    // set up, and the icon fades last, after the scene behind it is in place.
    EXPECT_EQ(ports.trace.Text(),
              "player-restore-position camera-to-player init-player-camera stage-camera-reset hud-finish-task "
              "icon-fade");
    EXPECT_FALSE(ports.stage.cutsceneHold);
}

} // namespace
