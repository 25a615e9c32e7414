// The system message window: the band and message timeline with its sounds, questions, button pictures on
// the window's own lines, the music, the end request, the player's lock, the closing side effects, failed
// starts and the images' loader.
#include <algorithm>
#include <string>

#include "MessageWindowFixture.h"
#include "game2/jobmission/GymServices.h"
#include "support/game2/FakeGameDraw2D.h"
#include "support/game2/GlobalArchiveFixture.h"
#include "support/ravav/ScopedScreenMode.h"

namespace {

// Runs the system message window by calling Update directly and reading its counters, while a fake
// world records sounds, volumes, locks and music requests. A window is created, started with a
// label from a message item, slides in its band and then its text, rests until confirm or an end
// request, and goes on to the next message or slides out. Started, Settle, Confirm and RunToEnd
// are those stages as helpers. Pad flags, the answer, the end request and the textures live
// outside the window, so they can outlast it.
class SysMessageTest : public MessageWindowFixture {
protected:
    RslTable* Messages(bool withImage = true)
    {
        MessageText text;
        // "ASK" carries no real start time: the window reads the number of answers from that
        // field, 12000 / 6000 = 2. Its lines are the question, the two answers and "/". "PICS" and
        // "MANY" hold the "*" codes that become button pictures, and the first message of "MANY"
        // has five, one more than the window has records for.
        text.groups = {
            {"TWO", {{0, 0, {u"FIRST"}, {}}, {0, 0, {u"SECOND"}, {}}}},
            {"ASK", {{12000, 0, {u"REALLY?", u"YES", u"NO", u"/"}, {}}}},
            {"PICS", {{0, 0, {u"PRESS *a NOW", u"OR *z HERE"}, {}}}},
            {"MANY", {{0, 0, {u"*a*b*c*z*s"}, {}}, {0, 0, {u"*a*b*c*q"}, {}}}},
        };
        return images.Open(text.Item(withImage));
    }

    SysMessage* Started(const char* label, int32_t kind = 0, bool lock = false)
    {
        auto* window = static_cast<SysMessage*>(SysMessage::Create());
        EXPECT_TRUE(window->Start(label, Messages(), kind, lock));
        return window;
    }

    // Updates until the current message rests (at most limit); the updates taken.
    static int Settle(SysMessage* window, int limit = 20)
    {
        // Both counters at 0 mean that band and text are in place. A negative text counter means
        // text on its way out, and it turns into the next message's entrance without resting at 0,
        // so one call after Confirm covers both halves: 4 updates out and 4 in.
        int updates = 0;
        while ((window->openCounter != 0 || window->textCounter != 0) && updates < limit) {
            window->Update();
            ++updates;
        }
        return updates;
    }

    // One update with confirm pressed.
    static void Confirm(SysMessage* window)
    {
        Press(kGcPadConfirm);
        window->Update();
        // Without the release the next Update would read the same press as a second confirm. It
        // clears the hold flags too, not just the trigger.
        Release();
    }

    // The global archive with the band and highlight pictures: "SYSTEM" entries 0 to 3 of the conversation
    // list, the key guide's entry 28 and the band's tile.
    static Bytes PictureArchive()
    {
        // Each entry is filled with its own byte value, so the pictures differ in content.
        RslWriter system;
        system.Item("S0", Bytes(32, 1)).Item("S1", Bytes(32, 2)).Item("S2", Bytes(32, 3)).Item("S3", Bytes(32, 4));
        RslWriter talk;
        talk.Table("SYSTEM", system);
        RslWriter keys;
        // The loader takes entry 28 by position, so 29 entries are needed for it to exist.
        for (int i = 0; i < 29; ++i)
            keys.Item("K" + std::to_string(i), Bytes(32, uint8_t(i)));
        RslWriter keyGuide;
        keyGuide.Table("TEXTURE", keys);
        DxWriter writer;
        writer.root.children = {
            DxWriter::Dir("OskaGlobal", {DxWriter::File("TALK.RSL", talk.Build(true)),
                                         DxWriter::File("KEYGUIDE.RSL", keyGuide.Build(true))}),
            DxWriter::Dir("tutorial", {DxWriter::File("tut_line01.BIN", Bytes(32, 9))})};
        return writer.Build();
    }

