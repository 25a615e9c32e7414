// Sound-effect timing: the "STMD" table, instances that play each entry once as the frame reaches it, their
// handles, and what stopping an instance stops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game2/sound/SeTiming.h"
#include "support/game2/FakeGameSoundPlayer.h"
#include "support/StmdWriter.h"

namespace {

// SeTiming keeps its player, table and instances in static state that outlives a single test, so
// each test must hand back what it set. TearDown runs before the fixture's members are destroyed,
// which means the static state is cleared while player and table still exist.
class SeTimingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These ids appear after "prepare" in the logged calls. The number after "start", "volume"
        // or "stop" is a different one: the fake player counts the sounds it has prepared, from 1.
        player.labels = {{"step", 7}, {"swing", 8}, {"long", 9}};
        SeTiming::SetPlayer(&player);
    }
    void TearDown() override
    {
        SeTiming::SetPlayer(nullptr);
        SeTiming::Reset();
    }
    // Converts and takes the table, as the base set-up does.
    void Take(const StmdWriter& writer)
    {
        // The bytes go into the fixture's member and not a local, because Init converts them in
        // place and lookups come after this helper has returned. A failing ASSERT here leaves only
        // Take, not the test that called it.
        table = writer.Build();
        ASSERT_TRUE(SeTiming::Init(table.data(), uint32_t(table.size())));
        // Init puts the category back to -1, so it has to be set after Init and not before. Stop
        // bit 5 is the one that the user parameter 1 << 5 matches in the stop test.
        SeTiming::State().category = 0;
        SeTiming::State().stopBit = 5;
    }
    int32_t Played(int32_t handle, float frame)
    {
        // Starting from -1 tells an Update that wrote a count of 0 from one that wrote nothing.
        // The stale-handle checks expect 0, so Update has to write the count even when it refuses
        // the handle.
        int32_t count = -1;
        SeTiming::Update(handle, nullptr, frame, &count);
        return count;
    }

    FakeGameSoundPlayer player;
    std::vector<uint8_t> table;
};

TEST_F(SeTimingTest, ConvertsOnceAndFindsRecordsByName)
{
    StmdWriter writer;
    writer.records = {{"walk", {{10, "step"}}}, {"attack", {{3, "swing"}, {20, "step"}}}};
    Take(writer);
    // The tag reads backwards because conversion swaps the bytes of the table in place, tag
    // included. That reversed tag distinguishes a converted table from a fresh one.
    EXPECT_EQ(std::string(table.begin(), table.begin() + 4), "DMTS");
    EXPECT_EQ(SeTiming::FindRecord("attack"), 1);
    // A name that is only the beginning of a record's name must not match.
    EXPECT_EQ(SeTiming::FindRecord("attac"), -1);
    EXPECT_EQ(SeTiming::FindRecord("walk"), 0);
    // Taken again, the converted table stays as it is.
    const std::vector<uint8_t> converted = table;
    EXPECT_TRUE(SeTiming::Init(table.data(), uint32_t(table.size())));
    EXPECT_EQ(table, converted);
    EXPECT_EQ(SeTiming::State().category, -1) << "until the base set-up sets it";
}

TEST_F(SeTimingTest, EntriesPlayOnceWhenTheFrameReachesThem)
{
    StmdWriter writer;
    // Volume and pitch are percentages: 50 and 200 reach the player as 0.5 and 2. An entry that
    // leaves them out plays at 1 and 1.
    writer.records = {{"walk", {{10, "step", 50, 200}, {12, "swing"}}}};
    Take(writer);
    const float position[3] = {1, 2, 3};

    const int32_t atTen = SeTiming::Start(0, position, 10);
    // A record may hold at most 64 entries, so 64 ids are enough for whatever one update can play.
    int32_t ids[64];
    int32_t count = 0;
    SeTiming::Update(atTen, ids, 10, &count);
    ASSERT_EQ(count, 1) << "an entry at the start frame plays";
    EXPECT_EQ(ids[0], 7);
    const std::vector<std::string> expected = {"prepare 7 at 1,2,3 category 0", "volume 1 0.5 fade 0", "pitch 1 2",
                                               "start 1"};
    EXPECT_EQ(player.calls, expected);
    EXPECT_EQ(Played(atTen, 11), 0) << "once only";
    // Frame 12 itself is never passed to Update here. The jump from 11 to 30 still plays the entry
    // at 12, since an entry is due once the frame is at or beyond its own.
    EXPECT_EQ(Played(atTen, 30), 1);
    EXPECT_EQ(Played(atTen, 5), 0) << "going back clears what was played";
    EXPECT_EQ(Played(atTen, 12), 2) << "and the entries reached again replay";

    // Starting at 11 marks the entry at 10 as played, but not the one at 12.
    const int32_t atEleven = SeTiming::Start(0, nullptr, 11);
    EXPECT_EQ(Played(atEleven, 11), 0) << "an entry before the start frame counts as played";
    EXPECT_EQ(Played(atEleven, 12), 1);
    // Each sound of this table logs four calls (prepare, volume, pitch, start), so the fourth from
    // the end is the prepare of the last sound.
    EXPECT_EQ(player.calls[player.calls.size() - 4], "prepare 8 category 0") << "no position: a plain sound";
    // Going back to 0 also clears the mark that Start itself made, so the entry at 10 can now play
    // for the first time.
    EXPECT_EQ(Played(atEleven, 0), 0);
    EXPECT_EQ(Played(atEleven, 10), 1) << "it plays once the frame went back";
}

