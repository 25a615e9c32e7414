// The common-object table: registrations and their placement rules, and the per-step pass that spawns,
// keeps, sends away and removes the entries' actors.
#include <gtest/gtest.h>

#include <cstring>

#include "ActorManagerFixture.h"
#include "game2/model/ViewFrustum.h"
#include "libsrc2/ravav/coll/GclfData.h"
#include "support/game2/FakeStageSegmentQuery.h"

namespace {

// Registers entries through the manager's different Add calls, runs UpdateCmnObjs by hand, and
// reads back entry fields, fake actors and the world's log of orders, makes and deletions. One
// call is one step, so a test that needs a mark in one pass and its effect in the next calls it
// twice. With the player at (0, 100, 0), an entry at x 0 has its z as horizontal distance and its
// y minus 100 as height difference. The world and stage fakes come from the fixture and are
// changed between passes to refuse a build, delay an unload or hold back the stage list.
constexpr Vec3 kOrigin = {0, 0, 0};

// The view planes are static state shared with other tests, so they are reset both before and
// after each test. A LookAway left in place would change which entries spawn in a later test.
class CmnObjTest : public ActorManagerFixture {
protected:
    CmnObjTest()
    {
        ViewFrustum::Reset(); // everything in view
        player = BuildPlayer();
        player->position = {0.0f, 100.0f, 0.0f};
    }
    ~CmnObjTest() override { ViewFrustum::Reset(); }

    // Every point with z below 10000 lies outside the view.
    static void LookAway() { ViewFrustum::Current()[0] = {0.0f, 0.0f, 1.0f, -10000.0f}; }

    // Live grunts in the actor list, outside the slots.
    void AddLiveGrunts(int count)
    {
        for (int i = 0; i < count; ++i)
            grunts.push_back(world.Join(5));
    }
    // Takes the newest grunts first and needs count to be at most grunts.size(), since pop_back on
    // an empty vector is undefined. The tests rely on the delete also lowering the live count that
    // the manager sees.
    void DropGrunts(int count)
    {
        for (int i = 0; i < count; ++i) {
            delete grunts.back();
            grunts.pop_back();
        }
    }

    // Null means that the entry has no actor, or one that is not a FakeActor, so tests that go on
    // to use the result assert on it first.
    FakeActor* Spawned(int32_t entry) { return dynamic_cast<FakeActor*>(manager->GetCmnObjActor(entry)); }

    FakeActor* player;
    // Holds just the actors from AddLiveGrunts, so DropGrunts cannot delete one that an entry
    // spawned and still refers to.
    std::vector<FakeActor*> grunts;
};

TEST_F(CmnObjTest, RegistrationsTakeTheFirstFreeEntryAndFillTheirDefaults)
{
    const int32_t a = manager->AddCmnObj(7, 50, 2, {1, 2, 3}, {0, 1, 0}, 1, 1);
    // The two named variants take the same trailing 6 but store it differently: here it goes to
    // groupA and groupB stays -1, while AddCmnObjNamed2 puts it in groupB. The null name is stored
    // as the text "NULL", so readers of npcName get a string either way.
    const int32_t b = manager->AddCmnObjNamed(8, 48, 1, kOrigin, kOrigin, 0, 7, 300.0f, 90.0f, 12, nullptr, 99,
                                              5.0f, 4, 6);
    const int32_t c = manager->AddCmnObjNamed2(9, 48, 1, kOrigin, kOrigin, 0, 0, 300.0f, 90.0f, 12,
                                               "A_NAME_LONGER_THAN_THE_THIRTY_ONE_BYTES_IT_HOLDS", 0, 0.0f, 4, 6);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 2);
    const CmnObjEntry& first = manager->cmnObjs[a];
    EXPECT_EQ(first.spawnFlag, 1) << "mode 1 spawns at once";
    EXPECT_EQ(first.flag400, 1);
    EXPECT_EQ(first.spawnRange, 500.0f);
    EXPECT_EQ(first.actorRange, 150.0f);
    EXPECT_EQ(first.eventBit, -1);
    EXPECT_STREQ(manager->cmnObjs[b].npcName, "NULL");
    EXPECT_EQ(manager->cmnObjs[b].groupA, 6);
    EXPECT_EQ(manager->cmnObjs[b].groupB, -1);
    EXPECT_EQ(manager->cmnObjs[c].groupB, 6);
    EXPECT_EQ(strlen(manager->cmnObjs[c].npcName), 31u) << "cut to the field";
    EXPECT_EQ(manager->registeredCount, 3);