    // Runs the loader as the start-up's walk does; the polls taken.
    static int RunLoader()
    {
        SysMessage::LoadRequest();
        // Starts at 1 so that the poll that succeeds is counted as well: two failures and a
        // success give 3.
        int polls = 1;
        while (!SysMessage::LoadPoll() && polls < 10)
            ++polls;
        return polls;
    }

    // Updates until the window has ended (at most limit); the updates taken.
    static int RunToEnd(SysMessage* window, int limit = 40)
    {
        int updates = 0;
        // Asked before each update, so a window that has ended is not updated again. The question
        // is static because by then Instance no longer returns the window.
        while (!SysMessage::IsEnded() && updates < limit) {
            window->Update();
            ++updates;
        }
        return updates;
    }
};

TEST_F(SysMessageTest, TwoMessagesSlideInAndOutWithTheirSoundsInOrder)
{
    SysMessage* window = Started("TWO");
    EXPECT_EQ(SysMessage::CurrentState(), SysMessage::kShown);
    EXPECT_EQ(Settle(window), 12) << "8 updates of band, then 4 of text";
    Confirm(window);
    // Negative values count the text out. The message index moves only once that is done, on the
    // fourth update after this one.
    EXPECT_EQ(window->textCounter, -4);
    for (int update = 0; update < 3; ++update)
        window->Update();
    EXPECT_EQ(window->message, 0);
    window->Update();
    EXPECT_EQ(window->message, 1) << "the first message has left after 4 updates";
    // The last sound played at this point is the one that announces the second message. The window
    // keeps its handle so that it can stop it when the text arrives.
    const uint32_t nextSound = world.lastHandle;
    EXPECT_EQ(window->messageSound, nextSound);
    EXPECT_EQ(Settle(window), 4);
    // The whole list is compared, so the opening's sound must not have been stopped either.
    EXPECT_EQ(world.stopped, std::vector<uint32_t>{nextSound}) << "the message's sound stops once it is in place";
    EXPECT_EQ(window->messageSound, 0u);
    Confirm(window);
    EXPECT_EQ(RunToEnd(window), 12) << "4 updates of text, then 8 of band";
    // 413 opens the window, 400 is the confirm, 418 announces the second message and 414 closes.
    // 419 follows each confirm and comes once more before the close.
    EXPECT_EQ(world.played, (std::vector<int32_t>{413, 400, 419, 418, 400, 419, 419, 414}));
    EXPECT_EQ(SysMessage::Instance(), nullptr);
    EXPECT_TRUE(SysMessage::IsEnded());
}

TEST_F(SysMessageTest, TheKindChoosesTheOpeningAndNextMessageSounds)
{
    const struct {
        // Kind 0 has both 413 and 418, kinds 1 and 5 have neither, and kinds 6 and 7 drop the
        // opening sound but keep the one for the next message.
        int32_t kind;
        std::vector<int32_t> sounds;
    } cases[] = {{0, {413, 400, 419, 418}}, {1, {400, 419}}, {5, {400, 419}}, {6, {400, 419, 418}}, {7, {400, 419, 418}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        world.played.clear();
        SysMessage* window = Started("TWO", c.kind);
        Settle(window);
        Confirm(window);
        Settle(window);
        EXPECT_EQ(world.played, c.sounds);
        window->Kill();
    }
}

TEST_F(SysMessageTest, AQuestionIsAnsweredSidewaysAndItsAnswerOutlivesTheWindow)
{
    SysMessage* window = Started("ASK");
    EXPECT_TRUE(window->IsQuestion());
    EXPECT_EQ(window->answerCount, 2) << "12000 / 6000";
    Settle(window);
    EXPECT_EQ(window->highlight[0].value, 1.0f) << "the first answer is lit at once";

    // Towards the previous answer at the first one: nothing, and confirm is not read in that update.
    Hold(kGcPadLeft, true);
    Confirm(window);
    Hold(kGcPadLeft, false);
    EXPECT_EQ(window->answer, 0);
    // Confirm would have set the counter to -4, so 0 shows that the press was ignored.
    EXPECT_EQ(window->textCounter, 0);

    // The stick's direction flag moves the answer just like the pad's own button, and it is read
    // as held, not as newly pressed.
    Hold(kGcPadLeftStickRight, true);
    window->Update();
    Hold(kGcPadLeftStickRight, false);
    EXPECT_EQ(window->answer, 1);
    EXPECT_EQ(window->highlight[1].value, 1.0f);
    int fade = 0;
    // The new answer is lit at once while the old one fades. The update that moved the answer is
    // not counted, and the limit of 30 ends the loop if the light never goes out.
    while (window->highlight[0].value > 0.0f && fade < 30) {
        window->Update();
        ++fade;
    }
    EXPECT_EQ(fade, 12) << "the first answer's light fades over 12 frames";
    Hold(kGcPadRight, true);
    window->Update();
    Hold(kGcPadRight, false);
    // The answer is bounded by answerCount, not by the line count: the message has four lines but
    // only answers 0 and 1.
    EXPECT_EQ(window->answer, 1) << "there is no third answer";

    world.played.clear();
    Confirm(window);
    EXPECT_EQ(window->textCounter, -4);
    EXPECT_TRUE(world.played.empty()) << "an answer is confirmed without a sound";
    RunToEnd(window);
    EXPECT_TRUE(SysMessage::IsEnded());
    // Kept outside the window, so the asker can read the choice after the window is gone.
    EXPECT_EQ(SysMessage::LastAnswer(), 1);
}

TEST_F(SysMessageTest, PicturesAreLaidOutOnTheWindowsOwnLines)
{
    // The lines are 34 pixels apart in each row; language 0 places both one pixel higher than the
    // other two languages tested.
    const struct {
        int32_t language;
        float y0, y1;
    } cases[] = {{0, 46.0f, 80.0f}, {1, 47.0f, 81.0f}, {3, 47.0f, 81.0f}};
    // One item serves all three windows. If a window blanked the codes in the loaded text instead
    // of in its own copy, the second window would find no pictures to place.
    RslTable* item = Messages();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        GameSystem.gameLanguage = c.language;
        auto* window = static_cast<SysMessage*>(SysMessage::Create());
        ASSERT_TRUE(window->Start("PICS", item, 0, false));
        EXPECT_TRUE(window->TwoLineLayout());
        // Each code is two characters and is replaced by two spaces, so the line keeps its 12
        // characters and the text after the picture does not shift.
        EXPECT_EQ(std::u16string(window->LineCopy(0)), u"PRESS    NOW");
        EXPECT_EQ(std::u16string(window->LineCopy(1)), u"OR    HERE");
        EXPECT_EQ(std::u16string(MessageSet::GetLineText(window->messageSet, window->group, 0, 0)), u"PRESS *a NOW")
            << "the loaded block keeps its codes for the next showing";
        ASSERT_TRUE(window->pictures[0].visible && window->pictures[1].visible);
        EXPECT_FALSE(window->pictures[2].visible);
        EXPECT_EQ(window->pictures[0].y, c.y0);
        EXPECT_EQ(window->pictures[1].y, c.y1);
        EXPECT_EQ(window->pictures[0].type, 0) << "a";
        EXPECT_EQ(window->pictures[1].type, 3) << "z";
        // 12 glyphs of 10 pixels: the "*" at 6 starts at 427 - 60 + 60 (by advances) or at (6 - 6) x 10 + 421.
        EXPECT_EQ(window->pictures[0].x, c.language == 0 ? 427.0f : 421.0f);
        window->Kill();
    }
}

TEST_F(SysMessageTest, AFifthPictureCodeStaysInTheTextAndAnUnknownCodeKeepsTheLastType)
{
    SysMessage* window = Started("MANY");
    EXPECT_FALSE(window->TwoLineLayout());
    // Four codes become eight spaces. The records are then used up, so "*s" stays as plain text.
    EXPECT_EQ(std::u16string(window->LineCopy(0)), u"        *s");
    const int16_t first[4] = {0, 1, 2, 3};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(window->pictures[i].visible);
        // With a single line the pictures share one height, between the two heights of the
        // two-line layout.
        EXPECT_EQ(window->pictures[i].y, 64.0f);
        EXPECT_EQ(window->pictures[i].type, first[i]);
    }
    Settle(window);
    Confirm(window);
    Settle(window);
    ASSERT_EQ(window->message, 1);
    // The unknown "*q" is blanked like the others and still takes the fourth record. The type 3
    // checked below is left over from the "*z" of the first message.
    EXPECT_EQ(std::u16string(window->LineCopy(0)), u"        ");
    EXPECT_EQ(window->pictures[3].type, 3) << "\"q\" names no picture: the record keeps its type";
}

