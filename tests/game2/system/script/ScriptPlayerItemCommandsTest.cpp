// The player commands on life, money, the blade's battery, skills, items and the playable character, as a
// script's call reaches them: every value a script passes lands inside its range.
#include <algorithm>
#include <climits>
#include <iterator>

#include "ScriptCommandCall.h"
#include "ScriptRuntimeFixture.h"
#include "game2/effect/BattleItem.h"
#include "game2/player/PlayerThinkFixture.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/GameProgressRecord.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/task/TaskManager.h"

namespace {

// Sends script commands to the player that PlayerThinkFixture provides and reads the effect from
// the player's fields, from a query command or from the manager. ScriptRuntimeOver puts the script
// runtime on top of that fixture. The tests first bring the fields they depend on into a known
// state, then pass ordinary values and, for many commands, values outside the range, which are
// clamped, ignored or taken as a request to fill up. Some tests put shared fields back by hand
// before they end.
class ScriptPlayerBelongings : public ScriptRuntimeOver<PlayerThinkFixture> {
protected:
    ScriptCommandCall call;
};

TEST_F(ScriptPlayerBelongings, LifeAndMoneyStayWithinTheirLimits)
{
    player.maxLife = 80.0f;
    struct Life {
        float given;
        float life;
    };
    // A negative value means full life, so -1 gives 80 just as the clamped 500 does. Negative zero
    // does not compare below zero, so it counts as 0 and must not fill the life.
    for (const Life& c : {Life{-1.0f, 80.0f}, Life{500.0f, 80.0f}, Life{0.0f, 0.0f}, Life{-0.0f, 0.0f},
                          Life{12.75f, 12.75f}}) {
        SCOPED_TRACE(c.given);
        // 33 is no row's expected result, so a command that changed nothing would fail in each
        // row.
        player.life = 33.0f;
        call.Int("SetPcHp", "IF", {c.given});
        EXPECT_EQ(player.life, c.life);
    }
    EXPECT_EQ(call.Int("GetPcHp", "I"), 12) << "truncated toward zero";

    player.moneyMax = 1000;
    struct Money {
        const char* command;
        int32_t start;
        int32_t amount;
        int32_t money;
    };
    // 500 - 600 is -100 and stops at 0. 500 + INT32_MAX does not fit in 32 bits: a wrapped sum
    // would be negative and end at 0 instead of the maximum of 1000.
    for (const Money& c : {Money{"IncMoney", 500, -600, 0}, Money{"IncMoney", 500, INT32_MIN, 0},
                           Money{"IncMoney", 500, INT32_MAX, 1000}, Money{"IncMoney", 500, 250, 750},
                           Money{"SetMoney", 500, 5000, 1000}, Money{"SetMoney", 500, -1, 0},
                           Money{"SetMoney", 500, 999, 999}}) {
        SCOPED_TRACE(testing::Message() << c.command << " " << c.amount);
        player.money = c.start;
        call.Int(c.command, "II", {c.amount});
        EXPECT_EQ(player.money, c.money);
        EXPECT_EQ(call.Int("GetMoney", "I"), c.money);
    }
}

TEST_F(ScriptPlayerBelongings, TheBatteryCommandsActOnTheEquippedBladesRecordOrElseTheFirst)
{
    // The records get types 10 to 13 with distinct charges, so the value read tells which one was
    // used: item 12 matches index 2, with charge 102 and maximum 1002.
    for (int32_t i = 0; i < 4; ++i) {
        player.batteries[i].type = i + 10;
        player.batteries[i].charge = int16_t(100 + i);
        player.batteries[i].maxCharge = int16_t(1000 + i);
    }
    player.equipSlots[0].itemCode = 12;
    EXPECT_EQ(call.Int("GetCurrentWeaponBattery", "I"), 102);
    EXPECT_EQ(call.Int("GetCurrentMaxWeaponBattery", "I"), 1002);
    call.Int("SetCurrentWeaponBattery", "II", {-1});
    EXPECT_EQ(player.batteries[2].charge, 1002) << "a negative value fills it";
    call.Int("SetCurrentWeaponBattery", "II", {5000});
    EXPECT_EQ(player.batteries[2].charge, 5000) << "no upper clamp";
    // 40000 - 65536 is -25536 in 16 bits, so this takes the same path as -1 and fills the record
    // to 1002.
    call.Int("SetCurrentWeaponBattery", "II", {40000});
    EXPECT_EQ(player.batteries[2].charge, 1002) << "taken as 16 bits, 40000 is negative";

    // 99 matches none of the types 10 to 13. Record 2 is checked as well, to show that the blade
    // held before is left alone.
    player.equipSlots[0].itemCode = 99;
    call.Int("SetCurrentWeaponBattery", "II", {7});
    EXPECT_EQ(player.batteries[0].charge, 7) << "no record matches: the first is changed";
    EXPECT_EQ(player.batteries[2].charge, 1002);
}

TEST_F(ScriptPlayerBelongings, SkillNumbersOutsideTheSkillFlagsMarkNothing)
{
    std::fill(std::begin(player.learnedThrows), std::end(player.learnedThrows), uint8_t(0));
    const uint8_t comboBest = player.comboStepBest;
    // A learned skill is stored as 1, so a write one past the flags would replace this 77.
    player.comboStepBest = 77;
    // 17 is the first number past the last flag, 16. Both ends of the valid range, 16 and 0, are
    // set further down.
    for (int32_t skill : {-1, 17, 1000, INT32_MIN})
        call.Int("SetSkillCatch", "II", {skill});
    for (uint8_t flag : player.learnedThrows)
        EXPECT_EQ(flag, 0);
    EXPECT_EQ(player.comboStepBest, 77) << "the byte after the flags is untouched";
    call.Int("SetSkillCatch", "II", {16});
    call.Int("SetSkillCatch", "II", {0});
    EXPECT_EQ(player.learnedThrows[16], 1);
    EXPECT_EQ(player.learnedThrows[0], 1);
    player.comboStepBest = comboBest;
}

TEST_F(ScriptPlayerBelongings, TheBladeCommandsDrawAndPutItAway)
{
    call.Int("SetBattou", "II", {1});
    EXPECT_EQ(player.bladeDrawn, 1);
    EXPECT_EQ(player.mainState, 4);
    player.igniteReleased = 0;
    EXPECT_EQ(call.Int("TestBattouButton", "I"), 1);
    player.igniteReleased = -1;
    EXPECT_EQ(call.Int("TestBattouButton", "I"), 0) << "the draw show has ended";

    // 12345 is the id of no script instance, so the blade stays drawn. The call with 0 comes after
    // an instance has been made current, and that one puts the blade away.
    call.Int("PcDefaultWeaponAttach", "II", {12345});
    EXPECT_EQ(player.bladeDrawn, 1) << "no such script";
    const int32_t caller = ScriptInstance::Create();
    CurrentScriptId = caller;
    call.Int("PcDefaultWeaponAttach", "II", {0});
    EXPECT_EQ(player.bladeDrawn, 0);

    call.Int("SetBattou", "II", {0});
    EXPECT_EQ(player.bladeLit, 0);
    EXPECT_EQ(player.mainState, 0);
}

TEST_F(ScriptPlayerBelongings, ACompleteCollectionHoldsTheFourBladesInTheLockerOrInHand)
{
    // Empty places hold -1 because 0 is itself the code of a blade. With 3 in hand and 0 and 1 in
    // the locker, only blade 2 is lacking until it goes into place 199.
    std::fill(std::begin(player.locker), std::end(player.locker), -1);
    player.equipSlots[0].itemCode = 3;
    player.locker[10] = 0;
    player.locker[50] = 1;
    EXPECT_EQ(call.Int("IsCompleteItem", "I"), 0);
    player.locker[199] = 2;
    EXPECT_EQ(call.Int("IsCompleteItem", "I"), 1);
    // Replacing blade 3 in the hand leaves it nowhere, as it was not in the locker, so the
    // collection is incomplete again.
    player.equipSlots[0].itemCode = 1037;
    EXPECT_EQ(call.Int("IsCompleteItem", "I"), 0);

    EXPECT_EQ(call.Int("GetItem", "II", {0}), 1);
    EXPECT_EQ(call.Int("CheckItem", "II", {0}), 0);
    manager->player = nullptr;
    EXPECT_EQ(call.Int("GetItem", "II", {0}), 0);
    EXPECT_EQ(call.Int("GetWepKind", "I"), -1) << "fails without a player";
    manager->player = &player;
}

TEST_F(ScriptPlayerBelongings, TheDefaultClothesGoIntoTheirSlotsInOrder)
{
    call.Int("SetPcDefaultCloth", "I");
    for (int32_t item : {0, 1037, 2071, 7332, 4140, 5174, 3106}) {
        SCOPED_TRACE(item);
        const int32_t slot = Player::GetEquipSlotOfItem(item);
        // A negative slot must end the test here, before it is used as an index.
        ASSERT_GE(slot, 0);
        EXPECT_EQ(player.equipSlots[slot].itemCode, item);
    }
}

TEST_F(ScriptPlayerBelongings, TheCharacterChangesOnlyFromAReadyPlayerAndReadsMinusOneMeanwhile)
{
    manager->stepState = 1;
    ASSERT_TRUE(player.IsReadyForCharacter());
    EXPECT_EQ(call.Int("GetPcKind", "II", {0}), 0);
    EXPECT_EQ(call.Int("TestChangePcEnd", "I"), 1);
    call.Int("ChangePc", "II", {5});
    EXPECT_EQ(manager->stepState, 1) << "no such character";
    call.Int("ChangePc", "II", {2});
    EXPECT_EQ(manager->playerCharacter, 2);
    EXPECT_EQ(manager->stepState, 2);
    EXPECT_EQ(call.Int("GetPcKind", "II", {0}), -1) << "while the change loads";
    EXPECT_EQ(call.Int("TestChangePcEnd", "I"), 0);
    call.Int("ChangePc", "II", {1});
    EXPECT_EQ(manager->playerCharacter, 2) << "no second change meanwhile";
    // The change is still under way at this point, so character and step state are set back by
    // hand.
    manager->playerCharacter = 0;
    manager->stepState = 1;
}

TEST_F(ScriptPlayerBelongings, TheGoldCountIsTheCollectiblesTakenAndReleaseAllItemEmptiesTheStage)
{
    TaskManager::Init();
    auto* main = static_cast<YbGameTask*>(CreateYbGameTask());
    GameProgressRecord record{};
    main->progress = &record;
    EventBits::Set(BattleItem::kFirstCollectible);
    EventBits::Set(BattleItem::kLastCollectible);
    // Three bits are set but the last lies just past the collectibles, so the count must be 2.
    EventBits::Set(BattleItem::kLastCollectible + 1);
    EXPECT_EQ(call.Int("GetGetGoldNum", "I"), 2);

    // The pointers are not kept: the items are reached through BattleItem::First(), which must be
    // null after the release.
    new BattleItem({0, 0, 0}, BattleItem::kHealth, 0, 1.0f, 10.0f);
    new BattleItem({5, 0, 0}, BattleItem::kBattery, 0, 1.0f, 10.0f);
    ASSERT_NE(BattleItem::First(), nullptr);
    call.Int("ReleaseAllItem", "I");
    EXPECT_EQ(BattleItem::First(), nullptr);

    // The record is a local of this test, so the task lets go of it before it is killed and
    // flushed.
    main->progress = nullptr;
    MainTask::current = nullptr;
    main->Kill();
    TaskManager::Flush();
    EXPECT_EQ(call.Int("GetGetGoldNum", "I"), 0) << "no progress record";
}

TEST_F(ScriptPlayerBelongings, TheCatMenuResetLetsEveryCareActionBeChosenAgainAndKeepsTheCat)
{
    for (uint8_t& flag : player.persistent.catRecord.doneFlags)
        flag = 1;
    player.persistent.catRecord.weight = 6100;
    player.persistent.catRecord.mood = 30;
    // Without this precondition the IsDone checks after the reset would prove nothing. Weight and
    // mood hold chosen values to show that the reset clears the flags alone.
    ASSERT_TRUE(player.persistent.catRecord.AllDone());
    call.Int("ResetDebuNekoMenuSelectFlag", "I");
    for (int32_t kind = 0; kind < CatSaveRecord::kActions; ++kind)
        EXPECT_FALSE(player.persistent.catRecord.IsDone(kind)) << kind;
    EXPECT_EQ(player.persistent.catRecord.weight, 6100);
    EXPECT_EQ(player.persistent.catRecord.mood, 30);
}

} // namespace
