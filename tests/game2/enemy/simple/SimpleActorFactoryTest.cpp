// What the actor factory builds for the kinds and object ids of the actors without a state machine, with
// the settings it makes on them, and the prop actor that only plays the motion its entry asks for.
#include <gtest/gtest.h>

#include <tuple>

#include "game2/enemy/simple/CollisionBlocker.h"
#include "game2/enemy/simple/CommonObjectRules.h"
#include "game2/enemy/simple/ExplosiveObject.h"
#include "game2/enemy/simple/FallingObject.h"
#include "game2/enemy/simple/GlowingObject.h"
#include "game2/enemy/simple/GunTurret.h"
#include "game2/enemy/simple/HeavyObject.h"
#include "game2/enemy/simple/PetCat.h"
#include "game2/enemy/simple/SkyMarker.h"
#include "game2/enemy/simple/SonicWaveObject.h"
#include "game2/enemy/simple/SpinningTarget.h"
#include "game2/enemy/simple/SwayingObject.h"
#include "game2/enemy/simple/TrafficSignal.h"
#include "game2/enemy/simple/WildCreature.h"
#include "game2/enemy/simple/Gunman.h"
#include "game2/enemy/simple/PatrolGuard.h"
#include "game2/enemy/simple/PropActor.h"
#include "game2/enemy/simple/SimpleActorMaker.h"
#include "SimpleActorFixture.h"

namespace {

// Checks which class MakeSimpleActor returns for a kind, object id and stage, and which settings
// the new actor already carries. Build turns an entry into an order through ActorManager::OrderFor
// and puts the maker's result in a unique_ptr, so the caller owns the actor and the cast pointers
// in the tests only borrow it. Kind 1000 is told apart further by object id, while the other kinds
// are built with id 0. The last test leaves the factory out and drives a PropActor directly.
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
        // dynamic_cast gives null for a null actor as well as for one of another class, so this
        // assertion covers both; being fatal, it also ends the test before prop is dereferenced.
        ASSERT_NE(prop, nullptr) << kind;
        EXPECT_EQ(prop->flags & kActorSolid, 0u) << "never pushed apart";
        EXPECT_NE(prop->flags & kActorNoGroundSnap, 0u);
        EXPECT_FALSE(prop->CanBeHit(0, 0, false)) << "attacks never select a prop";
        // The same index 12 goes to the guard and the gunman below: the guard answers 12, the prop
        // and the gunman -1.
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
    // Kind 1000 alone does not choose the class: id 35 gives a turret, while id 34 comes out null
    // in the loop below.
    auto made = Build(1000, 35, 1);
    auto* turret = dynamic_cast<GunTurret*>(made.get());
    ASSERT_NE(turret, nullptr);
    EXPECT_EQ(turret->state, GunTurret::kDormant);
    EXPECT_NE(turret->bulletList, nullptr);
    EXPECT_EQ(turret->firingSound, GunTurret::kNoSound);
    // Grunts, bosses, cars, plain and staged common objects and markers are other makers' work.
    for (auto [kind, id, stageId] : {std::tuple{3, 0, 1}, {22, 0, 1}, {40, 0, 1}, {1000, 34, 1}, {1000, 301, 46},
                                     {62, 0, 1}})
        EXPECT_EQ(Build(kind, id, stageId), nullptr) << kind << " " << id;
}

