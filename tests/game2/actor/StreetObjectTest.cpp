// Street objects knocked away by the player's vehicle, and the common-object classes the factory's orders
// make.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/app/DeferredCallQueue.h"
#include "game2/actor/CommonObjectMaker.h"
#include "game2/actor/CommonObjectSpawn.h"
#include "game2/actor/StreetObject.h"
#include "game2/actor/VehicleProbe.h"
#include "game2/model/Gm2Fixture.h"
#include "game2/model/Model.h"
#include "game2/player/PlayerInstall.h"
#include "game2/system/actors/ActorManagerFixture.h"
#include "game2/system/actors/CmnObjEntry.h"
#include "game2/system/flow/MainPorts.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "support/game2/FakeCameraShake.h"
#include "support/game2/FakeProbeBike.h"
#include "support/ravav/GclfWriter.h"

namespace {

// The hit tests call VehicleHitTest directly on a street object with this hand-filled probe, so a
// case changes just the probe or object fields it is about. The path runs along z, which makes an
// object's x its distance across the path and its z its distance along it. The last two tests
// leave the probe alone and check how such objects are made and spawned.
class StreetObjectTest : public ActorManagerFixture {
protected:
    StreetObjectTest()
    {
        stage.stageId = 62;
        // The vehicle at (0, 2, 0) heading along +z, 1 wide and 2 long, having moved 1 this frame.
        probe.negatedPosition = {0, -2, 0};
        probe.height = 2.0f;
        probe.moveDirection = {0, 0, 1};
        probe.moveLength = 1.0f;
        // Normal x with distance 0 is the vertical plane x = 0, which holds both the vehicle and
        // its heading, so distance from this plane is distance across the path.
        probe.planeNormal = {1, 0, 0};
        probe.planeDistance = 0.0f;
        probe.halfWidth = 1.0f;
        probe.halfLength = 2.0f;
        probe.radius = 2.5f;
    }
    // A fragile street object of the type, 1 in radius, at (x, 0, z).
    std::unique_ptr<StreetObject> Street(int32_t typeId, float x, float z)
    {
        auto street = std::make_unique<StreetObject>();
        street->typeId = typeId;
        // So little life means a knock destroys the object at once, and the tests can read a hit
        // from kActor2Destroyed. It must stay above zero, because an object with no life ignores
        // the probe.
        street->maxLife = street->life = 0.01f;
        street->bodyRadius = 1.0f;
        street->position = {x, 0, z};
        street->loadState = Actor::kLoaded;
        return street;
    }

