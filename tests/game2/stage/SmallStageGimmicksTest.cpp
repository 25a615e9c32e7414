// The small stage gimmicks: the time-attack count-down with its alarm fog and time-out, the timed spawner,
// the conveyor floors and the road's invisible posts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "game2/effect/Snow.h"
#include "game2/enemy/simple/CollisionBlocker.h"
#include "game2/stage/SmallStageGimmicks.h"
#include "game2/stage/TimeAttackAlertGimmick.h"
#include "game2/system/actors/ActorManagerFixture.h"
#include "game2/system/flow/MainTaskFixture.h"
#include "game2/system/task/TaskManager.h"
#include "libsrc2/ravav/coll/GcCollCapsule.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "support/game2/FakeActor.h"
#include "support/game2/FakeEnemyPlayer.h"
#include "support/game2/FakeGameSoundSlots.h"
#include "support/game2/RecordingActor.h"
#include "support/ravav/RslWriter.h"

namespace small_stage_gimmicks_test {
namespace {

// Runs each small gimmick by hand, one Update per frame, and reads what it leaves in shared state:
// the global fog, the sound slots, the actors and the manager's object table. The fixtures put
// fakes in place before the gimmick first runs and remove them only after the actors are
// destroyed. The time-attack and conveyor gimmicks spend their first Update on the stage's load,
// so their fixtures or tests make that call before anything is measured. Timings count frames, at
// 60 to the second.
struct FogNow {
    uint32_t type;
    float start;
    float end;
    uint32_t rgba;
};

// The fog is global render state, so this reads whatever was set last, by the gimmick or by the
// test.
FogNow ReadFog()
{
    FogNow fog{};
    GcGetFog(&fog.type, &fog.start, &fog.end, &fog.rgba);
    return fog;
}

// Matches only at the start of a call's text: the prefix "stop" counts "stop 3" but not "nonstop".
// An empty prefix would count every call.
int32_t CountCalls(const std::vector<std::string>& calls, const std::string& prefix)
{
    return int32_t(std::count_if(calls.begin(), calls.end(),
                                 [&](const std::string& call) { return call.rfind(prefix, 0) == 0; }));
}

class TimeAttackTest : public ActorManagerFixture {
protected:
    // The order matters: the stage's fog is set before the first Update, which keeps it as the fog
    // to return to. The odd values make a wrong restore easy to see.
    TimeAttackTest()
    {
        SetGameSoundSlots(&sounds);
        player = BuildPlayer();
        GcSetFog(1, 50.0f, 900.0f, 0x10203040u);
        attack = std::make_unique<TimeAttackAlertGimmick>();
        attack->Update(); // the stage has loaded: its fog is kept
    }
    // The gimmick goes first, because its end still stops sounds through the slots that are taken
    // away last.
    ~TimeAttackTest() override
    {
        attack.reset();
        manager->DestroyAllActors();
        SetGameSoundSlots(nullptr);
    }

