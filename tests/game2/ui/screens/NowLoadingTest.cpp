// The loading screen: its silhouette, the curtain's timing, the opening jingles and music, the sticker list
// (named by mission, bound, placed, removed, and refused when it would not fit its block), the fade to the
// new scene and the closing picture with its music.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game2/system/task/TaskManager.h"
#include "game2/ui/screens/NowLoading.h"
#include "platform/crt/CrtRand.h"
#include "support/Gct0Writer.h"
#include "support/engine/OsLogCapture.h"
#include "support/game2/FakeGameDraw2D.h"
#include "support/game2/FakeLoadingWorld.h"
#include "support/game2/FakeResultListFile.h"
#include "support/ravav/RslWriter.h"

namespace {

// The arguments of NowLoading::Create by name, except the one that holds the screen back. The case
// tables fill it by position, so {true, true} means screen and curtain, and a new or moved field
// would shift the meaning of those tables.
struct LoadingOptions {
    bool screen = true;
    bool curtain = false;
    bool stickers = false;
    bool noWait = false;
    int32_t fadeTime = 300;
    bool fadeMusic = false;
    bool longer = false;
};

// Runs a loading screen by hand, one Frame per tick, with its list file, drawing, sounds and music
// replaced by fakes that record what was asked. The screen is a state machine: the helpers run it
// to a state or count the frames it stays in one, and the tests then look at the records. The list
// fake keeps its data in statics, so the constructor clears them. The destructor ends a screen
// that still lives and flushes it before unloading what it uses.
class NowLoadingScreens : public testing::Test {
protected:
    NowLoadingScreens()
    {
        TaskManager::Init();
        SetResultListFileMaker(MakeFakeResultListFile);
        FakeResultListFile::Opened().clear();
        FakeResultListFile::Contents().clear();
        FakeResultListFile::refuseOpen = false;
        // A fixed seed makes everything drawn from the C runtime's generator the same on each run.
        CrtSrand(1);
        EXPECT_TRUE(NowLoading::LoadRequest());
        // The captures' read-backs: 4 x 2 texels.
        draw.SetTexels(NowLoading::CaptureA(), 4, 2);
        draw.SetTexels(NowLoading::CaptureB(), 4, 2);
    }
    ~NowLoadingScreens() override
    {
        if (NowLoading* loading = NowLoading::Instance())
            loading->Kill();
        TaskManager::Flush();
        NowLoading::Unload();
        SetResultListFileMaker(nullptr);
    }

    NowLoading* Make(const LoadingOptions& o)
    {
        // The literal false is the hold argument; the test of a held screen calls Create itself.
        NowLoading* loading = NowLoading::Create(o.screen, o.curtain, o.stickers, o.noWait, o.fadeTime, o.fadeMusic,
                                                 false, o.longer);
        TaskManager::Flush();
        return loading;
    }
    // One tick: the draw pass, then the update pass.
    void Frame(NowLoading* loading)
    {
        loading->Draw();
        loading->Update();
    }
    // Frames until the screen reaches state (or limit frames); the frames run.
    int32_t RunUntil(NowLoading* loading, int32_t state, int32_t limit = 2000)
    {
        // Gives 0 when the state is already reached and the limit when it never is, so callers
        // compare the result with a bound or check the state afterwards.
        int32_t frames = 0;
        while (loading->state != state && frames < limit) {
            Frame(loading);
            ++frames;
        }
        return frames;
    }
    // Frames spent in the current state, run until it leaves it.
    int32_t FramesIn(NowLoading* loading)
    {
        // Unlike RunUntil this does not name the next state; any change ends the count.
        const int32_t state = loading->state;
        int32_t frames = 0;
        while (loading->state == state && frames < 2000) {
            Frame(loading);
            ++frames;
        }
        return frames;
    }
    // The alpha of the last fill over the whole screen in black (the curtain when one is drawn last).
    int32_t LastBlackFillAlpha() const
    {
        // Black with any alpha: 0x000000FA passes the mask and gives 250. The search runs from the
        // back, since a later fill lies over the earlier ones.
        for (auto fill = draw.fills.rbegin(); fill != draw.fills.rend(); ++fill)
            if ((fill->colour & 0xFFFFFF00u) == 0)
                return int32_t(fill->colour & 0xFF);
        return -1;
    }
    static std::vector<uint8_t> StickerList(int32_t count)
    {
        // The stickers form an inner table of their own, S0, S1 and so on, which the outer list
        // then holds under the name STICKER.
        RslWriter stickers;
        stickers.stringTable = false;
        for (int32_t n = 0; n < count; ++n)
            stickers.Item("S" + std::to_string(n), Gct0Writer().Build());
        RslWriter list;
        list.Table("STICKER", stickers);
        return list.Build(true);
    }

