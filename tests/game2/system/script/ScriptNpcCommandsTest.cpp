// The character commands as a script's call reaches them: each registration form and the fields it fills,
// the ten-place formation, the commands on a spawned character, deleting and releasing, and the dead
// counter and its gate.
#include <cmath>
#include <string>

#include "ScriptCommandCall.h"
#include "ScriptModelFixture.h"
#include "ScriptRuntimeFixture.h"
#include "engine/app/DeferredCallQueue.h"
#include "game2/system/actors/ActorManagerFixture.h"
#include "game2/model/ModelNode.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/task/TaskManager.h"
#include "support/game2/RecordingActor.h"

namespace {

// Drives the character commands through ScriptCommandCall, then checks the manager's entry table
// and the actors behind it. An entry in cmnObjs names its actor by slot number, and actorSlots
// holds the pointer; the helpers here set up that link by hand, so a test needs no real spawn.
// Actors left in a slot belong to the fixture, which deletes them at the end and then runs the
// calls still queued. Tests that take the manager away install it again before they finish, while
// Entry reads through the fixture's own pointer and works in between.
class ScriptNpcCommands : public ScriptRuntimeOver<ActorManagerFixture> {
protected:
    // The slots are emptied before RunAll, so calls queued by these deletions still run while the
    // queue and the manager exist. A test that removes an actor itself must leave its slot null,
    // or it is deleted twice.
    ~ScriptNpcCommands() override
    {
        for (ManagedActor*& slot : manager->actorSlots) {
            delete slot;
            slot = nullptr;
        }
        deferred.RunAll();
    }

    // Makes actor the spawn of entry (registered as object 1) in actor slot `slot`.
    template <typename A>
    A* Spawned(int32_t entry, int32_t slot, A* actor)
    {
        // An objectId other than -1 marks the entry as taken. The actor's own link back to its
        // entry is not set here; Character or the test does that through cmnObjIndex.
        manager->cmnObjs[entry].objectId = 1;
        manager->cmnObjs[entry].actorSlot = slot;
        manager->actorSlots[slot] = actor;
        return actor;
    }
    RecordingActor* Character(int32_t entry, int32_t slot, int32_t kind = 50)
    {
        auto* actor = Spawned(entry, slot, new RecordingActor("npc", kind));
        actor->cmnObjIndex = entry;
        return actor;
    }
    const CmnObjEntry& Entry(int32_t i) const { return manager->cmnObjs[i]; }