    VehicleProbe probe;
    // Collects the camera shakes that hits start, so a test can also check that a hit started
    // none.
    FakeCameraShake shake;
};

TEST_F(StreetObjectTest, TheKnockPowerGrowsFromTheThresholdToFullSpeed)
{
    // The power rises in a straight line from 0.3 at ratio 0.12 to 3.0 at ratio 1. Ratio 0.56 is
    // halfway, (0.56 - 0.12) / 0.88 = 0.5, which gives 0.3 + 2.7 * 0.5 = 1.65.
    struct Case {
        float ratio;
        float power;
    } cases[] = {{0.12f, 0.3f}, {1.0f, 3.0f}, {0.56f, 0.3f + 2.7f * 0.5f}};
    for (const Case& c : cases) {
        auto street = Street(23, 0.5f, 3.0f);
        probe.speedRatio = c.ratio;
        street->VehicleHitTest(probe);
        EXPECT_NE(street->flags2 & kActor2Destroyed, 0u) << c.ratio;
        // The stored power is 0.7 of the ramp's value: 0.21 at the threshold, 1.155 halfway and
        // 2.1 at full speed.
        EXPECT_NEAR(street->breakPower, c.power * 0.7f, 1e-5f) << c.ratio;
        EXPECT_FLOAT_EQ(street->breakValue, -3.1415927f) << "it flies back along the heading";
        // The spin is not one fixed value, so only its range is checked: above -25 degrees and up
        // to +25, in radians.
        EXPECT_LE(street->breakSpin, 0.4363323f);
        EXPECT_GT(street->breakSpin, 0.4363323f - 0.87266463f) << "25 degrees less up to 50";
        EXPECT_EQ(street->flags & kActorSolid, 0u);
    }
}

TEST_F(StreetObjectTest, ASlowVehicleLeavesItStandingAndALifelessOneIgnoresTheProbe)
{
    // Just under the 0.12 at which the knock starts, so the object is well within reach and speed
    // alone decides.
    probe.speedRatio = 0.11f;
    auto street = Street(23, 0.5f, 3.0f);
    // Cleared beforehand so that finding the flag set afterwards proves the hit test set it.
    street->flags &= ~kActorSolid;
    street->VehicleHitTest(probe);
    EXPECT_NE(street->flags & kActorSolid, 0u) << "it stays solid and is only pushed aside";
    EXPECT_EQ(street->life, 0.01f);

    auto plane = Street(301, 0.5f, 3.0f);
    plane->breaksOnVehiclePlane = 1;
    plane->flags &= ~kActorSolid;
    plane->VehicleHitTest(probe);
    EXPECT_EQ(plane->flags & kActorSolid, 0u) << "an object breaking on the vehicle's plane is not made solid";

    auto spent = Street(23, 0.5f, 3.0f);
    spent->life = 0.0f;
    // Full speed and the same spot as a sure hit, so having no life is the one thing that can
    // spare this object.
    probe.speedRatio = 1.0f;
    spent->VehicleHitTest(probe);
    EXPECT_EQ(spent->flags2 & kActor2Destroyed, 0u);
    EXPECT_NE(spent->flags & kActorSolid, 0u);
    EXPECT_TRUE(shake.starts.empty());
}

TEST_F(StreetObjectTest, OnlyWhatLiesInTheVehiclesPathIsHit)
{
    probe.speedRatio = 1.0f;
    // Each pair sits 0.1 either side of one limit: 2 across, 3 behind and 4 ahead. The side and
    // rear limits do not grow with the movement; only the front one takes in the step of 1.
    struct Case {
        float x, z;
        bool hit;
    } cases[] = {
        {1.9f, 0.0f, true},   // across: half width 1 + radius 1
        {2.1f, 0.0f, false},
        {0.0f, -2.9f, true},  // behind: half length 2 + radius 1
        {0.0f, -3.1f, false},
        {0.0f, 3.9f, true},   // ahead: moved 1 + half length 2 + radius 1
        {0.0f, 4.1f, false},
    };
    for (const Case& c : cases) {
        auto street = Street(23, c.x, c.z);
        street->VehicleHitTest(probe);
        EXPECT_EQ((street->flags2 & kActor2Destroyed) != 0, c.hit) << c.x << " " << c.z;
    }
}

TEST_F(StreetObjectTest, ATallObjectLeaningAcrossThePathReachesLess)
{
    DeferredCallQueue deferred;
    Gm2Writer writer;
    writer.roots = {Gm2Node("POLE")};
    Gm2Image image(writer.Build(false));
    probe.speedRatio = 1.0f;
    // Both cases stand at x = 1.9. Upright, the reach is the full radius and the limit is 1 + 1 =
    // 2, a hit. Lying across the plane, the reach shrinks to 0.05 and the limit to 1.05, a miss.
    struct Case {
        float roll; // about z: 0 upright, pi/2 lying across the plane
        bool hit;
    } cases[] = {{0.0f, true}, {1.5707964f, false}};
    for (const Case& c : cases) {
        auto street = Street(23, 1.9f, 0.0f);
        street->isTall = 1;
        street->model = Model::CreateFromImage(image.data(), image.size(), 0, true, false, nullptr, 0);
        ASSERT_NE(street->model, nullptr);
        street->model->SetRotation(0.0f, 0.0f, c.roll);
        // The matrices are rebuilt after the rotation is set, so the hit test meets the model
        // already leaning.
        street->model->UpdateMatrices(nullptr, true);
        street->VehicleHitTest(probe);
        EXPECT_EQ((street->flags2 & kActor2Destroyed) != 0, c.hit) << "reach " << (c.hit ? "1" : "0.05");
        Model::Release(street->model);
        // The object is destroyed at the end of each pass, after its model was released, so it
        // must not keep the old pointer.
        street->model = nullptr;
    }
    // The queue is emptied while the image still exists. Locals are destroyed in reverse order, so
    // the image would go before the queue.
    deferred.RunAll();
}

TEST_F(StreetObjectTest, TheBikeTakesTheTypesDamageWithinItsGaugeAndThePadRumbles)
{
    stage.stageId = 46;
    GcPad::SetRumbleEnabled(true);
    GcPad::SetRumbleAllowed(true);
    FakeProbeBike bike;
    bike.gauge = 0.8f;
    probe.bike = &bike;
    probe.speedRatio = 1.0f;

    auto plain = Street(301, 0.5f, 3.0f);
    plain->VehicleHitTest(probe);
    EXPECT_NE(plain->flags2 & kActor2Destroyed, 0u);
    // Type 301 does change the gauge below; the difference is breaksOnVehiclePlane, which this
    // object leaves unset.
    EXPECT_EQ(bike.gauge, 0.8f) << "a plain prop on the bike costs nothing";
    EXPECT_TRUE(shake.starts.empty());

    auto sign = Street(301, 0.5f, 3.0f);
    sign->breaksOnVehiclePlane = 1;
    // The limit is 2 + 10 = 12 and is inclusive: 12.5 passes overhead, 12.0 is hit. The miss
    // leaves the life untouched, so the same object can be tried again.
    sign->position.y = 12.5f;
    sign->VehicleHitTest(probe);
    EXPECT_EQ(sign->flags2 & kActor2Destroyed, 0u) << "above the vehicle's height + 10";
    sign->position.y = 12.0f;
    sign->VehicleHitTest(probe);
    EXPECT_NE(sign->flags2 & kActor2Destroyed, 0u);
    EXPECT_EQ(bike.gauge, 1.0f) << "0.8 + 0.4 held at 1";
    EXPECT_EQ(sign->planeSet, 1);
    // A normal pointing up with distance 2 is the level plane y = 2, at the vehicle's own height,
    // and not the upright plane x = 0 that the probe carries.
    EXPECT_EQ(sign->planeNormal.y, 1.0f);
    EXPECT_EQ(sign->planeDistance, 2.0f) << "through the bike";
    // One entry after three hit tests: neither the plain prop nor the pass overhead started a
    // shake.
    EXPECT_EQ(shake.starts, (std::vector<std::pair<int32_t, float>>{{12, 1.0f}}));
    EXPECT_EQ(GcPad::State().rumbleTime, 8);

    probe.bike = nullptr;
    auto cone = Street(302, 0.5f, 3.0f);
    cone->breaksOnVehiclePlane = 1;
    cone->VehicleHitTest(probe);
    // The new rumble replaces the 8 frames left by the sign even though it is shorter.
    EXPECT_EQ(GcPad::State().rumbleTime, 4) << "on foot the pad rumbles 4 frames";
    // The pad's state is static and outlives the fixture, so the rumble is stopped and switched
    // off before the next test.
    GcPad::StopRumble(0);
    GcPad::SetRumbleEnabled(false);
}

TEST_F(StreetObjectTest, ItsCollisionModelStepsAsideForAFastVehicleAndComesBackWhenItIsGone)
{
    StartGcCollWorld();
    GclfWriter writer;
    writer.nodes.resize(1);
    writer.nodes[0].name = "POLE";
    writer.nodes[0].radius = 1.0f;
    AlignedImage file(writer.Build());
    auto street = Street(23, 0.5f, 3.0f);
    ASSERT_TRUE(street->collisionModel.Load(file.data(), file.size));
    street->collisionModel.Attach(g_GcCollWorld);
    street->hasCollision = street->collisionEnabled = 1;

    // Under the knock threshold. While the collision is on, the vehicle is held by it and the
    // object is not broken.
    probe.speedRatio = 0.05f;
    street->VehicleHitTest(probe);
    EXPECT_EQ(street->collisionEnabled, 1) << "slow: its collision holds the vehicle";
    // With its collision off nothing would hold the vehicle, so being within reach is enough to
    // break the object, even at the same ratio of 0.05.
    street->SetCollisionEnabled(false);
    street->VehicleHitTest(probe);
    EXPECT_NE(street->flags2 & kActor2Destroyed, 0u) << "slow but within reach while its collision is off";

    // At z = 30 it is far past the forward limit of 4, so the checks below concern the collision
    // switch and not a hit.
    auto far = Street(23, 0.5f, 30.0f);
    AlignedImage farFile(writer.Build());
    ASSERT_TRUE(far->collisionModel.Load(farFile.data(), farFile.size));
    far->hasCollision = 1;
    far->VehicleHitTest(probe);
    EXPECT_EQ(far->collisionEnabled, 1) << "beyond reach its collision comes back";
    probe.speedRatio = 0.5f;
    far->VehicleHitTest(probe);
    // Speed alone turns the collision off, even at this distance, so it is already gone when a
    // fast vehicle arrives.
    EXPECT_EQ(far->collisionEnabled, 0) << "a fast vehicle goes through it";
    // Both are unloaded by hand while their file buffers exist; farFile is declared after far and
    // is destroyed before it.
    street->collisionModel.Unload();
    far->collisionModel.Unload();
}

TEST_F(StreetObjectTest, TheFactorysOrdersMakeStreetObjectsAndCommonObjectsWithTheirSettings)
{
    stage.stageId = 46;
    CmnObjEntry entry{};
    entry.kind = 1000;
    entry.objectId = 301;
    std::unique_ptr<ManagedActor> made(MakeCommonObject(ActorManager::OrderFor(entry, 46)));
    auto* street = dynamic_cast<StreetObject*>(made.get());
    ASSERT_NE(street, nullptr);
    // Object 209 below gets 0.12 instead, so a ratio of 0.05 clears this threshold but not that
    // one.
    EXPECT_EQ(street->speedThreshold, 0.0001f);
    EXPECT_EQ(street->isTall, 1);
    EXPECT_EQ(street->breaksOnVehiclePlane, 1);
    EXPECT_EQ(street->canDespawn, 0) << "its stage byte";

    entry.objectId = 209;
    // The reset destroys the previous object, so street is stale until the cast on the next line
    // renews it. The same holds after each later reset.
    made.reset(MakeCommonObject(ActorManager::OrderFor(entry, 62)));
    street = dynamic_cast<StreetObject*>(made.get());
    ASSERT_NE(street, nullptr);
    // Equal ends leave no ramp: the power is 1 whatever the speed.
    EXPECT_EQ(street->minKnockPower, 1.0f);
    EXPECT_EQ(street->maxKnockPower, 1.0f);
    EXPECT_EQ(street->speedThreshold, 0.12f);

    entry.objectId = 301;
    // The same object 301 that became a street object on stage 46; the stage is part of what picks
    // the class.
    made.reset(MakeCommonObject(ActorManager::OrderFor(entry, 72)));
    auto* plain = dynamic_cast<CommonCharacter*>(made.get());
    ASSERT_NE(plain, nullptr);
    // StreetObject derives from CommonCharacter, so the cast above would succeed for a street
    // object too. This one tells them apart.
    EXPECT_EQ(dynamic_cast<StreetObject*>(plain), nullptr);
    EXPECT_EQ(plain->fadeActive, 1) << "the model-fade byte of stage 72";

    entry.objectId = 157;
    made.reset(MakeCommonObject(ActorManager::OrderFor(entry, 10)));
    plain = dynamic_cast<CommonCharacter*>(made.get());
    ASSERT_NE(plain, nullptr);
    EXPECT_NE(plain->flags & kActorLockable, 0u);
    EXPECT_EQ(plain->lockOnHeightAbove, 30.0f);
    EXPECT_EQ(plain->lockOnHeightBelow, 0.0f);

    entry.objectId = 170;
    made.reset(MakeCommonObject(ActorManager::OrderFor(entry, 10)));
    EXPECT_EQ(made.get(), nullptr) << "a class of its own, not made here";

    // The program's installed maker makes them.
    InstallPlayer();
    entry.objectId = 12;
    made.reset(ActorPortSet.maker->Make(ActorManager::OrderFor(entry, 10)));
    // A plain expectation rather than an assertion, so a failure still reaches the two lines that
    // clear the global ports for later tests.
    EXPECT_NE(dynamic_cast<CommonCharacter*>(made.get()), nullptr);
    ActorPortSet.maker = nullptr;
    MainPortSet.player = nullptr;
}

TEST_F(StreetObjectTest, AnObjectSpawnedWithAPlaneTakesItsByteItsHitAndTheNormalisedPlane)
{
    BuildPlayer();
    // Owns what the fake maker builds; the manager and the test hold plain pointers into it, so it
    // must last as long as they are used.
    std::vector<std::unique_ptr<CommonCharacter>> made;
    bool street = true;
    // The lambda captures by reference, so changing street later changes the class of the next
    // object made.
    world.makeWith = [&](const ActorOrder&) -> ManagedActor* {
        made.push_back(street ? std::make_unique<StreetObject>() : std::make_unique<CommonCharacter>());
        made.back()->maxLife = made.back()->life = 10.0f;
        return made.back().get();
    };
    const Vec3 point = {1, 2, 3};
    const Vec3 normal = {0, 0, 2};
    ManagedActor* actor = SpawnCmnObjWithPlane(1000, {5, 0, 5}, 4.0f, {0, 0, 0}, {0, 0, 1}, 0.5f, 7, &point, &normal);
    auto* object = dynamic_cast<StreetObject*>(actor);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->specialByte, 7);
    EXPECT_EQ(object->life, 6.0f) << "the hit took 4";
    EXPECT_EQ(object->planeSet, 1);
    EXPECT_EQ(object->planeNormal.z, 1.0f) << "normalised";
    // The normal {0, 0, 2} is scaled to {0, 0, 1} before the distance is taken: 1 * 3 = 3. Using
    // the raw normal would give 6.
    EXPECT_EQ(object->planeDistance, 3.0f) << "normal . point";
    EXPECT_TRUE(manager->IsCommonObjectActor(actor));

