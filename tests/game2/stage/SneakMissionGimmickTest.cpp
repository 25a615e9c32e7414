// The sneak mission: its two tuning texts, the guards and lights it builds from them, the states its
// guards' alert levels and its lights drive, the alarm, the fight's reinforcements and zones, and the
// checkpoint.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game2/effect/SearchLight.h"
#include "game2/enemy/simple/GuardRoster.h"
#include "game2/enemy/simple/PatrolGuard.h"
#include "game2/stage/SneakMissionGimmick.h"
#include "game2/stage/SneakText.h"
#include "game2/system/actors/ActorManagerFixture.h"
#include "game2/system/data/AdjParamText.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/GameProgressRecord.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/task/TaskManager.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "support/ByteImage.h"
#include "support/game2/FakeEnemyPlayer.h"
#include "support/game2/FakeGameSoundSlots.h"
#include "support/ravav/RslWriter.h"

namespace sneak_mission_test {
namespace {

// A reader over text (closed by the end marker), as the mission's own reader holds a text once opened.
struct SneakReader {
    // The end marker is added before the reader sees the text. The reader is handed the member's
    // own buffer, not the argument's, and `text` is declared above `reader`, so it is built first
    // and destroyed last and the buffer outlives the reader.
    explicit SneakReader(const std::string& body) : text(body + "EOF")
    {
        reader.SetName("Lisk/AdjParam/test.txt");
        reader.SetText(text.data(), int32_t(text.size()));
    }
    std::string text;
    AdjParamText reader;
};

// ReadSneakValues returns how many numbers it stored and leaves the rest of the array as it was.
// The same array therefore serves all the calls here, and a short line shows what the line before
// it left behind.
TEST(SneakText, ValuesFollowTheFirstTokenAndAMissingValueKeepsTheOneReadBefore)
{
    // Nine appears in none of the lines read below, so a 9 still in place means that slot was not
    // written. The first line gives three numbers for four slots, so values[3] stays 9.
    float values[4] = {9.0f, 9.0f, 9.0f, 9.0f};
    EXPECT_EQ(ReadSneakValues("#GOPOINT\t1.5, -2 ,3\r\n", values, 4), 3);
    EXPECT_EQ(values[0], 1.5f);
    EXPECT_EQ(values[1], -2.0f);
    EXPECT_EQ(values[2], 3.0f);
    EXPECT_EQ(values[3], 9.0f);
    EXPECT_EQ(ReadSneakValues("#GOPOINT 7", values, 4), 1);
    EXPECT_EQ(values[0], 7.0f);
    EXPECT_EQ(values[1], -2.0f) << "kept from the line before";
    EXPECT_EQ(ReadSneakValues("#GOPOINT 1 2 3 4 5 6", values, 4), 4) << "no more than the room";
    EXPECT_EQ(ReadSneakValues("", values, 4), 0);
}

// The two ways of giving a speed differ in scale: `#DEFLGT_SPEED 5` becomes 50, while
// `#LIGHT_SPEED 5` inside a block stays 5. A radius is kept as written in both places, 24 from the
// default and 40 from the light itself.
TEST(SneakText, LightsTakeTheirDefaultsInTenthsButTheirOwnSpeedAsWritten)
{
    // The first block overrides nothing and so shows the defaults. A begin tag behind `//` must
    // not open a third light, and the block comment spans two lines, so the reader has to remember
    // between lines that it is inside one.
    SneakReader text("#DEFLGT_RADIUS 24\n#DEFLGT_SPEED 5\n"
                     "#LIGHT_INIT_BEGIN\n#GOPOINT 1 2 3\n#STOP 4 5 6\n#PATH_CLOSE 1\n#LIGHT_INIT_END\n"
                     "// #LIGHT_INIT_BEGIN in a comment\n"
                     "#LIGHT_INIT_BEGIN\n#LIGHT_RADIUS 40\n#LIGHT_SPEED 5\n/* #GOPOINT 0 0 0\n"
                     "#GOPOINT 0 0 0 */\n#GOPOINT 7 8 9\n#LIGHT_INIT_END\n");
    SneakLightsPlan plan;
    ReadLightsPlan(text.reader, plan);
    ASSERT_EQ(plan.lightCount, 2);
    EXPECT_EQ(plan.lights[0].radius, 24.0f);
    EXPECT_EQ(plan.lights[0].speed, 50.0f) << "the default is given in tenths";
    EXPECT_EQ(plan.lights[1].radius, 40.0f);
    EXPECT_EQ(plan.lights[1].speed, 5.0f) << "a light's own speed is taken as written";
    ASSERT_EQ(plan.lights[0].pointCount, 2);
    // The kind tells the two point tags apart: a `#STOP` line gives kind 1. Both tags add to the
    // same list in the order of the text.
    EXPECT_EQ(plan.lights[0].points[1].kind, 1);
    EXPECT_EQ(plan.lights[0].points[1].z, 6.0f);
    EXPECT_EQ(plan.lights[0].pathClosed, 1);
    // pathCloseGiven records that the line was present at all, which pathClosed alone could not
    // tell from a written 0.
    EXPECT_EQ(plan.lights[1].pathCloseGiven, 0);
    ASSERT_EQ(plan.lights[1].pointCount, 1) << "the commented points are skipped";
    EXPECT_EQ(plan.lights[1].points[0].x, 7.0f);
}

// Ranges are given in tenths, defaults and own values alike: `#ECH_SIGHT_RANGE 20 4` gives 200 and
// 40, a hearing range of 2 gives 20 and `#REINFORCER 15` gives 150. Angles and the yaw are taken
// as written.
TEST(SneakText, GuardsTakeTheDefaultsThenTheirOwnRangesAndPoints)
{
    SneakReader text("#DEF_SIGHT_RANGE_FAR 12\n#DEF_SIGHT_RANGE_CLOSE 3\n#DEF_SIGHT_ANGLE 60\n#DEF_HEAR_RANGE 2\n"
                     "#PTRLINIT_BEGIN\n#INI_POSROT 10 0 20 1.5\n#ECH_SIGHT_RANGE 20 4\n#REINFORCER 15\n"
                     "#GOPOINT 1 0 2 30 0.5\n#GOPOINT 3 0 4\n#PTRLINIT_END\n"
                     "#PTRLINIT_BEGIN\n#ECH_SIGHT_ANGLE 90\n#PATH_CLOSE 0\n#GOPOINT 5 0 6 1e30\n#PTRLINIT_END\n");
    SneakPatrolPlan plan;
    ReadPatrolPlan(text.reader, plan);
    ASSERT_EQ(plan.guardCount, 2);
    const SneakGuardPlan& first = plan.guards[0];
    const SneakGuardPlan& second = plan.guards[1];
    EXPECT_EQ(first.placed, 1);
    EXPECT_EQ(first.yaw, 1.5f);
    EXPECT_EQ(first.farRange, 200.0f);
    EXPECT_EQ(first.closeRange, 40.0f);
    EXPECT_EQ(first.angle, 60.0f);
    EXPECT_EQ(first.hearRange, 20.0f);
    EXPECT_EQ(first.reinforceRange, 150.0f);
    ASSERT_EQ(first.pointCount, 2);
    EXPECT_EQ(first.points[0].wait, 30.0f);
    // fieldCount holds how many numbers the line itself had. It is the way to tell a wait that was
    // written from one carried over: both points hold a wait of 30, but the second has only its
    // three coordinates.
    EXPECT_EQ(first.points[0].fieldCount, 5);
    EXPECT_EQ(first.points[1].fieldCount, 3);
    EXPECT_EQ(first.points[1].wait, 30.0f) << "a value the line lacks keeps the one before";
    EXPECT_EQ(second.placed, 0);
    // The second block names no sight range, so it starts again from the default, 12 times 10, and
    // not from the 200 that the guard before it was given.
    EXPECT_EQ(second.farRange, 120.0f);
    EXPECT_EQ(second.angle, 90.0f);
    EXPECT_EQ(second.reinforcer, 0);
    // `#PATH_CLOSE 0` counts as given although its value is 0, so an explicit open path differs
    // from a path about which the text says nothing.
    EXPECT_EQ(second.pathCloseGiven, 1);
    EXPECT_EQ(second.pathClosed, 0);
    EXPECT_EQ(second.points[0].wait, 0.0f) << "a wait no frame count can hold waits not at all";
}

// The limits are 20 guards of 50 points and 30 lights. What comes first is kept: point p has x =
// p, so an x of 49 in the last slot shows that points 50 to 59 were dropped and did not overwrite
// earlier ones.
TEST(SneakText, BlocksAndPointsPastTheLimitsAreIgnored)
{
    std::string body;
    for (int i = 0; i < 25; ++i) {
        body += "#PTRLINIT_BEGIN\n";
        for (int p = 0; p < 60; ++p)
            body += "#GOPOINT " + std::to_string(p) + " 0 0\n";
        body += "#PTRLINIT_END\n";
    }
    SneakReader patrol(body);
    // A plan has room for 20 guards with 50 points each, so it is held on the heap instead of the
    // test's stack frame.
    auto guards = std::make_unique<SneakPatrolPlan>();
    ReadPatrolPlan(patrol.reader, *guards);
    EXPECT_EQ(guards->guardCount, 20);
    EXPECT_EQ(guards->guards[19].pointCount, 50);
    EXPECT_EQ(guards->guards[19].points[49].position.x, 49.0f);

    std::string lightBody;
    for (int i = 0; i < 35; ++i)
        lightBody += "#LIGHT_INIT_BEGIN\n#STOP 1 2 3\n#LIGHT_INIT_END\n";
    SneakReader light(lightBody);
    auto lights = std::make_unique<SneakLightsPlan>();
    ReadLightsPlan(light.reader, *lights);
    EXPECT_EQ(lights->lightCount, 30);
    EXPECT_EQ(lights->lights[29].pointCount, 1);
}

// The mission on its stage: the stage list's "SNEAKTEXT" table holds the light text and the three patrol
// texts; guards are real guards, every other actor a fake.
class SneakMissionTest : public ActorManagerFixture {
protected:
    // The task manager is set up before the main task is created, and the progress record is
    // attached before a mission exists. `main` holds only a plain pointer to the record, which the
    // fixture owns.
    SneakMissionTest()
    {
        TaskManager::Init();
        main = static_cast<YbGameTask*>(CreateYbGameTask());
        record = std::make_unique<GameProgressRecord>();
        main->progress = record.get();
        ProgressOptions::SetGameLevel(0);
        SetGameSoundSlots(&sounds);
        // Decides by kind what the manager gets when it spawns an entry. Guards have to be real
        // because the tests read their route, sight and timers; for other kinds a fake that joins
        // the world is enough, and it is also noted in `enemies`.
        world.makeWith = [this](const ActorOrder& order) -> ManagedActor* {
            if (order.kind == SneakMissionGimmick::kGuardKind)
                return new PatrolGuard();
            FakeActor* actor = world.Join(order.kind);
            enemies.push_back(actor);
            return actor;
        };
        // Starts the player far from the guards, lights and zones the tests use, so nothing
        // notices it until a test moves it.
        player.body.position = {1000.0f, 0.0f, 1000.0f};
    }
    // Takes things down in the reverse sense of their dependence: the mission goes before the
    // actors it refers to, and the factory is cleared because it captures this fixture. The main
    // task loses its pointer to the record before the record is freed with the members.
    ~SneakMissionTest() override
    {
        // A test that deletes the mission itself has to set the pointer to null, which makes this
        // delete do nothing. Left dangling, the mission would be deleted twice.
        delete mission;
        manager->DestroyAllActors();
        world.makeWith = nullptr;
        SetGameSoundSlots(nullptr);
        main->progress = nullptr;
        MainTask::current = nullptr;
        main->Kill();
        TaskManager::Flush();
    }