TEST_F(SeTimingTest, EightByteEntriesKeepThePreparedLevels)
{
    StmdWriter writer;
    // Entries of this size bring no volume or pitch, so no such calls stand between prepare and
    // start in the expected log.
    writer.entrySize = 8;
    writer.records = {{"walk", {{0, "step"}, {1, "swing"}}}};
    Take(writer);
    const int32_t handle = SeTiming::Start(0, nullptr, 0);
    // One update to frame 1 plays both due entries, in table order.
    EXPECT_EQ(Played(handle, 1), 2);
    const std::vector<std::string> expected = {"prepare 7 category 0", "start 1", "prepare 8 category 0", "start 2"};
    EXPECT_EQ(player.calls, expected);
}

TEST_F(SeTimingTest, VariablesAndTheCallbackReachEverySoundBeforeItStarts)
{
    StmdWriter writer;
    writer.records = {{"walk", {{0, "step"}}}};
    Take(writer);
    const int32_t handle = SeTiming::Start(0, nullptr, 0);
    // Setting variable 3 twice keeps one slot with the last value, 6. Index 8 is not taken, so two
    // variables remain. They are sent in index order, 1 before 3, although 3 was set first.
    SeTiming::SetVariable(3, handle, -5);
    SeTiming::SetVariable(1, handle, 9);
    SeTiming::SetVariable(3, handle, 6);
    SeTiming::SetVariable(8, handle, 1);
    // A static can be named inside the lambda without a capture, which keeps the lambda
    // convertible to a plain function pointer. It also survives a repeated run of the test, hence
    // the clear.
    static std::vector<std::string> seen;
    seen.clear();
    static int32_t character = 42;
    SeTiming::SetCallback([](uint32_t sound, const char* label, void* value) {
        seen.push_back(std::to_string(sound) + " " + label + " " + std::to_string(*static_cast<int32_t*>(value)));
    }, &character, handle);
    EXPECT_EQ(Played(handle, 0), 1);
    const std::vector<std::string> expected = {"prepare 7 category 0", "volume 1 1 fade 0", "pitch 1 1",
                                               "variable 1 1=9", "variable 1 3=6", "start 1"};
    EXPECT_EQ(player.calls, expected);
    EXPECT_EQ(seen, std::vector<std::string>{"1 step 42"});
    // The low byte of a handle is the index of its instance.
    EXPECT_EQ(SeTiming::State().instances[handle & 0xFF].variableCount, 2u);
}

TEST_F(SeTimingTest, StopEndsOnlyFlaggedSoundsItStillHolds)
{
    StmdWriter writer;
    std::vector<StmdWriter::Entry> nine;
    for (uint32_t frame = 0; frame < 9; ++frame)
        nine.push_back({frame, "long"});
    writer.records = {{"long", nine}, {"mixed", {{0, "long"}, {0, "step"}}}};
    Take(writer);
    // User parameters are keyed by sound id: "long" (9) has bit 5, the stop bit that Take sets,
    // while "step" (7) has only bit 4.
    player.userParams = {{9, 1u << 5}, {7, 1u << 4}};

    // Nine long sounds: the ninth drops the oldest still playing from the held eight.
    const int32_t handle = SeTiming::Start(0, nullptr, 0);
    EXPECT_EQ(Played(handle, 8), 9);
    player.calls.clear();
    SeTiming::Stop(handle);
    // Sounds 2 to 9 are stopped, one call each. Sound 1 fell out when the ninth came in, so the
    // instance no longer knows it.
    EXPECT_EQ(player.calls.size(), 8u);
    EXPECT_TRUE(player.IsValid(1)) << "the dropped first sound plays on";
    EXPECT_FALSE(player.IsValid(9));
    EXPECT_EQ(SeTiming::State().liveCount, 0u);

    // Only sounds whose user parameter has the stop bit stop.
    const int32_t mixed = SeTiming::Start(1, nullptr, 0);
    EXPECT_EQ(Played(mixed, 0), 2);
    player.calls.clear();
    SeTiming::Stop(mixed);
    // The player's numbering runs on after the first nine: "long" is sound 10 and "step" is sound
    // 11.
    EXPECT_EQ(player.calls, std::vector<std::string>{"stop 10 fade 0"});
    EXPECT_TRUE(player.IsValid(11)) << "without the stop bit it plays to its end";

    // With the stop bit 0 nothing is stopped.
    SeTiming::State().stopBit = 0;
    const int32_t unflagged = SeTiming::Start(1, nullptr, 0);
    Played(unflagged, 0);
    player.calls.clear();
    SeTiming::Stop(unflagged);
    EXPECT_TRUE(player.calls.empty());
}