    FakeGameDraw2D draw;
    FakeLoadingWorld world;
};

TEST(NowLoadingSilhouette, TexelsDarkerThanTheMeanTurnLightByHowFarBelowAndTheRestVanish)
{
    // The fourth bytes sum to 160 over 8 texels: the mean is 20.
    const uint8_t fourth[8] = {10, 17, 18, 19, 20, 40, 36, 0};
    // A texel at the mean gives CC and each step below it adds 11 hex: 19 gives DD, 18 gives EE,
    // 17 gives FF. It stops there, so 10 and 0 give FF too. Anything above the mean, here 40 and
    // 36, gives 0.
    const uint8_t expected[8] = {0xFF, 0xFF, 0xEE, 0xDD, 0xCC, 0x00, 0x00, 0xFF};
    // Rows of 4 texels 20 bytes apart: the 4 bytes past each row are not the picture's and stay.
    std::vector<uint8_t> texels(40, 0x5A);
    for (int32_t i = 0; i < 8; ++i) {
        // Texel 5, for example, is the second one of the second row and starts at byte 20 + 4 =
        // 24.
        uint8_t* texel = &texels[size_t(i / 4) * 20 + size_t(i % 4) * 4];
        // High in every texel, so a mean taken over this byte instead of the fourth would give
        // other results.
        texel[0] = 200;
        texel[3] = fourth[i];
    }
    MakeSilhouette(texels.data(), 20, 4, 2);
    for (int32_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const uint8_t* texel = &texels[size_t(i / 4) * 20 + size_t(i % 4) * 4];
        // All four bytes get the same value, colour and alpha alike.
        for (int32_t b = 0; b < 4; ++b)
            EXPECT_EQ(texel[b], expected[i]);
    }
    // The first byte past each row; it still has the value the buffer was filled with.
    EXPECT_EQ(texels[16], 0x5A);
    EXPECT_EQ(texels[36], 0x5A);
}

TEST_F(NowLoadingScreens, TheCurtainBlacksOutOverSixtyFramesAndHoldsUntilTheFadeWhoseLengthsFollowTheVariant)
{
    // The longer variant shows the new scene for more frames but closes in fewer.
    const struct {
        bool longer;
        int32_t newSceneFrames;
        int32_t closingFrames;
    } cases[] = {{false, 8, 60}, {true, 30, 48}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.longer);
        LoadingOptions options;
        options.curtain = true;
        options.longer = c.longer;
        // The loop makes a second screen on the same fake world, so the calls of the first are
        // dropped before the exact comparison.
        world.calls.clear();
        NowLoading* loading = Make(options);
        EXPECT_EQ(loading->state, NowLoading::kCurtainStart);
        EXPECT_EQ(loading->delay, 60);
        EXPECT_EQ(world.calls, std::vector<std::string>{"play-time-reset"});

        // The first update leaves the start; the curtain then darkens for 59 updates.
        Frame(loading);
        ASSERT_EQ(loading->state, NowLoading::kCurtainFalling);
        std::vector<int32_t> alphas;
        // The alpha is 255 * n / 60 without its fraction: n = 1 gives 4 and n = 59 gives 250. Full
        // black takes one more frame, after the state has already moved on.
        for (int32_t n = 0; n < 59; ++n) {
            Frame(loading);
            alphas.push_back(LastBlackFillAlpha());
        }
        EXPECT_EQ(loading->state, NowLoading::kStart);
        EXPECT_EQ(alphas.front(), 4);
        EXPECT_EQ(alphas.back(), 250);
        EXPECT_TRUE(std::is_sorted(alphas.begin(), alphas.end()));
        Frame(loading);
        EXPECT_EQ(LastBlackFillAlpha(), 255) << "black on the sixtieth frame";

        // Every frame until the fade ends in the full black curtain, the captured and loaded screen too.
        ASSERT_LT(RunUntil(loading, NowLoading::kUp), 200);
        EXPECT_TRUE(NowLoading::IsReady());
        // The list is opened although these options ask for no stickers.
        EXPECT_EQ(FakeResultListFile::Opened().back(), "QeLoading/LoadSticker_3.RSL");
        for (int32_t n = 0; n < 5; ++n) {
            // Without this a black fill from an earlier frame could pass for one of this frame.
            draw.ClearRecords();
            Frame(loading);
            EXPECT_EQ(LastBlackFillAlpha(), 255);
        }
        EXPECT_EQ(loading->state, NowLoading::kUp) << "held until the caller ends it";

        ASSERT_TRUE(loading->BeginFadeOut(-1, true));
        // The screen stops being ready as soon as the fade is accepted, before any frame has run.
        EXPECT_FALSE(NowLoading::IsReady());
        RunUntil(loading, NowLoading::kFadingIn);
        std::vector<int32_t> fade;
        // The frame that leaves the state is in the list too, so its size is the whole length of
        // the fade.
        while (loading->state == NowLoading::kFadingIn) {
            draw.ClearRecords();
            Frame(loading);
            fade.push_back(LastBlackFillAlpha());
        }
        EXPECT_EQ(int32_t(fade.size()), c.newSceneFrames);
        EXPECT_EQ(fade.front(), 255);
        EXPECT_TRUE(std::is_sorted(fade.rbegin(), fade.rend()));
        EXPECT_EQ(world.CountOf(c.longer ? "sound 547" : "sound 545"), 1) << "the closing jingle";

        ASSERT_EQ(loading->state, NowLoading::kClosingPicture);
        Frame(loading);
        Frame(loading);
        // The counter starts at minus the length and climbs by one per frame, so -60 leaves
        // exactly 60 frames and -48 leaves 48.
        EXPECT_EQ(loading->fadeCounter, c.longer ? -48 : -60);
        EXPECT_EQ(FramesIn(loading), c.closingFrames);
        // The screen has ended, but its task is freed only by the flush below, so its state can
        // still be read here.
        EXPECT_EQ(loading->state, NowLoading::kEnded);
        EXPECT_EQ(NowLoading::Instance(), nullptr);
        TaskManager::Flush();
    }
}

