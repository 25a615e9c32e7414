// The shooting mini-game's ranking: the defaults and the save header's, the rank search against equal
// scores, the insert that drops the tenth place, the block's round trip through the save header and its
// check on load; and the name entry's keyboard cursor, letters, end key and name rules.
#include <cstring>
#include <string>
#include <vector>

#include "BerryGameFixture.h"
#include "game2/save/SaveFile.h"

namespace {

// strnlen stops at the field's size, so a name with no terminator is read no further than its own
// field.
std::string NameOf(const RankingEntry& entry)
{
    return std::string(entry.name, strnlen(entry.name, sizeof entry.name));
}

// The memcmp covers the whole struct, reserved words and flag included, so the table's layout has
// to equal the header block byte for byte, not just hold the same scores.
TEST(BerryRanking, DefaultsMatchAFreshSaveHeaderAndAScoreMustBeatAPlaceToTakeIt)
{
    RankingTable table;
    table.InitDefaults();
    uint8_t header[kSaveHeaderSize] = {};
    InitSaveHeader(header);
    EXPECT_EQ(std::memcmp(header + RankingTable::kHeaderOffset, &table, sizeof table), 0);
    // The default ships repeat 0 to 4 down the table, so entry 7 holds 7 % 5 = 2.
    EXPECT_EQ(table.entries[7].ship, 2);

    // These ranks fit a table whose ten defaults all hold 5100: an equal score beats none of them
    // and gives -1, while 5101 beats the very first, so no middle rank can come out.
    const struct {
        int32_t score;
        int32_t rank;
    } searches[] = {{0, -1}, {5100, -1}, {5101, 0}, {INT32_MAX, 0}};
    for (const auto& s : searches)
        EXPECT_EQ(table.FindRank(s.score), s.rank) << s.score;

    table.Insert(0, 3, 5101, "ABC");
    EXPECT_EQ(table.entries[0].ship, 3);
    EXPECT_EQ(table.entries[0].score, 5101);
    EXPECT_EQ(NameOf(table.entries[0]), "ABC");
    // Each entry now holds its upper neighbour's ship: entry 7 shows 6 % 5 = 1 where it had 2.
    for (int32_t i = 1; i < RankingTable::kEntries; ++i)
        EXPECT_EQ(table.entries[i].ship, (i - 1) % 5) << "moved down one place; the tenth dropped";
    // Insert takes the place from its caller. Here 9000 goes above 5101, so a second 9000 passes
    // over its equal and stops at 5101, place 1.
    table.Insert(0, 0, 9000, "Q");
    EXPECT_EQ(table.FindRank(9000), 1) << "an equal score places below";
    EXPECT_EQ(table.FindRank(9001), 0);
    // Inserting at 3 moves old entry 4 into slot 5 and old entry 5 into slot 6. If whole entries
    // were copied, the 99 would turn up in slot 6.
    table.entries[5].reserved = 99;
    table.Insert(3, 1, 5500, "Z");
    EXPECT_EQ(table.entries[5].reserved, 99) << "the reserved word stays with its slot";
    EXPECT_EQ(table.entries[6].reserved, 0);
    EXPECT_EQ(NameOf(table.entries[3]), "Z");
    EXPECT_EQ(table.HighScore(), 9000);
}

TEST(BerryRanking, TheBlockRoundTripsThroughTheSaveHeaderAndACorruptOneFallsBackToTheDefaults)
{
    uint8_t header[kSaveHeaderSize] = {};
    InitSaveHeader(header);
    RankingTable table;
    table.InitDefaults();
    // The top entry and the flag both differ from the defaults, so a load that wrongly fell back
    // to them could not pass the compare below.
    table.Insert(0, 4, 99999, "KEL");
    table.specialUnlocked = 1;
    table.StoreToHeader(header);
    // Ten entries of 16 bytes from offset 144 end at 144 + 160 = 304, where the flag sits.
    EXPECT_EQ(LoadSaveWord(header + 304), 1u) << "the SPECIAL flag is the block's last word";

    RankingTable back;
    back.LoadFromHeader(header);
    EXPECT_EQ(std::memcmp(&back, &table, sizeof table), 0);

    // One value just outside each range: ship 5 in the fourth entry, ship -1 in the tenth, and a
    // flag that is neither 0 nor 1. A single bad word discards the whole table, the good first
    // entry included.
    const struct {
        uint32_t offset;
        uint32_t value;
    } corruptions[] = {{144 + 16 * 3, 5}, {144 + 16 * 9, uint32_t(-1)}, {304, 2}};
    for (const auto& c : corruptions) {
        // Each corruption starts from a fresh copy of the good header, so it is tested alone.
        uint8_t bad[kSaveHeaderSize];
        std::memcpy(bad, header, sizeof bad);
        StoreSaveWord(bad + c.offset, c.value);
        RankingTable loaded;
        loaded.LoadFromHeader(bad);
        RankingTable defaults;
        defaults.InitDefaults();
        EXPECT_EQ(std::memcmp(&loaded, &defaults, sizeof defaults), 0) << c.offset;
    }

    uint8_t unterminated[kSaveHeaderSize];
    std::memcpy(unterminated, header, sizeof unterminated);
    // The first entry's name lies 12 bytes into it and is four bytes long. "ABCD" fills it with no
    // room for the terminator, and loading gives up the fourth letter to restore one.
    std::memcpy(unterminated + 144 + 12, "ABCD", 4);
    RankingTable cut;
    cut.LoadFromHeader(unterminated);
    EXPECT_EQ(NameOf(cut.entries[0]), "ABC");
    EXPECT_EQ(cut.entries[0].score, 99999) << "only the name is mended";
}

class BerryNameEntry : public BerryScreens {
protected:
    // The name entry of a game that reached the first place.
    void Enter()
    {
        // Score, rank and ship are what the end of play would have left behind; setting them by
        // hand opens the screen without playing a stage.
        game->score = 8000;
        game->rank = 0;
        game->selected = 3;
        game->mode = BerryGame::kNameEntry;
        game->SetState(6);
        game->subState = 2;
        ASSERT_GE(FramesUntil([&] { return game->subState == 4; }), 0);
        EXPECT_EQ(Played(BerryGame::kMusicNameEntry), 1);
    }
    // Presses each button in its own frame.
    void Press(std::initializer_list<int32_t> buttons)
    {
        for (int32_t b : buttons)
            Frame({b});
    }
};

TEST_F(BerryNameEntry, TheCursorWrapsRowsByColumnAndTheEndKeyKeepsItsColumn)
{
    Enter();
    // Rows 0 to 3 are the letter keys, ten columns wide, and row 4 is the end key. Only column 0
    // leads to it: up from (0,0) lands on (4,0), but up from (0,5) skips it and lands on (3,5).
    const struct {
        int32_t row, column, button;
        int32_t toRow, toColumn;
    } moves[] = {
        {0, 0, BerryGame::kUp, 4, 0},    {0, 5, BerryGame::kUp, 3, 5},   {3, 0, BerryGame::kDown, 4, 0},
        {3, 5, BerryGame::kDown, 0, 5},  {4, 0, BerryGame::kDown, 0, 0}, {4, 0, BerryGame::kUp, 3, 0},
        {4, 0, BerryGame::kRight, 4, 0}, {4, 0, BerryGame::kLeft, 4, 0}, {2, 9, BerryGame::kRight, 2, 0},
        {2, 0, BerryGame::kLeft, 2, 9},
    };
    for (const auto& m : moves) {
        game->keyRow = m.row;
        game->keyColumn = m.column;
        slots.calls.clear();
        Frame({m.button});
        EXPECT_EQ(game->keyRow, m.toRow) << m.row << "," << m.column << " button " << m.button;
        EXPECT_EQ(game->keyColumn, m.toColumn) << m.row << "," << m.column << " button " << m.button;
        EXPECT_EQ(Played(BerryGame::kSoundKeyMove), 1) << "the sound plays even when the end key stays";
    }
}

TEST_F(BerryNameEntry, NamesAreRewrittenOnlyWhenConfirmedWithThreeLetters)
{
    using B = BerryGame;
    // Letters run ten to a row from A at (0,0). In the second case, down and eight rights reach
    // (1,8), the nineteenth letter, S. After the third letter the cursor jumps to the end key, so
    // one more shoot confirms. Cancel takes back the last letter, and on an empty name it changes
    // nothing.
    const struct {
        std::vector<int32_t> presses;
        const char* stored;
    } cases[] = {
        {{B::kShoot, B::kShoot, B::kShoot, B::kShoot}, "KEL"},                    // "AAA"
        {{B::kDown, B::kRight, B::kRight, B::kRight, B::kRight, B::kRight, B::kRight, B::kRight, B::kRight, B::kShoot,
          B::kUp, B::kRight, B::kRight, B::kRight, B::kRight, B::kRight, B::kRight, B::kShoot, B::kDown, B::kDown,
          B::kLeft, B::kShoot, B::kShoot},
         "BOY"},                                                                     // "SEX"
        {{B::kUp, B::kShoot}, "KEL"},                                               // the end key at once
        {{B::kRight, B::kShoot, B::kLeft, B::kUp, B::kShoot}, "B"},                           // one letter, then the end key
        {{B::kShoot, B::kShoot, B::kShoot, B::kCancel, B::kRight, B::kShoot, B::kShoot}, "AAB"}, // back from the end key
        {{B::kShoot, B::kCancel, B::kCancel, B::kRight, B::kShoot, B::kLeft, B::kUp, B::kShoot}, "B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        game->ranking.InitDefaults();
        Enter();
        // One button a frame, because triggers are flags: four shoots within one frame would count
        // as a single press.
        for (int32_t b : c.presses)
            Frame({b});
        ASSERT_EQ(game->subState, 5);
        EXPECT_EQ(NameOf(game->ranking.entries[0]), c.stored);
        EXPECT_EQ(game->ranking.entries[0].ship, 3);
        EXPECT_EQ(game->ranking.entries[0].score, 8000);
        // The ninth default had ship 8 % 5 = 3 and is now tenth; an unmoved tenth would still show
        // 9 % 5 = 4.
        EXPECT_EQ(game->ranking.entries[9].ship, 3) << "the defaults moved down";
        EXPECT_EQ(Played(BerryGame::kSoundNameDone), 1);
        // Enter expects exactly one start of its music in the log, so the next case needs it
        // empty.
        slots.calls.clear();
    }
    // Only the last case's way out is run to its end; the earlier ones are cut short by the next
    // Enter.
    EXPECT_GE(FramesUntil([&] { return At(BerryGame::kTitle, 4); }), 181) << "a fade of 180 frames, then the title";
    EXPECT_EQ(game->cursor, 0);
}

} // namespace
