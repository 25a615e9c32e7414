// The side mission's wandering creature: where it may come out of the ground, the one startle at a time,
// its escapes (too far, cornered, boxed in while fleeing), how each kind reacts to the player, and the bite
// that counts once per startle.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "game2/enemy/simple/WildCreature.h"
#include "game2/model/Model.h"
#include "game2/system/util/GameRandom.h"
#include "support/game2/FakeWildCreatureOwner.h"
#include "support/game2/StageCollisionModel.h"
#include "support/ravav/ScopedGcCollWorld.h"
#include "SimpleActorFixture.h"

namespace {

constexpr float kCreaturePi = 3.1415927f;
constexpr uint32_t kStageGroup = 2;

// Idle, walk, startle (60 frames), rise and escape (20 frames each).
const std::vector<int32_t> kCreatureMotionFrames = {30, 30, 60, 20, 20};

// Both windings of the triangles, so rays from either side stop on them, in the stage's group.
class CreatureSurface {
public:
    // Each winding gets a collision file and a model of its own, both put in the stage group.
    CreatureSurface(const std::vector<GclfWriter::MeshTriangle>& triangles, const char* material)
        : front(triangles, material), back(Reversed(triangles), material), frontModel(front, kStageGroup),
          backModel(back, kStageGroup)
    {
    }

private:
    // The list comes in by value, so the caller's triangles keep their order. Swapping two corners
    // turns a face around.
    static std::vector<GclfWriter::MeshTriangle> Reversed(std::vector<GclfWriter::MeshTriangle> triangles)
    {
        for (GclfWriter::MeshTriangle& t : triangles)
            std::swap(t.b, t.c);
        return triangles;
    }
    // Members are built in the order they are declared, so the files have to stand before the
    // models that are made from them.
    StageCollisionFile front, back;
    StageCollisionModel frontModel, backModel;
};

// A floor at height y over +-1000 of the material.
std::unique_ptr<CreatureSurface> Floor(float y, const char* material)
{
    const float e = 1000.0f;
    return std::make_unique<CreatureSurface>(
        std::vector<GclfWriter::MeshTriangle>{{{-e, y, -e}, {-e, y, e}, {e, y, -e}}, {{e, y, -e}, {-e, y, e}, {e, y, e}}},
        material);
}

// Four walls from height -20 to 40 around the origin at distance half, one surface per wall (a surface's
// plane tree holds one face).
std::vector<std::unique_ptr<CreatureSurface>> Box(float half)
{
    std::vector<std::unique_ptr<CreatureSurface>> walls;
    const float lo = -20.0f, hi = 40.0f;
    for (int side = 0; side < 4; ++side) {
        // Sides 0 and 2 are the walls at +half and -half on x, sides 1 and 3 the same on z.
        const float s = side < 2 ? half : -half;
        const bool alongX = side % 2 == 0;
        // Turns a distance along the wall and a height into a point, whichever axis the wall runs
        // along.
        auto at = [&](float u, float y) { return alongX ? Vec3{s, y, u} : Vec3{u, y, s}; };
        walls.push_back(std::make_unique<CreatureSurface>(
            std::vector<GclfWriter::MeshTriangle>{{at(-half, lo), at(-half, hi), at(half, lo)},
                                                  {at(half, lo), at(-half, hi), at(half, hi)}},
            "STG"));
    }
    return walls;
}

// The game generator stepped n draws on from seed.
uint32_t SeedAfter(uint32_t seed, int32_t draws)
{
    // The unsigned arithmetic wraps at 32 bits, as a step of the generator needs.
    for (int32_t i = 0; i < draws; ++i)
        seed = seed * 1566083941u + 2531011u;
    return seed;
}

// Creature builds one past its spawning, Frames steps it as the game would, and the collision
// world and owner are shared by all creatures of a test. Surfaces are made by each test and count
// for as long as they are in scope.
class WildCreatureTest : public SimpleActorFixture {
protected:
    // The generator is global, so each test starts it from the same seed.
    WildCreatureTest() { GameRandSeed = 0; }
    ~WildCreatureTest() override
    {
        for (auto& c : creatures)
            Release(*c);
    }