TEST_F(SysMessageTest, WaitingLowersTheMusicOptionToHalfTheDisplaysValueAndBringsItBack)
{
    // The target is half the display's value and the option falls by 12 per update without passing
    // it: from 100 to 88, 76, 64, 52, then 50 and not 40. For display 1 the half truncates to 0,
    // and 10 - 12 stops there. A start of 40 is already below 64 and is left alone, yet it still
    // ends at 128, because the closing value comes from the display and not from where the option
    // started.
    const struct {
        int32_t display, start;
        std::vector<int32_t> steps;
        int32_t end;
    } cases[] = {{100, 100, {88, 76, 64, 52, 50, 50}, 100}, {1, 10, {0, 0}, 1}, {128, 40, {40}, 128}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.display);
        world.hudMusicVolume = c.display;
        world.options[uint32_t(SoundOption::Music)] = c.start;
        SysMessage* window = Started("TWO");
        Settle(window);
        EXPECT_EQ(world.options[uint32_t(SoundOption::Music)], c.start) << "only a resting message lowers it";
        for (const int32_t expected : c.steps) {
            window->Update();
            EXPECT_EQ(world.options[uint32_t(SoundOption::Music)], expected);
        }
        Confirm(window);
        Settle(window);
        Confirm(window);
        RunToEnd(window);
        EXPECT_EQ(world.options[uint32_t(SoundOption::Music)], c.end) << "raised to the display's value at the end";
    }

    // Without a display there is no value to return to: the music is left as it is.
    world.hudExists = false;
    // 90 is a value that a lowering step would visibly change, so it must still be 90 after an
    // update at rest.
    world.options[uint32_t(SoundOption::Music)] = 90;
    SysMessage* window = Started("TWO");
    Settle(window);
    window->Update();
    EXPECT_EQ(world.options[uint32_t(SoundOption::Music)], 90);
}