TEST_F(NowLoadingScreens, CapturesWaitForTheHudAndTurnIntoSilhouettesReadBackAndWrittenBack)
{
    NowLoading* loading = Make({});
    world.hudBusy = true;
    RunUntil(loading, NowLoading::kCapturingOld);
    // Ten frames pass without a copy, so the wait has no short time-out that captures anyway.
    for (int32_t n = 0; n < 10; ++n)
        Frame(loading);
    EXPECT_EQ(loading->state, NowLoading::kCapturingOld) << "the HUD is busy: capture A waits";
    EXPECT_TRUE(draw.screenCopies.empty());
    world.hudBusy = false;
    // Emptied so that the four operations compared below are the first ones of the capturing
    // frame.
    draw.ops.clear();
    Frame(loading);
    EXPECT_EQ(loading->state, NowLoading::kShowingOld);
    const std::vector<std::string> capture = {"state 1 3 1 0 1", "flush", "copy target0 filter 100", "flush"};
    ASSERT_GE(draw.ops.size(), capture.size());
    EXPECT_EQ(std::vector<std::string>(draw.ops.begin(), draw.ops.begin() + 4), capture);

    // A 4 x 2 capture whose texels are all alike: none is below the mean, so all vanish.
    auto& texels = draw.texelBuffers[NowLoading::CaptureA()].bytes;
    std::fill(texels.begin(), texels.end(), uint8_t(90));
    // Index 3 is the fourth byte of the first texel. The mean becomes 7 * 90 / 8, about 78, so
    // this texel lies far below it and turns to FF, while the others at 90 lie above it and turn
    // to 0.
    texels[3] = 0; // one texel far below the mean
    RunUntil(loading, NowLoading::kLoading);
    // The second half of the round trip: the changed texels go back to the capture's texture.
    EXPECT_NE(std::find(draw.ops.begin(), draw.ops.end(), "unlock target0 1"), draw.ops.end());
    EXPECT_EQ(texels[0], 0xFF);
    EXPECT_EQ(texels[4], 0x00);

    // While the fade counter equals its length capture A lies displaced by 10, invisible without a curtain.
    draw.ClearRecords();
    // The state and the counter are set by hand and only Draw is called, so no update can move
    // them before the sprites are looked at.
    loading->state = NowLoading::kShowingOld;
    loading->fadeCounter = loading->fadeLength;
    loading->Draw();
    std::vector<FakeGameDraw2D::Sprite> copies;
    for (const auto& sprite : draw.sprites)
        if (sprite.texture == NowLoading::CaptureA())
            copies.push_back(sprite);
    ASSERT_EQ(copies.size(), 4u);
    EXPECT_EQ(copies[0].x0, 10.0f);
    EXPECT_EQ(copies[0].y0, 10.0f);
    EXPECT_EQ(copies[1].x0, -10.0f);
    for (const auto& copy : copies)
        EXPECT_EQ(copy.colour, 0xA3071200u) << "the dark red tint at alpha 0";

    // The same picture with the curtain flag added: one copy becomes opaque and the other three
    // stay faint.
    loading->flags |= NowLoading::kCurtain;
    draw.ClearRecords();
    loading->Draw();
    std::vector<uint32_t> alphas;
    for (const auto& sprite : draw.sprites)
        if (sprite.texture == NowLoading::CaptureA())
            alphas.push_back(sprite.colour & 0xFF);
    EXPECT_EQ(alphas, (std::vector<uint32_t>{255, 63, 63, 63}));
}