    // A creature of kind, already out of the ground and idle at at, facing yaw, in the mission's list.
    WildCreature& Creature(int32_t kind, const Vec3& at, float yaw)
    {
        // The list holds pointers to the creatures, so references handed out earlier stay valid
        // when it grows.
        creatures.push_back(std::make_unique<WildCreature>());
        WildCreature& c = *creatures.back();
        c.kind = 45;
        c.model = MakeModel({Gm2Node("ROOT")});
        GiveMotions(c, kCreatureMotionFrames);
        // These come from the kind's table by hand because Spawn is not called here.
        const WildCreature::KindTraits& t = WildCreature::kTraits[kind];
        c.creatureKind = kind;
        c.walkSpeed = t.walkSpeed;
        c.motionSpeed = t.motionSpeed;
        c.turnRate = t.turnRate;
        c.reactDistance = t.reactDistance;
        c.reactCone = t.reactCone;
        c.noticeCone = t.noticeCone;
        c.startleDistance = 10.0f;
        c.active = 1;
        c.position = at;
        c.SetYaw(yaw);
        // Yaw 0 faces along +z, so the velocity is the sine on x and the cosine on z.
        c.velocity = {std::sin(yaw) * t.walkSpeed, 0.0f, std::cos(yaw) * t.walkSpeed};
        c.SetOwner(&owner);
        owner.creatures.push_back(&c);
        // Set last, with model, motions and owner already in place.
        c.SetState(WildCreature::kIdle);
        return c;
    }
    void Frames(WildCreature& c, int32_t n)
    {
        for (int32_t i = 0; i < n; ++i) {
            // The state is decided first and its motion moves on afterwards, one frame each.
            c.Think();
            c.AdvanceModel(1.0f);
        }
    }