TEST_F(SimpleActorFactory, TheCatCreatureSpecialObjectsAndBlockerGetTheirClassesWithTheFactorysSettings)
{
    auto cat = Build(43, 0, 1);
    ASSERT_NE(dynamic_cast<PetCat*>(cat.get()), nullptr);
    EXPECT_EQ(dynamic_cast<PetCat*>(cat.get())->weight, PetCat::kStartWeight);
    auto creature = Build(45, 0, 1);
    auto* wild = dynamic_cast<WildCreature*>(creature.get());
    ASSERT_NE(wild, nullptr);
    EXPECT_TRUE(wild->UpdateAction()) << "the creature's attack hit test answers true";
    EXPECT_EQ(wild->GetMotionClass(3), -1);
    EXPECT_EQ(wild->active, 0);

    // An actor built inside the check lives only to the end of that statement, long enough to
    // compare the cast with null; those whose fields are read afterwards are kept in a named
    // pointer.
    for (int32_t id : {29, 141, 142})
        EXPECT_NE(dynamic_cast<FallingObject*>(Build(1000, id, 1).get()), nullptr) << id;
    auto bomb = Build(1000, 33, 1);
    auto* explosive = dynamic_cast<ExplosiveObject*>(bomb.get());
    ASSERT_NE(explosive, nullptr);
    EXPECT_EQ(explosive->fuseSound, ExplosiveObject::kNoSound);
    EXPECT_EQ(explosive->GetMotionClass(3), -1) << "the common object's answers";
    auto sonic = Build(1000, 36, 1);
    ASSERT_NE(dynamic_cast<SonicWaveObject*>(sonic.get()), nullptr);
    EXPECT_FLOAT_EQ(dynamic_cast<SonicWaveObject*>(sonic.get())->bodyRadius, 10.0f);
    auto sway = Build(1000, 37, 1);
    auto* swaying = dynamic_cast<SwayingObject*>(sway.get());
    ASSERT_NE(swaying, nullptr);
    EXPECT_EQ(swaying->needsLateUpdate, 1) << "its motion runs every frame";
    auto spin = Build(1000, 104, 1);
    auto* target = dynamic_cast<SpinningTarget*>(spin.get());
    ASSERT_NE(target, nullptr);
    EXPECT_FLOAT_EQ(target->maxLife, 30.0f);
    // The mask 0x1460 picks bits 5, 6, 10 and 12 (0x20 + 0x40 + 0x400 + 0x1000) and the expected
    // 0x1440 lacks the 0x20, so a set bit 5 fails the check while bits outside the mask are
    // ignored.
    EXPECT_EQ(target->flags & 0x1460u, 0x1440u) << "bits 6, 10 and 12 set, bit 5 clear";
    EXPECT_NE(dynamic_cast<SkyMarker*>(Build(1000, 140, 1).get()), nullptr);
    auto glow = Build(1000, 155, 1);
    auto* glowing = dynamic_cast<GlowingObject*>(glow.get());
    ASSERT_NE(glowing, nullptr);
    EXPECT_NE(glowing->flags2 & kCommonObjectProtected, 0u) << "protected from the start";
    EXPECT_FALSE(glowing->CanBeHit(1, 1, false));
    for (int32_t id : {170, 171, 172}) {
        auto made = Build(1000, id, 1);
        auto* signal = dynamic_cast<TrafficSignal*>(made.get());
        ASSERT_NE(signal, nullptr) << id;
        EXPECT_EQ(signal->fadeActive, 1) << "held from despawning";
    }
    for (int32_t id : {189, 190})
        EXPECT_NE(dynamic_cast<HeavyObject*>(Build(1000, id, 1).get()), nullptr) << id;
    auto blocker = Build(1002, 0, 1);
    auto* block = dynamic_cast<CollisionBlocker*>(blocker.get());
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->loadState, Actor::kLoaded) << "nothing to load";
    EXPECT_EQ(block->motionId, 0);
    EXPECT_FALSE(block->LoadResources());
}

TEST_F(SimpleActorFactory, APropPlaysTheRequestedMotionOnceOnTheLevelPlaneThroughItsPosition)
{
    PropActor prop;
    prop.model = MakeModel({Gm2Node("ROOT")});
    GiveMotions(prop, {30, 30, 30});
    prop.position = {4.0f, 12.5f, -3.0f};
    // Filled by position: 47, 5 and 9 come back as kind, typeId and cmnObjIndex, and the closing 2
    // is the motion request that Think carries out.
    ActorSpawnFields fields = {47, 5, 9, 0, 100.0f, -1, 0, "NULL", 2};
    prop.TakeSpawnFields(fields);
    EXPECT_EQ(prop.kind, 47);
    EXPECT_EQ(prop.typeId, 5);
    EXPECT_EQ(prop.cmnObjIndex, 9);
    EXPECT_TRUE(prop.Think());
    EXPECT_EQ(prop.motionId, 2);
    EXPECT_EQ(prop.groundContact.plane[1], 1.0f);
    // The fourth value is the prop's height with its sign kept, 12.5 from position.y.
    EXPECT_EQ(prop.groundContact.plane[3], 12.5f);
    // Moves the motion off its starting frame; without this, a restart in the next Think would
    // give the same frame number and go unnoticed.
    prop.AdvanceModel(5.0f);
    const float frame = prop.model->GetMotionFrame(0);
    prop.Think();
    EXPECT_EQ(prop.model->GetMotionFrame(0), frame) << "the playing motion is not restarted";

    // A request of -1 keeps whatever plays.
    fields.motionId = -1;
    prop.TakeSpawnFields(fields);
    // Motion 1 differs from the earlier request of 2, so a leftover request would show as motionId
    // going back to 2.
    prop.PlayMotion(1, true, 0, false, 1.0f);
    prop.Think();
    EXPECT_EQ(prop.motionId, 1);
    // The prop is a local and is destroyed before the fixture frees the model and motion table, so
    // it must let go of both first.
    Release(prop);
}

} // namespace