    manager->ResetCmnObjEntry(a);
    EXPECT_EQ(manager->AddMarkerObject(), 0) << "a reset entry is free again";
    EXPECT_EQ(manager->cmnObjs[0].kind, 1002);
    // The marker took entry 0 again, and 1 and 2 are still in use, so the loop fills 3 to 999.
    // Comparing each result with i also proves that entries are handed out in ascending order.
    // With all 1000 taken, both kinds of registration return -1.
    for (int i = 3; i < 1000; ++i)
        ASSERT_EQ(manager->AddCmnObjWithRange(1, 50, 1, kOrigin, kOrigin, 0, 0, 1.0f, 1.0f), i);
    EXPECT_EQ(manager->AddCmnObj(1, 50, 1, kOrigin, kOrigin, 0, 0), -1);
    EXPECT_EQ(manager->AddStageCmnObj(1, kOrigin, kOrigin, 0, "A", nullptr, -1, 0), -1);
    // 3 first registrations, 1 marker and 997 from the loop make 1001. Resetting an entry does not
    // lower the count, and a refused registration does not raise it.
    EXPECT_EQ(manager->registeredCount, 1001) << "the freed entry was registered twice";
}

TEST_F(CmnObjTest, StageObjectsSkipCollectedPickupsAndTakeTheirStageCorrections)
{
    // Event bit 940 is set and 941 is not. The refusal comes before an entry is taken: the count
    // stays 0 and the next object still gets entry 0.
    world.eventBits = {940};
    EXPECT_EQ(manager->AddStageCmnObj(158, kOrigin, kOrigin, 0, "P1", nullptr, 940, 0), -1);
    EXPECT_EQ(manager->registeredCount, 0);
    EXPECT_EQ(manager->AddStageCmnObj(158, kOrigin, kOrigin, 0, "P2", nullptr, 941, 0), 0);

    stage.stageId = 49;
    // Near this point in stage 49 the object is shifted by 3 in x and -3 in z: 7.9 becomes 10.9
    // and -62.5 becomes -65.5. Its rotation is replaced too, as it was registered with kOrigin.
    const int32_t moved = manager->AddStageCmnObj(158, {7.9f, -30.3f, -62.5f}, kOrigin, 1, "P3", nullptr, -1, 77);
    const CmnObjEntry& entry = manager->cmnObjs[moved];
    EXPECT_FLOAT_EQ(entry.position.x, 10.9f);
    EXPECT_FLOAT_EQ(entry.position.z, -65.5f);
    // This is 22/7 to six decimals, not pi (3.141593), and it is compared exactly.
    EXPECT_EQ(entry.rotation.y, 3.142857f);
    EXPECT_EQ(entry.kind, 1000);
    EXPECT_EQ(entry.actorRange, 500.0f);
    EXPECT_EQ(entry.extra, 77);
    EXPECT_EQ(entry.groupMain, 0);
    EXPECT_EQ(entry.initialLife, -1.0f);
    EXPECT_EQ(manager->FindCmnObjIndex(158, "P3"), moved);
    // x is 9.5 instead of 7.9, so the object is 1.6 from the corrected spot and keeps the position
    // it was given.
    const int32_t far = manager->AddStageCmnObj(158, {9.5f, -30.3f, -62.5f}, kOrigin, 0, "P4", nullptr, -1, 0);
    EXPECT_EQ(manager->cmnObjs[far].position.x, 9.5f) << "beyond distance 1 of the point";

    stage.stageId = 46;
    // Object 137 in stage 46 gets mode 1 with its spawn flag already set. The spawn range also
    // depends on the object: 500 here, 3000 for 301 and 2000 for 5.
    const int32_t door = manager->AddStageCmnObj(137, kOrigin, kOrigin, 0, "D", nullptr, -1, 0);
    EXPECT_EQ(manager->cmnObjs[door].spawnMode, 1);
    EXPECT_EQ(manager->cmnObjs[door].spawnFlag, 1);
    EXPECT_EQ(manager->cmnObjs[door].spawnRange, 500.0f);
    EXPECT_EQ(manager->cmnObjs[manager->AddStageCmnObj(301, kOrigin, kOrigin, 0, "S", nullptr, -1, 0)].spawnRange,
              3000.0f);
    EXPECT_EQ(manager->cmnObjs[manager->AddStageCmnObj(5, kOrigin, kOrigin, 0, "T", nullptr, -1, 0)].spawnRange,
              2000.0f);
}

