// The rank-up screen: the skipped type, the load of its four sheets and its music, the text track's
// erase and typing cadence in the row's buffer, the picture track's ride or walk-off ending, the decide
// taken only once both tracks have ended, and the sparkles' spread by language.
#include <cstring>
#include <string>
#include <vector>

#include "FrontEndFixture.h"
#include "game2/frontend/BwRankUp.h"
#include "game2/ui/messages/LocalizedText.h"
#include "platform/crt/CrtRand.h"

namespace {

class RankUpScreen : public FrontEndFixture {
protected:
    void SetUp() override
    {
        FrontEndFixture::SetUp();
        CrtSrand(1);
        // Each sheet a sub-table whose first entry is its image; the images tell the sheets apart.
        RslWriter list;
        const char* names[4] = {"KELIS_TEX", "STAR_TEX", "BOSS_TEX", "RUZ_TEX"};
        for (int32_t i = 0; i < 4; ++i) {
            RslWriter sheet;
            sheet.stringTable = false;
            sheet.Item("IMG", {'G', 'C', 'T', '0', uint8_t(10 + i), 0, 0, 0});
            list.Table(names[i], sheet);
        }
        FakeResultListFile::Contents() = list.Build(true);
    }
    void TearDown() override
    {
        GcPad::State().buttons[kGcPadA].hold = 0;
        if (screen != nullptr)
            TaskHandle(screen).Kill();
        FrontEndFixture::TearDown();
    }

    BwRankUp& Make(int32_t type)
    {
        world.mission = type;
        screen = BwRankUp::Create();
        screen->Setup();
        TaskManager::Flush();
        return *screen;
    }
    // Frames until the screen is running.
    void Load()
    {
        for (int32_t i = 0; i < 5 && screen->state == BwRankUp::kLoading; ++i)
            Frame(*screen);
        ASSERT_EQ(screen->state, BwRankUp::kRunning);
    }
    // Frames (at most limit) until done() holds; the number run.
    template <typename Done>
    int32_t RunUntil(Done done, int32_t limit = 4000)
    {
        int32_t frames = 0;
        while (!done() && frames < limit) {
            Frame(*screen);
            ++frames;
        }
        return frames;
    }
    // The image word the sheet's texture was made from.
    uint8_t SheetMark(const GameTexture* texture) const
    {
        for (size_t i = 0; i < draw.textures.size(); ++i)
            if (&draw.textures[i] == texture && draw.images[i] != nullptr)
                return static_cast<const uint8_t*>(draw.images[i])[4];
        return 0;
    }