    ScopedGcCollWorld collisionWorld;
    FakeWildCreatureOwner owner;
    std::vector<std::unique_ptr<WildCreature>> creatures;
};

TEST_F(WildCreatureTest, ItComesOutOnlyOverGroundOfAttributeElevenAndGivesUpAfterFiveSpots)
{
    PutPlayer({0.0f, 0.0f, 0.0f});
    {
        auto floor = Floor(-3.0f, "FB");
        WildCreature& c = Creature(4, {0.0f, 0.0f, 0.0f}, 0.0f);
        // Put back into the ground, since the helper hands out a creature that is already active.
        c.active = 0;
        c.state = WildCreature::kIdle;
        // Black beforehand, so that the white tint below can only come from the spawn.
        c.model->SetColor(0x000000ffu);
        c.Spawn(4);
        ASSERT_EQ(c.active, 1);
        EXPECT_EQ(c.state, WildCreature::kAppearing);
        EXPECT_FLOAT_EQ(c.position.y, -3.0f) << "placed on the ground it found";
        // Each axis is drawn by itself, 50 to 200 from the player on either side.
        for (float axis : {c.position.x, c.position.z}) {
            EXPECT_GE(std::fabs(axis), 50.0f);
            EXPECT_LE(std::fabs(axis), 200.0f);
        }
        EXPECT_FLOAT_EQ(c.startleDistance, 10.0f);
        EXPECT_FLOAT_EQ(c.walkSpeed, 1.6f);
        EXPECT_EQ(TintOf(c.model), 0xffffffffu) << "the kind's tint";
        EXPECT_EQ(SoundCount("play 2708"), 1) << "the fast kind announces itself";
        EXPECT_EQ(SoundCount("play 2731 at"), 1);
    }
    // Ground of another attribute: five spots of three signed draws each, then nothing.
    auto other = Floor(-3.0f, "F3");
    // The floor of the first part went with its block, so this creature finds nothing but the
    // other attribute.
    WildCreature& c = Creature(0, {7.0f, 0.0f, 7.0f}, 0.0f);
    c.active = 0;
    const uint32_t seed = GameRandSeed = 12345u;
    c.Spawn(0);
    EXPECT_EQ(c.active, 0);
    EXPECT_EQ(c.position.x, 7.0f);
    // A signed draw steps the generator twice: 5 spots x 3 draws x 2 steps = 30.
    EXPECT_EQ(GameRandSeed, SeedAfter(seed, 5 * 3 * 2));
}

TEST_F(WildCreatureTest, OnlyOneCreatureOfTheMissionIsStartledAtATime)
{
    PutPlayer({0.0f, 0.0f, 5.0f});
    // The player is 5 from the first and 4 from the second, both inside the startle distance of
    // 10, so just the shared rule can hold the second back.
    WildCreature& first = Creature(0, {0.0f, 0.0f, 0.0f}, 0.0f);
    WildCreature& second = Creature(0, {0.0f, 0.0f, 1.0f}, 0.0f);
    first.Think();
    EXPECT_EQ(first.state, WildCreature::kStartled);
    EXPECT_EQ(first.startled, 1);
    second.Think();
    EXPECT_NE(second.state, WildCreature::kStartled) << "the startle test waits while another is startled";
    // Once the first has calmed down, the second may be startled.
    Frames(first, 61);
    EXPECT_EQ(first.state, WildCreature::kIdle);
    // Now 105 from the player, the first cannot be startled again and block the second.
    first.position = {0.0f, 0.0f, -100.0f};
    second.SetState(WildCreature::kIdle);
    second.Think();
    EXPECT_EQ(second.state, WildCreature::kStartled);
}

TEST_F(WildCreatureTest, BeyondTwoHundredTenFromThePlayerItEscapesFromAnyStateButHeld)
{
    // One unit past the limit of 210.
    PutPlayer({0.0f, 0.0f, 211.0f});
    for (int32_t state : {WildCreature::kIdle, WildCreature::kWalk, WildCreature::kTurn, WildCreature::kStartled,
                          WildCreature::kAppearing, WildCreature::kHeld}) {
        WildCreature& c = Creature(1, {0.0f, 0.0f, 0.0f}, 0.0f);
        c.SetState(state);
        c.Think();
        EXPECT_EQ(c.state, state == WildCreature::kHeld ? WildCreature::kHeld : WildCreature::kEscaping) << state;
    }
    // After its escape motion the creature is gone until spawned again.
    WildCreature& c = Creature(1, {0.0f, 0.0f, 0.0f}, 0.0f);
    // The first Think starts the escape and its motion takes 20 frames, so 25 are enough.
    Frames(c, 25);
    EXPECT_EQ(c.active, 0);
    // Five of the six states above escaped with the sound and the held one did not; this creature
    // makes the sixth.
    EXPECT_EQ(SoundCount("play 2732 at"), 6);
}

TEST_F(WildCreatureTest, AWallAheadMakesItTurnAndAFullCircleWithoutAWayOutMakesItEscape)
{
    // Far enough behind not to startle the creature, yet within 210, so the escape below comes
    // from the walls.
    PutPlayer({0.0f, 0.0f, -150.0f});
    // Kind 1 needs 3 steps of 0.8 free ahead.
    auto box = Box(2.0f);
    // Three steps of 0.8 need 2.4 free, and the wall stands at 2.
    WildCreature& c = Creature(1, {0.0f, 0.0f, 0.0f}, 0.0f);
    c.SetState(WildCreature::kWalk);
    c.Think();
    EXPECT_EQ(c.state, WildCreature::kTurn) << "free ahead " << c.freeAhead;
    int32_t frames = 0;
    // The frame limit ends the loop if the creature keeps turning.
    while (c.state == WildCreature::kTurn && frames < 400) {
        c.Think();
        ++frames;
    }
    EXPECT_EQ(c.state, WildCreature::kEscaping);
    EXPECT_GT(std::fabs(c.turnTotal), 2.0f * kCreaturePi);
    // The turn adds up in steps and ends a little past the full circle; 0.11 is the room left for
    // the last one.
    EXPECT_LT(std::fabs(c.turnTotal), 2.0f * kCreaturePi + 0.11f) << "it escapes as soon as the circle is full";
}

TEST_F(WildCreatureTest, TheBoldKindsTurnTowardThePlayerAndTheFastKindFleesOrEscapesWhenBoxedIn)
{
    // The player 30 ahead: outside the startle distance, within the reach of kinds 2 to 4.
    PutPlayer({0.0f, 0.0f, 30.0f});
    for (int32_t kind : {0, 1}) {
        WildCreature& c = Creature(kind, {0.0f, 0.0f, 0.0f}, 1.0f);
        c.Think();
        EXPECT_EQ(c.state, WildCreature::kIdle) << "kind " << kind << " minds its own business";
    }
    for (int32_t kind : {2, 3}) {
        WildCreature& c = Creature(kind, {0.0f, 0.0f, 0.0f}, 0.5f);
        c.Think();
        EXPECT_EQ(c.state, WildCreature::kWalk) << kind;
        // The player stands straight along +z, which is yaw 0.
        EXPECT_NEAR(c.targetYaw, 0.0f, 1e-5f) << "it heads for the player";
        // Either the turn is still running or less than one step of it is left.
        EXPECT_TRUE(c.turning == 1 || std::fabs(c.rotation.y - c.targetYaw) < c.turnRate);
        EXPECT_LT(c.rotation.y, 0.5f) << "and has begun to turn";
    }
    WildCreature& runner = Creature(4, {0.0f, 0.0f, 0.0f}, 0.0f);
    runner.Think();
    EXPECT_EQ(runner.state, WildCreature::kWalk);
    // Yaw pi and -pi are the same direction, so the sign is dropped.
    EXPECT_NEAR(std::fabs(runner.rotation.y), kCreaturePi, 1e-4f) << "its back to the player";
    EXPECT_LT(runner.velocity.z, 0.0f);

    // At 1.6 a step, 20 steps need 32 free, and these walls stand 20 away.
    auto box = Box(20.0f);
    WildCreature& boxed = Creature(4, {0.0f, 0.0f, 0.0f}, 0.0f);
    boxed.Think();
    EXPECT_EQ(boxed.state, WildCreature::kEscaping) << "less than 20 steps of room";
    // The yaw may be a full circle off, so the difference is folded first. The creature ends 30
    // degrees past straight away from the player.
    const float turned = std::remainder(boxed.rotation.y - kCreaturePi, 2.0f * kCreaturePi);
    EXPECT_NEAR(turned, 30.0f * kCreaturePi / 180.0f, 1e-4f);
}

TEST_F(WildCreatureTest, ABiteCountsOnceAStartleReachesFrameFortyAndOnlyWithThePlayerInFrontAndNear)
{
    struct Case {
        const char* what;
        Vec3 player;
        bool bites;
    };
    // Eleven is just beyond the startle distance of 10. The player beside it is near, about 5.1
    // away, but some 79 degrees off the way it faces.
    const Case cases[] = {
        {"in front and near", {0.0f, 0.0f, 5.0f}, true},
        {"in front, too far", {0.0f, 0.0f, 11.0f}, false},
        {"beside", {5.0f, 0.0f, 1.0f}, false},
    };
    for (const Case& k : cases) {
        WildCreature& c = Creature(0, {0.0f, 0.0f, 0.0f}, 0.0f);
        c.SetState(WildCreature::kStartled);
        PutPlayer(k.player);
        // Think does not run here, so what it would have noted about the player is filled in by
        // hand.
        c.playerPosition = k.player;
        c.distanceToPlayer = std::sqrt(k.player.x * k.player.x + k.player.z * k.player.z);
        // Brings the startle motion to frame 39, and the single frame after it to 40.
        c.AdvanceModel(39.0f);
        EXPECT_FALSE(c.CheckBite()) << k.what << ": before frame 40";
        c.AdvanceModel(1.0f);
        EXPECT_EQ(c.CheckBite(), k.bites) << k.what;
        EXPECT_FALSE(c.CheckBite()) << k.what << ": once per startle";
    }
}

TEST_F(WildCreatureTest, ItCanBeCaughtOnlyOutOfTheGroundAndWithinSixtyDegreesOfThePlayersFacing)
{
    PutPlayer({0.0f, 0.0f, 0.0f});
    // The creature stands straight along +z from the player, so the player's yaw is also the angle
    // between them: 70 degrees is out and 50 is in.
    WildCreature& c = Creature(1, {0.0f, 0.0f, 20.0f}, 0.0f);
    c.playerPosition = {0.0f, 0.0f, 0.0f};
    c.playerYaw = 0.0f;
    EXPECT_TRUE(c.IsCatchable());
    c.playerYaw = 70.0f * kCreaturePi / 180.0f;
    EXPECT_FALSE(c.IsCatchable());
    c.playerYaw = 50.0f * kCreaturePi / 180.0f;
    EXPECT_TRUE(c.IsCatchable());
    for (int32_t state : {WildCreature::kAppearing, WildCreature::kEscaping}) {
        // Written directly, with the yaw still at a catchable 50 degrees, so the state alone
        // decides.
        c.state = state;
        EXPECT_FALSE(c.IsCatchable()) << state;
    }
    c.state = WildCreature::kIdle;
    c.active = 0;
    EXPECT_FALSE(c.IsCatchable());
}

} // namespace