TEST_F(SysMessageTest, TheStageMusicIsHalvedWhileTheWindowLivesWhenTheActorManagerAllowsIt)
{
    for (const bool allowed : {false, true}) {
        SCOPED_TRACE(allowed);
        world.musicRequests.clear();
        world.musicPlaying = true;
        world.musicVolume = 0.8f;
        world.musicLoweringAllowed = allowed;
        SysMessage* window = Started("TWO");
        // -1 marks that no volume was saved, and in that case closing must not request one either.
        EXPECT_EQ(window->savedMusicVolume, allowed ? 0.8f : -1.0f);
        Settle(window);
        Confirm(window);
        Settle(window);
        Confirm(window);
        RunToEnd(window);
        // One request to lower and one to restore, however many messages are shown.
        ASSERT_EQ(world.musicRequests.size(), allowed ? 2u : 0u);
        if (allowed) {
            EXPECT_EQ(world.musicRequests[0].time, 1400);
            // The lowered volume is 0.5 outright, not half of the 0.8 that was playing, which
            // would be 0.4.
            EXPECT_EQ(world.musicRequests[0].volume, 0.5f);
            EXPECT_EQ(world.musicRequests[1].volume, 0.8f);
        }
    }
}

TEST_F(SysMessageTest, AKindThreeWindowTurnsTheMusicDuckDownAndPutsItBack)
{
    world.options[uint32_t(SoundOption::MusicDuck)] = 127;
    SysMessage* window = Started("TWO", 3);
    // The reduction applies as soon as the window starts, without waiting for the message to rest.
    EXPECT_EQ(world.options[uint32_t(SoundOption::MusicDuck)], 38) << "30 % of 127, truncated";
    RequestSysMessageEnd();
    RunToEnd(window);
    // The old value has to be remembered, because 38 cannot be scaled back to exactly 127.
    EXPECT_EQ(world.options[uint32_t(SoundOption::MusicDuck)], 127);
}