    BwRankUp* screen = nullptr;
};

TEST_F(RankUpScreen, TypeTwelveIsSkippedAndTypeThirteenClearsItsEventBit)
{
    struct Case {
        int32_t type;
        int32_t state;
        bool clears;
    };
    for (const Case& c : {Case{12, BwRankUp::kFinished, false}, Case{13, BwRankUp::kLoading, true},
                          Case{3, BwRankUp::kLoading, false}}) {
        SCOPED_TRACE(c.type);
        BwRankUp& rank = Make(c.type);
        EXPECT_EQ(rank.GetState(), c.state);
        EXPECT_EQ(world.Called("clear-event " + std::to_string(BwRankUp::kType13EventBit)), c.clears);
        for (int32_t i = 0; i < 10; ++i)
            Frame(rank);
        if (c.type == 12) {
            // Nothing loaded, no music, no track runs; the screen is black until the flow goes on.
            EXPECT_TRUE(FakeResultListFile::Opened().empty());
            EXPECT_TRUE(world.TakeSounds().empty());
            EXPECT_EQ(rank.textStep, BwRankUp::kTextSteps);
            EXPECT_EQ(rank.pictureStep, BwRankUp::kPictureSteps);
            ASSERT_FALSE(draw.fills.empty());
            EXPECT_EQ(draw.fills.back().colour, 0x000000FFu);
            EXPECT_TRUE(draw.sprites.empty());
        }
        TaskHandle(screen).Kill();
        screen = nullptr;
        TaskManager::Flush();
        world.TakeCalls();
        world.TakeSounds();
        FakeResultListFile::Opened().clear();
    }
    // The bit is the second of the progress record's byte 155, counted among the event bits from byte 44.
    EXPECT_EQ(BwRankUp::kType13EventBit, 889);
}

TEST_F(RankUpScreen, ItLoadsItsFourSheetsRetryingAMissingListAndStartsItsMusic)
{
    FakeResultListFile::refuseOpen = true;
    BwRankUp& rank = Make(3);
    for (int32_t i = 0; i < 4; ++i)
        Frame(rank);
    EXPECT_EQ(rank.state, BwRankUp::kLoading);
    EXPECT_GE(FakeResultListFile::Opened().size(), size_t(3)) << "tried again every frame";
    EXPECT_TRUE(draw.fills.empty()) << "nothing drawn while loading";
    FakeResultListFile::refuseOpen = false;
    Load();
    EXPECT_EQ(FakeResultListFile::Opened().back(), "RankUp/RankUp.RSL");
    EXPECT_EQ(world.sounds, std::vector<int32_t>{BwRankUp::kMusic});
    EXPECT_EQ(world.soundCategories, std::vector<int32_t>{1});
    for (int32_t sheet = 0; sheet < BwRankUp::kSheets; ++sheet)
        EXPECT_EQ(SheetMark(rank.list.Texture(sheet)), 10 + sheet) << sheet;
    // Type 3: the opponent's cut-out off the right edge, the row of text 190 split at its "*".
    EXPECT_FLOAT_EQ(rank.opponent.u, 0.0f);
    EXPECT_FLOAT_EQ(rank.opponent.v, 320.0f);
    EXPECT_FLOAT_EQ(rank.opponent.x, 96.0f + 854.0f);
    EXPECT_FLOAT_EQ(rank.opponent.y, 400.0f - 64.0f);
    EXPECT_STREQ(rank.buffer, "NO.13   ");
    EXPECT_STREQ(rank.Name(), "DR. VOLTAGE");
    TaskHandle(screen).Kill();
    screen = nullptr;
    TaskManager::Flush();
    EXPECT_TRUE(world.Called("stop " + std::to_string(BwRankUp::kMusic))) << "the music stops with the task";
}

TEST_F(RankUpScreen, TheNameIsErasedAtOnceThenAfter32FramesThenEvery4SlowingTo16AndThePlayersIsTyped)
{
    BwRankUp& rank = Make(1);
    Load();
    ASSERT_STREQ(rank.Name(), "IRON MOTH");
    const float rowWidth = MeasureSysText("NO.15   ", 0, 1.0f, 0) + MeasureSysText("IRON MOTH", 0, 1.0f, 0);
    EXPECT_FLOAT_EQ(rank.labels[BwRankUp::kPrefix].x, 427.0f - rowWidth / 2.0f);
    RunUntil([&] { return rank.textStep == 4; });
    // The row has dropped under the title; the underscore stands at the end of the name's text item.
    EXPECT_FLOAT_EQ(rank.labels[BwRankUp::kPrefix].y, 40.0f + 2.0f * 28.0f);
    EXPECT_FLOAT_EQ(rank.labels[BwRankUp::kUnderscore].x,
                    rank.labels[BwRankUp::kName].x + MeasureSysText("IRON MOTH", 0, 1.0f, 0));
    RunUntil([&] { return rank.textStep == 5; });
    world.TakeSounds();

    std::vector<int32_t> eraseFrames;
    std::vector<size_t> lengths;
    for (int32_t frame = 0; frame < 200 && rank.textStep == 5; ++frame) {
        Frame(rank);
        for (int32_t sound : world.TakeSounds())
            if (sound == 450) {
                eraseFrames.push_back(frame);
                lengths.push_back(std::strlen(rank.Name()));
                // The row stays centred as it shrinks, the underscore at the name's end.
                const float prefixWidth = MeasureSysText(rank.buffer, 0, 1.0f, 0);
                const float nameWidth = MeasureSysText(rank.Name(), 0, 1.0f, 0);
                EXPECT_FLOAT_EQ(rank.labels[BwRankUp::kPrefix].x, 427.0f - (prefixWidth + nameWidth) / 2.0f);
                EXPECT_FLOAT_EQ(rank.labels[BwRankUp::kUnderscore].x,
                                rank.labels[BwRankUp::kPrefix].x + prefixWidth + nameWidth);
            }
    }
    ASSERT_EQ(eraseFrames.size(), size_t(9));
    EXPECT_EQ(eraseFrames.front(), 0) << "the first character goes at once";
    std::vector<int32_t> gaps;
    for (size_t i = 1; i < eraseFrames.size(); ++i)
        gaps.push_back(eraseFrames[i] - eraseFrames[i - 1]);
    EXPECT_EQ(gaps, (std::vector<int32_t>{32, 4, 4, 4, 4, 16, 16, 16}));
    EXPECT_EQ(lengths.back(), size_t(0));
    EXPECT_EQ(rank.textStep, 6);

    // Typing: one sound per character of the player's name, 4 to 24 frames apart, then the row joined.
    RunUntil([&] { return rank.textStep == 7; });
    EXPECT_EQ(rank.labels[BwRankUp::kName].colour, 0xFFFF00FFu);
    std::vector<int32_t> typeFrames;
    for (int32_t frame = 0; frame < 400 && rank.textStep == 7; ++frame) {
        Frame(rank);
        for (int32_t sound : world.TakeSounds())
            if (sound == 451)
                typeFrames.push_back(frame);
            else
                EXPECT_EQ(sound, 452);
    }
    const char* full = GetLocalizedText(177);
    ASSERT_EQ(typeFrames.size(), std::strlen(full));
    for (size_t i = 1; i < typeFrames.size(); ++i) {
        EXPECT_GE(typeFrames[i] - typeFrames[i - 1], 4);
        EXPECT_LE(typeFrames[i] - typeFrames[i - 1], 24);
        EXPECT_EQ((typeFrames[i] - typeFrames[i - 1]) % 2, 0);
    }
    EXPECT_EQ(rank.textStep, 8);
    EXPECT_EQ(rank.textDone, 0) << "done from the first frame of the last step";
    EXPECT_EQ(std::string(rank.buffer), std::string("NO.15   ") + full);
    EXPECT_EQ(rank.labels[BwRankUp::kName].visible, 0);
    Frame(rank);
    EXPECT_EQ(rank.textDone, 1);
    ASSERT_TRUE(ShowsText(rank.buffer)) << "the joined row is one text";
    // After 60 more frames its letters hop.
    EXPECT_EQ(TextItem(rank.buffer)->wave, nullptr);
    for (int32_t i = 0; i < 62; ++i)
        Frame(rank);
    ASSERT_TRUE(ShowsText(rank.buffer));
    EXPECT_NE(TextItem(rank.buffer)->wave, nullptr);
}

TEST_F(RankUpScreen, EveryRowHasItsStarAndFitsTheBufferWithThePlayersName)
{
    for (int32_t language : {0, 1, 2, 3, 4, 5}) {
        GameSystem.gameLanguage = language;
        const size_t full = std::strlen(GetLocalizedText(177));
        for (int32_t type = -1; type <= 15; ++type) {
            const char* row = GetLocalizedText(BwRankUp::RowText(type));
            const char* star = std::strchr(row, '*');
            ASSERT_NE(star, nullptr) << language << " " << row;
            EXPECT_LT(size_t(star - row) + 1 + full, size_t(BwRankUp::kBufferSize)) << language << " " << row;
        }
    }
}

TEST_F(RankUpScreen, ARowTooLongForTheBufferIsCutAndTheTypedNameStopsAtItsEnd)
{
    BwRankUp& rank = Make(3);
    Load();
    struct Case {
        std::string row;
        std::string prefix;
        std::string name;
    };
    const std::string longRow = std::string(26, 'P') + "*" + std::string(20, 'N');
    const std::string noStar(40, 'Q');
    for (const Case& c : {Case{longRow, std::string(26, 'P'), "NN"}, Case{noStar, std::string(28, 'Q'), ""},
                          Case{"AB*", "AB", ""}}) {
        SCOPED_TRACE(c.row);
        rank.SetRow(c.row.c_str());
        EXPECT_EQ(std::string(rank.buffer), c.prefix);
        EXPECT_EQ(std::string(rank.Name()), c.name);
        // Typing the player's name fills what is left of the buffer and no more.
        rank.textStep = 7;
        rank.timer = 0;
        for (int32_t i = 0; i < 80 && rank.textStep == 7; ++i) {
            rank.timer = 0;
            Frame(rank);
        }
        EXPECT_EQ(rank.textStep, 8);
        EXPECT_LT(std::strlen(rank.buffer), size_t(BwRankUp::kBufferSize));
        EXPECT_EQ(std::string(rank.buffer).rfind(c.prefix, 0), size_t(0)) << rank.buffer;
    }
}

TEST_F(RankUpScreen, TypesSevenAndEightWalkOffOnTheirOwnSheetAndTheOthersRideOff)
{
    struct Case {
        int32_t type;
        bool walkOff;
        int32_t parts; // copies of the opponent's extra part
    };
    for (const Case& c : {Case{7, true, 0}, Case{8, true, 0}, Case{3, false, 0}, Case{13, false, 4},
                          Case{9, false, 1}, Case{1, false, 0}}) {
        SCOPED_TRACE(c.type);
        BwRankUp& rank = Make(c.type);
        Load();
        EXPECT_FLOAT_EQ(rank.player.width, c.walkOff ? 64.0f : 48.0f);
        bool rode = false;
        size_t opponentSprites = 0;
        uint8_t playerSheet = 0;
        RunUntil([&] {
            rode = rode || rank.ride.visible != 0;
            if (rank.pictureStep == 2 && !draw.sprites.empty()) {
                // The opponent and its parts, then the player (the ride is not out yet).
                opponentSprites = 0;
                for (const FakeGameDraw2D::Sprite& sprite : draw.sprites)
                    opponentSprites += SheetMark(sprite.texture) == 10 + BwRankUp::kOpponentSheet ? 1 : 0;
                playerSheet = SheetMark(draw.sprites.back().texture);
            }
            draw.sprites.clear();
            return rank.pictureDone != 0;
        });
        EXPECT_EQ(rank.pictureDone, 1);
        EXPECT_EQ(rode, !c.walkOff);
        EXPECT_EQ(rank.pictureStep, c.walkOff ? 11 : 9);
        EXPECT_EQ(rank.player.visible, 0);
        EXPECT_EQ(rank.opponent.visible, 0);
        EXPECT_EQ(playerSheet, c.walkOff ? 10 + BwRankUp::kAlternateSheet : 10 + BwRankUp::kPlayerSheet);
        // Types 1 and 5 cut out nothing: the opponent draws no sprite but its steps still run.
        EXPECT_EQ(opponentSprites, size_t(c.type == 1 ? 0 : 1 + c.parts));
        TaskHandle(screen).Kill();
        screen = nullptr;
        TaskManager::Flush();
    }
}

TEST_F(RankUpScreen, DecideIsTakenOnlyOnceBothTracksEndedAndHoldingItRunsThemFourTimesFaster)
{
    BwRankUp& rank = Make(4);
    Load();
    int32_t normal = 0;
    // Presses while the text track runs do nothing; the picture track ends after it.
    while (rank.textDone == 0 && normal < 3000) {
        Frame(rank, {kGcPadA});
        ++normal;
        ASSERT_EQ(rank.state, BwRankUp::kRunning);
        ASSERT_EQ(rank.labels[BwRankUp::kIcon].visible, 0);
    }
    ASSERT_EQ(rank.pictureDone, 0);
    normal += RunUntil([&] { return rank.pictureDone != 0; });
    EXPECT_EQ(rank.labels[BwRankUp::kIcon].visible, 1);
    EXPECT_EQ(rank.state, BwRankUp::kRunning);
    world.TakeSounds();
    Frame(rank, {kGcPadA});
    EXPECT_EQ(rank.state, BwRankUp::kFinished);
    EXPECT_EQ(world.TakeSounds(), std::vector<int32_t>{395});
    EXPECT_FLOAT_EQ(rank.labels[BwRankUp::kIcon].scale, 0.75f);
    EXPECT_FLOAT_EQ(rank.labels[BwRankUp::kIcon].x, 643.0f);
    // Then the music fades out by a hundredth a frame.
    const int32_t music = rank.musicHandle;
    ASSERT_EQ(world.handleSounds[music], BwRankUp::kMusic);
    for (int32_t i = 0; i < 3; ++i)
        Frame(rank);
    EXPECT_NEAR(world.volumes[music], 0.97f, 1e-5f);
    EXPECT_FLOAT_EQ(rank.labels[BwRankUp::kIcon].scale, 1.0f);
    TaskHandle(screen).Kill();
    screen = nullptr;
    TaskManager::Flush();

    // Held all along, both tracks run four steps a frame.
    BwRankUp& fast = Make(4);
    Load();
    GcPad::State().buttons[kGcPadA].hold = 1;
    const int32_t held = RunUntil([&] { return fast.textDone != 0 && fast.pictureDone != 0; });
    EXPECT_LT(held * 3, normal);
    EXPECT_EQ(fast.step, 4);
    EXPECT_EQ(fast.state, BwRankUp::kRunning);
}

TEST_F(RankUpScreen, TheSparklesSpreadWiderInSpanishAndItalianAndTheMasksUncoverTheTitle)
{
    for (int32_t language : {1, 4, 5}) {
        SCOPED_TRACE(language);
        world.language = language;
        BwRankUp& rank = Make(2);
        Load();
        RunUntil([&] { return rank.textStep == 1; });
        const float half = MeasureSysText(GetLocalizedText(176), 0, 1.0f, 0) / 2.0f;
        EXPECT_FLOAT_EQ(rank.sparkles[0].y, 40.0f);
        EXPECT_FLOAT_EQ(rank.masks[1].x, 427.0f);
        EXPECT_FLOAT_EQ(rank.masks[0].width, half);
        Frame(rank);
        EXPECT_FLOAT_EQ(rank.masks[0].width, half - 2.5f);
        EXPECT_FLOAT_EQ(rank.masks[1].x, 429.5f) << "uncovered from the centre outwards";
        RunUntil([&] { return rank.textStep == 2; });
        const float wide = language == 4 || language == 5 ? 50.0f : 0.0f;
        EXPECT_FLOAT_EQ(rank.sparkles[0].x, 411.0f - 150.0f - wide);
        EXPECT_FLOAT_EQ(rank.sparkles[1].x, 411.0f + 150.0f + wide);
        EXPECT_EQ(rank.masks[0].visible, 0);
        RunUntil([&] { return rank.textStep == 3; });
        EXPECT_FLOAT_EQ(rank.sparkles[2].x, 411.0f - 180.0f - wide);
        EXPECT_FLOAT_EQ(rank.sparkles[3].x, 411.0f + 180.0f + wide);
        TaskHandle(screen).Kill();
        screen = nullptr;
        TaskManager::Flush();
    }
}

TEST_F(RankUpScreen, TheMasksDrawOverTheTextAndTheSparklesOverTheMasks)
{
    BwRankUp& rank = Make(2);
    Load();
    RunUntil([&] { return rank.textStep == 1; });
    // One update pass (which drops what the frames queued), then the task's own draw and what it queued.
    TaskManager::UpdatePass();
    draw.fills.clear();
    draw.sprites.clear();
    TaskManager::DrawPass();
    ASSERT_EQ(draw.fills.size(), size_t(3)) << "the black screen and two masks";
    EXPECT_EQ(draw.fills[0].x1, 854.0f);
    EXPECT_FLOAT_EQ(draw.fills[1].x0, rank.masks[0].x);
    EXPECT_FLOAT_EQ(draw.fills[2].x0, rank.masks[1].x);
    EXPECT_FLOAT_EQ(draw.fills[1].y1 - draw.fills[1].y0, 28.0f);
    ASSERT_GE(draw.sprites.size(), size_t(2));
    EXPECT_EQ(SheetMark(draw.sprites.back().texture), 10 + BwRankUp::kSparkleSheet);
    EXPECT_EQ(draw.sprites.back().colour, 0x0073EFFFu);
}

} // namespace
