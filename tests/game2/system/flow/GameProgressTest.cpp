// The progress record: the resets of a new game, the three ways a game begins, the retry snapshot, the
// record filled from the live state and a loaded record installed, the event bits and the accessors.
#include <gtest/gtest.h>

#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/Missions.h"
#include "MainTaskFixture.h"

namespace {

using Record = GameProgressRecord;
using GameProgressTest = MainTaskFixture;

// Adds one for each set bit over the whole array, so a bit cleared by mistake shows up even where
// no test names it.
int CountEventBits(const Record& r)
{
    int count = 0;
    for (int32_t n = 0; n < Record::kEventBitCount; ++n)
        count += r.EventBit(n);
    return count;
}

TEST_F(GameProgressTest, ANewGameSelectsMissionFifteenWithItsRankAndTheChosenLevel)
{
    // The stale rank and stage make the reset visible: 9 must become mission 15's rank of 52, and
    // 33 must become 0.
    Progress().SetWord(Record::kRank, 9);
    Progress().SetWord(Record::kStageNumber, 33);
    // BeginEntry copies this level into the record, where it is read back as 2 below.
    main->newGameLevel = 2;
    main->BeginEntry();
    EXPECT_EQ(Progress().Word(Record::kMainMission), 15);
    EXPECT_EQ(Progress().Word(Record::kRank), 52);
    EXPECT_EQ(Progress().Word(Record::kStageNumber), 0);
    EXPECT_EQ(Progress().Word(Record::kGameLevel), 2);
    EXPECT_STREQ(MainTask::mainMissionEventList, "EVENT/M15.RSL");
    EXPECT_EQ(GetMainMissionIndex(), 15);
    EXPECT_EQ(ports.trace.Text(), "player-reset hud-enable player-home-town mission-end")
        << "a new game starts from the town as a first game finds it, with the player's display enabled";
}

TEST_F(GameProgressTest, ANewGameAfterACompletedGameClearsExactlyTheListedEventBitsAndCounters)
{
    // Setting all 1024 bits first means that whatever reads as clear after BeginEntry was cleared
    // by it.
    Record& r = Progress();
    for (int32_t n = 0; n < Record::kEventBitCount; ++n)
        r.SetEventBit(n, true);
    r.Put<int64_t>(Record::kClearedCounter, 5);
    r.SetWord(Record::kClearedWord, 6);
    r.SetWord(Record::kClearedWord2, 7);
    r.Put<int64_t>(Record::kPlayTimer, 8);
    r.SetWord(Record::kOptionVolume1, 40);
    r.SetWord(Record::kSideMissions, 99);
    r.SetWord(Record::kGameLevel, 3);
    MainTask::secondPlay = 1;
    main->entryKind = YbGameTask::kEntryNew;
    main->BeginEntry();

    // 74 bits are cleared, so 950 stay set. The single bits below pin the edges of the cleared
    // groups: 847 goes while its neighbour 846 stays, and 852 goes while 849 stays. A wrong list
    // with the right total would still fail there.
    EXPECT_EQ(CountEventBits(r), 1024 - 74);
    EXPECT_FALSE(r.EventBit(847));
    EXPECT_TRUE(r.EventBit(846));
    EXPECT_TRUE(r.EventBit(849));
    EXPECT_FALSE(r.EventBit(852));
    EXPECT_TRUE(r.EventBit(869));
    EXPECT_TRUE(r.EventBit(873));
    EXPECT_TRUE(r.EventBit(1019));
    EXPECT_FALSE(r.EventBit(1023));
    EXPECT_EQ(r.Get<int64_t>(Record::kClearedCounter), 0);
    EXPECT_EQ(r.Word(Record::kClearedWord), 0);
    EXPECT_EQ(r.Word(Record::kClearedWord2), 0);
    EXPECT_EQ(r.Get<int64_t>(Record::kPlayTimer), 0);
    EXPECT_EQ(r.Word(Record::kGameLevel), 1) << "the new game's level";
    EXPECT_EQ(r.Word(Record::kOptionVolume1), 40) << "kept";
    EXPECT_EQ(r.Word(Record::kSideMissions), 99) << "kept";
    // The live copy started at 0 in the fixture, so 40 can only have come from the record.
    EXPECT_EQ(MainTask::optionVolume1, 40) << "and pushed to the live copy";
    EXPECT_EQ(sound.trace.Count("option-volume effects 40"), 1);
}

TEST_F(GameProgressTest, AContinueSelectsTheRecordsMissionAndTakesTheBackupFromIt)
{
    Progress().SetWord(Record::kMainMission, 7);
    Progress().Put<int64_t>(Record::kPlayTimer, 1234);
    // The timer lives both in the record and in the live system value, and a continue has to zero
    // the two together.
    GameSystem.playTime[1] = 1234;
    main->entryKind = YbGameTask::kEntryContinue;
    main->BeginEntry();
    EXPECT_STREQ(MainTask::mainMissionEventList, "EVENT/M07.RSL");
    EXPECT_EQ(GetMainMissionIndex(), 7);
    EXPECT_EQ(GameSystem.playTime[1], 0);
    EXPECT_EQ(Progress().Get<int64_t>(Record::kPlayTimer), 0);
    // The backup matches the record byte for byte after the timer was zeroed, so a later retry
    // does not bring the old 1234 back.
    EXPECT_EQ(std::memcmp(main->backupProgress, main->progress, Record::kSize), 0);
    EXPECT_EQ(ports.trace.Count("player-home-town"), 0) << "a continued game keeps its town";

    // A loaded record whose mission has no name selects none, rather than a name past the table.
    Progress().SetWord(Record::kMainMission, 200);
    main->BeginEntry();
    EXPECT_STREQ(MainTask::mainMissionEventList, "");
    EXPECT_EQ(GetMainMissionIndex(), -1);
}

TEST_F(GameProgressTest, ARetryRestoresTheBackupAndRequestsItsStage)
{
    // Each row gives the two death match flags, the stage held in the backup and the full ordered
    // call list expected. The last number of request-stage is 5 for stage 12 in ordinary play, but
    // 1 for stages 40 and 41 and for stage 12 in a death match. With the end request set,
    // player-apply drops out of the list.
    struct Case {
        uint8_t deathMatch;
        uint8_t endRequest;
        int32_t stage;
        const char* calls;
    };
    const Case cases[] = {
        {0, 0, 12, "player-reset hud-enable player-apply request-stage 12 200 5 mission-end"},
        {0, 0, 40, "player-reset hud-enable player-apply request-stage 40 200 1 mission-end"},
        {0, 0, 41, "player-reset hud-enable player-apply request-stage 41 200 1 mission-end"},
        {1, 0, 12, "player-reset hud-enable player-apply request-stage 12 200 1 mission-end"},
        {1, 1, 12, "player-reset hud-enable request-stage 12 200 1 mission-end"},
    };
    for (const Case& c : cases) {
        main->backupProgress->SetWord(Record::kStageNumber, c.stage);
        main->backupProgress->SetWord(Record::kRank, 23);
        // Rank tells whether the backup was copied back: 23 means restored, 1 means the current
        // record was left alone, which is the case when the end request is set.
        Progress().SetWord(Record::kRank, 1);
        main->deathMatchMode = c.deathMatch;
        main->deathMatchEndRequest = c.endRequest;
        main->entryKind = YbGameTask::kEntryRetry;
        // The trace accumulates, so it is emptied for each row before the full text is compared.
        ports.trace.calls.clear();
        main->BeginEntry();
        EXPECT_EQ(ports.trace.Text(), c.calls);
        EXPECT_EQ(Progress().Word(Record::kRank), c.endRequest ? 1 : 23);
    }
}

TEST_F(GameProgressTest, TheSnapshotTakesThePlayerStageAndMissionAndShowsTheNoticeWhenTheHudAllows)
{
    ports.player.state[0] = 0xAB;
    ports.stage.stageNumber = 27;
    // Selecting mission 9 sets the current mission that the snapshot later writes into the backup.
    main->LoadMissionEvent(9, true);
    EXPECT_TRUE(main->StoreProgressSnapshot(false));
    EXPECT_EQ(main->backupProgress->bytes[Record::kPlayerState], 0xAB);
    EXPECT_EQ(main->backupProgress->Word(Record::kStageNumber), 27);
    EXPECT_EQ(main->backupProgress->Word(Record::kMainMission), 9);
    EXPECT_EQ(ports.trace.Count("checkpoint-notice"), 0) << "not asked for";

    struct Case {
        int32_t hudState;
        int32_t counter;
        bool element7;
        uint8_t deathMatch;
        bool notice;
    };
    // The first two rows show the notice: HUD state 3 or 4, counter at 0 or below, element 7
    // hidden and no death match. Each of the other four breaks one of these conditions, so a
    // failure names the condition at fault.
    const Case cases[] = {{3, -1, false, 0, true}, {4, 0, false, 0, true}, {3, 0, true, 0, false},
                          {3, 4, false, 0, false}, {2, -1, false, 0, false}, {3, -1, false, 1, false}};
    for (const Case& c : cases) {
        ports.hud.state = c.hudState;
        ports.hud.noticeCounter = c.counter;
        ports.hud.element7Shown = c.element7;
        main->deathMatchMode = c.deathMatch;
        ports.trace.calls.clear();
        // The snapshot still succeeds when the notice is held back; the HUD affects the message
        // and not the saving.
        EXPECT_TRUE(main->StoreProgressSnapshot(true));
        EXPECT_EQ(ports.trace.Count("checkpoint-notice"), c.notice ? 1 : 0)
            << c.hudState << " " << c.counter << " " << c.element7 << " " << int(c.deathMatch);
    }
    // Without a player there is no state to copy, and the caller is told so by a false result.
    ports.player.exists = false;
    EXPECT_FALSE(main->StoreProgressSnapshot(true));
}

TEST_F(GameProgressTest, TheLiveStateGoesIntoARecordAndALoadedRecordComesBackToIt)
{
    GameSystem.playTime[0] = 360000;
    GameSystem.playTime[1] = 6000;
    MainTask::optionVolume1 = 70;
    MainTask::optionVolume2 = 80;
    MainTask::displayOption = 0;
    MainTask::optionByteA = 1;
    ports.script.subtitles = false;
    ports.player.state[5] = 7;
    // The fake player offers further values here, and the first of them must reach the record's
    // own words for them.
    ports.player.hasFurther = true;
    ports.player.further[0] = 11;
    ports.player.further[1] = 12;
    main->LoadMissionEvent(4, true);
    Record saved;
    main->StoreLiveState(&saved);
    EXPECT_EQ(saved.Get<int64_t>(Record::kPlayTime), 360000);
    EXPECT_EQ(saved.Get<int64_t>(Record::kPlayTimer), 6000);
    EXPECT_EQ(saved.Word(Record::kOptionVolume1), 70);
    EXPECT_EQ(saved.Word(Record::kOptionVolume2), 80);
    EXPECT_EQ(saved.bytes[Record::kDisplayOption], 0);
    EXPECT_EQ(saved.Word(Record::kSubtitles), 0);
    EXPECT_EQ(saved.Word(Record::kOptionA), 1);
    EXPECT_EQ(saved.bytes[Record::kPlayerState + 5], 7);
    EXPECT_EQ(saved.Word(Record::kFurtherValues), 11);
    // Not set directly by this test: selecting mission 4 put rank 5 into the record, and the
    // stored copy carries it along.
    EXPECT_EQ(saved.Word(Record::kRank), 5);
    EXPECT_EQ(LoadSaveWord(main->saveHeader + 308), 4u) << "the header keeps the mission";

    // Another game's state, then the saved record installed again.
    GameSystem.playTime[0] = 1;
    MainTask::optionVolume1 = 102;
    MainTask::optionVolume2 = 102;
    ports.player.state[5] = 0;
    ports.player.further[0] = 0;
    // Changed after storing, so the value must come from the installed record. The 2.5 arrives in
    // the hud-options call as 3.500000, not unchanged.
    saved.Put<float>(Record::kGaugeCap, 2.5f);
    sound.trace.calls.clear();
    ApplyGameProgress(&saved, false);
    EXPECT_EQ(GameSystem.playTime[0], 360000);
    EXPECT_EQ(MainTask::optionVolume1, 70);
    EXPECT_EQ(MainTask::optionVolume2, 80);
    EXPECT_EQ(sound.trace.Count("option-volume effects 70"), 1) << "the sound layer is given the record's volumes";
    EXPECT_EQ(sound.trace.Count("option-volume music 80"), 1);
    EXPECT_EQ(ports.trace.Count("hud-options 70 80 0 3.500000"), 1);
    EXPECT_EQ(ports.player.state[5], 7);
    EXPECT_EQ(ports.player.further[0], 11);
    // The whole record is compared, so fields without a check of their own are covered as well.
    EXPECT_EQ(std::memcmp(main->progress, &saved, Record::kSize), 0);

    // Keeping the player leaves its state alone.
    ports.player.state[5] = 0;
    // The second argument decides whether the player is kept. With true, the record's 7 must not
    // overwrite the live 0.
    ApplyGameProgress(&saved, true);
    EXPECT_EQ(ports.player.state[5], 0);
}

TEST_F(GameProgressTest, EventBitsOutsideTheArrayAreIgnored)
{
    EventBits::Set(0);
    EventBits::Set(1023);
    EventBits::Set(873);
    EXPECT_TRUE(EventBits::Check(873));
    EventBits::Clear(873);
    EXPECT_FALSE(EventBits::Check(873));
    // Bit n sits in byte n / 8 under mask 1 << (n % 8). Bit 0 gives byte 0 and 0x01; bit 1023 is
    // 127 * 8 + 7, which gives byte 127 and 0x80. Bit 873 lies in byte 109 and disturbs neither.
    EXPECT_EQ(Progress().bytes[Record::kEventBits], 0x01);
    EXPECT_EQ(Progress().bytes[Record::kEventBits + 127], 0x80);

    // A script's number past either end would write into the record's other fields, which are saved.
    const Record before = Progress();
    // 1024 and 1031 are the first and last bits of the byte after the array, and -1 and -8 fall
    // just before it. The two extremes catch arithmetic done ahead of the range test.
    for (int32_t n : {1024, 1031, -1, -8, INT32_MAX, INT32_MIN}) {
        EventBits::Set(n);
        EXPECT_FALSE(EventBits::Check(n)) << n;
        EventBits::Clear(n);
    }
    EXPECT_EQ(std::memcmp(&before, main->progress, Record::kSize), 0);

    main->Kill();
    EXPECT_FALSE(EventBits::Check(0)) << "no MAIN task";
    // With the task gone there is no record to write to, so this call has to return without
    // touching one.
    EventBits::Set(5);
}

TEST_F(GameProgressTest, AFilteredStageObjectFromTwoHundredAndOneIsPlacedOnlyWithItsEventBit)
{
    struct Case {
        int32_t object;
        int32_t bit; // -1: the object has none
    };
    // The bit is the object number plus 743: 201 gives 944, 213 gives 956 and 225 gives 968. These
    // are the first, a middle and the last object that have a bit.
    for (const Case c : {Case{201, 944}, Case{213, 956}, Case{225, 968}}) {
        EventBits::Clear(c.bit);
        EXPECT_FALSE(ProgressObjectEnabled(c.object)) << c.object;
        EventBits::Set(c.bit);
        EXPECT_TRUE(ProgressObjectEnabled(c.object)) << c.object;
    }
    // Everything from 940 up is set, including 969, where the same sum would send object 226. A
    // false answer therefore comes from the upper limit on objects and not from a clear bit.
    for (int32_t bit = 940; bit < 1024; ++bit)
        EventBits::Set(bit);
    for (const int32_t object : {226, 300, INT32_MAX})
        EXPECT_FALSE(ProgressObjectEnabled(object)) << object << " has no bit of its own";
    // Cleared again so that the true answers for 200 and below cannot come from a set bit.
    for (int32_t bit = 940; bit < 1024; ++bit)
        EventBits::Clear(bit);
    for (const int32_t object : {0, 200, -5, INT32_MIN})
        EXPECT_TRUE(ProgressObjectEnabled(object)) << object << " is not filtered";
}

TEST_F(GameProgressTest, TheAccessorsKeepTheirRangesAndOrder)
{
    ProgressOptions::SetVolumes(30, 60);
    EXPECT_EQ(ProgressOptions::Volume1(), 60) << "the first argument goes to volume 2";
    EXPECT_EQ(ProgressOptions::Volume2(), 30);

    // 9 is accepted and 10 is dropped, leaving the earlier value in place instead of a clamped
    // one. The next field refuses -1 in the same way.
    ProgressOptions::SetField2524(9);
    ProgressOptions::SetField2524(10);
    ProgressOptions::SetField2528(3);
    ProgressOptions::SetField2528(-1);
    EXPECT_EQ(ProgressOptions::Field2524(), 9);
    EXPECT_EQ(ProgressOptions::Field2528(), 3);

    // An offer replaces the stored value when it is higher, so 40 after 50 changes nothing. Slots
    // run from 0 to 7; a write to slot 8 would land 8 * 4 = 32 bytes on, which is the word checked
    // below.
    ProgressOptions::OfferBestValue(2, 50);
    ProgressOptions::OfferBestValue(2, 40);
    ProgressOptions::OfferBestValue(8, 70);
    ProgressOptions::OfferBestValue(-1, 70);
    EXPECT_EQ(ProgressOptions::BestValue(2), 50);
    EXPECT_EQ(Progress().Word(Record::kBestValues + 32), 0) << "n = 8 does not reach the word after";

    // The values are cut to a byte before they are stored as words: 0x1FF becomes 0xFF.
    ProgressOptions::SetOptionBytes(0x1FF, 2);
    EXPECT_EQ(Progress().Word(Record::kOptionA), 0xFF);
    EXPECT_EQ(Progress().Word(Record::kOptionB), 2);

    // The level goes to the record and to the task's own field, from which the next new game takes
    // its level.
    ProgressOptions::SetGameLevel(3);
    EXPECT_EQ(ProgressOptions::GameLevel(), 3);
    EXPECT_EQ(main->newGameLevel, 3);

    // One call updates both the mark in the record and the player's count; selecting mission 0 has
    // the same two effects.
    ProgressOptions::SetCompletedFlag(1);
    EXPECT_EQ(ProgressOptions::CompletedFlag(), 1);
    EXPECT_EQ(Progress().bytes[Record::kMissionZeroMark], 1);
    EXPECT_EQ(ports.player.missionZeroCount, 1);

    uint8_t block[ProgressOptions::kHeaderBlockSize];
    for (uint32_t i = 0; i < sizeof block; ++i)
        block[i] = uint8_t(i);
    ProgressOptions::WriteHeaderBlock(block);
    EXPECT_EQ(main->saveHeader[144], 0);
    // Block byte 163 lands at header offset 144 + 163 = 307. The mission word starts at 308, so a
    // copy one byte longer would damage it.
    EXPECT_EQ(main->saveHeader[307], 163);
    EXPECT_EQ(LoadSaveWord(main->saveHeader + 308), 0xFFFFFFFFu) << "the word after the block stays";
    uint8_t back[ProgressOptions::kHeaderBlockSize] = {};
    ProgressOptions::ReadHeaderBlock(back);
    EXPECT_EQ(std::memcmp(block, back, sizeof block), 0);
}

} // namespace