TEST_F(CmnObjTest, LampsTakeTheirBrightnessFromTheSurfaceBelow)
{
    FakeStageSegmentQuery query;
    GcCollGroup group = {};
    // Two characters are packed into one element with the first in the low byte, which makes the
    // name S5. A lamp over a surface of that name gets brightness 0.5.
    group.name[0] = 'S' | '5' << 8;
    query.hit = true;
    query.record.group = &group;
    const int32_t lamp = manager->AddStageCmnObj(32, {1, 10, 2}, kOrigin, 0, "L", nullptr, -1, 0);
    EXPECT_FLOAT_EQ(manager->cmnObjs[lamp].initialBrightness, 0.5f);
    ASSERT_EQ(query.segments.size(), 1u);
    // The probe runs straight down from 3 above the lamp to 3 below it: 10 + 3 = 13 and 10 - 3 =
    // 7.
    EXPECT_EQ(query.segments[0].from.y, 13.0f);
    EXPECT_EQ(query.segments[0].to.y, 7.0f);
    // Object 34 is not a lamp: the query count stays at 1, so no surface is looked up, and the
    // brightness keeps -1.
    const int32_t crate = manager->AddStageCmnObj(34, {1, 10, 2}, kOrigin, 0, "C", nullptr, -1, 0);
    EXPECT_EQ(manager->cmnObjs[crate].initialBrightness, -1.0f);
    EXPECT_EQ(query.segments.size(), 1u);
}

TEST_F(CmnObjTest, NothingSpawnsBeforeTheStageListIsReady)
{
    manager->AddMarkerObject();
    // 16 is one short of the state that opens the pass. The blocked pass leaves the entry as it
    // was, so the same entry is ordered as soon as the state is 17.
    stage.stateValue = 16;
    manager->UpdateCmnObjs();
    EXPECT_TRUE(world.orders.empty());
    stage.stateValue = 17;
    manager->UpdateCmnObjs();
    EXPECT_EQ(world.orders.size(), 1u);
}

