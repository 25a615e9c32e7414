// What the actor factory builds for the kinds and object ids of the actors without a state machine, with
// the settings it makes on them, and the prop actor that only plays the motion its entry asks for.
#include <gtest/gtest.h>

#include <tuple>

#include "game2/enemy/simple/GunTurret.h"
#include "game2/enemy/simple/Gunman.h"
#include "game2/enemy/simple/PatrolGuard.h"
#include "game2/enemy/simple/PropActor.h"
#include "game2/enemy/simple/SimpleActorMaker.h"
#include "SimpleActorFixture.h"

namespace {

class SimpleActorFactory : public SimpleActorFixture {
protected:
    // What the factory's maker builds for an entry of kind (and object id) on stage; null for nothing.
    std::unique_ptr<ManagedActor> Build(int32_t kind, int32_t objectId, int32_t stageId)
    {
        CmnObjEntry entry;
        entry.Reset();
        entry.kind = kind;
        entry.objectId = objectId;
        return std::unique_ptr<ManagedActor>(MakeSimpleActor(ActorManager::OrderFor(entry, stageId)));
    }
};

TEST_F(SimpleActorFactory, TheGuardGunmanPropKindsAndTurretIdGetTheirClassesAndOtherOrdersAreLeftToTheirOwners)
{
    for (int32_t kind : {44, 47, 52, 61}) {
        auto made = Build(kind, 0, 1);
        auto* prop = dynamic_cast<PropActor*>(made.get());
        ASSERT_NE(prop, nullptr) << kind;
        EXPECT_EQ(prop->flags & kActorSolid, 0u) << "never pushed apart";
        EXPECT_NE(prop->flags & kActorNoGroundSnap, 0u);
        EXPECT_FALSE(prop->CanBeHit(0, 0, false)) << "attacks never select a prop";
        EXPECT_EQ(prop->GetMotionClass(12), -1);
        EXPECT_FALSE(prop->UpdateAction());
        EXPECT_FALSE(prop->QueryB()) << "no blade lock";
    }
    auto guard = Build(39, 0, 1);
    auto* patrol = dynamic_cast<PatrolGuard*>(guard.get());
    ASSERT_NE(patrol, nullptr);
    EXPECT_EQ(patrol->routeLoops, 1);
    EXPECT_NE(patrol->navPath, nullptr);
    EXPECT_EQ(patrol->GetMotionClass(12), 12) << "a guard's attack index is its motion";
    EXPECT_FALSE(patrol->CanBeHit(0, 0, false));
    auto gunman = Build(46, 0, 1);
    auto* shooter = dynamic_cast<Gunman*>(gunman.get());
    ASSERT_NE(shooter, nullptr);
    EXPECT_TRUE(shooter->UpdateAction()) << "the gunman's attack hit test answers true";
    EXPECT_EQ(shooter->GetMotionClass(12), -1);
    auto made = Build(1000, 35, 1);
    auto* turret = dynamic_cast<GunTurret*>(made.get());
    ASSERT_NE(turret, nullptr);
    EXPECT_EQ(turret->state, GunTurret::kDormant);
    EXPECT_NE(turret->bulletList, nullptr);
    EXPECT_EQ(turret->firingSound, GunTurret::kNoSound);
    // Grunts, bosses, cars, plain and staged common objects and markers are other makers' work.
    for (auto [kind, id, stageId] : {std::tuple{3, 0, 1}, {22, 0, 1}, {40, 0, 1}, {43, 0, 1}, {45, 0, 1},
                                     {1000, 34, 1}, {1000, 301, 46}, {1002, 0, 1}, {62, 0, 1}})
        EXPECT_EQ(Build(kind, id, stageId), nullptr) << kind << " " << id;
}

TEST_F(SimpleActorFactory, APropPlaysTheRequestedMotionOnceOnTheLevelPlaneThroughItsPosition)
{
    PropActor prop;
    prop.model = MakeModel({Gm2Node("ROOT")});
    GiveMotions(prop, {30, 30, 30});
    prop.position = {4.0f, 12.5f, -3.0f};
    ActorSpawnFields fields = {47, 5, 9, 0, 100.0f, -1, 0, "NULL", 2};
    prop.TakeSpawnFields(fields);
    EXPECT_EQ(prop.kind, 47);
    EXPECT_EQ(prop.typeId, 5);
    EXPECT_EQ(prop.cmnObjIndex, 9);
    EXPECT_TRUE(prop.Think());
    EXPECT_EQ(prop.motionId, 2);
    EXPECT_EQ(prop.groundContact.plane[1], 1.0f);
    EXPECT_EQ(prop.groundContact.plane[3], 12.5f);
    prop.AdvanceModel(5.0f);
    const float frame = prop.model->GetMotionFrame(0);
    prop.Think();
    EXPECT_EQ(prop.model->GetMotionFrame(0), frame) << "the playing motion is not restarted";

    // A request of -1 keeps whatever plays.
    fields.motionId = -1;
    prop.TakeSpawnFields(fields);
    prop.PlayMotion(1, true, 0, false, 1.0f);
    prop.Think();
    EXPECT_EQ(prop.motionId, 1);
    Release(prop);
}

} // namespace