    // Receives the deletion that AllNpcRelease puts off; a test moves it on one frame at a time
    // with Tick.
    DeferredCallQueue deferred;
    ScriptCommandCall call;
};

struct RegistrationCase {
    const char* command;
    const char* letters;
    std::initializer_list<ScriptArg> args;
    Vec3 rotation;
    int32_t spawnMode, spawnStyle;
    float spawnRange, actorRange;
    int32_t eventBit;
    const char* name;
    uint8_t noCollision;
    float initialLife;
    int32_t groupMain, groupA, groupB;
};

TEST_F(ScriptNpcCommands, EachRegistrationFormFillsItsFieldsAndLeavesTheOthersAtTheirReset)
{
    // Each numbered form extends an earlier one: 2 adds style and ranges, 3 the event bit, 4 the
    // name, 5 life and main group. Forms 6 and 7 share their letters, but the last number goes to
    // groupA in 6 (8, leaving groupB -1) and to groupB in 7 (9, leaving groupA -1). An empty name
    // is stored as "NULL", while forms without a name argument leave it empty.
    const RegistrationCase cases[] = {
        {"SetNpcInitDat", "IIIIFFFFI", {7, 50, 2, 1.0f, 2.0f, 3.0f, 0.5f, 1}, {0, 0.5f, 0}, 1, 0, 500, 150, -1, "",
         0, 0, -1, -1, -1},
        {"SetNpcInitDatNoCollision", "IIIIFFFFFFI", {7, 50, 2, 1.0f, 2.0f, 3.0f, 0.1f, 0.5f, 0.2f, 0},
         {0.1f, 0.5f, 0.2f}, 0, 0, 500, 150, -1, "", 1, 0, -1, -1, -1},
        {"SetNpcInitDat2", "IIIIFFFFIIFF", {7, 50, 2, 1.0f, 2.0f, 3.0f, 0.5f, 2, 4, 80.0f, 90.0f}, {0, 0.5f, 0}, 2, 4,
         80, 90, -1, "", 0, 0, -1, -1, -1},
        {"SetNpcInitDat3", "IIIIFFFFIIFFI", {7, 50, 2, 1.0f, 2.0f, 3.0f, 0.5f, 2, 4, 80.0f, 90.0f, 33}, {0, 0.5f, 0},
         2, 4, 80, 90, 33, "", 0, 0, -1, -1, -1},
        {"SetNpcInitDat4", "IIIIFFFFIIFFIT", {7, 50, 2, 1.0f, 2.0f, 3.0f, 0.5f, 2, 4, 80.0f, 90.0f, 33, "Bob"},
         {0, 0.5f, 0}, 2, 4, 80, 90, 33, "Bob", 0, 0, -1, -1, -1},
        {"SetNpcInitDat4", "IIIIFFFFIIFFIT", {7, 50, 2, 1.0f, 2.0f, 3.0f, 0.5f, 2, 4, 80.0f, 90.0f, 33, "NULL"},
         {0, 0.5f, 0}, 2, 4, 80, 90, 33, "NULL", 0, 0, -1, -1, -1},
        {"SetNpcInitDat4", "IIIIFFFFIIFFIT", {7, 50, 2, 1.0f, 2.0f, 3.0f, 0.5f, 2, 4, 80.0f, 90.0f, 33, ""},
         {0, 0.5f, 0}, 2, 4, 80, 90, 33, "NULL", 0, 0, -1, -1, -1},
        {"SetNpcInitDat5", "IIIIFFFFIIFFITFI",
         {7, 50, 2, 1.0f, 2.0f, 3.0f, 0.5f, 2, 4, 80.0f, 90.0f, 33, "Bob", 12.5f, 6}, {0, 0.5f, 0}, 2, 4, 80, 90, 33,
         "Bob", 0, 12.5f, 6, -1, -1},
        {"SetNpcInitDat6", "IIIIFFFFIIFFITFII",
         {7, 50, 2, 1.0f, 2.0f, 3.0f, 0.5f, 2, 4, 80.0f, 90.0f, 33, "Bob", 12.5f, 6, 8}, {0, 0.5f, 0}, 2, 4, 80, 90,
         33, "Bob", 0, 12.5f, 6, 8, -1},
        {"SetNpcInitDat7", "IIIIFFFFIIFFITFII",
         {7, 50, 2, 1.0f, 2.0f, 3.0f, 0.5f, 2, 4, 80.0f, 90.0f, 33, "Bob", 12.5f, 6, 9}, {0, 0.5f, 0}, 2, 4, 80, 90,
         33, "Bob", 0, 12.5f, 6, -1, 9},
    };
    for (const RegistrationCase& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.name);
        // Without a fresh table, a field that one form fills could pass for the reset value
        // expected of the next.
        manager->Init();
        manager->cmnObjs[0].objectId = 99; // entry 0 is taken: the first free one is 1
        ASSERT_EQ(call.Int(c.command, c.letters, c.args), 1);
        const CmnObjEntry& e = Entry(1);
        EXPECT_EQ(e.objectId, 7);
        EXPECT_EQ(e.kind, 50);
        EXPECT_EQ(e.spawnsLeft, 2);
        EXPECT_EQ(e.actorSlot, -1);
        EXPECT_EQ(e.position.x, 1.0f);
        EXPECT_EQ(e.position.z, 3.0f);
        EXPECT_EQ(e.rotation.x, c.rotation.x);
        EXPECT_EQ(e.rotation.y, c.rotation.y);
        EXPECT_EQ(e.rotation.z, c.rotation.z);
        EXPECT_EQ(e.spawnMode, c.spawnMode);
        EXPECT_EQ(e.spawnFlag, c.spawnMode == 1 ? 1 : 0) << "only appear flag 1 spawns at once";
        EXPECT_EQ(e.spawnStyle, c.spawnStyle);
        EXPECT_EQ(e.spawnRange, c.spawnRange);
        EXPECT_EQ(e.actorRange, c.actorRange);
        EXPECT_EQ(e.eventBit, c.eventBit);
        EXPECT_STREQ(e.npcName, c.name);
        EXPECT_EQ(e.flag400, c.noCollision);
        EXPECT_EQ(e.initialLife, c.initialLife);
        EXPECT_EQ(e.groupMain, c.groupMain);
        EXPECT_EQ(e.groupA, c.groupA);
        EXPECT_EQ(e.groupB, c.groupB);
        EXPECT_EQ(e.motionParam, -1);
        // Entry 0 was marked by hand and does not count; the command's own registration does.
        EXPECT_EQ(manager->registeredCount, 1);
    }
}

