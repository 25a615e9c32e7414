// The slash combos: row lengths and the gauge's choice of table, the row a motion set and the bonus mode
// choose, the attack class of motions and the grab's speed.
#include <gtest/gtest.h>

#include "game2/player/ComboTables.h"
#include "game2/player/PlayerThinkFixture.h"

namespace {

// The length is the number of cells before the first end marker. A row that fills its 15 cells has
// no marker, so the count must also stop at kCells.
TEST(ComboTables, ARowEndsAtItsMarkerOrAfterAllItsCells)
{
    const int32_t full[ComboTables::kCells] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    // Only the first cell is set; the others are zero, so a length of 0 shows that the marker ends
    // the count and not the value 0.
    const int32_t empty[ComboTables::kCells] = {ComboTables::kEndMarker};
    EXPECT_EQ(ComboTables::RowLength(full), 15);
    EXPECT_EQ(ComboTables::RowLength(empty), 0);
    EXPECT_EQ(ComboTables::LongRowLength(9), 11);
    EXPECT_EQ(ComboTables::ShortRowLength(9), 7);
    // Row 9 has 11 long steps: cell 10 is the last motion, cell 11 the marker, and cell 12 reads
    // as 0. A reader must therefore stop at the marker, because what follows it looks like motion
    // 0.
    EXPECT_EQ(ComboTables::LongCell(9, 10), 615);
    EXPECT_EQ(ComboTables::LongCell(9, 11), ComboTables::kEndMarker);
    EXPECT_EQ(ComboTables::LongCell(9, 12), 0);
    // Outside the tables: no row, no step.
    EXPECT_EQ(ComboTables::LongRowLength(18), 0);
    EXPECT_EQ(ComboTables::ShortCell(-1, 0), ComboTables::kEndMarker);
    EXPECT_EQ(ComboTables::LongCell(0, 15), ComboTables::kEndMarker);
}

class PlayerCombo : public PlayerThinkFixture {
protected:
    // Sets 0 to 3 come from the item in the first equip slot with character 0; higher sets come
    // from the character, so set 5 is character 2 with item 1.
    void UseMotionSet(int32_t set)
    {
        manager->playerCharacter = set >= 4 ? set - 3 : 0;
        player.equipSlots[0].itemCode = set < 4 ? set : 1;
    }
    void TearDown() override { manager->playerCharacter = 0; }
};

TEST_F(PlayerCombo, TheGaugeFromExactly07ChoosesTheLongTable)
{
    // Row 2 has five steps in the long table and four in the short one, so the length tells which
    // table was read.
    player.comboRow = 2;
    struct Case {
        float gauge;
        int32_t length;
    };
    for (const Case& c : {Case{0.7f, 5}, Case{1.0f, 5}, Case{0.69f, 4}, Case{0.0f, 4}}) {
        player.gauge = c.gauge;
        EXPECT_EQ(player.GetComboLength(), c.length) << c.gauge;
    }
    // A row outside the tables yields length 0 instead of an out-of-range read.
    player.comboRow = 40;
    EXPECT_EQ(player.GetComboLength(), 0);
}

TEST_F(PlayerCombo, TheRowFollowsTheMotionSetTheLowAttackAndTheQuickCombo)
{
    struct Case {
        int32_t set;
        int32_t low;
        bool quickCombo;
        int32_t motion;
        uint8_t softBlend;
        int32_t row;
    };
    // Sets 0 to 3 take row 2 x set + 2, plus 1 for a low attack: set 2 low is 4 + 2 + 1 = 7. Sets
    // 4 and 5 start from 2 x set + 6, so set 5 low is 17. The quick combo takes row 10 + set, even
    // for the low attack of set 0, and motion 618 leads there without the mode.
    const Case cases[] = {
        {0, 0, false, 0, 0, 2},   {0, 1, false, 0, 0, 3},   {1, 0, false, 0, 0, 4},   {2, 1, false, 0, 0, 7},
        {3, 0, false, 0, 0, 8},   {4, 1, false, 0, 0, 15},  {5, 0, false, 0, 0, 16},  {5, 1, false, 0, 0, 17},
        {5, 0, false, 0, 1, -5},  // the third character's held row stays
        {0, 1, true, 0, 0, 10},   {3, 0, true, 0, 0, 13},   {2, 0, false, 618, 0, 12},
        {4, 0, true, 0, 0, -5},   // the other characters keep their row in the quick combo
    };
    for (const Case& c : cases) {
        UseMotionSet(c.set);
        player.attackLow = c.low;
        player.quickComboMode = c.quickCombo ? 1 : 0;
        player.bonusModeTimer = c.quickCombo ? 6000 : 0;
        player.motionId = c.motion;
        player.softBlendNext = c.softBlend;
        // No table has a row -5, so finding it afterwards proves that SelectComboRow left the row
        // alone.
        player.comboRow = -5;
        player.SelectComboRow();
        EXPECT_EQ(player.comboRow, c.row) << "set " << c.set << " low " << c.low << " motion " << c.motion;
    }
    // The quick-combo flag alone, its timer run out, is no quick combo.
    UseMotionSet(1);
    player.quickComboMode = 1;
    player.bonusModeTimer = 0;
    player.motionId = 0;
    player.attackLow = 0;
    player.SelectComboRow();
    EXPECT_EQ(player.comboRow, 4);
}

TEST_F(PlayerCombo, MotionsFallIntoHighLowOrNoSlash)
{
    struct Case {
        int32_t motion;
        int32_t height;
    };
    // Height 0 is a high slash, 1 a low one and 2 no slash. Neighbours such as 604 and 605, or 763
    // and 764, pin down where the classes change.
    for (const Case& c : {Case{233, 0}, Case{234, 1}, Case{604, 0}, Case{605, 1}, Case{615, 1}, Case{763, 0},
                          Case{764, 2}, Case{907, 1}, Case{239, 2}, Case{77, 2}})
        EXPECT_EQ(player.GetAttackHeight(c.motion), c.height) << c.motion;
    // Without an argument the height is that of the motion now playing.
    player.motionId = 746;
    EXPECT_EQ(player.GetAttackHeight(), 1);
}

TEST_F(PlayerCombo, AGrabRunsFasterByGaugeAndMotionSetOutsideSlowMotion)
{
    UseMotionSet(1);
    player.motionId = player.GetSetMotionNumber(225);
    player.gauge = 0.7f;
    // The two factors multiply: 1.2 for a gauge of at least 0.7 and 1.4 for motion set 1, together
    // 1.68. At gauge 0.5 the 1.4 remains alone.
    EXPECT_FLOAT_EQ(player.GetGrabSpeedFactor(), 1.2f * 1.4f);
    player.gauge = 0.5f;
    EXPECT_FLOAT_EQ(player.GrabSpeedFactor(), 1.4f);
    manager->slowMotionLeft = 100;
    EXPECT_EQ(player.GetGrabSpeedFactor(), 1.0f);
    manager->slowMotionLeft = 0;
    // Any speed-up needs the grab motion itself; with motion 0 the factor is 1 although the motion
    // set is still 1.
    player.motionId = 0;
    EXPECT_EQ(player.GetGrabSpeedFactor(), 1.0f);
}


TEST_F(PlayerCombo, TheLastStepAsksTheAttackHeightAndAChainedSlashAFormerStep)
{
    // Row 2 of the short table (gauge below 0.7) has four steps: step 3 is its last.
    player.comboRow = 2;
    player.gauge = 0.0f;
    struct Case {
        int32_t step;
        int32_t low;
        bool last, lastLow, lastHigh;
    };
    // The last step is the length less one, 4 - 1 = 3. The low and high variants also ask
    // attackLow, so at step 3 exactly one of them holds, and at step 2 neither does.
    for (const Case& c : {Case{3, 1, true, true, false}, Case{3, 0, true, false, true}, Case{2, 1, false, false, false},
                          Case{2, 0, false, false, false}}) {
        player.chainStep = c.step;
        player.attackLow = c.low;
        EXPECT_EQ(player.IsLastComboStep(), c.last) << c.step << ' ' << c.low;
        EXPECT_EQ(player.IsLastLowComboStep(), c.lastLow) << c.step << ' ' << c.low;
        EXPECT_EQ(player.IsLastHighComboStep(), c.lastHigh) << c.step << ' ' << c.low;
    }
    // The long table (gauge 0.7) is a step longer, so step 3 is no longer the last.
    player.gauge = 0.7f;
    EXPECT_FALSE(player.IsLastHighComboStep());

    // A chained slash needs both a motion of the high or low class and a step above 0. Motion 233
    // fails at step 0, and 239 fails at step 1 because it is no slash.
    player.motionId = 233;
    player.chainStep = 0;
    EXPECT_FALSE(player.IsChainedSlash()) << "the combo's first slash";
    player.chainStep = 1;
    EXPECT_TRUE(player.IsChainedSlash());
    player.motionId = 239;
    EXPECT_FALSE(player.IsChainedSlash()) << "no slash";
}

} // namespace