    FakeGameSoundSlots sounds;
    FakeEnemyPlayer enemyView;
    FakeActor* player = nullptr;
    std::unique_ptr<TimeAttackAlertGimmick> attack;
};

TEST(TimeAttackDisplay, ShowsSecondsAndTenthsInTheColourOfTheTimeLeft)
{
    struct Case {
        int32_t countDown;
        const char* text;
        uint32_t rgb;
    };
    // Tenths are cut off, not rounded: 5999 / 60 is 99.98 and reads 99.9, so the text agrees with
    // the orange that holds until 6000.
    const Case cases[] = {
        {1794, "29.9", 0xFF000000u}, // red below 30 s
        {1800, "30.0", 0xFF800000u}, // orange from 30 s
        {5999, "99.9", 0xFF800000u},
        {6000, "100.0", 0xFFFFFF00u}, // white from 100 s
        {10800, "180.0", 0xFFFFFF00u},
        {0, "0.0", 0xFF000000u},
    };
    for (const Case& c : cases) {
        char text[16];
        TimeAttackAlertGimmick::FormatTimeLeft(c.countDown, text, int32_t(sizeof text));
        EXPECT_STREQ(text, c.text) << c.countDown;
        // The low byte is the blinking alpha, checked separately below, so it is masked out here.
        EXPECT_EQ(TimeAttackAlertGimmick::TimeLeftColour(c.countDown, 0) & 0xFFFFFF00u, c.rgb) << c.countDown;
    }
    // The alpha follows the blink counter: 120 frames read (120 / 60 x 2 x 255) mod 256.
    EXPECT_EQ(TimeAttackAlertGimmick::TimeLeftColour(1794, 120) & 0xFFu, 252u);
    // 30 / 60 x 2 x 255 is exactly 255, the highest value before the byte wraps.
    EXPECT_EQ(TimeAttackAlertGimmick::TimeLeftColour(1794, 30) & 0xFFu, 255u);
}

TEST_F(TimeAttackTest, StoppingWithoutAnAlarmStopsNoSoundAndTheAlarmEndsWithTheStop)
{
    ASSERT_EQ(attack->state, TimeAttackAlertGimmick::kIdle);
    // Stopping is allowed from idle, and with no alarm playing it must not send a stop to the
    // sound slots.
    attack->SetTimeAttack(0);
    EXPECT_EQ(attack->state, TimeAttackAlertGimmick::kStopped);
    EXPECT_EQ(CountCalls(sounds.calls, "stop"), 0);

    attack->SetTimeAttack(1);
    EXPECT_EQ(attack->state, TimeAttackAlertGimmick::kCounting);
    EXPECT_EQ(attack->countDown, TimeAttackAlertGimmick::kCountDownFrames);
    attack->SetAlert(1);
    EXPECT_EQ(sounds.CountOf(TimeAttackAlertGimmick::kAlarmSound), 1);
    attack->SetAlert(1);
    // The count stays at one, so the earlier alarm was stopped and not left playing beneath the
    // new one.
    EXPECT_EQ(sounds.CountOf(TimeAttackAlertGimmick::kAlarmSound), 1) << "a repeated alarm replaces the first";
    attack->SetTimeAttack(0);
    EXPECT_EQ(sounds.CountOf(TimeAttackAlertGimmick::kAlarmSound), 0);
    // A handle of 0 means no alarm is held, so a later stop has nothing to end.
    EXPECT_EQ(attack->alarmSound, 0u);
}

TEST_F(TimeAttackTest, TheAlarmFogPulsesRedAndTheStagesFogComesBackWhenItEnds)
{
    attack->SetAlert(1);
    // Update advances the counter before it works out the colour, so 59 gives the pulse of frame
    // 60.
    attack->frame = 59; // the next frame is a whole second: the brightest red
    attack->Update();
    FogNow fog = ReadFog();
    EXPECT_EQ(fog.type, 2u);
    EXPECT_FLOAT_EQ(fog.start, -100.0f);
    EXPECT_FLOAT_EQ(fog.end, 600.0f);
    // Red is the top byte; the pulse runs from 240 here to 155 at frame 30.
    EXPECT_EQ(fog.rgba, 240u << 24);
    attack->frame = 29;
    attack->Update();
    EXPECT_EQ(ReadFog().rgba, 155u << 24) << "half a second later";

    // The kept fog returns within this call, with no Update needed.
    attack->SetAlert(0);
    fog = ReadFog();
    EXPECT_EQ(fog.type, 1u);
    EXPECT_FLOAT_EQ(fog.start, 50.0f);
    EXPECT_FLOAT_EQ(fog.end, 900.0f);
    EXPECT_EQ(fog.rgba, 0x10203040u);
}

TEST_F(TimeAttackTest, TheCountDownWaitsThroughThrowsAndWarnsInItsLastFiveSeconds)
{
    attack->SetTimeAttack(1);
    attack->Update();
    EXPECT_EQ(attack->countDown, TimeAttackAlertGimmick::kCountDownFrames - 1);
    // A throw holds the count without stopping it: it stays one frame below the start and the
    // state remains counting.
    player->throwMotion = true;
    attack->Update();
    EXPECT_EQ(attack->countDown, TimeAttackAlertGimmick::kCountDownFrames - 1);
    player->throwMotion = false;
    player->displayEnable = 0;
    attack->Update();
    EXPECT_EQ(attack->countDown, TimeAttackAlertGimmick::kCountDownFrames - 1) << "the display is off";
    player->displayEnable = 1;

    // 300 frames are five seconds; the update takes the count to 299, inside the range where the
    // player is warned.
    attack->countDown = 300;
    attack->Update();
    EXPECT_EQ(attack->playerWarned, 1);
    attack->SetTimeAttack(0);
    // Three updates for a blink of 2: it must run down to 0 and stay there, not go negative.
    attack->blink = 2;
    for (int32_t i = 0; i < 3; ++i)
        attack->Update();
    EXPECT_EQ(attack->blink, 0);
    EXPECT_EQ(attack->playerWarned, 0);
    // The count keeps the value it had when it was stopped, as the three updates did not touch it.
    EXPECT_EQ(attack->countDown, 299) << "stopped";
}

TEST_F(TimeAttackTest, TheTimeOutFadesTheFogToGreenThenKnocksThePlayerOut)
{
    attack->SetTimeAttack(1);
    attack->SetAlert(1);
    // Puts the count at its end directly, in place of running every frame, while the alarm is
    // still on.
    attack->countDown = 0;
    attack->Update();
    EXPECT_EQ(attack->state, TimeAttackAlertGimmick::kTimeUpScene);
    EXPECT_EQ(attack->timeOut, 1);
    EXPECT_EQ(attack->alert, 0);
    EXPECT_EQ(sounds.CountOf(TimeAttackAlertGimmick::kTimeUpSound), 1);
    EXPECT_EQ(sounds.CountOf(TimeAttackAlertGimmick::kAlarmSound), 0) << "the alarm ends with the time-out";

    // No mini-demo runs here: the scene is over at once.
    attack->Update();
    EXPECT_EQ(attack->state, TimeAttackAlertGimmick::kOver);
    EXPECT_EQ(attack->playerEnded, 1);
    // Exactly one hit, although the gimmick goes on being updated.
    ASSERT_EQ(enemyView.hits.size(), 1u);
    EXPECT_FLOAT_EQ(enemyView.hits[0].damage, 99999.9f);

    // 200 updates go past the 180 frames of the fade, so the checks below also prove that it stops
    // at its end value.
    for (int32_t i = 0; i < 200; ++i)
        attack->Update();
    const FogNow fog = ReadFog();
    EXPECT_EQ(fog.type, 2u);
    EXPECT_FLOAT_EQ(fog.start, -580.0f);
    EXPECT_FLOAT_EQ(fog.end, 430.0f);
    EXPECT_EQ(fog.rgba, 255u << 16) << "fully green after 180 frames";
    EXPECT_EQ(attack->greenFade, TimeAttackAlertGimmick::kGreenFadeFrames);
}

// Destroying the gimmick does not bring back the fog kept from the stage: start, end and colour
// are all zero, and the type stays 2.
TEST_F(TimeAttackTest, ItsEndLeavesTheFogOffRangeWhateverTheStageSetAndStopsItsSounds)
{
    attack->SetAlert(1);
    attack->Update();
    attack.reset();
    const FogNow fog = ReadFog();
    EXPECT_EQ(fog.type, 2u);
    EXPECT_EQ(fog.start, 0.0f);
    EXPECT_EQ(fog.end, 0.0f);
    EXPECT_EQ(fog.rgba, 0u);
    EXPECT_EQ(sounds.CountOf(TimeAttackAlertGimmick::kAlarmSound), 0);
}

// Builds a recording actor for each order the spawner gives, so spawns can be counted in the
// manager's object table by their object number.
class SpawnerTest : public ActorManagerFixture {
protected:
    SpawnerTest()
    {
        player = BuildPlayer();
        // The maker captures this fixture, so the destructor removes it once the actors are gone.
        world.makeWith = [this](const ActorOrder& order) -> ManagedActor* {
            auto* actor = new RecordingActor("cmn", order.kind, &trace);
            // The actor carries the ordered object number as its type, as the spawner's objects
            // are told apart by number.
            actor->typeId = order.objectId;
            return actor;
        };
    }
    ~SpawnerTest() override
    {
        manager->DestroyAllActors();
        world.makeWith = nullptr;
    }
    // The registered entries of that object number.
    int32_t Entries(int32_t objectId) const
    {
        // Walks the whole capacity, not a count of used entries, so gaps in the table do no harm.
        int32_t n = 0;
        for (int32_t i = 0; i < manager->cmnObjCapacity; ++i)
            n += manager->cmnObjs[i].objectId == objectId ? 1 : 0;
        return n;
    }