TEST_F(CmnObjTest, AGruntsFirstCheckIgnoresTheLimitThenItWaitsForTheCountToDrop)
{
    AddLiveGrunts(10);
    // Mode 3 at distance 100 in full view would be refused on a later check, as the table in the
    // next test shows. The first check passes over the view rule as well as the live count.
    const int32_t first = manager->AddCmnObj(0, 5, 1, {0, 100, 100}, kOrigin, 3, 0);
    manager->UpdateCmnObjs();
    EXPECT_NE(Spawned(first), nullptr);
    EXPECT_EQ(Spawned(first)->calls, (std::vector<std::string>{"load", "spawn", "grunt-setup"}));

    const int32_t later = manager->AddCmnObj(0, 5, 1, {0, 100, 600}, kOrigin, 0, 0);
    manager->UpdateCmnObjs(); // out of range: its first check is spent
    // Mode 0 at 450 may spawn even in view, so the live count is the one thing left to stop it.
    // The 10 added grunts and the spawned one make 11; dropping 2 leaves 9, and the entry spawns.
    manager->cmnObjs[later].position = {0, 100, 450}; // in the outer ring
    manager->UpdateCmnObjs();
    EXPECT_EQ(Spawned(later), nullptr) << "11 grunts live";
    DropGrunts(2);
    manager->UpdateCmnObjs();
    EXPECT_NE(Spawned(later), nullptr);
}

TEST_F(CmnObjTest, InsideTheOuterRingGruntsPopInOnlyOutOfViewAndBeyondThirtyUnits)
{
    struct Case {
        const char* name;
        int32_t mode;
        float distance;
        bool outOfView;
        bool spawns;
    };
    // Distances run along z at the player's own height, so the height band plays no part. The
    // default spawn range is 500 and the limit is exclusive: an entry at exactly 500 stays out
    // even when nobody can see it. Mode 0 is free to appear in view in the outer ring, while mode
    // 3 has to be out of view there too.
    const Case cases[] = {
        {"outer ring, mode 0, in view", 0, 450.0f, false, true},
        {"outer ring, mode 3, in view", 3, 450.0f, false, false},
        {"outer ring, mode 3, out of view", 3, 450.0f, true, true},
        {"inner ring, mode 0, in view", 0, 300.0f, false, false},
        {"inner ring, mode 0, out of view", 0, 300.0f, true, true},
        {"closer than 30, out of view", 3, 29.0f, true, false},
        {"out of range", 0, 500.0f, true, false},
    };
    for (const Case& c : cases) {
        ViewFrustum::Reset();
        if (c.outOfView)
            LookAway();
        const int32_t entry = manager->AddCmnObj(0, 6, 1, {0, 100, c.distance}, kOrigin, c.mode, 0);
        // A fresh entry would use its first check here and spawn without regard to ring or view,
        // so that check is marked as spent.
        manager->cmnObjs[entry].firstCheck = 0;
        manager->UpdateCmnObjs();
        EXPECT_EQ(Spawned(entry) != nullptr, c.spawns) << c.name;
        // Frees the entry so that it is not checked again during the following cases.
        manager->ResetCmnObjEntry(entry);
    }
}

TEST_F(CmnObjTest, TheSpawnBandIsFiftyAndTheKeepBandSeventyUnitsAboveAndBelow)
{
    // The player's y is 100, so these entries lie 51 above, 50 below and 49 above. Only the last
    // spawns, which shows that exactly 50 is already outside the band.
    const int32_t above = manager->AddCmnObj(0, 50, 1, {0, 151, 10}, kOrigin, 0, 0);
    const int32_t below = manager->AddCmnObj(0, 50, 1, {0, 50, 10}, kOrigin, 0, 0);
    const int32_t inside = manager->AddCmnObj(0, 50, 1, {0, 149, 10}, kOrigin, 0, 0);
    manager->UpdateCmnObjs();
    EXPECT_EQ(Spawned(above), nullptr);
    EXPECT_EQ(Spawned(below), nullptr);
    FakeActor* actor = Spawned(inside);
    ASSERT_NE(actor, nullptr);

    // 69 above the player is still kept, though an actor would not spawn there. The wider keep
    // band stops an actor near the edge from being sent away right after it appeared. At 171 it is
    // 71 above and has to go.
    actor->position = {0, 169, 10};
    manager->UpdateCmnObjs();
    EXPECT_FALSE(actor->vanished);
    actor->position = {0, 171, 10};
    actor->lifeState = 1;
    actor->canDespawn = false;
    manager->UpdateCmnObjs();
    EXPECT_FALSE(actor->vanished) << "a hurt actor that may not despawn stays";
    actor->canDespawn = true;
    manager->UpdateCmnObjs();
    EXPECT_TRUE(actor->vanished);

    // It marks itself once gone; the next pass deletes it, and the entry, with spawns left and its spot
    // still near, spawns a new one.
    actor->removalMark = true;
    manager->UpdateCmnObjs();
    EXPECT_TRUE(world.WasDeleted(actor));
    // One pass both deletes the old actor and makes the second. The entry was registered with a
    // single spawn, so being sent away for distance does not use it up.
    EXPECT_EQ(world.made.size(), 2u);
    EXPECT_NE(manager->cmnObjs[inside].actorSlot, -1);
}