    // A hit of 20 against a life of 10 destroys the object during the spawn, yet the call still
    // returns it.
    object = dynamic_cast<StreetObject*>(
        SpawnCmnObjWithPlane(1000, {9, 0, 9}, 20.0f, {0, 0, 0}, {0, 0, 1}, 0.5f, 1, &point, nullptr));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->planeSet, 0) << "a plane needs both its point and its normal";
    EXPECT_EQ(object->lifeState, 2) << "destroyed by the hit";

    street = false;
    actor = SpawnCmnObjWithPlane(1000, {12, 0, 12}, 1.0f, {0, 0, 0}, {0, 0, 1}, 0.0f, 3, &point, &normal);
    auto* plain = dynamic_cast<CommonCharacter*>(actor);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->specialByte, 3);
    // The byte and the hit apply to any common object, 10 - 1 = 9; the plane is taken by street
    // objects and skipped here without failing the spawn.
    EXPECT_EQ(plain->life, 9.0f) << "hit, with no plane to take";

    world.refuseMake = true;
    EXPECT_EQ(SpawnCmnObjWithPlane(1000, {}, 1.0f, {}, {}, 0.0f, 0, &point, &normal), nullptr);
    // The lambda refers to locals of this test, so it is removed before they go.
    world.makeWith = nullptr;
}

} // namespace
