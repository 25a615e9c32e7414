// The stage's common objects as the stage commands reach them, over a real actor manager with fake
// actors: made to appear for a reaction, cleared, and moved by a stage task run by the task system.
#include "../actors/ActorManagerFixture.h"
#include "ScriptCommandCall.h"
#include "game2/stage/StageManager.h"
#include "game2/stage/StageNodeTasks.h"
#include "game2/system/script/ScriptCommandTable.h"
#include "game2/system/task/TaskManager.h"
#include "support/game2/RecordingActor.h"

namespace {

constexpr Vec3 kOrigin = {0, 0, 0};

// Registers one common object under number 50 and name "P3" and drives it through script commands.
// Adding it yields only an entry index; an actor exists once something makes the object appear, so
// the tests fetch it through the entry each time they need it.
class ScriptStageCmnObjCommands : public ActorManagerFixture {
protected:
    void SetUp() override
    {
        InitScriptSystem();
        TaskManager::Init();
        // With one frame per tick, a task's duration in frames equals the number of ticks it
        // takes.
        GameSystem.framesPerTick = 1;
        // The player stands at the same height as the object and 10 units away from it in x.
        BuildPlayer()->position = {0.0f, 100.0f, 0.0f};
        stageManager = &StageManager::GetInstance();
        stageManager->loadStep = kLoadDone;
        entry = manager->AddStageCmnObj(50, {10, 100, 0}, kOrigin, 0, "P3", nullptr, -1, 0);
    }
    void TearDown() override
    {
        // Killing takes a task out of the count at once, which is what lets this loop end. The
        // tasks go before the stage is torn down, so none is left to carry over into the next
        // test.
        while (QeStageNodeAnimTask::Count() > 0)
            QeStageNodeAnimTask::At(0)->Kill();
        TaskManager::Flush();
        stageManager->Teardown();
        GameSystem = GameSystemRecord{};
    }
    // Null while the entry has no actor, as dynamic_cast passes a null pointer through.
    FakeActor* Spawned() { return dynamic_cast<FakeActor*>(manager->GetCmnObjActor(entry)); }
    // One frame of the task system: a flush followed by an update pass. The flush also clears away
    // tasks that ended in the tick before.
    static void Tick()
    {
        TaskManager::Flush();
        TaskManager::UpdatePass();
    }