    FakeActor* player = nullptr;
    TimedSpawnerGimmick spawner;
};

TEST_F(SpawnerTest, SpawnsOnlyInsideItsRegionAndEachPointWhenItsTimerPassesThePeriod)
{
    player->position = {0.0f, 0.0f, 0.0f};
    spawner.Update();
    EXPECT_EQ(spawner.active, 0);
    EXPECT_EQ(Entries(142), 0) << "outside the region nothing spawns";

    player->position = TimedSpawnerGimmick::kSwitchOn;
    spawner.Update();
    EXPECT_EQ(spawner.active, 1);
    // All eight points of this kind spawn in the very frame the player enters the region; the
    // other two kinds still wait.
    EXPECT_EQ(Entries(142), 8) << "the third kind starts past the period";
    EXPECT_EQ(Entries(141), 0);
    EXPECT_EQ(Entries(29), 0);
    EXPECT_EQ(manager->cmnObjs[manager->FindCmnObjIndex(142, "NULL")].position.x,
              TimedSpawnerGimmick::PointPosition(2).x);

    // A timer that reaches exactly the period waits; the next frame spawns.
    spawner.timers[0] = TimedSpawnerGimmick::kPeriod - 100;
    spawner.Update();
    EXPECT_EQ(spawner.timers[0], TimedSpawnerGimmick::kPeriod);
    EXPECT_EQ(Entries(29), 0);
    spawner.Update();
    EXPECT_EQ(spawner.timers[0], 0);
    EXPECT_EQ(Entries(29), 1);

    player->position = TimedSpawnerGimmick::kSwitchOff;
    spawner.Update();
    EXPECT_EQ(spawner.active, 0);
    // Read after the update that switched the spawner off, so any later change would come from an
    // inactive timer.
    const int32_t before = spawner.timers[1];
    spawner.Update();
    EXPECT_EQ(spawner.timers[1], before) << "inactive timers stand still";

    player->position = TimedSpawnerGimmick::kSwitchOn;
    // The player stands on the switch-on point again, so only the held state can keep the timers
    // still.
    player->heldState = true;
    spawner.Update();
    EXPECT_EQ(spawner.timers[1], before) << "nothing while the player is held";
}

// Puts one actor on a floor whose material name decides whether and which way it is carried.
class ConveyorTest : public ActorManagerFixture {
protected:
    ConveyorTest()
    {
        rider.position = {10.0f, 0.0f, 5.0f};
        rider.groundObject = &floor;
    }
    ~ConveyorTest() override { manager->DestroyAllActors(); }
    // Names have at most eight characters; the ninth byte stays zero, so the text always ends. The
    // actor keeps a pointer to this buffer, so each call replaces the name it stands on.
    void StandOn(const char* material)
    {
        std::memset(name, 0, sizeof name);
        std::memcpy(name, material, std::min<size_t>(std::strlen(material), 8));
        rider.groundContact.material = name;
    }

