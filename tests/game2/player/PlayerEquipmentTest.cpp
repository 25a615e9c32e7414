// Equipping, the item locker, the special jacket and its body, the part file names and the weapon rack.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "PlayerFixture.h"
#include "game2/model/ModelNode.h"
#include "support/game2/PlayerItemCode.h"
#include "support/game2/PlayerLoaded.h"

namespace {

// Packs the five fields into one item code. Letter picks the part and its file letter: 1 gives G,
// 2 J, 3 S. Variant, model and costume end up as digits in the file names.
int32_t Code(int32_t item, int32_t letter, int32_t variant, int32_t model, int32_t costume)
{
    return int32_t(PlayerItemCode(uint32_t(item), uint32_t(letter), uint32_t(variant), uint32_t(model), uint32_t(costume)));
}

// Each test starts with every part marked as loaded, because a slot that is still loading refuses
// a new item. The hero begins with blade 1 in slot 0 and jacket 2071 in slot 2, which the tests
// rely on as the old items.
class PlayerEquipment : public PlayerFixture {
protected:
    PlayerEquipment() { MarkPlayerLoaded(hero); }
    // Counts copies instead of asking whether one exists, so an item put away twice would show as
    // 2.
    int32_t Lockered(int32_t code) const { return int32_t(std::count(std::begin(hero.locker), std::end(hero.locker), code)); }
    std::string ModelName(int32_t slot, bool cutScene = false) const
    {
        char name[64];
        hero.GetPartModelName(slot, cutScene, name, sizeof name);
        return name;
    }
    std::string TextureName(int32_t slot) const
    {
        char name[64];
        hero.GetPartTextureName(slot, name, sizeof name);
        return name;
    }
};

TEST_F(PlayerEquipment, RefusedItemsChangeNothing)
{
    struct Case {
        const char* what;
        int32_t code;
        void (*prepare)(Player&);
    };
    // Each row has one reason for refusal, set by its code or by its prepare step.
    const Case cases[] = {
        {"no item", -1, [](Player&) {}},
        {"the item already worn", 2071, [](Player&) {}},
        {"a letter index the text sends to slot 9", Code(5, 8, 0, 0, 0), [](Player&) {}},
        {"a letter index the text sends to -1", Code(5, 24, 0, 0, 0), [](Player&) {}},
        {"a part slot still loading", Code(9, 2, 0, 1, 3), [](Player& p) { p.equipSlots[2].state = 7; }},
        {"a blade while the set's sound group loads", 2, [](Player& p) { p.bladeSoundState = 1; }},
    };
    for (const Case& c : cases) {
        // Undoes what the row before prepared, such as the loading slot, so a refusal comes from
        // the row's own reason.
        MarkPlayerLoaded(hero);
        c.prepare(hero);
        // A successful equip takes the item out of the locker, so finding it still here shows that
        // the refusal came before any change.
        hero.locker[50] = c.code;
        const PlayerEquipSlot before = hero.equipSlots[2];
        const int32_t blade = hero.equipSlots[0].itemCode;
        EXPECT_FALSE(hero.SetEquipItem(c.code, false, false)) << c.what;
        EXPECT_EQ(hero.equipSlots[2].itemCode, before.itemCode) << c.what;
        EXPECT_EQ(hero.equipSlots[0].itemCode, blade) << c.what;
        EXPECT_EQ(hero.locker[50], c.code) << c.what << ": the locker keeps it";
        // In the row for 2071 the single copy is the one this test put in entry 50; in the others
        // a copy could only come from the worn jacket.
        EXPECT_EQ(Lockered(2071), c.code == 2071 ? 1 : 0) << c.what << ": the worn jacket is not put away";
    }
    // Slot and letter index are not the same number: 6 and 7 are crossed, so the index cannot be
    // used directly as a slot.
    EXPECT_EQ(Player::GetEquipSlotOfItem(Code(0, 6, 0, 0, 0)), 7) << "the H parts live in slot 7";
    EXPECT_EQ(Player::GetEquipSlotOfItem(Code(0, 7, 0, 0, 0)), 6) << "the body in slot 6";
}

TEST_F(PlayerEquipment, ANewBladeSwapsWithTheOldInTheLockerAndTheRackShowsTheOldOne)
{
    hero.model = BuildModel({Gm2Node("cylindaA"), Gm2Node("cylindaB"), Gm2Node("cylindaC"), Gm2Node("cylindaD"),
                             Gm2Node("cylindaE")});
    // The new blade must be in the locker first for the swap to show: 3 leaves it and 1 goes in.
    hero.AddItemToLocker(3);
    EXPECT_EQ(hero.equipSlots[0].itemCode, 1);
    ASSERT_TRUE(hero.SetEquipItem(3, false, false));
    EXPECT_EQ(hero.equipSlots[0].itemCode, 3);
    // State 5 is a load request that has not started to finish: the item code changes at once,
    // while the model follows later.
    EXPECT_EQ(hero.equipSlots[0].state, 5);
    EXPECT_EQ(hero.equipSlots[8].itemCode, 3) << "the left hand takes the same blade";
    EXPECT_EQ(hero.equipSlots[8].state, 5);
    EXPECT_EQ(Lockered(1), 1) << "the old blade goes to the locker";
    EXPECT_EQ(Lockered(3), 0) << "the new one leaves it";
    EXPECT_EQ(hero.setMotionState, 5) << "the set motions wait for the new blade";
    EXPECT_EQ(hero.bladeSoundState, 0);
    EXPECT_EQ(hero.lastBladeType, 3);

    hero.bladeDrawn = 1;
    hero.UpdateWeaponRackNodes();
    // The look-up result is used without a check, so every node asked for must be in the model
    // built above.
    auto shown = [&](const char* node) { return hero.model->FindNodeByName(node)->visible != 0; };
    EXPECT_TRUE(shown("cylindaC")) << "blade 1 in the locker shows on its cylinder";
    EXPECT_FALSE(shown("cylindaA")) << "the drawn blade 3 is not on the rack";
    EXPECT_FALSE(shown("cylindaD"));
    // Only the drawn flag changes. The equipped blade 3 now shows on two cylinders, A and B, where
    // blade 1 used just C.
    hero.bladeDrawn = 0;
    hero.UpdateWeaponRackNodes();
    EXPECT_TRUE(shown("cylindaA") && shown("cylindaB")) << "put away, the equipped blade hangs on the rack";
    hero.model = nullptr;
}

TEST_F(PlayerEquipment, TheSpecialJacketReloadsTheJacketAndTheBodyAndTakingItOffRestoresTheBodyByTheJacket)
{
    EXPECT_EQ(ModelName(6), "CHR/KELT00.GM2");
    ASSERT_TRUE(hero.SetEquipItem(2072, false, false));
    EXPECT_EQ(hero.specialJacket, 1);
    EXPECT_EQ(hero.equipSlots[2].state, 5);
    EXPECT_EQ(TextureName(2), "CHR/KELJ0A00.BIN");
    EXPECT_EQ(ModelName(2), "CHR/KELJ0A.GM2");
    EXPECT_EQ(ModelName(6), "CHR/KELT04.GM2");
    EXPECT_EQ(Lockered(2071), 1) << "the old jacket went to the locker";

    // The jacket's texture arrives: its model and the body's must both change.
    hero.equipSlots[2].state = 10;
    hero.equipSlots[2].model = BuildModel({Gm2Node("J")});
    std::strcpy(hero.equipSlots[2].name, "KELJ00");
    hero.equipSlots[6].model = BuildModel({Gm2Node("T")});
    std::strcpy(hero.equipSlots[6].name, "KELT00");
    EXPECT_TRUE(hero.NeedsModelReload(2));

    struct Case {
        int32_t jacket;
        const char* body;
    };
    for (const Case& c : {Case{6686738, "CHR/KELT02.GM2"}, Case{2071, "CHR/KELT00.GM2"}}) {
        // The equip before left the jacket slot loading, so it is marked loaded again for the next
        // one to be accepted.
        MarkPlayerLoaded(hero);
        ASSERT_TRUE(hero.SetEquipItem(c.jacket, false, false)) << c.jacket;
        EXPECT_EQ(hero.specialJacket, 0);
        EXPECT_EQ(ModelName(6), c.body) << c.jacket;
    }
    hero.equipSlots[2].model = hero.equipSlots[6].model = nullptr;

    // A restored record with the special jacket wears it again; one without takes it off.
    PlayerRecord record{};
    // The record is filled from the hero and then only the jacket code is altered, so the changed
    // body follows from that code alone.
    hero.StorePersistent(true, &record);
    record.equipSlots[2].itemCode = 2072;
    hero.RestorePersistent(record);
    EXPECT_EQ(hero.specialJacket, 1);
    EXPECT_EQ(ModelName(6), "CHR/KELT04.GM2");
    record.equipSlots[2].itemCode = 2071;
    hero.RestorePersistent(record);
    EXPECT_EQ(hero.specialJacket, 0);
    EXPECT_EQ(ModelName(6), "CHR/KELT00.GM2");
}

TEST_F(PlayerEquipment, AFullLockerLosesTheOldItemButTheEquipStillSucceeds)
{
    // The filler codes are all different and match no item used here, so no entry is free and none
    // is found by accident.
    for (int32_t i = 0; i < Player::kLockerSize; ++i)
        hero.locker[i] = 100000 + i;
    EXPECT_FALSE(hero.AddItemToLocker(42));
    // 100007 sits in entry 7, so success needs no free entry; the search for a copy counts before
    // the lack of room.
    EXPECT_TRUE(hero.AddItemToLocker(100007)) << "an item already there counts as added";
    const int32_t jacket = Code(30, 2, 0, 0, 5);
    ASSERT_TRUE(hero.SetEquipItem(jacket, false, true));
    EXPECT_EQ(hero.equipSlots[2].itemCode, jacket);
    EXPECT_EQ(Lockered(2071), 0) << "no room for the old jacket";
}

TEST_F(PlayerEquipment, PartFilesAreNamedByLetterVariantAndNumbersWithTheCutSceneForms)
{
    // Letter 1 gives G. The texture joins variant 1 and costume 027 to KELG1027; the model joins
    // variant 1 and model 4 to KELG14.
    hero.equipSlots[1].itemCode = Code(13, 1, 1, 4, 27);
    hero.equipSlots[3].itemCode = Code(34, 3, 0, 9, 512);
    EXPECT_EQ(TextureName(1), "CHR/KELG1027.BIN");
    EXPECT_EQ(ModelName(1), "CHR/KELG14.GM2");
    EXPECT_EQ(ModelName(3, true), "DEMO/KELS19.GM2") << "cut-scene parts carry variant 1";
    EXPECT_EQ(TextureName(3), "CHR/KELS0512.BIN");
    // In DEMO/KELT00 the tenth character is the first 0, which gives KELT10. The same place turns
    // KELJ0A into KELJ1A and KELT04 into KELT14.
    EXPECT_EQ(ModelName(6, true), "DEMO/KELT10.GM2") << "the tenth character of a fixed name becomes 1";
    hero.specialJacket = 1;
    EXPECT_EQ(ModelName(2, true), "DEMO/KELJ1A.GM2");
    EXPECT_EQ(ModelName(6, true), "DEMO/KELT14.GM2");
    char blade[32];
    hero.GetBladeModelName(0, blade, sizeof blade);
    EXPECT_STREQ(blade, "CHR/OBJ1100.GM2") << "blade 1";
    hero.GetBladeModelName(8, blade, sizeof blade);
    EXPECT_STREQ(blade, "CHR/OBJ1107.GM2");
}

TEST_F(PlayerEquipment, AQueuedLoadGoesToTheSlotOfItsHundredsOnlyWhenThatSlotIsIdleAndHoldsAnotherItem)
{
    for (PlayerEquipSlot& slot : hero.equipSlots)
        slot.state = 10;
    // Makes 250 the item already held, so it is refused while 260, for the same slot, is taken.
    hero.equipSlots[2].itemCode = 250;
    const struct {
        int32_t code;
        bool queued;
        // The slot is the code divided by 100, with 6 as the highest: 120 gives 1, and both 999
        // and 99999 end at 6. Codes below 100, negative ones included, are refused, and their slot
        // here is not read.
        int32_t slot;
    } cases[] = {{-1, false, 0}, {42, false, 0}, {-250, false, 0}, {250, false, 2}, {260, true, 2},
                 {120, true, 1},  {999, true, 6}, {99999, true, 6}};
    for (const auto& c : cases) {
        // An accepted request leaves its slot in state 5, so all are made idle again before the
        // next row.
        for (PlayerEquipSlot& slot : hero.equipSlots)
            slot.state = 10;
        EXPECT_EQ(hero.QueueEquipmentLoad(c.code, 1), c.queued) << c.code;
        if (c.queued) {
            EXPECT_EQ(hero.equipSlots[c.slot].state, 5) << c.code;
            EXPECT_EQ(hero.equipSlots[c.slot].itemCode, c.code);
            EXPECT_EQ(hero.equipSlots[c.slot].byteValue, 1) << "the pose reset kept with the request";
        }
    }
    // A slot still loading takes no request.
    hero.equipSlots[3].state = 2;
    // Code 330 belongs to slot 3 and differs from what it holds, so the loading state is the only
    // reason to refuse.
    EXPECT_FALSE(hero.QueueEquipmentLoad(330, 0));
    EXPECT_NE(hero.equipSlots[3].itemCode, 330);
}

} // namespace