TEST_F(SysMessageTest, AnEndRequestClosesAfterTheCurrentMessageWithoutTheConfirmSound)
{
    SysMessage* window = Started("TWO");
    window->Update();
    // Requested after a single update, while the band is still sliding in, so the request has to
    // wait its turn.
    RequestSysMessageEnd();
    RunToEnd(window);
    EXPECT_TRUE(SysMessage::IsEnded());
    // Neither 400 nor 418 appears: there was no confirm, and the second message was never brought
    // in.
    EXPECT_EQ(world.played, (std::vector<int32_t>{413, 419, 419, 414}));
    // The window consumes the request. If it stayed set, the next window would close after its
    // first message.
    EXPECT_EQ(SysMessageEndRequested(), 0);
}

TEST_F(SysMessageTest, ThePlayersLockAndTheMiniMapFollowTheWindow)
{
    // Only the first row, kind 1 with the lock, display state 3 and the mini map on, shows the
    // mini map again, and exactly once.
    const struct {
        int32_t kind;
        bool lock;
        int32_t hudState;
        bool miniMap;
        int32_t shows;
    } cases[] = {{1, true, 3, true, 1}, {1, false, 2, true, 0}, {1, true, 5, false, 0}, {0, true, 5, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind * 100 + c.hudState);
        // The window itself sets the lock to 1, so 7 distinguishes putting the old value back from
        // merely clearing it to 0.
        world.messageLock = 7;
        world.miniMapShows = 0;
        world.hudState = c.hudState;
        world.hudMiniMap = c.miniMap;
        SysMessage* window = Started("TWO", c.kind, c.lock);
        EXPECT_EQ(world.messageLock, c.lock ? 1 : 7);
        RequestSysMessageEnd();
        RunToEnd(window);
        EXPECT_EQ(world.messageLock, 7) << "the lock found at creation comes back";
        EXPECT_EQ(world.miniMapShows, c.shows);
    }
}

TEST_F(SysMessageTest, AFailedStartLeavesTheWindowCreated)
{
    const struct {
        const char* label;
        bool item;
        bool image;
    } cases[] = {{"NONE", true, true}, {"TWO", false, true}, {nullptr, true, true}, {"TWO", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label != nullptr ? c.label : "null");
        auto* window = static_cast<SysMessage*>(SysMessage::Create());
        // The lock is asked for in each case, but it is taken only by a start that succeeds, so it
        // must still be 0 afterwards.
        EXPECT_FALSE(window->Start(c.label, c.item ? Messages(c.image) : nullptr, 0, true));
        EXPECT_EQ(SysMessage::CurrentState(), SysMessage::kCreated);
        EXPECT_EQ(world.messageLock, 0);
        EXPECT_TRUE(world.played.empty());
        window->Kill();
        // Some of these starts fail only after the message list has been opened, so a set made on
        // the way must be gone once the window is killed.
        EXPECT_EQ(MessageSet::First(), nullptr);
    }
    SysMessage* window = Started("TWO");
    EXPECT_FALSE(window->Start("TWO", Messages(), 0, false)) << "only a created window starts";
}

