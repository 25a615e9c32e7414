// The boombox boss's hall: its set-up over the stage's common objects, the parts the boss switches through
// the arena seam, and the chandelier's impact.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game2/enemy/simple/GunTurret.h"
#include "game2/stage/ArenaGadgets.h"
#include "game2/stage/ChandelierHallGimmick.h"
#include "game2/stage/StageGimmicksInstall.h"
#include "game2/stage/StageObject.h"
#include "game2/system/actors/ActorManagerFixture.h"
#include "support/game2/FakeCameraShake.h"
#include "support/game2/FakeEnemyPlayer.h"
#include "support/game2/FakeGameSoundSlots.h"
#include "support/game2/RecordingActor.h"

namespace chandelier_hall_test {
namespace {

// Serves as the default position in Register and also fills the second vector of each
// AddStageCmnObj call.
constexpr Vec3 kHallNowhere = {0.0f, 0.0f, 0.0f};
// Far beyond every spawn range: such an entry gets an actor only when something makes it appear.
constexpr Vec3 kHallFarAway = {90000.0f, 0.0f, 90000.0f};

// Supplies the hall with an object table and actors to work on. Register writes an entry, Spawn
// asks the manager for its actor, and the factory set in the constructor decides which class is
// built. Sound calls land in sounds, and what the plain actors do lands in the trace.
class ChandelierHallTest : public ActorManagerFixture {
protected:
    ChandelierHallTest()
    {
        SetGameSoundSlots(&sounds);
        stage.stageId = ChandelierHallGimmick::kStageIndex;
        // The hall's objects are real actors: the guns are turrets, everything else a plain recording actor.
        world.makeWith = [this](const ActorOrder& order) -> ManagedActor* {
            // The set-up test casts the hall's guns to GunTurret, so a plain recording actor would
            // fail there.
            if (order.objectId == ChandelierHallGimmick::kGunObject)
                return new GunTurret();
            auto* actor = new RecordingActor("cmn", order.kind, &trace);
            actor->typeId = order.objectId;
            made.push_back(actor);
            return actor;
        };
    }
    ~ChandelierHallTest() override
    {
        // Order matters: destroying a hall stops its belt loops, so stage objects go while the
        // sound slots are still set. The factory captures this fixture and is cleared before the
        // fixture is gone.
        TeardownStageObjects();
        manager->DestroyAllActors();
        world.makeWith = nullptr;
        SetGameSoundSlots(nullptr);
    }

    // Adds the table entry only and returns the manager's result for it. The tests register an
    // object id and name before they spawn that pair.
    int32_t Register(int32_t objectId, const char* name, const Vec3& at = kHallNowhere)
    {
        return manager->AddStageCmnObj(objectId, at, kHallNowhere, 0, name, nullptr, -1, 0);
    }
    Actor* Spawn(int32_t objectId, const char* name)
    {
        return dynamic_cast<Actor*>(manager->SpawnCmnObj(objectId, name));
    }
    // rfind with position 0 can match only at the very start, so a prefix found later in a call
    // does not count.
    static int32_t CountStarting(const std::vector<std::string>& calls, const std::string& prefix)
    {
        return int32_t(std::count_if(calls.begin(), calls.end(),
                                     [&](const std::string& call) { return call.rfind(prefix, 0) == 0; }));
    }