// These forms take no spawn count, appear flag, style or ranges. The two commands differ in the
// style they store, 2 or 8.
TEST_F(ScriptNpcCommands, TutorialCharactersTakeFixedSettingsAndHoldTheGruntsBack)
{
    struct Case {
        const char* command;
        int32_t behaviour;
    };
    for (const Case& c : {Case{"SetNpcInitTuto", 2}, Case{"SetNpcInitTutoDown", 8}}) {
        SCOPED_TRACE(c.command);
        manager->Init();
        // Raised after Init and before the call, so the 0 read at the end must come from the
        // command.
        manager->enemyActionFlag = 1.0f;
        ASSERT_EQ(call.Int(c.command, "IIIFFFFTFI", {7, 50, 1.0f, 2.0f, 3.0f, 0.5f, "Tutor", 20.0f, 3}), 0);
        const CmnObjEntry& e = Entry(0);
        EXPECT_EQ(e.kind, 50);
        EXPECT_EQ(e.spawnsLeft, 1);
        EXPECT_EQ(e.position.y, 2.0f);
        EXPECT_EQ(e.rotation.y, 0.5f);
        EXPECT_EQ(e.spawnMode, 0);
        EXPECT_EQ(e.spawnStyle, c.behaviour);
        EXPECT_EQ(e.spawnRange, 500.0f);
        EXPECT_EQ(e.actorRange, 150.0f);
        EXPECT_EQ(e.eventBit, -1);
        EXPECT_STREQ(e.npcName, "Tutor");
        EXPECT_EQ(e.initialLife, 20.0f);
        EXPECT_EQ(e.groupMain, 3);
        EXPECT_EQ(manager->enemyActionFlag, 0.0f);
    }
}

TEST_F(ScriptNpcCommands, AFullTableGivesMinusOneAndWithoutAManagerNothingIsRegistered)
{
    // Any objectId but -1 makes an entry taken, so the search for a free one fails.
    for (CmnObjEntry& e : manager->cmnObjs)
        e.objectId = 3;
    EXPECT_EQ(call.Int("SetNpcInitDat", "IIIIFFFFI", {7, 50, 2, 1.0f, 2.0f, 3.0f, 0.5f, 1}), -1);
    EXPECT_EQ(call.Int("SetNpcInitDat3", "IIIIFFFFIIFFI", {7, 50, 2, 1.0f, 2.0f, 3.0f, 0.5f, 2, 4, 8.0f, 9.0f, 3}),
              -1);
    // Frees the table again, leaving the missing manager as the one reason not to register. The
    // result 0 is also the index of the first entry, so entry 0 itself has to be checked.
    manager->Init();
    ActorManager::Install(nullptr);
    EXPECT_EQ(call.Int("SetNpcInitDat", "IIIIFFFFI", {7, 50, 2, 1.0f, 2.0f, 3.0f, 0.5f, 1}), 0);
    ActorManager::Install(manager.get());
    EXPECT_EQ(Entry(0).objectId, -1);
}