TEST_F(SysMessageTest, TheGymsMessageRunsOnTheGymStageOnly)
{
    // The message sits three tables deep in the stage's list: "SYS_MESSAGE", "TALK", then the item
    // for the language, here "MESSAGE_US" because the fixture sets language 1.
    MessageText text;
    text.groups = {{"STAMINA_IMPROVED", {{0, 0, {u"STAMINA UP"}, {}}}}};
    RslWriter talk = MessageText::Nested();
    talk.Table("MESSAGE_US", text.Item());
    RslWriter sys = MessageText::Nested();
    sys.Table("TALK", talk);
    RslWriter stage;
    stage.Table("SYS_MESSAGE", sys);
    world.stageList = images.Open(stage);
    world.musicPlaying = true;
    world.musicLoweringAllowed = true;

    world.stageNumber = 16;
    EXPECT_FALSE(StageGymMessages().Start("STAMINA_IMPROVED"));
    EXPECT_FALSE(StageGymMessages().Running());
    EXPECT_EQ(SysMessage::Instance(), nullptr) << "a window that cannot start does not linger";
    // The two requests show that a window was really created: it lowered the music at creation and
    // restored it when it was killed after the failed start.
    ASSERT_EQ(world.musicRequests.size(), 2u);
    EXPECT_EQ(world.musicRequests[1].volume, 1.0f) << "and the music it lowered comes back";
    // Frees the killed window, so that what follows concerns only the second attempt.
    TaskManager::Flush();

    world.stageNumber = 17;
    ASSERT_TRUE(StageGymMessages().Start("STAMINA_IMPROVED"));
    SysMessage* window = SysMessage::Instance();
    ASSERT_NE(window, nullptr);
    // A flush frees killed tasks only, so the running window must come through it.
    TaskManager::Flush();
    EXPECT_TRUE(StageGymMessages().Running());
    RequestSysMessageEnd();
    RunToEnd(window);
    EXPECT_TRUE(StageGymMessages().Running()) << "the task lives until the flush frees it";
    TaskManager::Flush();
    EXPECT_FALSE(StageGymMessages().Running());
}

TEST_F(SysMessageTest, TheLoaderBindsTheBandAndHighlightImages)
{
    FakeGameDraw2D draw;
    {
        // The block ends this archive before the second one is loaded.
        GlobalArchiveFixture archive;
        ASSERT_TRUE(archive.Load(PictureArchive()));
        EXPECT_TRUE(SysMessage::LoadRequest());
        EXPECT_FALSE(SysMessage::LoadPoll());
        EXPECT_FALSE(SysMessage::LoadPoll());
        EXPECT_TRUE(SysMessage::LoadPoll());
        // A repeated request is refused as long as the textures are held. ReleaseTextures makes
        // the loader usable again for the second half of the test.
        EXPECT_FALSE(SysMessage::LoadRequest()) << "loaded for the run";
        for (int i = 0; i < 6; ++i)
            EXPECT_NE(SysMessage::Texture(i), nullptr) << i;
        EXPECT_EQ(draw.textures.size(), 6u) << "both highlights bind the same entry, each its own texture";
        SysMessage::ReleaseTextures();
    }
    GlobalArchiveFixture empty;
    ASSERT_TRUE(empty.Load(GlobalArchiveFixture::InterfaceArchive({"x.BIN"})));
    // The same three polls as with a full archive: missing lists leave null textures behind but do
    // not stop the walk.
    EXPECT_EQ(RunLoader(), 3) << "missing lists do not hold the start-up";
    EXPECT_EQ(SysMessage::Texture(1), nullptr);
    SysMessage::ReleaseTextures();
}

class SysMessageDrawTest : public SysMessageTest {
protected:
    // Set in the constructor because the inherited SetUp reads it to decide whether to prepare the
    // render layer; a test body would be too late.
    SysMessageDrawTest() { draws = true; }
};

