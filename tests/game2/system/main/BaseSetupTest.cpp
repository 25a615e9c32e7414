// The base set-up task: the three sound tables read in turn, the hand-shake with the background loader
// over the sound archive, the sound player's start and the main task's creation; a table that does not
// open or does not read holds the start-up with the screen black and says so once.
#include <gtest/gtest.h>

#include "engine/app/StartUpFailure.h"
#include "game2/sound/SeTiming.h"
#include "game2/sound/StageSound.h"
#include "game2/system/main/BaseSetup.h"
#include "game2/system/main/SoundArchiveLoad.h"
#include "GameStartFixture.h"

namespace {

using BaseSetupTest = GameStartFixture;

TEST_F(BaseSetupTest, ReadsTheTablesThenHandsTheArchiveOverAndCreatesTheMainTask)
{
    AddSoundFiles();
    sound.playerSetupCalls = 2;
    sound.busyPolls = 1;
    StartUp();
    ASSERT_NE(BaseSetup::Current(), nullptr);
    EXPECT_EQ(BaseSetup::Current()->StateValue(), BaseSetup::kTakeStageTable) << "the first read is under way";
    EXPECT_EQ(SoundArchiveHandshake.load(), -1);

    // Each round: the resource loop delivers, the loader thread makes a pass, the main thread ticks.
    std::vector<int32_t> handshake = {SoundArchiveHandshake.load()};
    auto note = [&] {
        if (SoundArchiveHandshake.load() != handshake.back())
            handshake.push_back(SoundArchiveHandshake.load());
    };
    trace.calls.clear();
    for (int round = 0; round < 20 && BaseSetup::Current() != nullptr; ++round) {
        loop->Update();
        SoundArchiveLoad::Step();
        note();
        Begun().clear();
        GameStep();
        note();
        if (BaseSetup::Current() != nullptr) {
            EXPECT_TRUE(DrewBlackScreen()) << "round " << round;
        }
    }
    EXPECT_EQ(BaseSetup::Current(), nullptr) << "killed itself";
    EXPECT_EQ(handshake, (std::vector<int32_t>{-1, 0, 100, 10, 200, 20, 300}));

    // The tables were taken in their order and converted.
    EXPECT_TRUE(StageSound::StartSet("st01"));
    EXPECT_EQ(SeTiming::FindRecord("swing"), 0);
    EXPECT_EQ(SeTiming::State().category, 0);
    EXPECT_EQ(SeTiming::State().stopBit, 5u);
    EXPECT_EQ(sound.Archive(), (std::pair<uint32_t, std::string>{128, "Sound/"})) << "rounded to 32 bytes";

    std::vector<std::string> startUp;
    for (const std::string& call : trace.calls)
        if (call != "sound-volumes" && call != "sound-pans" && call != "sound-update" && call.rfind("noise", 0) &&
            call.rfind("icon", 0) && call != "view" && call != "main-light" &&
            call != "colliders-clear")
            startUp.push_back(call);
    EXPECT_EQ(startUp, (std::vector<std::string>{"sound-start", "player-setup", "player-setup", "group 0 0",
                                                 "load-busy", "load-busy", "main-create"}));
    ASSERT_NE(mainTask.created, nullptr);
    EXPECT_EQ(mainTask.created->classIndex, kTaskClassMain);
    EXPECT_EQ(mainTask.created->state, kTaskActive) << "activated by the update pass's closing flush";
}

// A base table that is missing, or there but unreadable: the start-up holds at that table with the screen
// black, says so once in the log and is failed (the program then ends with the failure's text).
struct TableFailure {
    const char* what;
    bool present;
    int32_t heldAt;
    const char* logged;
    const char* failure;
};

void PrintTo(const TableFailure& c, std::ostream* out)
{
    *out << c.what;
}

class BaseSetupFailure : public BaseSetupTest, public testing::WithParamInterface<TableFailure> {};

TEST_P(BaseSetupFailure, HoldsTheStartUpWithTheScreenBlackSaysSoOnceAndFailsTheStartUp)
{
    const TableFailure& c = GetParam();
    ClearStartUpFailure();
    if (c.present) {
        AddSoundFiles();
        archive->FailReads("SOUND/StageSE.BIN");
    }
    StartUp();
    for (int tick = 0; tick < 5; ++tick) {
        loop->Update();
        Begun().clear();
        GameStep();
        ASSERT_EQ(BaseSetup::Current()->StateValue(), c.heldAt);
        EXPECT_TRUE(DrewBlackScreen());
    }
    int reports = 0;
    for (const std::string& line : GlobalArchiveFixture::Log())
        reports += line == c.logged;
    EXPECT_EQ(reports, 1);
    ASSERT_NE(StartUpFailure(), nullptr);
    EXPECT_STREQ(StartUpFailure(), c.failure);
    ClearStartUpFailure();
    if (!c.present) {
        // Once the file is there, the next tick's open finds it.
        AddSoundFiles();
        GameStep();
        EXPECT_EQ(BaseSetup::Current()->StateValue(), BaseSetup::kTakeStageTable);
    }
}

INSTANTIATE_TEST_SUITE_P(
    BaseTables, BaseSetupFailure,
    testing::Values(TableFailure{"missing", false, BaseSetup::kReadStageTable,
                                 "BaseSetup: \"SOUND/StageSE.BIN\" does not open; the start-up cannot go on",
                                 "the base table \"SOUND/StageSE.BIN\" is not in the data archives"},
                    TableFailure{"unreadable", true, BaseSetup::kTakeStageTable,
                                 "BaseSetup: \"SOUND/StageSE.BIN\" does not read; the start-up cannot go on",
                                 "the base table \"SOUND/StageSE.BIN\" in the data archives cannot be read"}),
    [](const testing::TestParamInfo<TableFailure>& info) { return std::string(info.param.what); });

TEST(SoundArchiveLoad, EachHandshakeValueHasItsAnswer)
{
    struct Case {
        int32_t before;
        bool result;
        int32_t after;
    } cases[] = {{-1, false, -1}, {5, false, 5}, {0, false, 0}, {10, false, 200}, {20, false, 300},
                 {100, true, 100}, {200, true, 200}, {300, true, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        // No file system: the archive does not open, and 0 stays for the next pass.
        SoundArchiveHandshake.store(c.before);
        EXPECT_EQ(SoundArchiveLoad::Step(), c.result);
        EXPECT_EQ(SoundArchiveHandshake.load(), c.after);
    }
}

} // namespace