TEST_F(ScriptNpcCommands, TheFormationPutsOneInTheMiddleSixOnARingAndThreeFurtherOut)
{
    // With spacing 0 both radii vanish, leaving just the centre given in the call.
    call.Int("SetNpcInitDatForSM03", "IIIIFFFFIF", {7, 50, 2, 10.0f, 1.0f, 20.0f, 0.0f, 1, 0.0f});
    for (int32_t i = 0; i < 10; ++i) {
        EXPECT_EQ(Entry(i).position.x, 10.0f) << i << ": spacing 0 puts all ten at one point";
        EXPECT_EQ(Entry(i).position.z, 20.0f) << i;
    }
    // Empties the table so that the second formation starts at entry 0 again instead of following
    // the first ten.
    manager->Init();
    const float yaw = 0.25f;
    const float s = 6.0f;
    EXPECT_EQ(call.Int("SetNpcInitDatForSM03", "IIIIFFFFIF", {7, 50, 2, 10.0f, 1.0f, 20.0f, yaw, 1, s}), 0);
    EXPECT_EQ(manager->registeredCount, 10);
    for (int32_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const CmnObjEntry& e = Entry(i);
        const float dx = e.position.x - 10.0f, dz = e.position.z - 20.0f;
        // With spacing 6 the ring lies 6 from the centre and the outer three 4 * 6 / sqrt(3),
        // about 13.86.
        const float radius = i == 0 ? 0.0f : i <= 6 ? s : 4.0f * s / std::sqrt(3.0f);
        EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), radius, 1e-4f);
        EXPECT_EQ(e.position.y, 1.0f);
        EXPECT_EQ(e.rotation.y, yaw);
        EXPECT_EQ(e.spawnFlag, 1);
        // The angle runs from +z towards +x, hence atan2(dx, dz). Entry 1 stands at 0.25 + 0.5236
        // = 0.7736, an offset of about (4.19, 4.29). The small yaw keeps the expected angles
        // inside atan2's range, so no wrapping is needed.
        if (i == 1) {
            EXPECT_NEAR(std::atan2(dx, dz), yaw + 3.14159265f / 6.0f, 1e-4f) << "the ring turned by 30 degrees";
        }
        if (i == 7) {
            EXPECT_NEAR(std::atan2(dx, dz), yaw, 1e-4f) << "the outer three start at the yaw";
        }
    }
}

TEST_F(ScriptNpcCommands, ASpawnedCharacterIsPlacedHealedAndMadeToMoveAndNumbersOutsideTheTableDoNothing)
{
    // Entry and slot numbers differ on purpose: a command that used the entry number as a slot
    // would miss this actor.
    RecordingActor* npc = Character(4, 2);
    npc->maxLife = 50.0f;
    npc->life = 10.0f;
    call.Int("SetNpcPosRot", "IIFFFFFF", {4, 1.0f, 2.0f, 3.0f, 0.0f, 1.5f, 0.0f});
    EXPECT_EQ(npc->position.x, 1.0f);
    EXPECT_EQ(npc->position.z, 3.0f);
    EXPECT_FLOAT_EQ(npc->rotation.y, 1.5f);

    struct Hp {
        float given, kept;
    };
    // Life is held between 0 and maxLife, here 50: 80 is cut to 50 and -4 raised to 0.
    for (const Hp& hp : {Hp{30.0f, 30.0f}, Hp{80.0f, 50.0f}, Hp{-4.0f, 0.0f}}) {
        call.Int("SetNpcHp", "IIF", {4, hp.given});
        EXPECT_EQ(npc->life, hp.kept) << hp.given;
    }

    // NpcPlayMotion takes a character type, not an entry number. Character gives the kind to the
    // actor alone, so the entry needs it too.
    manager->cmnObjs[4].kind = 50;
    EXPECT_EQ(call.Int("NpcPlayMotion", "IIII", {50, 6, 1}), 0);
    EXPECT_EQ(Entry(4).motionParam, 6);
    EXPECT_EQ(npc->motionId, 6) << "the first actor of the type plays it";
    EXPECT_EQ(call.Int("IsNpcPlayMotion", "II", {50}), 0) << "a character without a model plays nothing";

    // Differs from the 1.0 sent below, so a stray write would show.
    npc->life = 7.0f;
    // Covers just below the table, past its end, and a number so large that scaling it by the
    // entry size overflows 32 bits.
    for (int32_t outside : {-1, 1000, 1 << 30}) {
        call.Int("SetNpcHp", "IIF", {outside, 1.0f});
        call.Int("SetNpcPosRot", "IIFFFFFF", {outside, 9.0f, 9.0f, 9.0f, 0.0f, 0.0f, 0.0f});
        call.Int("NpcDelete", "II", {outside});
    }
    EXPECT_EQ(npc->life, 7.0f);
    EXPECT_EQ(npc->position.x, 1.0f);
    EXPECT_EQ(manager->actorSlots[2], npc);
}

