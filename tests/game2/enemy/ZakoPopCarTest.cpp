// The enemy delivery car: loading from the stage's "ZAKOCAR" table, driving along its waypoints, braking,
// running actors over, its engine pitch, and letting grunts out through its doors.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game2/enemy/ZakoPopCar.h"
#include "game2/model/Gm2Fixture.h"
#include "game2/model/Model.h"
#include "libsrc2/ravav/coll/GcCollObject.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "support/game2/RecordingActor.h"
#include "support/ravav/GclfWriter.h"
#include "support/ravav/RslWriter.h"
#include "support/ravav/ScopedGcCollWorld.h"
#include "ZakoCombatFixture.h"

namespace {

// Runs the car through scenes built in memory. Two builders make a small model and a collision
// image, Stage packs them into the stage list that the car loads from, and Car makes, loads and
// thinks one car, so Stage has to be called first. The tests then call Think once per frame and
// read the car's fields, the recorded sound calls and the actors' hit records. The fixture owns
// the list bytes and the cars, and its destructor releases the models before the cars go.
Gm2Writer::Node At(const char* name, float x, float y, float z)
{
    Gm2Writer::Node node = Gm2Node(name);
    node.translation[0] = x;
    node.translation[1] = y;
    node.translation[2] = z;
    return node;
}

// COA_F_R stands at (5, 0, 10), the spot where the door test expects a group 0 grunt leaving by
// door 0. Being off the car's origin, it tells a placement at the node apart from the fallback to
// the car's own place.
Bytes CarModel()
{
    Gm2Writer writer;
    writer.roots = {Gm2Node("ROOT", {At("COA_F_R", 5.0f, 0.0f, 10.0f), At("COA", 0.0f, 0.0f, -30.0f),
                                     Gm2Node("RF_GP"), Gm2Node("WAGON_4"), Gm2Node("WAGON_2"),
                                     Gm2Node("TIRE_FR"), Gm2Node("TIRE_RL")})};
    return writer.Build(false);
}

// Door 0 switches the node OPEN_FR. The door test takes the numbers 0 to 4 as real doors, one for
// each OPEN node, and 7 as no door at all.
Bytes CarCollision()
{
    GclfWriter writer;
    for (const char* name : {"BODY", "OPEN_FR", "OPEN_FL", "OPEN_RR", "OPEN_RL", "OPEN_LR"}) {
        GclfWriter::Node node;
        node.name = name;
        node.radius = 5.0f;
        writer.nodes.push_back(node);
    }
    return writer.Build();
}

class ZakoPopCarTest : public ZakoCombatFixture {
protected:
    ZakoPopCarTest() { BuildSinTable(); }
    ~ZakoPopCarTest() override
    {
        // The models go first because they are released through the cars' own pointers, and the
        // pointers are cleared so that no car still refers to a released model. The cars are then
        // destroyed here, while collisionWorld and the list bytes still exist.
        for (auto& car : cars) {
            // A car whose loading failed has no model to release.
            if (car->model != nullptr)
                Model::Release(car->model);
            car->model = nullptr;
        }
        cars.clear();
        stage.stageList = nullptr;
    }

    // The stage's list with (or without) the "ZAKOCAR" table of both variants.
    void Stage(bool withCars)
    {
        RslWriter list;
        // An unrelated entry keeps the list from being empty, so without cars the lookup fails on
        // the missing name and not on a missing list.
        list.Item("OTHER", Bytes(16, 0));
        if (withCars) {
            RslWriter models, shapes, cars;
            // Nested tables keep their names in the list's own string table, as the stage files do.
            models.stringTable = shapes.stringTable = cars.stringTable = false;
            models.Item("WAGON.GM2", CarModel()).Item("CAR.GM2", CarModel());
            shapes.Item("WAGON.GCL", CarCollision()).Item("CAR.GCL", CarCollision());
            cars.Table("MODEL", models).Table("COLLISION", shapes);
            list.Table("ZAKOCAR", cars);
        }
        // The bytes are kept in a member because the table opened from them has to stay readable
        // for the whole test. The destructor clears stage.stageList before they are freed.
        stageBytes = std::make_unique<AlignedImage>(list.Build(true));
        stage.stageList = RslTable::Open(stageBytes->data(), stageBytes->size);
        stage.stateValue = 17;
    }