TEST_F(NowLoadingScreens, TheScreenComingUpStopsOrPausesTheMusicAndPlaysTheOpeningJingle)
{
    // Read by rows: with transitions off nothing sounds, and a cut-scene keeps its music and gets
    // only the jingle. A curtain silences the jingle and the music stop, but a wanted pause still
    // happens. The special mode brings the jingle back under a curtain. A freeze frame stops the
    // music without a jingle.
    const struct {
        const char* name;
        LoadingOptions options;
        bool transitions;
        bool cutscene;
        bool special;
        std::vector<std::string> calls;
    } cases[] = {
        {"plain kind", {}, true, false, false, {"stop-all", "music-stop", "sound 544"}},
        {"long", {true, false, false, false, 300, false, true}, true, false, false, {"stop-all", "music-stop", "sound 546"}},
        {"curtain", {true, true}, true, false, false, {}},
        {"paused music", {true, false, false, false, 300, true}, true, false, false, {"music-pause 1 300", "sound 544"}},
        {"paused under a curtain", {true, true, false, false, 300, true}, true, false, false, {"music-pause 1 300"}},
        {"special mode", {true, true, false, false, 300, true}, true, false, true, {"music-pause 1 300", "sound 544"}},
        {"cut-scene", {}, true, true, false, {"sound 544"}},
        {"transitions off", {}, false, false, false, {}},
        {"freeze frame", {false}, true, false, false, {"stop-all", "music-stop"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the screen is made, so they hold from its first moment on.
        world.transitionsEnabled = c.transitions;
        world.cutscene = c.cutscene;
        world.specialMode = c.special;
        NowLoading* loading = Make(c.options);
        // Creating a screen records calls of its own, such as the reset of the play time, and
        // these are not part of the comparison.
        world.calls.clear();
        RunUntil(loading, NowLoading::kLoading);
        EXPECT_EQ(world.calls, c.calls);
        // The screen is only at kLoading and would live on, so it is removed before the next case
        // makes its own.
        loading->Kill();
        TaskManager::Flush();
    }
}

TEST_F(NowLoadingScreens, ClosingStartsTheGivenMusicOrResumesThePausedOne)
{
    // Music -1 means that none is given: a paused piece is resumed, and otherwise nothing happens.
    // A given number stops the old music and starts the new one, whether or not it was paused. The
    // jingle has its own switch and comes first.
    const struct {
        bool fadeMusic;
        int32_t music;
        bool jingle;
        std::vector<std::string> calls;
    } cases[] = {
        {true, -1, true, {"sound 545", "music-pause 0 400"}},
        {false, -1, true, {"sound 545"}},
        {true, 12, false, {"music-stop", "music 12"}},
        {false, 7, true, {"sound 545", "music-stop", "music 7"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.music);
        LoadingOptions options;
        options.fadeMusic = c.fadeMusic;
        NowLoading* loading = Make(options);
        RunUntil(loading, NowLoading::kUp);
        ASSERT_TRUE(loading->BeginFadeOut(c.music, c.jingle));
        // Cleared after BeginFadeOut, so the comparison covers what the following frames do.
        world.calls.clear();
        RunUntil(loading, NowLoading::kClosingPicture);
        EXPECT_EQ(world.calls, c.calls);
        EXPECT_EQ(loading->flags & NowLoading::kFadeMusic, 0u) << "the music is the stage's again";
        loading->Kill();
        TaskManager::Flush();
    }
}

TEST_F(NowLoadingScreens, TheFadeStartsOnlyOnceTheScreenIsUpAndAHeldScreenWaitsForItsRelease)
{
    NowLoading* loading = Make({});
    EXPECT_FALSE(loading->BeginFadeOut(5, true)) << "state 4";
    RunUntil(loading, NowLoading::kLoading);
    EXPECT_FALSE(loading->BeginFadeOut(5, true));
    EXPECT_EQ(loading->state, NowLoading::kLoading);
    // A refused call leaves no trace: neither the state nor the music number it was given is kept.
    EXPECT_EQ(loading->musicId, -1);
    RunUntil(loading, NowLoading::kUp);
    EXPECT_TRUE(loading->BeginFadeOut(5, false));
    EXPECT_EQ(loading->state, NowLoading::kCapturingNew);
    // Minus the eight frames that the new scene takes to appear in the shorter variant.
    EXPECT_EQ(loading->fadeCounter, -8);
    EXPECT_FALSE(loading->BeginFadeOut(5, true)) << "once only";
    loading->Kill();
    TaskManager::Flush();

    // Called directly because the seventh argument, the hold, is the one that Make always passes
    // as false.
    NowLoading* held = NowLoading::Create(true, false, false, false, 0, false, true, false);
    TaskManager::Flush();
    EXPECT_TRUE(NowLoading::IsHeld());
    for (int32_t n = 0; n < 5; ++n)
        Frame(held);
    EXPECT_EQ(held->state, NowLoading::kHeld);
    // Release works without a frame: the screen is in its first state at once, and the next frame
    // starts it as usual.
    NowLoading::Release();
    EXPECT_FALSE(NowLoading::IsHeld());
    EXPECT_EQ(held->state, 4);
    Frame(held);
    EXPECT_EQ(held->state, NowLoading::kStart);
}

TEST_F(NowLoadingScreens, StickersFillAllEightyOneRecordsInTwentySevenStepsAndLeaveThreeAtATime)
{
    FakeResultListFile::Contents() = StickerList(5);
    // Chooses the list numbered 15 instead of the mission's own.
    world.specialStickers = true;
    LoadingOptions options;
    options.stickers = true;
    NowLoading* loading = Make(options);
    RunUntil(loading, NowLoading::kPlacing);
    EXPECT_EQ(FakeResultListFile::Opened().back(), "QeLoading/LoadSticker_15.RSL");
    ASSERT_EQ(loading->stickerCount, 5);
    EXPECT_EQ(loading->bagCount, 42);
    std::vector<uint8_t> bag(std::begin(loading->cellBag), std::end(loading->cellBag));
    // Sorting a permutation of 0 to 41 gives each number at its own index; a cell that was missing
    // or doubled would shift the rest.
    std::sort(bag.begin(), bag.end());
    for (int32_t i = 0; i < 42; ++i)
        EXPECT_EQ(bag[size_t(i)], i) << "the bag is a permutation of the cells";

    // The count of placing sounds below must start at zero.
    world.calls.clear();
    const int32_t frames = RunUntil(loading, NowLoading::kUp);
    EXPECT_EQ(world.CountOf("sound 529"), 28) << "27 placing steps and the one that ends them";
    // 20 frames of lead, then two frames for each of the 27 steps, 74 in all. Each step fills
    // three records, which gives the 81.
    EXPECT_EQ(frames, 20 + 27 * 2);
    EXPECT_EQ(loading->placedCount, 81);
    EXPECT_EQ(loading->bagCount, 0);
    // 81 stickers share 42 cells, so cells repeat; what has to hold is that each texture, cell and
    // angle stays in range.
    for (const auto& sticker : loading->placed) {
        EXPECT_GE(sticker.texture, 0);
        EXPECT_LT(sticker.texture, 5);
        EXPECT_LT(sticker.cell, 42);
        EXPECT_LT(sticker.angle, 360);
    }

    // Up: the background grid of 60 stickers, then the 81 placed ones turned about their centres.
    draw.ClearRecords();
    // Only Draw is called, so the counts below are those of a single picture.
    loading->Draw();
    int32_t grid = 0, turned = 0;
    for (const auto& sprite : draw.sprites) {
        // The two captures are not stickers. Of the rest, the placed ones are drawn rotated and
        // the grid is not.
        if (sprite.texture != NowLoading::CaptureA() && sprite.texture != NowLoading::CaptureB())
            (sprite.rotated ? turned : grid) += 1;
    }
    EXPECT_EQ(grid, 60);
    EXPECT_EQ(turned, 81);

    ASSERT_TRUE(loading->BeginFadeOut(-1, true));
    world.calls.clear();
    RunUntil(loading, NowLoading::kRemovingStickers);
    EXPECT_TRUE(draw.ops.end() == std::find(draw.ops.begin(), draw.ops.end(), "copy target1 filter 100"))
        << "with stickers the new scene is not captured";
    int32_t steps = 0;
    int32_t frame = 0;
    while (loading->state == NowLoading::kRemovingStickers) {
        const int32_t before = loading->placedCount;
        Frame(loading);
        ++frame;
        // Frames without a removal are passed over, and each removal must take exactly three
        // stickers and fall on an even frame. 27 of them empty the 81 records.
        if (loading->placedCount != before) {
            EXPECT_EQ(before - loading->placedCount, 3);
            EXPECT_EQ(frame % 2, 0) << "every second frame";
            ++steps;
        }
    }
    EXPECT_EQ(steps, 27);
    EXPECT_EQ(world.CountOf("sound 530"), 27);
    EXPECT_EQ(loading->state, NowLoading::kClosingPicture);
    // With stickers there is no closing picture to wait for, so one frame is enough where the
    // plain screen takes 48 or 60.
    Frame(loading);
    EXPECT_EQ(NowLoading::Instance(), nullptr) << "it ends on the next update";
    // Five textures were loaded from the list, and each must be released once, however many
    // stickers used it.
    const size_t released = draw.released.size();
    EXPECT_EQ(released, 5u) << "the sticker textures go with it";
}

TEST_F(NowLoadingScreens, AStickerListLargerThanItsBlockIsNotReadAndTheScreenGoesOnWithout)
{
    // One byte more than the block holds. The filler is not zero, so even a partial read would
    // show in the first byte of the block.
    FakeResultListFile::Contents().assign(NowLoading::kBlockSize + 1, 0x47);
    LoadingOptions options;
    options.stickers = true;
    NowLoading* loading = Make(options);
    // The refused list does not stop the screen: it goes through the placing with zero stickers
    // and still comes up.
    ASSERT_LT(RunUntil(loading, NowLoading::kPlacing), 100);
    EXPECT_EQ(loading->stickerCount, 0);
    EXPECT_EQ(NowLoading::StickerBlock()[0], 0) << "nothing was read into the block";
    EXPECT_LT(RunUntil(loading, NowLoading::kUp), 200) << "the placement still ends";
    draw.ClearRecords();
    loading->Draw();
    EXPECT_TRUE(draw.sprites.size() <= 1u) << "no sticker is drawn";

    // An exact fit is read.
    loading->Kill();
    TaskManager::Flush();
    FakeResultListFile::Contents() = StickerList(2);
    // The padding brings the list to exactly the block's size, the largest that is accepted.
    FakeResultListFile::Contents().resize(NowLoading::kBlockSize, 0);
    loading = Make(options);
    RunUntil(loading, NowLoading::kPlacing);
    EXPECT_EQ(loading->stickerCount, 2);
}

// Before the first mission the mission number is -1 and no list is made for it: the screen tries it once,
// says so once and comes up without stickers, so the scene change still ends.
TEST_F(NowLoadingScreens, AStickerListThatCannotBeOpenedIsReportedOnceAndTheScreenComesUpWithout)
{
    // In place before the screen is made, so that no line about the list is missed.
    OsLogCapture log;
    // The number goes into the file name as it is, which gives the -1 in the name checked below.
    world.missionIndex = -1;
    FakeResultListFile::refuseOpen = true;
    LoadingOptions options;
    options.stickers = true;
    NowLoading* loading = Make(options);
    const int32_t frames = RunUntil(loading, NowLoading::kUp);
    // The flag is static and would refuse the lists of later screens too, so it is put back as
    // soon as the run is over.
    FakeResultListFile::refuseOpen = false;
    EXPECT_LT(frames, 200) << "the screen comes up";
    EXPECT_EQ(loading->state, NowLoading::kUp);
    EXPECT_EQ(loading->stickerCount, 0);
    // Opened() records the refused attempts as well, so a retry on each frame would show up here
    // as a larger count.
    EXPECT_EQ(std::count(FakeResultListFile::Opened().begin(), FakeResultListFile::Opened().end(),
                         "QeLoading/LoadSticker_-1.RSL"),
              1)
        << "tried once, not every frame";
    EXPECT_EQ(log.Count("'QeLoading/LoadSticker_-1.RSL' cannot be opened"), 1u);
}

TEST_F(NowLoadingScreens, AFreezeFrameStillLoadsTheListShowsTheCaptureUnprocessedAndClosesWithoutAPicture)
{
    // Only the screen option is off. The flags then hold kScreen all the same, with kPlain beside
    // it to mark the freeze frame.
    NowLoading* loading = Make({false});
    EXPECT_EQ(loading->flags & (NowLoading::kScreen | NowLoading::kPlain), NowLoading::kScreen | NowLoading::kPlain);
    auto& texels = draw.texelBuffers[NowLoading::CaptureA()].bytes;
    // With fourth bytes of 0 and 200 among eight texels the mean is at least 25, so a silhouette
    // would turn the first texel to FF. It must stay as it is.
    texels[3] = 0;
    texels[7] = 200;
    RunUntil(loading, NowLoading::kUp);
    EXPECT_EQ(texels[0], 0) << "no silhouette";
    EXPECT_EQ(FakeResultListFile::Opened().size(), 1u);
    draw.ClearRecords();
    loading->Draw();
    EXPECT_NE(std::find(draw.ops.begin(), draw.ops.end(), "colour-only 1"), draw.ops.end());
    bool greyCapture = false;
    // Grey at half brightness with full alpha: the capture is shown darkened but not see-through.
    for (const auto& sprite : draw.sprites)
        greyCapture |= sprite.texture == NowLoading::CaptureA() && sprite.colour == 0x7F7F7FFFu;
    EXPECT_TRUE(greyCapture);

    // The jingle is asked for here, and the freeze frame must still close without it.
    ASSERT_TRUE(loading->BeginFadeOut(-1, true));
    world.calls.clear();
    RunUntil(loading, NowLoading::kClosingPicture);
    EXPECT_EQ(world.CountOf("sound 545"), 0);
    draw.ClearRecords();
    loading->Draw();
    // Neither sprites nor fills: in this state the new scene is seen with nothing over it.
    EXPECT_TRUE(draw.sprites.empty() && draw.fills.empty());
}

} // namespace