TEST_F(ScriptNpcCommands, AScriptModelHangsOnACharactersNodeOnlyForALiveScriptAndALoadedModel)
{
    ScriptModelParts parts;
    RecordingActor* npc = Character(4, 2);
    npc->model = parts.BuildModel();
    ModelNode* hand = ScriptModelParts::Node(npc->model, "HAND");
    Gm2Image& image = parts.Image();
    // Built directly, not with BuildModel, because that would list the model in parts and have it
    // released there as well.
    auto* object = new ScriptModelObject(
        Model::CreateFromImage(image.data(), image.size(), 1, true, false, nullptr, 0), 0, &ScriptModelList());
    ScriptInstance* script = ScriptInstance::FindById(ScriptInstance::Create());
    CurrentScriptId = script->Id();

    // The refused calls come first, while the node is still empty, so a null attachment proves the
    // refusal. Script number 0 stands for the current script, which is why CurrentScriptId is set
    // above.
    call.Int("SetModelNpcAttach", "IIIIT", {script->Id() + 1, object->handle, 4, "HAND"});
    EXPECT_EQ(hand->attachedModel, nullptr) << "no such script";
    call.Int("SetModelNpcAttach", "IIIIT", {0, object->handle + 1, 4, "HAND"});
    EXPECT_EQ(hand->attachedModel, nullptr) << "no such model";
    call.Int("SetModelNpcAttach", "IIIIT", {0, object->handle, 4, "HAND"});
    EXPECT_EQ(hand->attachedModel, object->model);
    call.Int("SetModelNpcDetach", "IIIT", {0, 4, "HAND"});
    EXPECT_EQ(hand->attachedModel, nullptr);
    // An entry number outside the table and an unknown node name must simply be passed over.
    call.Int("SetModelNpcAttach", "IIIIT", {0, object->handle, 1000, "HAND"});
    call.Int("SetModelNpcDetach", "IIIT", {0, 4, "NOSUCH"});
    // parts releases this model when the test body ends, before the fixture deletes the actor,
    // which must not keep the pointer.
    npc->model = nullptr;
}