    // A car of the variant made as the factory makes it, at the origin facing +Z, loaded and thought once.
    ZakoPopCar* Car(int32_t variant = ZakoPopCar::kFourDoor)
    {
        ActorOrder order;
        order.actorClass = variant == ZakoPopCar::kWagon ? ActorClass::kEnemyCarKind41 : ActorClass::kEnemyCarKind40;
        cars.emplace_back(MakeZakoPopCar(order));
        ZakoPopCar* car = cars.back().get();
        // An ASSERT cannot be used here, since it returns without a value and this method returns
        // a pointer. A failed load is reported and the test goes on.
        EXPECT_TRUE(car->LoadResources());
        // This first Think brings the loaded car into kWaiting, from where the tests give it
        // waypoints and let it depart.
        car->Think();
        return car;
    }

    // Matches from the start of the call text only, so "play" finds each play call, while "play
    // 2801" finds just those that begin with that number.
    std::vector<std::string> Calls(const char* prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& call : sounds.calls)
            if (call.rfind(prefix, 0) == 0)
                found.push_back(call);
        return found;
    }

    ScopedGcCollWorld collisionWorld;
    std::unique_ptr<AlignedImage> stageBytes;
    std::vector<std::unique_ptr<ZakoPopCar>> cars;
};

TEST_F(ZakoPopCarTest, TheBrakingDistanceSumsTheSpeedInTenthsDownToZero)
{
    struct Case {
        float speed, distance;
    };
    // The first term counts whatever its sign, and further terms are added while they stay above
    // zero: 0.25 + 0.15 + 0.05 = 0.45, and 1.0 + 0.9 + ... + 0.1 = 5.5. That is why -0.3 gives
    // -0.3 and not 0.
    const Case cases[] = {{0.25f, 0.45f}, {1.0f, 5.5f}, {0.05f, 0.05f}, {0.0f, 0.0f}, {-0.3f, -0.3f}};
    for (const Case& c : cases)
        EXPECT_NEAR(ZakoPopCar::BrakingDistanceFor(c.speed), c.distance, 1e-5f) << c.speed;
    ZakoPopCar car(ZakoPopCar::kWagon);
    EXPECT_EQ(car.brakingDistance, 0.0f) << "none until a speed is set";
    car.SetSpeed(0.25f);
    EXPECT_NEAR(car.brakingDistance, 0.45f, 1e-5f);
}

TEST_F(ZakoPopCarTest, WithoutASpeedTheCarDrivesAtOneThroughEveryWaypointAndStopsDeadAtTheLast)
{
    Stage(true);
    ZakoPopCar* car = Car();
    EXPECT_EQ(car->state, ZakoPopCar::kWaiting);
    // The first point high above the road still counts as reached within 15 on the ground plane.
    car->AddWayPoint({0.0f, 500.0f, 40.0f});
    car->AddWayPoint({0.0f, 0.0f, 100.0f});
    EXPECT_EQ(car->wayPoints.capacity, 2);
    EXPECT_STREQ(car->wayPoints.tag, "SVZCAR");
    car->Depart();
    EXPECT_EQ(car->state, ZakoPopCar::kDriving);
    std::vector<float> speeds;
    int frames = 0;
    // The limit of 200 frames turns a car that never arrives into a failed count instead of an
    // endless loop.
    while (!car->HasReachedGoal() && frames < 200) {
        car->Think();
        speeds.push_back(car->speed);
        ++frames;
    }
    // At one unit a frame the car stands at z 85 after 85 frames, 15 short of the last point.
    // Braking at speed 1 would need only 5.5, which lies inside that reach, so the car arrives
    // before it could slow and each recorded speed stays 1.
    EXPECT_EQ(frames, 85) << "reached at exactly 15 from z 100";
    for (float s : speeds)
        EXPECT_EQ(s, 1.0f);
    EXPECT_NEAR(car->position.z, 85.0f, 1e-3f);
    EXPECT_NE(car->flags & 0x400u, 0u);
    EXPECT_EQ(car->wayPoints.count, 0) << "arrival frees the route";
    EXPECT_EQ(Calls("play 2801").size(), 1u);
    EXPECT_EQ(Calls("play 2802").size(), 1u);
    const Vec3 stopped = car->position;
    car->Think();
    EXPECT_EQ(car->position.z, stopped.z);
    // Leaving again without new points arrives at once.
    car->Depart();
    EXPECT_EQ(car->state, ZakoPopCar::kArrived);
}