TEST_F(SeTimingTest, HandlesGoStaleAndInstancesRunOut)
{
    StmdWriter writer;
    writer.records = {{"walk", {{0, "step"}}}};
    Take(writer);
    const int32_t first = SeTiming::Start(0, nullptr, 0);
    // The top byte marks a handle as one of SeTiming's own. It makes a valid handle negative as
    // int32_t, so failure has to be tested as equal to -1 and not as below zero. The cast to
    // unsigned keeps the shift from extending the sign.
    EXPECT_EQ(uint32_t(first) >> 24, 0xAAu);
    SeTiming::Stop(first);
    const int32_t second = SeTiming::Start(0, nullptr, 0);
    EXPECT_EQ(second & 0xFF, first & 0xFF) << "the slot is reused";
    // Slot and top byte are the same for both handles, so it is the bits between them that tell a
    // new use of the slot from the old one.
    EXPECT_NE(second, first);
    EXPECT_EQ(Played(first, 5), 0) << "the stale handle does nothing";
    EXPECT_EQ(Played(int32_t(uint32_t(second) & 0x00FFFFFF), 5), 0) << "a foreign handle does nothing";
    EXPECT_EQ(Played(second, 5), 1);

    // The loop begins at 1 because the second handle still holds a slot; 127 more starts fill all
    // 128.
    for (uint32_t i = 1; i < kSeTimingInstances; ++i)
        ASSERT_NE(SeTiming::Start(0, nullptr, 0), -1) << i;
    EXPECT_EQ(SeTiming::Start(0, nullptr, 0), -1) << "the 129th";
    EXPECT_EQ(SeTiming::Start(1, nullptr, 0), -1) << "no such record";
    EXPECT_EQ(SeTiming::Start(-1, nullptr, 0), -1);
}

// Offsets and counts come from the file: a table whose parts lie outside its size, or with a record of more
// entries than the played masks hold, is refused and left unconverted.
TEST_F(SeTimingTest, RefusesTablesThatDoNotFit)
{
    StmdWriter big;
    std::vector<StmdWriter::Entry> many(65, StmdWriter::Entry{0, "step"});
    big.records = {{"many", many}};
    StmdWriter good;
    good.records = {{"walk", {{0, "step"}}}};
    struct Case {
        const char* what;
        std::vector<uint8_t> table;
        uint32_t size;
    };
    std::vector<uint8_t> shortHeader = good.Build();
    std::vector<uint8_t> farRecords = good.Build();
    // Table words are big-endian before conversion, so byte 12 is the high byte of the records'
    // offset, and 0x7F there puts it beyond any table built here. Byte 20 does the same to the
    // entries' offset, while byte 19 is the low byte of the record size.
    farRecords[12] = 0x7F;
    std::vector<uint8_t> farEntries = good.Build();
    farEntries[20] = 0x10;
    std::vector<uint8_t> tinyRecords = good.Build();
    tinyRecords[19] = 4;
    const std::vector<uint8_t> manyTable = big.Build();
    const Case cases[] = {
        {"shorter than the header", shortHeader, 31},
        {"records past the end", farRecords, uint32_t(farRecords.size())},
        {"entries past the end", farEntries, uint32_t(farEntries.size())},
        {"records of 4 bytes", tinyRecords, uint32_t(tinyRecords.size())},
        {"65 entries in a record", manyTable, uint32_t(manyTable.size())},
        {"cut inside the entries", good.Build(), good.EntriesAt() + 4},
    };
    for (const Case& c : cases) {
        // Each case works on a copy, because Init writes into the buffer it accepts. Comparing it
        // with the untouched table afterwards shows that every check came before the first swapped
        // byte.
        std::vector<uint8_t> bytes = c.table;
        EXPECT_FALSE(SeTiming::Init(bytes.data(), c.size)) << c.what;
        EXPECT_EQ(bytes, c.table) << c.what;
        EXPECT_EQ(SeTiming::FindRecord("walk"), -1) << c.what;
        EXPECT_EQ(SeTiming::Start(0, nullptr, 0), -1) << c.what;
    }

    // A label offset past the string area is marked played and plays nothing.
    std::vector<uint8_t> badLabel = good.Build();
    // The label offset is the second word of an entry. Init accepts the table regardless, so a bad
    // offset is caught only when the entry falls due.
    badLabel[good.EntriesAt() + 4] = 0x7F;
    ASSERT_TRUE(SeTiming::Init(badLabel.data(), uint32_t(badLabel.size())));
    const int32_t handle = SeTiming::Start(0, nullptr, 0);
    EXPECT_EQ(Played(handle, 0), 0);
    EXPECT_TRUE(player.calls.empty());
}

} // namespace