TEST_F(CmnObjTest, AScriptClearedEntryWhoseActorWasDyingWaitsFiveSecondsWithOneSpawnFewer)
{
    const int32_t entry = manager->AddCmnObj(0, 50, 2, {0, 100, 10}, kOrigin, 2, 0);
    manager->SetCmnObjMode(entry, 2);
    // In mode 2 the flag decides whether the entry has an actor. The test sets and clears it
    // directly, in the place of a script.
    manager->cmnObjs[entry].spawnFlag = 1;
    manager->UpdateCmnObjs();
    FakeActor* actor = Spawned(entry);
    ASSERT_NE(actor, nullptr);
    manager->UpdateCmnObjs();
    EXPECT_FALSE(actor->removalMark) << "kept while the flag is set";

    manager->cmnObjs[entry].spawnFlag = 0;
    // Life state 2 is the dying state. Found with the flag cleared, it costs one of the 2 spawns,
    // starts the delay, and moves the actor on to state 3 with its removal mark set. The deletion
    // itself waits for the next pass.
    actor->lifeState = 2;
    manager->UpdateCmnObjs();
    EXPECT_EQ(manager->cmnObjs[entry].spawnsLeft, 1);
    EXPECT_EQ(manager->cmnObjs[entry].respawnDelay, 30000);
    EXPECT_EQ(actor->lifeState, 3);
    EXPECT_TRUE(actor->removalMark);
    manager->UpdateCmnObjs();
    EXPECT_TRUE(world.WasDeleted(actor));
    // Each pass takes 100 off the delay, starting with the one that deletes the actor. 30000 / 100
    // is 300 passes, which is five seconds at 60 passes a second.
    EXPECT_EQ(manager->cmnObjs[entry].respawnDelay, 29900);
}

TEST_F(CmnObjTest, AnEntryWithNoSpawnsLeftBecomesFreeWhenItsActorIsRemoved)
{
    const int32_t entry = manager->AddCmnObj(0, 50, 1, {0, 100, 10}, kOrigin, 1, 0);
    manager->UpdateCmnObjs();
    FakeActor* actor = Spawned(entry);
    ASSERT_NE(actor, nullptr);
    // Mode 1 would bring the actor back at once, so the spawns are used up by hand to reach the
    // path that frees the entry.
    manager->cmnObjs[entry].spawnsLeft = 0;
    actor->removalMark = true;
    // A marked actor is deleted only once its unload agrees. Until then it stays alive and each
    // pass asks again.
    actor->unloadAgrees = false;
    manager->UpdateCmnObjs();
    EXPECT_FALSE(world.WasDeleted(actor)) << "tried again next step";
    actor->unloadAgrees = true;
    manager->UpdateCmnObjs();
    EXPECT_TRUE(world.WasDeleted(actor));
    // An objectId of -1 marks a free entry, which the next registration may take.
    EXPECT_EQ(manager->cmnObjs[entry].objectId, -1);
}