TEST_F(SysMessageDrawTest, TheBandSlidesInAcrossTheScreenAndAtRestShowsPicturesOrAnswerHighlights)
{
    FakeGameDraw2D draw;
    // The fake's texture size becomes the tile size, so band tiles are 100 wide and 30 high.
    draw.atlasWidth = 100;
    draw.atlasHeight = 30;
    ScopedScreenMode screen(0);
    {
        // The archive is needed only while loading; the textures stay bound after it is gone.
        GlobalArchiveFixture archive;
        ASSERT_TRUE(archive.Load(PictureArchive()));
        RunLoader();
    }
    // Selects by texture and by the band's rows, 20 to 20 + 30 = 50, so other sprites are left
    // out. The x positions keep their drawing order.
    const auto bandTiles = [&](GameTexture* texture) {
        std::vector<float> xs;
        for (const FakeGameDraw2D::Sprite& sprite : draw.sprites)
            if (sprite.texture == texture && sprite.y0 == 20.0f && sprite.y1 == 50.0f)
                xs.push_back(sprite.x0);
        return xs;
    };

    SysMessage* window = Started("PICS");
    window->Draw();
    // Drawn before any Update, so the band is at the start of its slide. 640 / 100 truncates to 6,
    // plus 1 gives 7 tiles, 100 apart from -854.
    EXPECT_EQ(bandTiles(SysMessage::Texture(0)), (std::vector<float>{-854, -754, -654, -554, -454, -354, -254}))
        << "640 / 100 + 1 tiles from the band's slide";
    EXPECT_TRUE(draw.fills.empty()) << "no text while the band moves";
    Settle(window);
    draw.ClearRecords();
    window->Draw();
    EXPECT_EQ(bandTiles(SysMessage::Texture(0)).front(), 0.0f);
    ASSERT_EQ(draw.fills.size(), 2u) << "a white square under each picture";
    EXPECT_EQ(draw.fills[0].colour, 0xFFFFFFFFu);
    EXPECT_EQ(draw.fills[0].x1 - draw.fills[0].x0, 33.0f);
    EXPECT_EQ(draw.fills[0].x0, window->pictures[0].x);
    EXPECT_EQ(draw.fills[1].y0, window->pictures[1].y);
    window->Kill();

    // A warning band at rest lies three times over, its two tiles alternating.
    SysMessage* warning = Started("TWO", 1);
    Settle(warning);
    draw.ClearRecords();
    warning->Draw();
    // Three layers of 7 tiles make 21, counted over both textures because they alternate along the
    // band.
    EXPECT_EQ(bandTiles(SysMessage::Texture(2)).size() + bandTiles(SysMessage::Texture(1)).size(), 21u);
    EXPECT_EQ(bandTiles(SysMessage::Texture(2)).front(), 100.0f) << "the copy one tile to the right starts with 2";
    EXPECT_TRUE(bandTiles(SysMessage::Texture(0)).empty());
    warning->Kill();

    SysMessage* question = Started("ASK");
    Settle(question);
    draw.ClearRecords();
    question->Draw();
    // The two highlights are told apart by texture, which works because each has its own even
    // though both show the same picture. If none was drawn, the empty sprite fails the position
    // checks below.
    const auto highlight = [&](int i) {
        for (const FakeGameDraw2D::Sprite& sprite : draw.sprites)
            if (sprite.texture == SysMessage::Texture(3 + i))
                return sprite;
        return FakeGameDraw2D::Sprite{};
    };
    EXPECT_EQ(highlight(0).x0, 205.0f);
    EXPECT_EQ(highlight(0).y0, 76.0f);
    // The highlight's value becomes the alpha in the low byte: 1.0 gives FF. The unlit answer is
    // still drawn, in the same red with alpha 0.
    EXPECT_EQ(highlight(0).colour, 0xFF0000FFu) << "the first answer lit";
    EXPECT_EQ(highlight(1).x0, 500.0f);
    EXPECT_EQ(highlight(1).colour, 0xFF000000u);
    EXPECT_TRUE(draw.fills.empty()) << "a question has no pictures";
    // The textures are static and outlive the window, so they are released here, while the fake
    // draw layer they came from still exists. Left loaded, they would also make the next
    // LoadRequest return false.
    SysMessage::ReleaseTextures();
}

} // namespace
