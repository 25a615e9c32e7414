// The press-a-button title: the flash-in of its three layers, PRESS sliding in and pulsing, a press read
// only while waiting (for 901 frames), the press's fade-out that resumes the cut-scene, and the time-out
// that waits for the flow's opening steps and sends it back to its start-up movies.
#include <string>
#include <vector>

#include "FrontEndFixture.h"
#include "game2/frontend/BwFirstTitle.h"

namespace {

class FirstTitleScreen : public FrontEndFixture {
protected:
    void TearDown() override
    {
        if (screen != nullptr && !Dying(*screen))
            TaskHandle(screen).Kill();
        FrontEndFixture::TearDown();
    }

    // Does not kill an earlier screen, so a test that makes several must do so first.
    BwFirstTitle& Make()
    {
        screen = BwFirstTitle::Create();
        // Active, so that a screen ending itself stays readable until the next flush.
        TaskManager::Flush();
        return *screen;
    }
    // Returns on the first waiting frame, which is where the tests below start counting pulses and
    // the press window.
    void ToWaiting()
    {
        for (int32_t i = 0; i < 40 && screen->state != BwFirstTitle::kWaiting; ++i)
            Frame(*screen);
        ASSERT_EQ(screen->state, BwFirstTitle::kWaiting);
    }