TEST_F(CmnObjTest, ASpawnThatBuildsNothingLeavesTheEntryWaitingAndTheSlotFree)
{
    world.refuseMake = true;
    const int32_t entry = manager->AddMarkerObject();
    manager->UpdateCmnObjs();
    EXPECT_EQ(manager->cmnObjs[entry].actorSlot, -1);
    EXPECT_EQ(manager->FindFreeActorSlot(), 0);
    manager->UpdateCmnObjs(); // the waiting entry is looked at again, and nothing reads an empty slot
    // The world logs an order even when it refuses to build, so two orders from two passes show
    // that the entry was tried again. The slot must stay free meanwhile, or repeated failures
    // would use up the array.
    EXPECT_EQ(world.orders.size(), 2u);
    world.refuseMake = false;
    manager->UpdateCmnObjs();
    EXPECT_NE(Spawned(entry), nullptr);
}

TEST_F(CmnObjTest, AFullSlotArrayClearsTheSpawnFlag)
{
    // Fills every slot with an actor that no entry refers to, so the pass has nothing to remove
    // and cannot free a slot for the marker.
    for (ManagedActor*& slot : manager->actorSlots)
        slot = world.Join(50);
    const int32_t entry = manager->AddMarkerObject();
    manager->UpdateCmnObjs();
    EXPECT_EQ(manager->cmnObjs[entry].actorSlot, -1);
    // Unlike a refused build, which leaves the entry waiting, a full array takes the spawn flag
    // away. The empty order list shows that a slot is looked for before an actor is ordered.
    EXPECT_EQ(manager->cmnObjs[entry].spawnFlag, 0);
    EXPECT_TRUE(world.orders.empty());
}

TEST_F(CmnObjTest, ASpawnedActorTakesTheEntrysValuesAndPlacement)
{
    int stageNode = 0;
    stage.nodeAttributes = 1u << 11;
    world.resourceName = "OBJ3003";
    const int32_t entry = manager->AddStageCmnObj(137, {5, 100, 6}, {0, 0.5f, 0}, 1, "N", &stageNode, 944, 0x12345);
    // These are written between registration and the pass because the actor receives them when it
    // spawns. Registration alone leaves groupMain at 0 and initialLife at -1.
    manager->cmnObjs[entry].initialBrightness = 0.5f;
    manager->cmnObjs[entry].initialLife = 40.0f;
    manager->cmnObjs[entry].groupMain = 3;
    manager->cmnObjs[entry].spawnStyle = 7;
    manager->UpdateCmnObjs();
    FakeActor* actor = Spawned(entry);
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->spawnFields.typeId, 137);
    EXPECT_EQ(actor->spawnFields.cmnObjIndex, entry);
    // Only the low 16 bits of the extra value reach the actor: 0x12345 becomes 0x2345.
    EXPECT_EQ(actor->spawnFields.extra, 0x2345);
    EXPECT_EQ(actor->spawnFields.eventBit, 944);
    EXPECT_EQ(actor->spawnFields.npcName, manager->cmnObjs[entry].npcName);
    EXPECT_EQ(actor->groupMain, 3);
    EXPECT_EQ(actor->groupB, 0);
    EXPECT_EQ(actor->drawFlagNode, &stageNode);
    EXPECT_EQ(actor->flags2 & 0x100, 0u) << "OBJ3003";
    EXPECT_EQ(actor->culling, 1);
    EXPECT_EQ(actor->brightness, 128);
    // The entry's life sets both the maximum and the current value, so the actor starts at full
    // life.
    EXPECT_EQ(actor->maxLife, 40.0f);
    EXPECT_EQ(actor->life, 40.0f);
    EXPECT_EQ(actor->flags & 0x400, 0x400u);
    EXPECT_EQ(actor->specialByte, 1);
    EXPECT_EQ(actor->position.x, 5.0f);
    EXPECT_EQ(actor->rotation.y, 0.5f);
    EXPECT_EQ(actor->dropHeight, 8.0f);
    EXPECT_EQ(actor->modelAdvance, -1.0f);
    EXPECT_EQ(actor->groundDrop, 50.0f);
    EXPECT_TRUE(actor->visible);
    EXPECT_EQ(world.smoke, (std::vector<uint32_t>{0x8C789696, 0x6EA0C8C8, 0x50DCFFFF}));

    world.resourceName = "";
    const int32_t npc = manager->AddCmnObjNamedLife(0, 48, 1, {0, 100, 0}, kOrigin, 1, 2, 500.0f, 150.0f, -1,
                                                    "NPC", 0, 0.5f, -1);
    manager->UpdateCmnObjs();
    FakeActor* hidden = Spawned(npc);
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->visible) << "style 2 starts invisible";
    EXPECT_EQ(hidden->ankleIk, 1);
    EXPECT_EQ(hidden->dropHeight, -1.0f);
    // The entry asks for 0.5, which is under the minimum of 1, so the actor stays at 10.
    EXPECT_EQ(hidden->maxLife, 10.0f) << "a life below 1 is not given";
    EXPECT_EQ(hidden->groupMain, -1);
}

