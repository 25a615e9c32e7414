// The attack data table and the player's reading of it: which row a motion reads in the player's state,
// and the hit, cancel and combo-start windows timed against the model's motion frame (1/6000 s, a table
// frame being 200 of them).
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "game2/player/AttackData.h"
#include "game2/player/PlayerThinkFixture.h"

namespace {

bool IsKnownKind(int32_t kind)
{
    for (int32_t known : {0, 1, 2, 4, 16, 32, 64, 129, 130, 132, 257, 258, 260})
        if (kind == known)
            return true;
    return false;
}

TEST(AttackTable, EveryRowIsUniqueAndWithinTheTuningRanges)
{
    std::set<std::pair<int32_t, int32_t>> keys;
    int32_t reference = 0;
    for (int32_t i = 0; i < AttackTable::kRowCount; ++i) {
        const AttackDataRow& row = AttackTable::Row(i);
        const AttackData& d = row.data;
        EXPECT_TRUE(keys.insert({row.motion, row.motionSet}).second) << "row " << i << " repeats motion " << row.motion;
        reference += row.origin == AttackRowOrigin::Reference ? 1 : 0;
        EXPECT_LE(d.activeStart, d.damageStart) << row.motion;
        EXPECT_LE(d.damageStart, d.activeEnd) << row.motion;
        EXPECT_GE(d.activeStart, 0.0f) << row.motion;
        EXPECT_LE(d.activeEnd, 110.0f) << row.motion;
        const bool chainsToEnd = d.chainEnd == 998.0f || std::fabs(d.chainEnd - 999.9f) < 0.01f;
        EXPECT_TRUE(d.chainEnd == AttackTable::kNoChainWindow || chainsToEnd || d.chainEnd >= d.activeEnd)
            << row.motion;
        if (row.origin == AttackRowOrigin::Placeholder) {
            EXPECT_LT(d.activeEnd, 35.0f) << row.motion;
            if (!chainsToEnd && d.chainEnd != AttackTable::kNoChainWindow) {
                EXPECT_LT(d.chainEnd, 35.0f) << row.motion;
            }
        }
        EXPECT_GE(d.reach, 15.0f) << row.motion;
        EXPECT_LE(d.reach, 80.0f) << row.motion;
        EXPECT_GE(d.arc, 45.0f * 3.1415926f / 180.0f - 1e-4f) << row.motion;
        EXPECT_LE(d.arc, 2.0f * 3.1415926f + 1e-4f) << row.motion;
        EXPECT_TRUE((d.damage >= 0.0f && d.damage <= 7.0f) || d.damage == AttackTable::kDamageElsewhere) << row.motion;
        EXPECT_GE(d.knock, 0.0f) << row.motion;
        EXPECT_LE(d.knock, 40.0f) << row.motion;
        EXPECT_TRUE(IsKnownKind(d.kind)) << row.motion << " kind " << d.kind;
        EXPECT_EQ(d.spare, 0.0f) << row.motion;
    }
    EXPECT_EQ(reference, 38);
}

class PlayerAttackData : public PlayerThinkFixture {
protected:
    // The motion as the current one with motion slot 0 at a table frame, in model time.
    void At(int32_t motion, float modelTime)
    {
        player.motionId = motion;
        MotionAt(modelTime);
    }
    static float Frame(float frame) { return frame * AttackTable::kFrameScale; }
};

TEST_F(PlayerAttackData, MotionsReadTheRowOfThePlayersState)
{
    const int32_t row229 = AttackTable::FindMotionRow(229);
    ASSERT_GE(row229, 0);
    EXPECT_EQ(player.GetAttackDataIndex(0), row229);
    EXPECT_EQ(player.GetAttackDataIndex(0, false), -1);
    EXPECT_EQ(player.GetAttackDataIndex(1000, false), -1);
    EXPECT_EQ(player.GetAttackData(233).damage, 1.2f);
    EXPECT_EQ(player.GetAttackData(482).knock, 40.0f);

    // The hero's 116 and the second character's.
    EXPECT_EQ(player.GetAttackData(116).activeStart, 15.0f);
    manager->playerCharacter = 1;
    EXPECT_EQ(player.GetAttackData(116).activeStart, 11.0f);
    EXPECT_EQ(player.GetAttackDataIndex(116), AttackTable::SecondCharacter116Row());
    manager->playerCharacter = 0;

    // The grab of motion set 2 reads set 2's own row, not a neighbour's.
    player.equipSlots[0].itemCode = 2;
    const int32_t grab = player.GetSetMotionNumber(225);
    EXPECT_EQ(player.GetAttackDataIndex(grab), AttackTable::FindGrabRow(225, 2));
    EXPECT_NE(AttackTable::FindGrabRow(225, 2), AttackTable::FindGrabRow(225, 1));
    EXPECT_EQ(player.GetAttackDataIndex(player.GetSetMotionNumber(227)), AttackTable::FindGrabRow(227, 2));

    // Carrying: every motion, with or without a row of its own, reads the carrying row.
    player.hugWalk = 1;
    for (int32_t motion : {0, 233, 116, grab}) {
        EXPECT_EQ(player.GetAttackDataIndex(motion), AttackTable::CarryingRow()) << motion;
        const AttackData& carry = player.GetAttackData(motion);
        EXPECT_EQ(carry.reach, 20.0f);
        EXPECT_NEAR(carry.arc, 45.0f * 3.1415926f / 180.0f, 1e-5f);
        EXPECT_EQ(carry.damage, 999.0f);
        EXPECT_EQ(carry.kind, 0);
    }
    player.hugWalk = 0;
}

TEST_F(PlayerAttackData, OnlyAChainEndOfExactly999ReportsTheHitWindowAfterTheActivePart)
{
    struct Case {
        int32_t motion;
        float time;
        bool open;
    };
    const Case cases[] = {
        {233, Frame(16), false},        // chainEnd 999: not until past the active end
        {233, Frame(16) + 1.0f, true},
        {599, Frame(9) + 1.0f, false},  // chainEnd 999.9: never through the 999 branch
        {599, Frame(28), false},
        {590, Frame(20), false},        // chainEnd 998, and not a slash
        {229, Frame(6), false},         // chainEnd 6: past it the slash can no longer chain
        {229, Frame(6) + 1.0f, true},
        {80, Frame(20), false},         // not a slash motion
    };
    for (const Case& c : cases) {
        At(c.motion, c.time);
        EXPECT_EQ(player.IsAttackHitWindow(), c.open) << c.motion << " at " << c.time;
    }
}

TEST_F(PlayerAttackData, TheCancelWindowRunsFromDamageStartToActiveEndOfBusyMotions)
{
    struct Case {
        int32_t motion;
        float time;
        bool open;
    };
    const Case cases[] = {
        {237, Frame(10) - 1.0f, false}, // damageStart 10, activeEnd 13
        {237, Frame(10), true},
        {237, Frame(13), true},
        {237, Frame(13) + 1.0f, false},
        {100, Frame(0), true},          // a throw, whatever its frame
        {0, Frame(3), false},           // not busy
        {Set(162), Frame(3), false},    // busy and inside the fallback row's window, but excluded
    };
    for (const Case& c : cases) {
        At(c.motion, c.time);
        EXPECT_EQ(player.IsInCancelWindow(), c.open) << c.motion << " at " << c.time;
    }
}

TEST_F(PlayerAttackData, ComboStartsGuardLockAndHitWindowFollowTheRow)
{
    EXPECT_EQ(player.GetComboStepStartFrame(233), 0);
    player.quickComboMode = 1;
    EXPECT_EQ(player.GetComboStepStartFrame(233), 13);
    EXPECT_EQ(player.GetComboStepStartFrame(230), 3);
    EXPECT_EQ(player.GetComboStepStartFrame(77), 0);
    player.quickComboMode = 0;

    At(0, 0.0f);
    player.SetGuardLockTimer();
    EXPECT_EQ(player.guardLockTimer, 10000);
    EXPECT_EQ(player.GetHitWindow(), -1.0f);
    At(77, 0.0f);
    player.SetGuardLockTimer();
    EXPECT_EQ(player.guardLockTimer, 4000);
    EXPECT_EQ(player.GetHitWindow(), 0.0f);
    At(229, 0.0f);
    player.SetGuardLockTimer();
    EXPECT_EQ(player.guardLockTimer, 0);
}

} // namespace