TEST_F(ZakoPopCarTest, AFastCarBrakesByATenthAFrameWithinItsBrakingDistanceFadingItsEngineOnce)
{
    Stage(true);
    ZakoPopCar* car = Car();
    car->SetSpeed(2.0f); // braking distance 2.0 + 1.9 + ... + 0.1 = 21
    EXPECT_NEAR(car->brakingDistance, 21.0f, 1e-3f);
    car->AddWayPoint({0.0f, 0.0f, 1000.0f});
    car->Depart();
    // Skips the long drive and puts the car 21.5 from the goal, just outside the braking distance
    // of 21, so that exactly one frame at full speed comes before the braking.
    car->position.z = 978.5f;
    std::vector<float> speeds;
    for (int i = 0; i < 10 && !car->HasReachedGoal(); ++i) {
        car->Think();
        speeds.push_back(car->speed);
    }
    // 21.5 away: full speed; then 19.5, 17.6 and 15.8 away it slows, and within 15 it has arrived.
    ASSERT_EQ(speeds.size(), 4u);
    EXPECT_EQ(speeds[0], 2.0f);
    EXPECT_NEAR(speeds[1], 1.9f, 1e-5f);
    EXPECT_NEAR(speeds[2], 1.8f, 1e-5f);
    EXPECT_NEAR(speeds[3], 1.7f, 1e-5f);
    EXPECT_TRUE(car->HasReachedGoal());
    EXPECT_EQ(Calls("volume 0 fade 6000").size(), 1u) << "the fade starts once";
}

TEST_F(ZakoPopCarTest, TheEnginePitchClimbsToItsCeilingInSixteenFramesAndFallsAfterArrival)
{
    Stage(true);
    ZakoPopCar* car = Car();
    car->AddWayPoint({0.0f, 0.0f, 1000.0f});
    car->Depart();
    std::vector<float> pitches;
    for (int i = 0; i < 17; ++i) {
        car->Think();
        pitches.push_back(car->enginePitch);
    }
    // The pitch starts at 1.0 and gains 0.0075 a frame: 15 frames give 1.1125 and 16 give 1.12,
    // where it stays.
    EXPECT_NEAR(pitches[14], 1.1125f, 1e-5f);
    EXPECT_NEAR(pitches[15], 1.12f, 1e-5f) << "16 frames";
    EXPECT_NEAR(pitches[16], 1.12f, 1e-5f) << "held at its ceiling";
    ASSERT_FALSE(car->HasReachedGoal());
    // Ten units from the goal is within the reach of 15, so the next Think arrives. The pitch is
    // compared only after one more Think, because the fall belongs to the arrived car.
    car->position.z = 990.0f;
    car->Think();
    EXPECT_TRUE(car->HasReachedGoal());
    car->Think();
    EXPECT_LT(car->enginePitch, 1.12f);
    EXPECT_FALSE(Calls("pitch").empty());
}

TEST_F(ZakoPopCarTest, ADrivingCarWithItsAttackFlagRunsOverWhatIsAheadOrOnlyFeedsAGrabWhileAGruntHoldsThePlayer)
{
    Stage(true);
    CallTrace hits;
    RecordingActor ahead{"ahead", Actor::kKindCommonObject, &hits};
    RecordingActor aside{"aside", Actor::kKindCommonObject, &hits};
    RecordingActor far{"far", Actor::kKindCommonObject, &hits};
    ahead.position = {0.0f, 0.0f, 30.0f};
    aside.position = {30.0f, 0.0f, 20.0f}; // 56 degrees off the nose
    far.position = {0.0f, 0.0f, 50.0f};
    hero.body.position = {5.0f, 0.0f, 20.0f};
    ZakoPopCar* car = Car();
    car->AddWayPoint({0.0f, 0.0f, 1000.0f});
    car->Think();
    car->Depart();
    car->Think();
    EXPECT_TRUE(hits.calls.empty()) << "the attack flag is off";
    EXPECT_TRUE(hero.hits.empty());

    // A value other than 1 shows that the flag only has to be nonzero.
    car->SetAttackFlag(7);
    car->Think();
    // The whole text is compared, so a hit on aside or far would show up here too. The player at
    // (5, 0, 20) is about 14 degrees off the nose and is hit through his own record.
    EXPECT_EQ(hits.Text(), "ahead:damage 0 0 -1 132");
    ASSERT_EQ(hero.hits.size(), 1u);
    EXPECT_EQ(hero.hits[0].damage, 5.0f);
    EXPECT_EQ(hero.hits[0].knock, 50.0f);
    EXPECT_EQ(hero.hits[0].attacker, car);
    EXPECT_EQ(Calls("play 954").size(), 1u);
    EXPECT_EQ(trace.Count("shock-wave 12"), 1);

    // While a grunt grabs the player the car hurts nobody: one grab hit of 12.5 at most every 4 frames.
    hits.calls.clear();
    hero.hits.clear();
    Attackers.grabFlag = 1;
    int posted = 0;
    for (int frame = 0; frame < 8; ++frame) {
        // The test counts the cooldown down itself, once per frame. Without this the first hit
        // would block the later ones.
        Attackers.grabHitCooldown -= 1;
        car->Think();
        float damage = 0.0f;
        int32_t kind = -1;
        // Taking the hit also removes it, so posted counts separate hits: eight frames at one hit
        // in four give two.
        if (Attackers.TakeGrabHit(&damage, &kind)) {
            ++posted;
            EXPECT_EQ(damage, 12.5f);
            EXPECT_EQ(kind, 0);
        }
    }
    EXPECT_EQ(posted, 2);
    EXPECT_TRUE(hits.calls.empty());
    EXPECT_TRUE(hero.hits.empty());
}