    // The texts, then the mission loaded over them (states 0 and 3 run).
    void Load(const std::string& lights, const std::string& patrol)
    {
        RslWriter sneak;
        sneak.Item("LIGHT", BytesOf(lights + "EOF"));
        // The same text goes under all three patrol names, so the result does not depend on which
        // one the mission picks.
        for (const char* name : {"PATROL0", "PATROL1", "PATROL2"})
            sneak.Item(name, BytesOf(patrol + "EOF"));
        // The bytes are kept in a member because the table is opened on this buffer and is still
        // in use after Load returns.
        listBytes = RslWriter().Table("SNEAKTEXT", sneak).Build(true);
        stage.stageList = RslTable::Open(listBytes.data(), uint32_t(listBytes.size()));
        ASSERT_NE(stage.stageList, nullptr);
        mission = new SneakMissionGimmick();
        // Stage value 16 holds the mission back and 17 lets it go on. Of the two updates after
        // that, the second ends in kQuiet, so Load returns before a quiet frame has looked at the
        // guards or the player.
        stage.stateValue = 16;
        mission->Update();
        ASSERT_EQ(mission->state, SneakMissionGimmick::kWaitingForStage) << "not before the stage has loaded";
        stage.stateValue = 17;
        mission->Update();
        mission->Update();
        ASSERT_EQ(mission->state, SneakMissionGimmick::kQuiet);
    }
    // Reads the mission's shared table, not the mission itself. The result is null once the alarm
    // has run out and the guards were reset.
    PatrolGuard* Guard(int32_t i) { return SneakMissionTables().guards[i]; }

