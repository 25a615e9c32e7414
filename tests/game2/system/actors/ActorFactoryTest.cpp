// Which class the actor factory builds for a kind or object id, and the settings it makes itself.
#include <gtest/gtest.h>

#include <utility>

#include "ActorManagerFixture.h"

namespace {

class ActorFactoryTest : public ActorManagerFixture {
protected:
    // Asks for the factory's decision alone, without building an actor. Reset comes first so that
    // the fields not set here hold their initial values and cannot sway the result.
    ActorOrder Order(int32_t kind, int32_t objectId, int32_t stageId)
    {
        CmnObjEntry entry;
        entry.Reset();
        entry.kind = kind;
        entry.objectId = objectId;
        return ActorManager::OrderFor(entry, stageId);
    }
};

TEST_F(ActorFactoryTest, KindsWithoutAClassLeaveTheSlotEmpty)
{
    // Covers kinds on both sides of the used ranges as well as gaps inside them, such as 38 and
    // 42, and the negative kind -1.
    for (int32_t kind : {16, 17, 38, 42, 0, 1001, 2, 62, -1}) {
        const int32_t entry = manager->AddCmnObj(5, kind, 1, {0, 0, 0}, {0, 0, 0}, 0, 0);
        manager->CreateActor(3, entry);
        EXPECT_EQ(manager->actorSlots[3], nullptr) << kind;
    }
    // The slot is not just empty afterwards: the factory never asked the world to build anything.
    EXPECT_TRUE(world.orders.empty());
}

TEST_F(ActorFactoryTest, GruntsTakeTheirWeaponGroupVariantMotionSetAndRange)
{
    struct Case {
        int32_t kind;
        ActorClass actorClass;
        const char* weapon;
        int32_t variant, set;
        float range;
    };
    // From kind 4 on the variant is the kind minus 3, so 7 gives 4 and 15 gives 12. Kind 3 would
    // come to 0 by that rule but has -1, for the variant and for the motion set.
    const Case cases[] = {
        {3, ActorClass::kZakoPipe, "PIPE", -1, -1, -1.0f},
        {4, ActorClass::kZakoBat, "BAT", 1, 0, -1.0f},
        {7, ActorClass::kZakoKnife, "KNIFE", 4, 1, 4.0f},
        {10, ActorClass::kZakoBeamKatana, "BEAMKATANA", 7, 2, 10.0f},
        {12, ActorClass::kZakoChainSaw, "CHAINSAW", 9, 3, 24.0f},
        {15, ActorClass::kZakoFiveMachineGun, "FiveMachineGun", 12, 4, -1.0f},
    };
    for (const Case& c : cases) {
        const ActorOrder order = Order(c.kind, 0, 1);
        EXPECT_EQ(order.actorClass, c.actorClass) << c.kind;
        EXPECT_STREQ(order.weaponGroup, c.weapon) << c.kind;
        EXPECT_EQ(order.variant, c.variant) << c.kind;
        EXPECT_EQ(order.commonMotionSet, c.set) << c.kind;
        EXPECT_EQ(order.weaponRange, c.range) << c.kind;
    }
}

TEST_F(ActorFactoryTest, EnemiesCarsPropsAndTheActorsWithoutAMachineByKind)
{
    EXPECT_EQ(Order(22, 0, 1).actorClass, ActorClass::kEnemyOfKind);
    EXPECT_EQ(Order(37, 0, 1).actorClass, ActorClass::kEnemyOfKind);
    EXPECT_EQ(Order(34, 0, 1).align16, 1);
    const std::pair<int32_t, ActorClass> simple[] = {{39, ActorClass::kPatrolGuard},
                                                     {43, ActorClass::kPetCat},
                                                     {45, ActorClass::kWildCreature},
                                                     {46, ActorClass::kGunman}};
    for (const auto& [kind, actorClass] : simple) {
        const ActorOrder order = Order(kind, 0, 1);
        EXPECT_EQ(order.actorClass, actorClass) << kind;
        // Joining both masks lets one comparison show that neither sets nor clears a bit.
        EXPECT_EQ(order.flagBitsSet | order.flagBitsClear, 0u) << kind;
    }
    const ActorOrder car40 = Order(40, 0, 1);
    EXPECT_EQ(car40.actorClass, ActorClass::kEnemyCarKind40);
    EXPECT_EQ(car40.selectorByte, 1);
    const ActorOrder car41 = Order(41, 0, 1);
    EXPECT_EQ(car41.selectorByte, 0);
    EXPECT_EQ(car41.radius, 37.0f);
    // Four kinds share one class, so the kind kept in the order is what still tells them apart.
    for (int32_t kind : {44, 47, 54, 61}) {
        const ActorOrder prop = Order(kind, 0, 1);
        EXPECT_EQ(prop.actorClass, ActorClass::kPropActor) << kind;
        EXPECT_EQ(prop.kind, kind) << "the kind survives";
        EXPECT_EQ(prop.flagBitsClear, 0x40u) << "never pushed apart";
        EXPECT_EQ(prop.flagBitsSet, 0x400u) << "never snapped to the ground";
    }
    const ActorOrder marker = Order(1002, 0, 1);
    EXPECT_EQ(marker.actorClass, ActorClass::kMarkerObject);
    EXPECT_EQ(marker.marker, 1);
}

TEST_F(ActorFactoryTest, TheSeventyPercentEnemyNeedsTheClearedStoryOutsideTheRematches)
{
    EXPECT_EQ(Order(18, 0, 1).lifeScale, 1.0f);
    // From here one condition changes at a time. The event bit brings the scale down to 0.7, a
    // rematch puts it back to 1, and so does a missing main task.
    world.eventBits = {1023};
    EXPECT_EQ(Order(18, 0, 1).lifeScale, 0.7f);
    world.deathMatch = true;
    EXPECT_EQ(Order(18, 0, 1).lifeScale, 1.0f);
    // Taken back so that the missing main task is the only reason left for the last result.
    world.deathMatch = false;
    world.mainTask = false;
    EXPECT_EQ(Order(18, 0, 1).lifeScale, 1.0f);
}

TEST_F(ActorFactoryTest, CommonObjectsByIdAndStage)
{
    // Object 301 gets the staged class in stage 46 and the common character in stage 72, so
    // neither the id nor the stage decides alone.
    const ActorOrder staged = Order(1000, 301, 46);
    EXPECT_EQ(staged.actorClass, ActorClass::kCmnObjectStaged);
    EXPECT_EQ(staged.threshold, 0.0001f);
    EXPECT_EQ(staged.thresholdFlagBytes, 1);
    EXPECT_EQ(staged.modelFade, 0);
    EXPECT_EQ(Order(1000, 209, 62).hasScales, 1);

    const ActorOrder plain = Order(1000, 301, 72);
    EXPECT_EQ(plain.actorClass, ActorClass::kCommonCharacter);
    EXPECT_EQ(plain.modelFade, 1);
    // The same object in the neighbouring stages 90 and 91 pins down where the fade stops.
    EXPECT_EQ(Order(1000, 2, 90).modelFade, 1);
    EXPECT_EQ(Order(1000, 2, 91).modelFade, 0);

    const ActorOrder crate = Order(1000, 104, 1);
    EXPECT_EQ(crate.actorClass, ActorClass::kCmnObject104);
    EXPECT_EQ(crate.life, 30.0f);
    // 0x1440 is 0x1000, 0x400 and 0x40 together. The 0x40 bit that props have cleared is set here.
    EXPECT_EQ(crate.flagBitsSet, 0x1440u);
    EXPECT_EQ(crate.flagBitsClear, 0x20u);
    const ActorOrder big = Order(1000, 157, 1);
    EXPECT_EQ(big.actorClass, ActorClass::kCommonCharacter);
    EXPECT_EQ(big.sizeA, 30.0f);
    EXPECT_EQ(big.sizeB, 0.0f);
    // Object 142 shares the class named after 29, so the number in a class name is not a reliable
    // guide to the ids it serves.
    EXPECT_EQ(Order(1000, 142, 1).actorClass, ActorClass::kCmnObject29);
    EXPECT_EQ(Order(1000, 35, 1).actorClass, ActorClass::kGunTurret);
    // Ids without a class of their own fall back to the common character. 34 lies right beside the
    // turret's 35, and 103 beside the crate's 104, so a range that is off by one shows up.
    for (int32_t id : {0, 34, 38, 103, 156, 300})
        EXPECT_EQ(Order(1000, id, 1).actorClass, ActorClass::kCommonCharacter) << id;
    EXPECT_EQ(Order(1000, 155, 1).flags2BitsSet, 0x10u);
    EXPECT_EQ(Order(1000, 171, 1).modelFade, 1);

    // CreateActor takes no stage number, so the stage has to be set before the call.
    stage.stageId = 46;
    // The object id comes before the kind here, the reverse of the Order helper.
    const int32_t entry = manager->AddCmnObj(301, 1000, 1, {0, 0, 0}, {0, 0, 0}, 0, 0);
    manager->CreateActor(7, entry);
    // Guards the indexing of the first order below.
    ASSERT_EQ(world.orders.size(), 1u);
    EXPECT_EQ(world.orders[0].actorClass, ActorClass::kCmnObjectStaged) << "the current stage decides";
    EXPECT_EQ(manager->actorSlots[7], world.made[0]);
}

} // namespace