TEST_F(CmnObjTest, LookupsAndOperationsOnEntries)
{
    const int32_t a = manager->AddCmnObj(3, 50, 1, {0, 100, 0}, kOrigin, 1, 0);
    const int32_t b = manager->AddCmnObj(4, 7, 1, {0, 100, 0}, kOrigin, 0, 0);
    EXPECT_EQ(manager->FindCmnObjByKey(50), nullptr) << "not spawned yet";
    EXPECT_TRUE(manager->AreEnemiesRegistered());
    // No actor exists yet, so the motion is kept in the entry and handed over at spawn, where
    // motionId reads 12. Key 99 matches no entry and gives false. Once the actor is live, the
    // later call plays motion 14 on it directly.
    EXPECT_TRUE(manager->SetCmnObjMotion(50, 12, true));
    EXPECT_FALSE(manager->SetCmnObjMotion(99, 12, true));
    manager->UpdateCmnObjs();
    FakeActor* actor = Spawned(a);
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->motionId, 12);
    EXPECT_EQ(manager->FindCmnObjByKey(50), actor);
    EXPECT_EQ(manager->FindCmnObjIndexOfActor(actor), a);
    EXPECT_TRUE(manager->SetCmnObjMotion(50, 14, false));
    EXPECT_EQ(actor->calls.back(), "play 14");

    FakeActor* grunt = Spawned(b);
    ASSERT_NE(grunt, nullptr);
    // ReleaseAllEnemies has to be called again until it returns true. The first call marks the
    // grunt and sets the player's unload mode but cannot finish while the unload is refused; the
    // second deletes the grunt.
    grunt->unloadAgrees = false;
    EXPECT_FALSE(manager->ReleaseAllEnemies());
    EXPECT_TRUE(grunt->removalMark);
    EXPECT_EQ(player->unloadMode, 6);
    grunt->unloadAgrees = true;
    EXPECT_TRUE(manager->ReleaseAllEnemies());
    EXPECT_TRUE(world.WasDeleted(grunt));
    // Kind 50 does not count as an enemy: its actor survives the release, and AreEnemiesRegistered
    // turns false although its entry is still in use.
    EXPECT_FALSE(world.WasDeleted(actor));
    EXPECT_FALSE(manager->AreEnemiesRegistered());
    EXPECT_EQ(trace.Count("free-tables"), 1);

    EXPECT_TRUE(manager->DeleteActorById(a));
    EXPECT_TRUE(world.WasDeleted(actor));
    EXPECT_EQ(manager->cmnObjs[a].objectId, -1);
    // The id is an entry index, valid from 0 to 999. Within that range the call succeeds even
    // without an actor, while 1000 and -1 are refused.
    EXPECT_TRUE(manager->DeleteActorById(999)) << "no actor but an entry: reset";
    EXPECT_FALSE(manager->DeleteActorById(1000));
    EXPECT_FALSE(manager->DeleteActorById(-1));
}