    YbGameTask* main = nullptr;
    std::unique_ptr<GameProgressRecord> record;
    FakeGameSoundSlots sounds;
    FakeEnemyPlayer player;
    Bytes listBytes;
    SneakMissionGimmick* mission = nullptr;
    std::vector<FakeActor*> enemies;
};

// The first guard is placed at the origin with a yaw of 0.5 and has one point with a wait of 12.
// The second has no `#INI_POSROT` line, so its start has to come from its first point, (300, 0,
// 40). The default sight range of 10 becomes 100.
constexpr const char* kTwoGuards = "#DEF_SIGHT_RANGE_FAR 10\n"
                                   "#PTRLINIT_BEGIN\n#INI_POSROT 0 0 0 0.5\n#GOPOINT 5 0 5 12\n#PTRLINIT_END\n"
                                   "#PTRLINIT_BEGIN\n#GOPOINT 300 0 40 7\n#GOPOINT 310 0 40\n#PTRLINIT_END\n";

TEST_F(SneakMissionTest, BuildsItsGuardsFromThePatrolTextAndTheRosterShowsThem)
{
    // The roster is a global setting that outlives the test, so it is put back to null at the end.
    // It stays set while the mission is deleted, since the count of 0 is read through it.
    SetGuardRoster(&SneakGuardRosterOfPlay());
    Load("", kTwoGuards);
    ASSERT_EQ(mission->guardCount, 2);
    ASSERT_NE(Guard(0), nullptr);
    ASSERT_NE(Guard(1), nullptr);
    EXPECT_EQ(Guard(0)->sightRange, 100.0f);
    EXPECT_EQ(Guard(0)->rotation.y, 0.5f);
    EXPECT_EQ(Guard(0)->state, PatrolGuard::kPatrol);
    EXPECT_EQ(Guard(0)->waitFrames, 12);
    EXPECT_EQ(Guard(1)->position.x, 300.0f) << "a guard not placed starts at its first point";
    EXPECT_EQ(Guard(1)->position.z, 40.0f);
    EXPECT_EQ(Guard(1)->route.count, 2);
    EXPECT_EQ(GetGuardRoster().GuardCount(), 2);
    EXPECT_EQ(GetGuardRoster().Guard(1), Guard(1));
    EXPECT_FALSE(GetGuardRoster().GuardsBlind());
    delete mission;
    mission = nullptr;
    EXPECT_EQ(GetGuardRoster().GuardCount(), 0) << "no mission, no guards";
    SetGuardRoster(nullptr);
}

// State 4 holds while both guards are at level 0 and state 5 while at least one is at level 1; the
// steps go both ways, so caution can also end. A single guard at level 2 raises the alarm,
// although the other is still at 1.
TEST_F(SneakMissionTest, TheStateFollowsTheGuardsCautionUntilOneCatchesThePlayer)
{
    Load("", kTwoGuards);
    // Guard 0 stands 100 from the player and guard 1 about 510. The two guards are 500 apart, so
    // guard 0 can only fall within 230 if the distance is measured from the player and not from
    // the guard that caught it.
    player.body.position = {0.0f, 0.0f, 100.0f};
    Guard(0)->position = {0.0f, 0.0f, 0.0f};
    Guard(1)->position = {500.0f, 0.0f, 0.0f};
    struct Step {
        int32_t levels[2];
        int32_t state;
    };
    const Step steps[] = {{{0, 0}, 4}, {{1, 0}, 5}, {{0, 1}, 5}, {{0, 0}, 4}, {{1, 1}, 5}};
    for (const Step& step : steps) {
        Guard(0)->alertLevel = step.levels[0];
        Guard(1)->alertLevel = step.levels[1];
        mission->Update();
        EXPECT_EQ(mission->state, step.state) << step.levels[0] << " " << step.levels[1];
    }
    // Both guards are at level 1 in the last step. The counts are taken afresh in each update:
    // added up over the five steps they would give 0 + 1 + 1 + 0 + 2 = 4.
    EXPECT_EQ(mission->levelCounts[1], 2);

    Guard(1)->alertLevel = 2;
    mission->Update();
    EXPECT_EQ(mission->state, SneakMissionGimmick::kAlarm);
    EXPECT_EQ(sounds.CountOf(SneakMissionGimmick::kAlarmSound), 1);
    EXPECT_EQ(Guard(0)->timer, 30) << "the guard within 230 is called";
    EXPECT_NE(Guard(1)->timer, 30) << "the far guard is not";
    mission->Update();
    EXPECT_EQ(sounds.CountOf(SneakMissionGimmick::kAlarmSound), 1) << "once";
}

// Thirteen updates in all: the first enters caution, the second starts the count, ten more pass in
// silence and the next one plays the cue.
TEST_F(SneakMissionTest, TheCautionCuePlaysTenStepsAfterCautionBegins)
{
    Load("", kTwoGuards);
    Guard(0)->alertLevel = 1;
    // The frame that counts the guard enters caution; the next sees the change and starts the count.
    for (int i = 0; i < 12; ++i) {
        mission->Update();
        EXPECT_EQ(sounds.CountOf(SneakMissionGimmick::kCautionSound), 0) << i;
    }
    mission->Update();
    EXPECT_EQ(sounds.CountOf(SneakMissionGimmick::kCautionSound), 1);
}

// The time needed depends on both the radius and the speed of the light. The last two rows
// describe the same light, since a default speed of 1 in tenths equals an own speed of 10, and so
// both must take five frames.
TEST_F(SneakMissionTest, ALightFindsThePlayerAfterItsRadiusAndSpeedHaveHeldItLongEnough)
{
    struct Case {
        const char* text;
        Vec3 player;
        int32_t framesUnseen; // frames it holds the player before the alarm
    };
    const Case cases[] = {
        {"#LIGHT_INIT_BEGIN\n#LIGHT_RADIUS 24\n#LIGHT_SPEED 5\n#STOP 0 0 0\n#LIGHT_INIT_END\n", {22.7f, 0, 0}, 1},
        {"#LIGHT_INIT_BEGIN\n#LIGHT_RADIUS 240\n#LIGHT_SPEED 10\n#STOP 0 0 0\n#LIGHT_INIT_END\n", {0, 0, 0}, 5},
        {"#DEFLGT_RADIUS 240\n#DEFLGT_SPEED 1\n#LIGHT_INIT_BEGIN\n#STOP 0 0 0\n#LIGHT_INIT_END\n", {0, 0, 0}, 5},
    };
    for (const Case& c : cases) {
        delete mission;
        mission = nullptr;
        Load(c.text, "");
        ASSERT_EQ(mission->lightCount, 1);
        // Only 0.95 of the radius counts. For a radius of 24 that is 22.8, so the player at 22.7
        // is found and the one at 22.9 further down is not.
        player.body.position = c.player;
        for (int32_t i = 0; i < c.framesUnseen; ++i) {
            mission->Update();
            ASSERT_EQ(mission->state, SneakMissionGimmick::kQuiet) << c.text << " frame " << i;
        }
        mission->Update();
        EXPECT_EQ(mission->state, SneakMissionGimmick::kAlarm) << c.text;
        EXPECT_EQ(mission->lights[0]->state, SearchLight::kSpotted);
    }
    delete mission;
    mission = nullptr;
    Load("#LIGHT_INIT_BEGIN\n#LIGHT_RADIUS 24\n#LIGHT_SPEED 5\n#STOP 0 0 0\n#LIGHT_INIT_END\n", "");
    player.body.position = {22.9f, 0.0f, 0.0f};
    for (int i = 0; i < 10; ++i)
        mission->Update();
    EXPECT_EQ(mission->state, SneakMissionGimmick::kQuiet) << "outside 0.95 of the radius";
}

// Follows the whole chain: alarm, guards removed, fight started, reinforcements registered by
// zone, and zones emptied behind the player as it moves on.
TEST_F(SneakMissionTest, AfterTheAlarmTheGuardsGoAndTheReinforcementsComeZoneByZone)
{
    Load("", kTwoGuards);
    // The entry number is taken now because the alarm's end clears the guard from the tables, and
    // the check on the reset entry needs it afterwards.
    const int32_t guardEntry = SneakMissionTables().guardEntries[0];
    player.body.position = {100.0f, 0.0f, -300.0f}; // in zone 0
    mission->RaiseAlarm();
    // The bound keeps the test from hanging if the alarm does not end; it allows 201 updates and
    // stops at the first one that leaves kAlarm.
    for (int i = 0; i < 201 && mission->state == SneakMissionGimmick::kAlarm; ++i)
        mission->Update();
    EXPECT_EQ(mission->state, SneakMissionGimmick::kFightStarting);
    EXPECT_EQ(manager->cmnObjs[guardEntry].objectId, -1) << "the guard's entry is reset";
    EXPECT_EQ(SneakMissionTables().guards[0], nullptr);
    EXPECT_EQ(sounds.CountOf(SneakMissionGimmick::kAlarmSound), 0) << "the alarm stopped";

    mission->Update();
    EXPECT_EQ(mission->state, SneakMissionGimmick::kFight);
    int32_t voices = 0;
    // One voice out of 46 to 49 is played. The sum over the four accepts whichever it was and
    // still fails if two were started.
    for (int32_t voice = 46; voice <= 49; ++voice)
        voices += sounds.CountOf(voice);
    EXPECT_EQ(voices, 1);
    // Difficulty 0: 18 enemies, 16 of them in the zones 0 to 4 by 2, 2, 4, 2 and 6.
    const int32_t sizes[SneakTables::kZones] = {2, 2, 4, 2, 6};
    for (int32_t z = 0; z < SneakTables::kZones; ++z) {
        int32_t n = 0;
        // A zone's list has a fixed length, and the places it does not use hold -1.
        for (int32_t entry : SneakMissionTables().zoneEntries[z]) {
            if (entry == -1)
                continue;
            ++n;
            EXPECT_EQ(manager->cmnObjs[entry].groupA, 2) << "the difficulty's code";
            // Placing only registers an entry. It is spawned by hand so that there is a fake actor
            // whose `vanished` flag can be read later.
            manager->SpawnCmnObjByIndex(entry);
        }
        EXPECT_EQ(n, sizes[z]) << "zone " << z;
    }
    // Counts the fakes of a zone that were told to vanish. Unused places, and entries whose actor
    // is missing or not a fake, come out as null and are passed over.
    auto vanished = [&](int32_t z) {
        int32_t n = 0;
        for (int32_t entry : SneakMissionTables().zoneEntries[z])
            if (auto* actor = entry != -1 ? dynamic_cast<FakeActor*>(manager->GetCmnObjActor(entry)) : nullptr)
                n += actor->vanished ? 1 : 0;
        return n;
    };
    mission->Update();
    EXPECT_EQ(mission->zone, 0);
    player.body.position = {0.0f, 0.0f, -200.0f}; // zone 1
    mission->Update();
    EXPECT_EQ(mission->zone, 1);
    EXPECT_EQ(vanished(0), 0) << "one zone on empties nothing";
    // Entering zone 3 empties the zones at least two behind, here 0 and 1, and leaves zone 2 next
    // door alone. The player jumps past zone 2, so both are emptied in the same update.
    player.body.position = {100.0f, 0.0f, -700.0f}; // zone 3
    mission->Update();
    EXPECT_EQ(mission->zone, 3);
    EXPECT_EQ(vanished(0), 2);
    EXPECT_EQ(vanished(1), 2);
    EXPECT_EQ(vanished(2), 0);
}

// PlaceReinforcements is called directly, without an alarm. The number of enemies rises from 18 to
// 27 to 39, and the code stored in groupA goes 2, 4, 5, so it cannot be worked out by adding to
// the difficulty.
TEST_F(SneakMissionTest, TheReinforcementsGrowWithTheDifficultyAndCarryItsCode)
{
    struct Case {
        int32_t difficulty;
        int32_t enemies;
        int32_t code;
        int32_t zone4;
    };
    for (const Case& c : {Case{0, 18, 2, 6}, Case{1, 27, 4, 8}, Case{2, 39, 5, 13}}) {
        delete mission;
        mission = nullptr;
        Renew();
        ProgressOptions::SetGameLevel(c.difficulty);
        Load("", "");
        // Read after Load, so that only what PlaceReinforcements registers is in the difference.
        const int32_t before = manager->registeredCount;
        mission->PlaceReinforcements();
        EXPECT_EQ(manager->registeredCount - before, c.enemies) << c.difficulty;
        int32_t zone4 = 0;
        for (int32_t entry : SneakMissionTables().zoneEntries[4]) {
            if (entry == -1)
                continue;
            ++zone4;
            EXPECT_EQ(manager->cmnObjs[entry].groupA, c.code);
            EXPECT_EQ(manager->cmnObjs[entry].kind, 5);
        }
        EXPECT_EQ(zone4, c.zone4) << c.difficulty;
    }
}

// The state is set by hand so that the same position is tried in both. The fight comes first: if
// the bit stays clear there and is set in kQuiet, the state made the difference and not the place.
TEST_F(SneakMissionTest, TheExitAreaSetsTheCheckpointBitButNotOnceTheFightHasBegun)
{
    Load("", kTwoGuards);
    EventBits::Clear(SneakMissionGimmick::kCheckpointBit);
    player.body.position = {-10.0f, 0.0f, -650.0f};
    mission->state = SneakMissionGimmick::kFight;
    mission->Update();
    EXPECT_FALSE(EventBits::Check(SneakMissionGimmick::kCheckpointBit));
    mission->state = SneakMissionGimmick::kQuiet;
    mission->Update();
    EXPECT_TRUE(EventBits::Check(SneakMissionGimmick::kCheckpointBit));
    EventBits::Clear(SneakMissionGimmick::kCheckpointBit);
    // The box leaves out its edge, so standing exactly at x = 5.5 does not set the bit. It was
    // cleared just before, or the earlier success would still show.
    player.body.position = {5.5f, 0.0f, -650.0f}; // on the box's edge
    mission->Update();
    EXPECT_FALSE(EventBits::Check(SneakMissionGimmick::kCheckpointBit));
}

// The second light has no points and still counts as a light with index 1.
TEST_F(SneakMissionTest, DestroyingTheMissionKillsItsLightsAndFreesItsReader)
{
    auto* fresh = new SneakMissionGimmick();
    delete fresh; // nothing spawned: only the reader goes
    Load("#LIGHT_INIT_BEGIN\n#STOP 0 0 0\n#LIGHT_INIT_END\n#LIGHT_INIT_BEGIN\n#LIGHT_INIT_END\n", "");
    ASSERT_EQ(mission->lightCount, 2);
    EXPECT_EQ(mission->lights[1]->lightIndex, 1);
    // Handles are used because the light pointers dangle once the mission is gone. A handle can
    // still be asked and answers that its task no longer exists.
    const TaskHandle first(mission->lights[0]);
    const TaskHandle second(mission->lights[1]);
    ASSERT_TRUE(first.IsValid());
    delete mission;
    mission = nullptr;
    EXPECT_FALSE(first.IsValid());
    EXPECT_FALSE(second.IsValid());
}

} // namespace
} // namespace sneak_mission_test