    BwFirstTitle* screen = nullptr;
};

TEST_F(FirstTitleScreen, TheLayersFlashInOneAfterAnotherAndPressSlidesToItsPlace)
{
    BwFirstTitle& title = Make();
    EXPECT_EQ(title.GetResult(), BwFirstTitle::kResultNone);
    // The first frame opens and reads the list but reports nothing yet. The result becomes
    // kResultLoaded on the second, when the layers are built.
    Frame(title);
    EXPECT_EQ(title.GetResult(), BwFirstTitle::kResultNone);
    Frame(title);
    EXPECT_EQ(title.GetResult(), BwFirstTitle::kResultLoaded) << "opened and read in one frame, built in the next";
    EXPECT_EQ(FakeResultListFile::Opened(), std::vector<std::string>{"QeTitle/QeFst.RSL"});
    EXPECT_EQ(world.TakeCalls(), std::vector<std::string>{"pause"});

    // One row per frame. Layers 0 and 1 rise by 127 and are capped, as in 127, 254, 255, each
    // starting when the one before is full. Layer 2 rises by 63 to 252, and on the next frame it
    // is set to 255 while the two beneath drop to 0.
    const std::vector<std::vector<int32_t>> alphas = {
        {127, 0, 0}, {254, 0, 0}, {255, 0, 0}, {255, 127, 0}, {255, 254, 0}, {255, 255, 0},
        {255, 255, 63}, {255, 255, 126}, {255, 255, 189}, {255, 255, 252}, {0, 0, 255},
    };
    for (const std::vector<int32_t>& expected : alphas) {
        Frame(title);
        EXPECT_EQ(std::vector<int32_t>(std::begin(title.layerAlphas), std::end(title.layerAlphas)), expected);
    }
    EXPECT_EQ(world.TakeSounds(), std::vector<int32_t>{455}) << "once, as layer 0 comes in";
    EXPECT_EQ(title.state, BwFirstTitle::kPressSlideIn);
    // The three layers over one rectangle, each at its own alpha.
    ASSERT_GE(draw.sprites.size(), size_t(3));
    // The layers are the last three sprites, drawn in index order. A layer at alpha 0 is still
    // drawn, as the low byte of layer 0's colour shows.
    EXPECT_EQ(draw.sprites[draw.sprites.size() - 3].texture, title.list.Texture(0));
    EXPECT_EQ(draw.sprites.back().texture, title.list.Texture(2));
    EXPECT_EQ(draw.sprites.back().colour, 0xFFFFFFFFu);
    EXPECT_EQ(draw.sprites[draw.sprites.size() - 3].colour, 0xFFFFFF00u);

    // A press while PRESS slides in does nothing.
    Frame(title, {kGcPadA});
    // PRESS starts at -100 and moves 170.8 a frame: 70.8, then 241.6, then 412.4, which is past
    // the goal and is set to 340. The slide therefore takes three frames.
    EXPECT_FLOAT_EQ(title.press.x, -100.0f + 170.8f);
    Frame(title);
    Frame(title);
    EXPECT_FLOAT_EQ(title.press.x, 340.0f);
    EXPECT_EQ(title.state, BwFirstTitle::kWaiting);
    EXPECT_TRUE(world.TakeSounds().empty());
    ASSERT_TRUE(ShowsText("PRESS"));
    EXPECT_FLOAT_EQ(TextItem("PRESS")->y, 379.0f);
}

TEST_F(FirstTitleScreen, PressSlidesToItsLanguagesPlace)
{
    // Languages 2, 3 and 5 have places of their own, while 0, 1 and 4 share 340.
    for (const auto& [language, x] : std::vector<std::pair<int32_t, float>>{{1, 340}, {2, 320}, {3, 250}, {4, 340}, {5, 330}, {0, 340}}) {
        SCOPED_TRACE(language);
        world.language = language;
        // Can be killed without asking whether it is dying, since the previous round left it
        // waiting.
        if (screen != nullptr)
            TaskHandle(screen).Kill();
        Make();
        ToWaiting();
        EXPECT_FLOAT_EQ(screen->press.x, x);
    }
}

TEST_F(FirstTitleScreen, APressFadesEverythingOutResumesTheCutSceneAndEndsTheScreen)
{
    BwFirstTitle& title = Make();
    ToWaiting();
    // The icon pulses: big for frames 30 to 32 of every 33.
    for (int32_t i = 1; i <= 33; ++i) {
        Frame(title);
        // The remainder is 30, 31 or 32 for the big frames. Frame 33 has remainder 0 and is small
        // again, which checks that the pulse restarts.
        EXPECT_FLOAT_EQ(title.icon.scale, i % 33 >= 30 ? 1.8f : 1.5f) << i;
        EXPECT_FLOAT_EQ(title.iconOffset, i % 33 >= 30 ? 11.0f : 15.0f) << i;
    }
    world.TakeSounds();
    world.TakeCalls();
    Frame(title, {kGcPadA});
    EXPECT_EQ(world.TakeSounds(), (std::vector<int32_t>{461, 456}));
    EXPECT_EQ(title.state, BwFirstTitle::kSlideOut);
    int32_t frames = 0;
    while (!Dying(title) && frames < 100) {
        Frame(title);
        ++frames;
    }
    EXPECT_EQ(title.GetResult(), BwFirstTitle::kResultPressed);
    EXPECT_EQ(world.TakeCalls(), std::vector<std::string>{"resume"});
    // PRESS leaves in 4 frames while layer 2 fades by 25 a frame (kept above 0), then fades out.
    EXPECT_EQ(frames, 4 + 7 + 1);
    EXPECT_EQ(title.layerAlphas[2], 0);
    screen = nullptr;
}

TEST_F(FirstTitleScreen, ThePressIsTakenForNineHundredOneFramesThenOnlyTheTimeOut)
{
    // After 900 idle frames the press falls on frame 901 and is still taken. After 901 it falls on
    // frame 902 and is ignored.
    for (const auto& [waited, accepted] : std::vector<std::pair<int32_t, bool>>{{900, true}, {901, false}}) {
        SCOPED_TRACE(waited);
        // The first round leaves its screen sliding out, not dying, so it is killed here before
        // the second is made.
        if (screen != nullptr && !Dying(*screen))
            TaskHandle(screen).Kill();
        BwFirstTitle& title = Make();
        ToWaiting();
        for (int32_t i = 0; i < waited; ++i)
            Frame(title);
        Frame(title, {kGcPadA});
        EXPECT_EQ(title.state == BwFirstTitle::kSlideOut, accepted);
    }
}

TEST_F(FirstTitleScreen, TheTimeOutWaitsForTheOpeningStepsAndSendsTheFlowBackToTheMovies)
{
    BwFirstTitle& title = Make();
    ToWaiting();
    // Uses up the whole press window, so the frames that follow belong to the time-out.
    for (int32_t i = 0; i < 901; ++i)
        Frame(title);
    world.TakeCalls();
    // A step that is not the opening one. The expired title must keep waiting and make no call
    // while the flow is here.
    world.flowStep = 48;
    Frame(title);
    Frame(title);
    EXPECT_EQ(title.state, BwFirstTitle::kWaiting) << "the time-out never forces the flow";
    EXPECT_TRUE(world.TakeCalls().empty());

    world.flowStep = BwFirstTitle::kOpeningStep;
    Frame(title);
    EXPECT_EQ(world.TakeCalls(), (std::vector<std::string>{"transitions 0", "skip", "timeout 1"}));
    EXPECT_EQ(title.state, BwFirstTitle::kTimedOut);
    EXPECT_EQ(title.press.visible, 0);
    // The flow is still at the opening step, so the title holds in kTimedOut until the flow has
    // come to kOpeningDownStep.
    Frame(title);
    EXPECT_EQ(title.state, BwFirstTitle::kTimedOut);
    world.flowStep = BwFirstTitle::kOpeningDownStep;
    // This frame just turns the screen black. The result and the step change come one frame later,
    // so the jump back is never seen.
    Frame(title);
    EXPECT_EQ(title.overlayAlpha, 255);
    EXPECT_EQ(draw.fills.back().colour, 0x000000FFu) << "the screen is black";
    Frame(title);
    EXPECT_EQ(title.GetResult(), BwFirstTitle::kResultTimedOut);
    // The time-out mark set to 1 earlier is cleared before the flow is sent to step 20.
    EXPECT_EQ(world.TakeCalls(), (std::vector<std::string>{"timeout 0", "fader-clear", "step 20"}));
    EXPECT_TRUE(Dying(title));
    screen = nullptr;
}

TEST_F(FirstTitleScreen, UntilItsListOpensNothingShowsAndTheCutSceneGoesOn)
{
    FakeResultListFile::refuseOpen = true;
    BwFirstTitle& title = Make();
    // One opening attempt a frame, hence four after four frames. There is no "pause" among the
    // calls, so the cut-scene keeps running behind a title that cannot show.
    for (int32_t i = 0; i < 4; ++i)
        Frame(title);
    EXPECT_EQ(title.state, BwFirstTitle::kLoading);
    EXPECT_EQ(FakeResultListFile::Opened().size(), size_t(4));
    EXPECT_TRUE(world.calls.empty());
    EXPECT_TRUE(draw.fills.empty());
    EXPECT_EQ(sysMes->Items(), nullptr);
}

TEST_F(FirstTitleScreen, AListWhoseReadFailsIsOpenedAgainAsAMissingOneAndNothingShows)
{
    // Declared outside the block because the same screen has to live on after the failing reads
    // have ended with it.
    BwFirstTitle* title = nullptr;
    {
        FakeResultListFile::FailingReads failing;
        title = &Make();
        // An attempt takes two frames, one to open and one to find the read failed, so six frames
        // make three openings.
        for (int32_t i = 0; i < 6; ++i)
            Frame(*title);
        EXPECT_EQ(title->state, BwFirstTitle::kLoading);
        EXPECT_EQ(title->GetResult(), BwFirstTitle::kResultNone);
        EXPECT_EQ(FakeResultListFile::Opened().size(), size_t(3)) << "opened again after each failed read";
        EXPECT_TRUE(world.calls.empty());
        EXPECT_TRUE(draw.fills.empty());
    }
    // The same two frames as in a normal start: open and read, then build. The earlier failures
    // leave nothing behind that delays it.
    Frame(*title);
    Frame(*title);
    EXPECT_EQ(title->GetResult(), BwFirstTitle::kResultLoaded) << "the list read at last";
}

} // namespace