TEST_F(CmnObjTest, AnEntryMadeToAppearSpawnsAtOnceAndAnUnknownOneSpawnsNothing)
{
    const Vec3 far = {5000, 100, 0};
    const int32_t entry = manager->AddStageCmnObj(50, far, kOrigin, 0, "FAR", nullptr, -1, 0);
    manager->UpdateCmnObjs();
    EXPECT_EQ(Spawned(entry), nullptr) << "out of its spawn range";

    // Object id and name must both match one entry, and a null name matches none. The empty order
    // list below shows that none of these calls got as far as asking for an actor.
    EXPECT_EQ(manager->SpawnCmnObj(50, "NONE"), nullptr);
    EXPECT_EQ(manager->SpawnCmnObj(51, "FAR"), nullptr);
    EXPECT_EQ(manager->SpawnCmnObj(50, nullptr), nullptr);
    EXPECT_EQ(manager->SpawnCmnObjByIndex(entry + 1), nullptr) << "a free entry";
    EXPECT_EQ(manager->SpawnCmnObjByIndex(-1), nullptr);
    EXPECT_EQ(manager->SpawnCmnObjByIndex(ActorManager::kCmnObjCount), nullptr);
    EXPECT_TRUE(world.orders.empty());

    ManagedActor* actor = manager->SpawnCmnObj(50, "FAR");
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor, Spawned(entry));
    // Spawning on request switches the entry to mode 1 with its flag set. Without that, the next
    // pass would apply the distance rule and send the actor away.
    EXPECT_EQ(manager->cmnObjs[entry].spawnMode, 1);
    EXPECT_EQ(manager->cmnObjs[entry].spawnFlag, 1);
    // Asking again hands back the same actor without a second order, so callers may repeat the
    // request.
    EXPECT_EQ(manager->SpawnCmnObj(50, "FAR"), actor) << "the actor it has";
    EXPECT_EQ(world.orders.size(), 1u);
    manager->UpdateCmnObjs();
    EXPECT_FALSE(world.WasDeleted(dynamic_cast<FakeActor*>(actor))) << "kept though far away";
    EXPECT_TRUE(manager->IsCommonObjectActor(actor));
    EXPECT_FALSE(manager->IsCommonObjectActor(player));
    EXPECT_FALSE(manager->IsCommonObjectActor(nullptr));
}

TEST_F(CmnObjTest, ACommonObjectCreatedNowHasItsOwnEntryOrNothingWhenNoActorIsMade)
{
    // Registers and spawns within the call itself, with no UpdateCmnObjs from the test. Both
    // ranges are stored as -1 instead of the usual 500 and 150.
    ManagedActor* made = manager->CreateCmnObjNow(48, {1, 2, 3}, {0, 1, 0});
    ASSERT_NE(made, nullptr);
    const int32_t entry = manager->FindCmnObjIndexOfActor(made);
    // The index is used on the table right below, so a failed search (-1) has to stop the test
    // here.
    ASSERT_GE(entry, 0);
    const CmnObjEntry& record = manager->cmnObjs[entry];
    EXPECT_EQ(record.kind, 48);
    EXPECT_STREQ(record.npcName, "NULL");
    EXPECT_EQ(record.eventBit, -1);
    EXPECT_EQ(record.spawnRange, -1.0f);
    EXPECT_EQ(record.actorRange, -1.0f);
    EXPECT_EQ(made->Position().z, 3.0f);

    world.refuseMake = true;
    EXPECT_EQ(manager->CreateCmnObjNow(48, kOrigin, kOrigin), nullptr);
    stage.stateValue = 3;
    // Building is allowed again, so the null result comes from the stage state alone.
    world.refuseMake = false;
    EXPECT_EQ(manager->CreateCmnObjNow(48, kOrigin, kOrigin), nullptr) << "no spawn pass before the stage list is ready";
}

} // namespace