    FakeGameSoundSlots sounds;
    std::vector<RecordingActor*> made;
};

TEST_F(ChandelierHallTest, SetsTheArenaUpStepByStepOnceTheStageHasLoadedThenWaitsForTheBoss)
{
    // A1 and A12 are the two ends of the range the hall wakes, and A13 is the first name past it.
    // All lie far away, so an actor for one of them comes from the hall and not from the player's
    // nearness.
    for (const char* name : {"A1", "A12", "A13"})
        Register(ChandelierHallGimmick::kBombObject, name, kHallFarAway);
    for (const char* name : {"A1", "A2", "A3", "A4"}) {
        Register(ChandelierHallGimmick::kBeltObject, name, kHallFarAway);
        Register(ChandelierHallGimmick::kGunObject, name, kHallFarAway);
    }
    Register(ChandelierHallGimmick::kChandelierObject, "A1", kHallFarAway);
    // Belt A4 is left without an actor on purpose, so that the hall can be seen waiting at step 1.
    for (const char* name : {"A1", "A2", "A3"})
        Spawn(ChandelierHallGimmick::kBeltObject, name);

    auto* hall = new ChandelierHallGimmick();
    // 16 is the last value below the one that lets the set-up begin, so the step has to stay at
    // -1.
    stage.stateValue = 16;
    hall->Update();
    EXPECT_EQ(hall->setUpStep, -1) << "nothing before the stage's load has finished";
    stage.stateValue = 17;

    hall->Update();
    EXPECT_EQ(hall->setUpStep, 1);
    for (const char* name : {"A1", "A12"}) {
        Actor* bomb = dynamic_cast<Actor*>(manager->FindCmnObj(ChandelierHallGimmick::kBombObject, name));
        ASSERT_NE(bomb, nullptr) << name << " is woken";
        EXPECT_NE(bomb->flags2 & ChandelierHallGimmick::kNoDamageBit, 0u) << name;
    }
    EXPECT_EQ(manager->FindCmnObj(ChandelierHallGimmick::kBombObject, "A13"), nullptr) << "only A1 to A12";

    hall->Update();
    EXPECT_EQ(hall->setUpStep, 1) << "a belt is still missing";
    Spawn(ChandelierHallGimmick::kBeltObject, "A4");
    hall->Update();
    hall->Update();
    EXPECT_EQ(hall->setUpStep, 3);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_NE(dynamic_cast<GunTurret*>(hall->guns[i]), nullptr) << "gun " << i << " spawned and kept";

    hall->Update();
    EXPECT_EQ(hall->setUpStep, 3) << "waits for the chandelier";
    Actor* chandelier = Spawn(ChandelierHallGimmick::kChandelierObject, "A1");
    hall->Update();
    EXPECT_EQ(hall->chandelier, chandelier);
    EXPECT_EQ(hall->state, ChandelierHallGimmick::kFindingBoss);

    hall->Update();
    EXPECT_EQ(hall->state, ChandelierHallGimmick::kFindingBoss);
    // The boss is never handed to the hall. Existing with this kind is not enough either: the hall
    // takes it only after its resource table is set.
    RecordingActor boss("boss", ChandelierHallGimmick::kBossKind);
    hall->Update();
    EXPECT_EQ(hall->state, ChandelierHallGimmick::kFindingBoss) << "a boss still loading is not found";
    boss.resourceTable = reinterpret_cast<RslTable*>(&boss); // any table marks it loaded
    hall->Update();
    EXPECT_EQ(hall->state, ChandelierHallGimmick::kRunning);
    EXPECT_EQ(hall->boss, &boss);
    EXPECT_EQ(hall->frameCounterA, 10);
    hall->Update();
    EXPECT_EQ(hall->boss, &boss);
    // Not a hand-mode boss: the two middle guns stand, the lion statues stay hidden.
    EXPECT_NE(hall->guns[1]->flags & kActorVisible, 0u);
    EXPECT_NE(hall->guns[2]->flags & kActorVisible, 0u);
    // The pointer leads to the boss itself and not to a real table, so it is cleared before the
    // boss is destroyed.
    boss.resourceTable = nullptr;
}

TEST_F(ChandelierHallTest, APartActsOnlyOnceEnabledAndOnlyWhenItsStateChanges)
{
    ChandelierHallGimmick hall;
    ArenaGadgets& gadgets = hall;

    gadgets.SetHold(1, ArenaGadgets::kGuns);
    EXPECT_TRUE(sounds.calls.empty()) << "not enabled";
    gadgets.Enable(ArenaGadgets::kGuns);
    // Also shows that the refused hold above left no mark: had it stored 1, this 0 would be a
    // change and could reach the sounds.
    gadgets.SetHold(0, ArenaGadgets::kGuns);
    EXPECT_TRUE(sounds.calls.empty()) << "the state it has already";
    gadgets.SetHold(1, ArenaGadgets::kGuns);
    EXPECT_EQ(sounds.calls, (std::vector<std::string>{"stop id 1244", "stop id 1269"}));
    gadgets.SetHoldAll(1);
    EXPECT_EQ(sounds.calls.size(), 2u) << "held already; the other parts are not enabled";
    EXPECT_EQ(hall.partState[0], 1);
    EXPECT_EQ(hall.partState[1], 0);
    EXPECT_EQ(hall.partState[2], 0);
    // The parts are numbered 0 to 2, so 3 and -1 lie just past either end.
    gadgets.SetHold(1, 3);
    gadgets.SetHold(1, -1);
    EXPECT_EQ(sounds.calls.size(), 2u) << "no such part";
}

TEST_F(ChandelierHallTest, TheBeltsRestartWithFourProtectedBombsAndTheirLoopSoundsWhichAHoldStops)
{
    for (const char* name : {"A1", "A2", "A3", "A4"}) {
        Register(ChandelierHallGimmick::kBeltObject, name);
        Spawn(ChandelierHallGimmick::kBeltObject, name);
    }
    Register(ChandelierHallGimmick::kBombObject, "A5");
    // This bomb is live before the belts start and keeps its own name, so the scan for "NULL"
    // below passes over it.
    Actor* old = Spawn(ChandelierHallGimmick::kBombObject, "A5");
    auto* hall = new ChandelierHallGimmick();
    ArenaGadgets& gadgets = *hall;

    gadgets.Enable(ArenaGadgets::kConveyor);
    gadgets.StartConveyor();
    std::vector<Vec3> bombs;
    // Runs in table order, so bombs[2] is the third new bomb by entry index. No Update comes
    // between the start and this scan, which is why an actor must already exist.
    for (int32_t entry = 0; entry < manager->cmnObjCapacity; ++entry) {
        const CmnObjEntry& object = manager->cmnObjs[entry];
        if (object.objectId == ChandelierHallGimmick::kBombObject && std::string(object.nodeName) == "NULL") {
            bombs.push_back(object.position);
            auto* bomb = dynamic_cast<Actor*>(manager->GetCmnObjActor(entry));
            ASSERT_NE(bomb, nullptr) << "appears at once";
            EXPECT_NE(bomb->flags2 & ChandelierHallGimmick::kNoDamageBit, 0u);
        }
    }
    ASSERT_EQ(bombs.size(), 4u);
    EXPECT_FLOAT_EQ(bombs[2].x, -90.2f);
    EXPECT_FLOAT_EQ(bombs[2].z, 232.0f);
    EXPECT_NE(old->flags2 & ChandelierHallGimmick::kNoDamageBit, 0u) << "every live bomb is protected";
    EXPECT_EQ(sounds.CountOf(ChandelierHallGimmick::kBeltSound), 4);

    // The count drops back to 0 here, so CountOf tells how many are playing now and not how many
    // were ever started.
    gadgets.SetHold(1, ArenaGadgets::kConveyor);
    EXPECT_EQ(sounds.CountOf(ChandelierHallGimmick::kBeltSound), 0);
    gadgets.SetHold(0, ArenaGadgets::kConveyor);
    EXPECT_EQ(sounds.CountOf(ChandelierHallGimmick::kBeltSound), 4) << "one again at each belt";

    // The hold above has already logged stops, so only the difference shows what the destructor
    // adds: one per belt.
    const int32_t stopsBefore = CountStarting(sounds.calls, "stop ");
    delete hall;
    EXPECT_EQ(CountStarting(sounds.calls, "stop ") - stopsBefore, 4);
    EXPECT_EQ(sounds.CountOf(ChandelierHallGimmick::kBeltSound), 0) << "stopped at once";
}

TEST_F(ChandelierHallTest, TheChandelierHitsThePlayerAndTheBossStandingBelowItAtAnyHeightWithinItsReach)
{
    FakeCameraShake shake;
    FakeEnemyPlayer player;
    RecordingActor chandelier("chandelier", ActorManager::kKindCommonObject);
    chandelier.position = {300.0f, 80.0f, 300.0f};
    RecordingActor boss("boss", ChandelierHallGimmick::kBossKind, &trace);
    boss.position = {900.0f, 0.0f, 900.0f};

    struct Place {
        Vec3 at;
        bool hit;
    };
    // Height is not measured from the chandelier at y 80: -27.9 is 107.9 below it and hit, 28.1 is
    // only 51.9 below and missed. Across the floor, 19 on both axes is about 26.9 away and hit,
    // while 20 on both is about 28.3 and missed.
    const Place places[] = {
        {{300.0f, 0.0f, 300.0f}, true},   {{300.0f, 27.9f, 300.0f}, true}, {{300.0f, -27.9f, 300.0f}, true},
        {{300.0f, 28.1f, 300.0f}, false}, {{319.0f, 0.0f, 319.0f}, true}, {{320.0f, 0.0f, 320.0f}, false},
    };
    for (const Place& place : places) {
        // A new hall for each place, because Crash leaves chandelierFallen at 1.
        ChandelierHallGimmick hall;
        hall.chandelier = &chandelier;
        hall.boss = &boss;
        player.body.position = place.at;
        player.hits.clear();
        hall.Crash();
        // Asserted, since hits[0] is read next and must exist.
        ASSERT_EQ(player.hits.size(), place.hit ? 1u : 0u) << place.at.x << " " << place.at.y << " " << place.at.z;
        if (place.hit) {
            EXPECT_EQ(player.hits[0].damage, 10.0f);
            EXPECT_EQ(player.hits[0].reaction, 45);
            EXPECT_EQ(player.hits[0].knock, 50.0f);
            EXPECT_EQ(player.hits[0].flags, 132u);
            EXPECT_EQ(player.hits[0].attacker, &boss);
        }
        EXPECT_EQ(hall.chandelierFallen, 1);
    }
    EXPECT_EQ(CountStarting(trace.calls, "boss:damage"), 0) << "the boss stood far away";
    // The crash sounds once per place, whether or not the player was hit.
    EXPECT_EQ(sounds.CountOf(ChandelierHallGimmick::kCrashSound), int32_t(std::size(places)));

    // Offsets of 10, 5 and -10 put the boss 15 from the point below the chandelier. The player
    // still stands at the last place, out of reach.
    boss.position = {310.0f, 5.0f, 290.0f};
    ChandelierHallGimmick hall;
    hall.chandelier = &chandelier;
    hall.boss = &boss;
    hall.Crash();
    // The space after 45 closes the number, so a value such as 450 would not match.
    EXPECT_EQ(CountStarting(trace.calls, "boss:damage 45 "), 1);
    // The debris object is registered where the chandelier came down.
    const int32_t debris = manager->FindCmnObjIndex(ChandelierHallGimmick::kDebrisObject, "NULL");
    // Earlier crashes used the same chandelier position, so x is 300 whichever of their entries is
    // found.
    ASSERT_NE(debris, -1);
    EXPECT_EQ(manager->cmnObjs[debris].position.x, 300.0f);
}

TEST_F(ChandelierHallTest, TheHallStageMakesTheHallWhichBacksTheArenaSeamUntilTheTeardown)
{
    InstallStageGimmicks();
    EXPECT_TRUE(HasStageGimmickMaker(kArenaGadgetsStage));
    StageObject* made = CreateStageSpecialObject();
    auto* hall = dynamic_cast<ChandelierHallGimmick*>(made);
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(CurrentArenaGadgets(), static_cast<ArenaGadgets*>(hall));
    Vec3 toy{};
    EXPECT_FALSE(hall->ToyPosition(&toy)) << "no chandelier found yet";
    // Set on the hall and read back through the seam, which proves that both lead to the same
    // object.
    hall->pushCount = 2;
    EXPECT_EQ(CurrentArenaGadgets()->GrabBlock(), 2);
    // The fixture's destructor runs this teardown again, so a second call with the hall already
    // gone has to be harmless.
    TeardownStageObjects();
    EXPECT_EQ(CurrentArenaGadgets(), nullptr);
}

} // namespace
} // namespace chandelier_hall_test