TEST_F(ScriptNpcCommands, DeletingAndClearingTakeTheEntriesWhileReleasingWaitsForEveryUnload)
{
    FakeActor* first = Spawned(3, 0, ActorManagerFixture::world.Join(50));
    first->cmnObjIndex = 3;
    call.Int("NpcDelete", "II", {3});
    EXPECT_TRUE(ActorManagerFixture::world.WasDeleted(first));
    EXPECT_EQ(manager->actorSlots[0], nullptr);
    EXPECT_EQ(Entry(3).objectId, -1);

    ActorManagerFixture::world.deleted.clear(); // the next actor may take the deleted one's address
    FakeActor* kept = Spawned(5, 1, ActorManagerFixture::world.Join(50));
    EXPECT_EQ(call.Int("AllClearNpcData", "I"), 1);
    EXPECT_EQ(Entry(5).objectId, -1);
    EXPECT_EQ(manager->actorSlots[1], kept) << "spawned actors stay";

    // Clearing took entry 5 but left the actor in slot 1, so entry 6 now adopts it.
    Spawned(6, 1, kept);
    // An actor that refuses to unload keeps its slot and makes the command return 0, so a script
    // calls again until it gets 1.
    kept->unloadAgrees = false;
    manager->registeredCount = 1;
    EXPECT_EQ(call.Int("AllNpcRelease", "I"), 0);
    EXPECT_EQ(Entry(6).objectId, -1) << "every entry goes at once";
    EXPECT_EQ(manager->actorSlots[1], kept);
    kept->unloadAgrees = true;
    EXPECT_EQ(call.Int("AllNpcRelease", "I"), 1);
    EXPECT_EQ(manager->actorSlots[1], nullptr);
    EXPECT_EQ(manager->registeredCount, 0);
    // The deletion runs on the eighth tick: seven leave the actor alive.
    for (int frame = 0; frame < 7; ++frame)
        deferred.Tick();
    EXPECT_FALSE(ActorManagerFixture::world.WasDeleted(kept)) << "the render thread may still draw it";
    deferred.Tick();
    EXPECT_TRUE(ActorManagerFixture::world.WasDeleted(kept));

    // With no manager there is nothing to wait for, so the release reports 1 at once, whereas
    // clearing reports 0.
    ActorManager::Install(nullptr);
    EXPECT_EQ(call.Int("AllNpcRelease", "I"), 1);
    EXPECT_EQ(call.Int("AllClearNpcData", "I"), 0);
    ActorManager::Install(manager.get());
}

TEST_F(ScriptNpcCommands, WaitNpcDeadWaitsWhileAnActorDiesAndTheDeadCounterReadsOnlyInQuietPlay)
{
    EXPECT_EQ(call.Int("WaitNpcDead", "I"), 1) << "no actors";
    // Never placed in a slot, yet the wait sees it, so the command does not depend on the
    // manager's table.
    RecordingActor dying("dying", 50);
    dying.lifeState = 2;
    EXPECT_EQ(call.Int("WaitNpcDead", "I"), 0);
    dying.lifeState = 0;
    EXPECT_EQ(call.Int("WaitNpcDead", "I"), 1);

    // Setting works without a main task; reading gives 0 whenever the gate is shut, so a 0 alone
    // does not tell the count.
    call.Int("SetNpcDeadCounter", "II", {5});
    EXPECT_EQ(manager->npcDeadCounter, 5);
    EXPECT_EQ(call.Int("GetNpcDeadCounter", "I"), 0) << "no main task";

    TaskManager::Init();
    auto* main = static_cast<YbGameTask*>(CreateYbGameTask());
    main->mode = YbGameTask::kModePlay;
    main->step = 48;
    EXPECT_EQ(call.Int("GetNpcDeadCounter", "I"), 0) << "neither the display nor a side mission";
    main->sideMissionActive = 1;
    EXPECT_EQ(call.Int("GetNpcDeadCounter", "I"), 5);
    main->step = 49;
    EXPECT_EQ(call.Int("GetNpcDeadCounter", "I"), 0) << "only at step 48";
    // Opens the gate again; otherwise the 0 after the reset could come from the step. The field is
    // then read directly as well.
    main->step = 48;
    call.Int("ResetNpcDeadCounter", "I");
    EXPECT_EQ(call.Int("GetNpcDeadCounter", "I"), 0);
    EXPECT_EQ(manager->npcDeadCounter, 0);

    // The current task is forgotten before it is killed and flushed, so no later code reaches it
    // through this pointer.
    MainTask::current = nullptr;
    main->Kill();
    TaskManager::Flush();
}

} // namespace