TEST_F(ZakoPopCarTest, GruntsGetOutAtTheirDoorNodeAndADoorSoundsOnlyTheFirstTimeItOpens)
{
    Stage(true);
    ZakoPopCar* car = Car();
    // The node matrices have to be worked out before a grunt is placed, since his position is read
    // from the door node.
    car->model->UpdateMatrices(nullptr, true);
    GcCollNode* door = car->collision.FindNode("OPEN_FR");
    ASSERT_NE(door, nullptr);
    EXPECT_FALSE(door->Enabled()) << "doors start closed";

    struct Case {
        int32_t group, door;
        Vec3 at;
        bool opens;
    };
    const Case cases[] = {
        {0, 0, {5.0f, 0.0f, 10.0f}, true}, // its node
        {0, 0, {5.0f, 0.0f, 10.0f}, false}, // the same door again: no sound
        {2, 1, {0.0f, 0.0f, 0.0f}, true},  // group 2 has no front doors: the car's own place
        {1, 2, {0.0f, 0.0f, 0.0f}, true},  // a group without door nodes
        {0, 7, {0.0f, 0.0f, 0.0f}, false}, // no such door
    };
    for (const Case& c : cases) {
        FakeZako grunt;
        grunt.motionGroup = c.group;
        // Starts the grunt away from both expected places, so that a position left unchanged fails
        // the check.
        grunt.position = {50.0f, 50.0f, 50.0f};
        // Calls still reads the fixture's recorder, although this local count hides it by name.
        // Only the difference tells whether this case made a sound, as the record grows over all
        // the cases.
        const size_t sounds = Calls("play 2800").size();
        car->LetGruntOff(grunt, c.door);
        // The release does not depend on the door: even with door 7 the grunt is let out and keeps
        // the number he was given.
        EXPECT_EQ(grunt.carRelease, 1) << c.door;
        EXPECT_EQ(grunt.carDoor, c.door);
        EXPECT_NEAR(grunt.position.x, c.at.x, 1e-4f) << c.group << " " << c.door;
        EXPECT_NEAR(grunt.position.z, c.at.z, 1e-4f) << c.group << " " << c.door;
        EXPECT_EQ(Calls("play 2800").size() - sounds, c.opens ? 1u : 0u) << c.door;
        EXPECT_EQ(car->IsDoorOpen(c.door), c.door >= 0 && c.door < 5) << c.door;
    }
    EXPECT_TRUE(door->Enabled()) << "an open door blocks";
    // Opening has to reach the collision object as well as the node, so both are checked.
    EXPECT_NE(door->object->flags & GcCollObject::kEnabled, 0u);
}

TEST_F(ZakoPopCarTest, AStageWithoutTheCarsTableLeavesTheCarInert)
{
    Stage(false);
    ActorOrder order;
    order.actorClass = ActorClass::kEnemyCarKind40;
    // Made by hand because Car expects the loading to succeed.
    cars.emplace_back(MakeZakoPopCar(order));
    ZakoPopCar* car = cars.back().get();
    EXPECT_FALSE(car->LoadResources());
    EXPECT_FALSE(car->IsLoaded());
    car->AddWayPoint({0.0f, 0.0f, 100.0f});
    car->Depart();
    for (int i = 0; i < 5; ++i)
        car->Think();
    EXPECT_EQ(car->position.z, 0.0f);
    EXPECT_TRUE(Calls("play").empty());
    FakeZako grunt;
    grunt.motionGroup = 0;
    car->LetGruntOff(grunt, 0);
    EXPECT_EQ(grunt.carRelease, 1) << "the grunt inside still gets out";

    ActorOrder other;
    other.actorClass = ActorClass::kZakoPipe;
    // The factory makes cars only from car classes and answers any other order, here a grunt's,
    // with null.
    EXPECT_EQ(MakeZakoPopCar(other), nullptr);
}

} // namespace