    GcCollCapsule floor;
    char name[9] = {};
    RecordingActor rider{"rider", 3};
    ConveyorGimmick conveyor;
};

// E01 carries towards -x and E02 towards +x at 0.0725 a frame, so two frames on E01 give -0.145.
// E03 and F3 are no conveyors and must leave the actor still.
TEST_F(ConveyorTest, CarriesActorsOnConveyorMaterialsAlongXByTheFrameStep)
{
    struct Case {
        const char* material;
        int32_t frames;
        float dx;
    };
    const Case cases[] = {
        {"E01", 1, -0.0725f},
        {"E02", 1, 0.0725f},
        {"E01", 2, -0.145f},
        {"E03", 1, 0.0f},
        {"F3", 1, 0.0f},
    };
    // This call only takes the gimmick into its running state; movement is measured from the next
    // one.
    conveyor.Update(); // the stage has loaded
    ASSERT_EQ(conveyor.state, 1);
    for (const Case& c : cases) {
        StandOn(c.material);
        GameFrame.frames = c.frames;
        GameFrame.framesAsFloat = float(c.frames);
        // The position adds up over the cases, so each is measured from its own start.
        const float before = rider.position.x;
        conveyor.Update();
        EXPECT_NEAR(rider.position.x - before, c.dx, 1e-4f) << c.material << " x" << c.frames;
        EXPECT_FLOAT_EQ(rider.position.z, 5.0f);
    }
    // Only the kind changes: E01 moved this same actor before, so standing still now is due to its
    // being a common object.
    rider.kind = ActorManager::kKindCommonObject;
    StandOn("E01");
    const float before = rider.position.x;
    conveyor.Update();
    EXPECT_EQ(rider.position.x, before) << "objects are not carried";
}

// Makes a collision blocker for marker object orders and nothing for others, so a post ordered
// under another class would be missing from the count.
class RoadTest : public ActorManagerFixture {
protected:
    RoadTest()
    {
        world.makeWith = [](const ActorOrder& order) -> ManagedActor* {
            return order.actorClass == ActorClass::kMarkerObject ? new CollisionBlocker() : nullptr;
        };
    }
    ~RoadTest() override
    {
        manager->DestroyAllActors();
        world.makeWith = nullptr;
    }
};

TEST_F(RoadTest, LinesTheRoadWithTwentyOnePostsInCollisionGroupEight)
{
    RoadObstacleGimmick road;
    road.Init();
    std::vector<CollisionBlocker*> posts;
    // Empty slots give a null actor, which the cast passes through as null, so they are skipped
    // like actors of another type.
    for (int32_t i = 0; i < manager->cmnObjCapacity; ++i)
        if (auto* post = dynamic_cast<CollisionBlocker*>(manager->GetCmnObjActor(i)))
            posts.push_back(post);
    ASSERT_EQ(posts.size(), size_t(RoadObstacleGimmick::kPosts));
    for (size_t i = 0; i < posts.size(); ++i) {
        // The posts are registered in the order of their index, so the table position can be
        // compared with PostAt directly.
        const RoadObstacleGimmick::Post spot = RoadObstacleGimmick::PostAt(int32_t(i));
        ASSERT_NE(posts[i]->capsule, nullptr);
        EXPECT_EQ(posts[i]->capsule->capsule.centre.x, spot.centre.x) << i;
        EXPECT_EQ(posts[i]->capsule->capsule.radius, spot.radius) << i;
        EXPECT_EQ(posts[i]->capsule->groupMask, 8u);
    }
    // Index 0 is a post of its own with a wider radius; 1 to 20 form the row, counted backwards as
    // n = 20 - index.
    const RoadObstacleGimmick::Post alone = RoadObstacleGimmick::PostAt(0);
    EXPECT_FLOAT_EQ(alone.centre.x, -3642.0f);
    EXPECT_FLOAT_EQ(alone.radius, 6.5f);
    const RoadObstacleGimmick::Post far = RoadObstacleGimmick::PostAt(1); // n = 19
    EXPECT_FLOAT_EQ(far.centre.x, -3556.0f);
    EXPECT_FLOAT_EQ(far.centre.z, 1729.0f);
    const RoadObstacleGimmick::Post near = RoadObstacleGimmick::PostAt(20); // n = 0
    EXPECT_FLOAT_EQ(near.centre.x, -3490.0f);
    EXPECT_FLOAT_EQ(near.centre.y, -12.0f);
    EXPECT_FLOAT_EQ(near.centre.z, 1707.0f);
    EXPECT_FLOAT_EQ(near.radius, 4.0f);
}

} // namespace
} // namespace small_stage_gimmicks_test