    ScriptCommandCall call;
    StageManager* stageManager = nullptr;
    int32_t entry = -1;
};

TEST_F(ScriptStageCmnObjCommands, AReactionMakesTheObjectAppearAndSkipsADyingOne)
{
    // The object has no actor yet, so the command has to create one before it can play the
    // reaction; kind 2 then reaches the actor as "play 2".
    EXPECT_EQ(call.Int("PlayStgCmnObjMotion", "IITI", {50, "P3", 2}), 0);
    FakeActor* actor = Spawned();
    ASSERT_NE(actor, nullptr) << "made to appear now";
    EXPECT_EQ(actor->calls.back(), "play 2");
    // The call count is the reference for the cases below: an ignored command must leave it
    // unchanged.
    const size_t calls = actor->calls.size();
    actor->lifeState = 2;
    call.Int("PlayStgCmnObjMotion", "IITI", {50, "P3", 2});
    EXPECT_EQ(actor->calls.size(), calls) << "dying";
    // Alive again, so that only the kind 7 can be the reason why nothing is played.
    actor->lifeState = 0;
    call.Int("PlayStgCmnObjMotion", "IITI", {50, "P3", 7});
    EXPECT_EQ(actor->calls.size(), calls) << "other kinds do nothing";
    EXPECT_EQ(call.Int("PlayStgCmnObjMotion", "IITI", {50, "NOPE", 2}), 0);
    EXPECT_EQ(call.Int("SetStageSetCmnObjDropItem", "IITI", {51, "P3", 4}), 1) << "1 even for a missing object";

    // Number and name must both match: 50 with a wrong name deletes nothing.
    EXPECT_EQ(call.Int("ClearStageSetCmnObj", "IIT", {50, "NOPE"}), 0);
    EXPECT_FALSE(world.WasDeleted(actor));
    EXPECT_EQ(call.Int("ClearStageSetCmnObj", "IIT", {50, "P3"}), 0);
    EXPECT_TRUE(world.WasDeleted(actor));
}

TEST_F(ScriptStageCmnObjCommands, ASyncedAppearanceLinksTheNamedObjectToTheEntrysOnlyWhenBothAppear)
{
    const int32_t prop = manager->AddStageCmnObj(60, {20, 100, 0}, kOrigin, 0, "P3", nullptr, -1, 0);
    // The three arguments are the entry index, then the number and the name of the companion. A
    // name that is not found gives no link but does not hold back the entry's own object.
    EXPECT_EQ(call.Int("RegistSyncAppearStgCmnObj2Zako", "IIIT", {entry, 60, "NOPE"}), 0);
    FakeActor* first = Spawned();
    ASSERT_NE(first, nullptr) << "the entry's object appears even without its companion";
    EXPECT_EQ(first->companionEntry, -1);

    call.Int("RegistSyncAppearStgCmnObj2Zako", "IIIT", {entry, 60, "P3"});
    auto* companion = dynamic_cast<FakeActor*>(manager->GetCmnObjActor(prop));
    ASSERT_NE(companion, nullptr);
    EXPECT_EQ(first->companionEntry, prop) << "linked by its entry";

    // The entry index comes straight from the script, so it must be checked before use: -1, an
    // index far past the single entries added here, and the smallest int32 all leave the companion
    // unlinked.
    for (int32_t bad : {-1, 1000, INT32_MIN}) {
        EXPECT_EQ(call.Int("RegistSyncAppearStgCmnObj2Zako", "IIIT", {bad, 60, "P3"}), 0) << bad;
        EXPECT_EQ(companion->companionEntry, -1) << bad;
    }
}

TEST_F(ScriptStageCmnObjCommands, ACompanionLinkNamesNothingOnceTheCompanionIsDeleted)
{
    const int32_t prop = manager->AddStageCmnObj(60, {20, 100, 0}, kOrigin, 0, "P3", nullptr, -1, 0);
    auto* companion = dynamic_cast<FakeActor*>(manager->SpawnCmnObjByIndex(prop));
    ASSERT_NE(companion, nullptr);
    RecordingActor grunt("grunt", 3);
    EXPECT_EQ(grunt.CompanionObject(), nullptr) << "no link yet";
    // The link is made with the entry index and not with a pointer. That is why CompanionObject
    // can answer null after the deletion below, where a stored pointer would dangle.
    grunt.AttachCompanionObject(prop);
    EXPECT_EQ(grunt.CompanionObject(), static_cast<ManagedActor*>(companion));

    call.Int("ClearStageSetCmnObj", "IIT", {60, "P3"});
    ASSERT_TRUE(world.WasDeleted(companion));
    EXPECT_EQ(grunt.CompanionObject(), nullptr) << "the deleted companion is not reached";
}

// The move runs as a task over several ticks, so its actor can disappear in the middle. The task
// therefore has to find the actor again at each update and end when it is gone.
TEST_F(ScriptStageCmnObjCommands, AMovedObjectTakesItsTimeUnchangedAndEndsWhenItsActorGoes)
{
    ASSERT_NE(manager->SpawnCmnObj(50, "P3"), nullptr);
    FakeActor* actor = Spawned();
    EXPECT_EQ(call.Int("MoveStageCmnObj", "IITFFFFFFI", {50, "P3", 0.0f, 0.0f, 20.0f, 0.0f, 1.0f, 0.0f, 4}), 0);
    ASSERT_EQ(QeStageNodeAnimTask::Count(), 1);
    EXPECT_EQ(QeStageNodeAnimTask::At(0)->duration, 4) << "not doubled for an actor";
    // Two of the four frames make half the way: z goes from 0 to 10 of 20 and the y rotation to
    // 0.5 of 1.
    Tick();
    Tick();
    EXPECT_FLOAT_EQ(actor->position.z, 10.0f);
    EXPECT_FLOAT_EQ(actor->rotation.y, 0.5f);
    EXPECT_EQ(actor->dropHeight, -1.0f) << "placed without a drop";

    // The object goes: the task ends at its next update instead of touching it.
    manager->DeleteActorById(entry);
    Tick();
    EXPECT_EQ(QeStageNodeAnimTask::Count(), 0);

    // An unknown name must fail before a task is made, or an empty one would be left in the list.
    call.Int("MoveStageCmnObj", "IITFFFFFFI", {50, "NOPE", 0.0f, 0.0f, 20.0f, 0.0f, 0.0f, 0.0f, 4});
    EXPECT_EQ(QeStageNodeAnimTask::Count(), 0);
}

} // namespace