namespace small_stage_gimmicks_test {
namespace {

// Uses the MAIN task fixture and adds nothing to it.
class SnowStageTest : public MainTaskFixture {};

TEST_F(SnowStageTest, SnowFallsFromTheStagesStartUntilItsEnd)
{
    // The stage's boss (a loaded actor of kind 18) gets the snowy look; another kind does not.
    RslWriter resources;
    // Both actors are given the same small resource table, so they count as loaded and differ in
    // kind alone.
    resources.Item("BOSS.GM2", Bytes(4, 0));
    // The table is opened on this image's memory, so the image must stay alive while the actors
    // use it.
    AlignedImage list(resources.Build(false));
    RecordingActor boss{"boss", SnowGimmick::kBossKind};
    RecordingActor grunt{"grunt", 3};
    boss.resourceTable = grunt.resourceTable = RslTable::Open(list.data(), list.size);
    // Cleared first, so the lit flag on the boss can only come from Init.
    boss.flags2 = grunt.flags2 = 0;
    SnowGimmick stage;
    stage.Init();
    EXPECT_NE(boss.flags2 & kActor2ModelLit, 0u);
    EXPECT_EQ(grunt.flags2 & kActor2ModelLit, 0u);
    ASSERT_TRUE(stage.snow.IsValid());
    auto* snow = dynamic_cast<Snow*>(stage.snow.task);
    ASSERT_NE(snow, nullptr);
    // Term empties the gimmick's own handle, so a copy is needed to see that the snow task itself
    // has ended.
    const TaskHandle made = stage.snow;
    stage.Term();
    // The check on the copy comes after the flush, once the ended tasks have been removed.
    TaskManager::Flush();
    EXPECT_FALSE(made.IsValid());
    EXPECT_FALSE(stage.snow.IsValid());
}

} // namespace
} // namespace small_stage_gimmicks_test
