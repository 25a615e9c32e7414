// The model commands as a script's call reaches them: objects made from the script's model table and the
// stage's event resources, motions played whole and on split parts, placing and showing, and the motions of
// spawned characters by entry number.
#include <memory>

#include "ScriptCommandCall.h"
#include "ScriptModelFixture.h"
#include "ScriptRuntimeFixture.h"
#include "game2/stage/StageManager.h"
#include "game2/system/actors/ActorManager.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "support/engine/ScopedGxState.h"
#include "support/game2/FakeActor.h"
#include "support/game2/FakeActorWorld.h"
#include "support/game2/RecordingActor.h"
#include "support/ravav/RslWriter.h"

namespace {

// A resource list holding a table of two model images under name.
Bytes ModelList(const char* name)
{
    // The items are binary images, not texts, so the table must not be written as a string table.
    RslWriter table;
    table.stringTable = false;
    table.Item("A.GM2", ScriptModelParts::ImageBytes()).Item("B.GM2", ScriptModelParts::ImageBytes());
    RslWriter list;
    list.Table(name, table);
    return list.Build(true);
}

// Runs the commands on a bare machine against one script instance, own, whose model table points
// into an image held by the fixture.
class ScriptModelCommands : public ScriptRuntimeTest, public ScriptModelParts {
protected:
    void SetUp() override
    {
        ScriptRuntimeTest::SetUp();
        own = Current();
        list = std::make_unique<Gm2Image>(ModelList("MODEL"));
        // The table is not copied out of the list, so list has to live as long as own uses it.
        own->modelTable = RslTable::Open(list->bytes(), list->size())->FindTable("MODEL");
    }
    void TearDown() override
    {
        // Asks for the manager without creating one. The stage list is the test's image, so the
        // pointer is cleared before the stage tears itself down.
        if (StageManager* stage = StageManager::Instance()) {
            stage->stageList = nullptr;
            stage->eventScriptId = 0;
            stage->Teardown();
        }
        DeleteAllScriptModels();
        // The motions are the fixture's: the instances' unload must not release them.
        for (ScriptInstance* instance = ScriptInstance::First(); instance != nullptr; instance = instance->NextInstance())
            for (Motion*& motion : instance->motions)
                motion = nullptr;
        // The table lies in the fixture's image as well, so the instance must not keep it into its
        // unload.
        own->modelTable = nullptr;
        ScriptRuntimeTest::TearDown();
    }
    // Makes a new instance and also the calling script. Commands that get script 0 work on the
    // calling one, so each call here changes what 0 means.
    ScriptInstance* Current()
    {
        ScriptInstance* instance = ScriptInstance::FindById(ScriptInstance::Create());
        CurrentScriptId = instance->Id();
        return instance;
    }
    // Pushes the arguments (ints, floats or texts, in order), runs the command and pops its int result.
    template <typename... Args>
    int32_t Call(const char* name, const char* letters, Args... args)
    {
        (Push(args), ...);
        ScriptFunctionDef* def = ScriptCommandCall::Find(name, letters);
        EXPECT_NE(def, nullptr) << name;
        // ASSERT_NE cannot be used in a function that returns a value, so a missing command leaves
        // here with a number that none of the tests expect.
        if (def == nullptr)
            return -999;
        EXPECT_TRUE(vm.CallHost(def)) << name;
        return vm.PopInt();
    }
    // The overload chosen by the C++ type decides what goes on the stack, so a float needs its f
    // suffix: a plain 1.0 is a double and would be ambiguous.
    void Push(int32_t v) { vm.PushInt(v); }
    void Push(float v) { vm.PushFloat(v); }
    void Push(const char* v) { vm.PushText(ScriptString(v)); }
    int32_t SetModel(int32_t script, int32_t item) { return Call("SetModel", "III", script, item); }

    ScriptVM vm;
    ScriptInstance* own = nullptr;
    std::unique_ptr<Gm2Image> list;
    std::unique_ptr<Gm2Image> stageImage;
};


TEST_F(ScriptModelCommands, SetModelMakesAnObjectOnlyFromAnItemOfTheScriptsModelTable)
{
    const int32_t handle = SetModel(0, 1);
    ASSERT_NE(handle, 0);
    ScriptModelObject* object = FindScriptModel(handle);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->owner, own->Id());
    EXPECT_EQ(object->state, kScriptModelOwn);
    EXPECT_NE(object->model, nullptr);
    EXPECT_NE(SetModel(own->Id(), 0), 0) << "the script named by its id";

    struct Case {
        const char* what;
        int32_t script, item;
    };
    // The table has items 0 and 1, so 2 is the first index past it.
    for (const Case& c : {Case{"an item past the table", 0, 2}, Case{"a negative item", 0, -1},
                          Case{"a script that does not exist", 99, 0}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SetModel(c.script, c.item), 0);
    }
    own->modelTable = nullptr;
    EXPECT_EQ(SetModel(0, 0), 0) << "a script without a model table";
    // The two successful calls made one object each and the refused ones left none behind.
    EXPECT_EQ(CountObjects(), 2);
}

TEST_F(ScriptModelCommands, TheStagesEventResourcesServeOnlyWhileNoStageLoadRuns)
{
    StageManager& stage = StageManager::GetInstance();
    stageImage = std::make_unique<Gm2Image>(ModelList("EVENTMODEL"));
    stage.stageList = RslTable::Open(stageImage->bytes(), stageImage->size());
    ASSERT_NE(stage.stageList, nullptr);
    // One step short of finished: the stage list is already set, but it may not be used until the
    // load is done.
    stage.loadStep = kLoadDone - 1;
    EXPECT_EQ(Call("SetModelBgResource", "III", 0, 0), 0);
    stage.loadStep = kLoadDone;
    EXPECT_EQ(Call("SetModelBgResource", "III", 0, 2), 0) << "an item past the table";
    const int32_t handle = Call("SetModelBgResource", "III", 0, 1);
    ASSERT_NE(FindScriptModel(handle), nullptr);
    EXPECT_EQ(FindScriptModel(handle)->owner, own->Id());

    // Motions of the stage's event script, by slot.
    ScriptInstance* event = ScriptInstance::FindById(ScriptInstance::Create());
    // From here on the stage's motions come from the slots of this instance, not from those of the
    // script that calls.
    stage.eventScriptId = event->Id();
    event->motions[3] = Load({"ROOT", "ARM"});
    Call("SetModelMotionBgResource", "IIIII", 0, handle, 3, 1);
    EXPECT_EQ(FindScriptModel(handle)->motion, event->motions[3]);
    // Returns the handle of a new object for the ARM part, which also counts as built from the
    // stage's list.
    const int32_t part = Call("SetModelNodeMotionBgResource", "IIIIIT", 0, handle, 3, 0, "ARM");
    EXPECT_NE(part, 0);
    EXPECT_EQ(Call("SetModelNodeMotionBgResource", "IIIIIT", 0, handle, 4, 0, "ARM"), 0) << "an empty slot";

    // The stage's unload takes every object built from its list (a split part too), whichever script owns
    // it, and leaves the scripts' own.
    const int32_t mine = SetModel(0, 0);
    // The motion belongs to the fixture, so the slot is emptied before the stage unloads its
    // resources.
    event->motions[3] = nullptr;
    ASSERT_TRUE(stage.UnloadStage());
    EXPECT_EQ(FindScriptModel(handle), nullptr);
    EXPECT_EQ(FindScriptModel(part), nullptr);
    EXPECT_NE(FindScriptModel(mine), nullptr);
}

TEST_F(ScriptModelCommands, AMotionRunsUntilItEndsAndAMissingObjectCountsAsRunning)
{
    const int32_t handle = SetModel(0, 0);
    own->motions[1] = Load({"ROOT"}, 300);
    auto running = [&](int32_t script, int32_t model) { return Call("IsModelMotionRunState", "III", script, model); };
    EXPECT_EQ(running(0, handle), 0) << "nothing played yet";

    // Slots outside the instance's 32, and empty ones, play nothing.
    for (int32_t slot : {-1, 32, 2}) {
        // Slot 2 is inside the range but empty, since only slot 1 was filled; -1 and 32 lie just
        // outside on either side.
        Call("SetModelMotion", "IIIII", 0, handle, slot, 0);
        EXPECT_EQ(FindScriptModel(handle)->motion, nullptr) << slot;
    }
    Call("SetModelMotion", "IIIII", 0, handle, 1, 0);
    EXPECT_EQ(running(0, handle), 1);
    // Ten updates are well over the motion's three frames, so the check does not depend on the
    // exact frame of the end.
    for (int i = 0; i < 10; ++i)
        UpdateScriptModels();
    EXPECT_EQ(running(0, handle), 0) << "a motion of three frames has ended";

    // A script that waits for 0 therefore goes on waiting when the object or the script is
    // missing; 0 is given only for an object that is there and not playing.
    EXPECT_EQ(running(0, handle + 100), 1) << "no such object";
    EXPECT_EQ(running(99, handle), 1) << "no such script";
    delete FindScriptModel(handle);
    EXPECT_EQ(running(0, handle), 1) << "a deleted object";
}

TEST_F(ScriptModelCommands, ANodeMotionSplitsThePartOffForTheCallingScript)
{
    const int32_t handle = SetModel(0, 0);
    // The motion has a track for ARM alone, so HAND is refused although the slot is good.
    own->motions[0] = Load({"ARM"});
    EXPECT_EQ(Call("SetModelNodeMotion", "IIIIIT", 0, handle, 0, 0, "HAND"), 0) << "no track for the node";
    EXPECT_EQ(Call("SetModelNodeMotion", "IIIIIT", 0, handle, 40, 0, "ARM"), 0) << "a slot past the instance's";
    // The refused calls may not leave a half-made part behind: only the original object is
    // counted.
    EXPECT_EQ(CountObjects(), 1);
    const int32_t part = Call("SetModelNodeMotion", "IIIIIT", 0, handle, 0, 0, "ARM");
    ASSERT_NE(part, 0);
    EXPECT_EQ(FindScriptModel(part)->owner, own->Id());
    EXPECT_EQ(Call("IsModelMotionRunState", "III", 0, part), 1) << "the node's track loops";
    // The part now draws the arm, so the node is hidden on the original or it would appear twice.
    EXPECT_EQ(Node(FindScriptModel(handle)->model, "ARM")->visible, 0);
}

TEST_F(ScriptModelCommands, PlacingFadingAndShowingActOnTheObjectsTheyMayTouch)
{
    const int32_t handle = SetModel(0, 0);
    ScriptModelObject* object = FindScriptModel(handle);
    Call("SetModelPos", "IIIFFF", 0, handle, 1.0f, 2.0f, 3.0f);
    Call("SetModelRot", "IIIFFF", 0, handle, 0.1f, 0.2f, 0.3f);
    EXPECT_EQ(object->position.y, 2.0f);
    EXPECT_EQ(object->rotation.z, 0.3f);

    Call("SetModelAlpha", "IIII", 0, handle, 128);
    EXPECT_EQ(object->model->alphaEnable, 1);
    EXPECT_EQ(object->model->alpha, 128);
    EXPECT_EQ(object->model->blendMode, 3);
    // At 255 only the enable flag is checked; the opaque case is told by that flag.
    Call("SetModelAlpha", "IIII", 0, handle, 255);
    EXPECT_EQ(object->model->alphaEnable, 0) << "fully opaque turns the blending off";

    Call("SetModelVisible", "IIII", 0, handle, 0);
    EXPECT_EQ(object->visible, 0);
    // Any nonzero value shows the object and is stored as 1.
    Call("SetModelVisible", "IIII", 0, handle, 5);
    EXPECT_EQ(object->visible, 1);
    // Written in lower case to show that node names are matched without regard to case.
    Call("SetModelNodeVisible", "IIITI", 0, handle, "leg", 0);
    EXPECT_EQ(Node(object->model, "LEG")->visible, 0);
    Call("SetModelNodeVisible", "IIITI", 0, handle, "NOSE", 0);
    EXPECT_EQ(Node(object->model, "ROOT")->visible, 1) << "an unknown node changes nothing";

    // A node-bound object is not "loaded" for placing, but shows and hides all the same.
    Model* character = BuildModel();
    // The constructor is given the model list, so the object can be found by its handle just like
    // those made by commands.
    auto* bound = new ScriptNodeBoundObject("ARM", character, Load({"ARM"}), own->Id(), &ScriptModelList());
    Call("SetModelPos", "IIIFFF", 0, bound->handle, 9.0f, 9.0f, 9.0f);
    Call("SetModelAlpha", "IIII", 0, bound->handle, 10);
    // Position and blending still have their starting values, so both commands passed the object
    // by.
    EXPECT_EQ(bound->position.x, 0.0f);
    EXPECT_EQ(bound->model->alphaEnable, 0);
    Call("SetModelVisible", "IIII", 0, bound->handle, 0);
    EXPECT_EQ(bound->visible, 0);

    // A script id that names no instance touches nothing.
    Call("SetModelPos", "IIIFFF", 99, handle, 7.0f, 7.0f, 7.0f);
    Call("SetModelVisible", "IIII", 99, handle, 0);
    // The values from the start of the test are still in place: x is 1 and the object is shown.
    EXPECT_EQ(object->position.x, 1.0f);
    EXPECT_EQ(object->visible, 1);
    EXPECT_EQ(Call("AttachBgMotion", "I"), 0);
}


// Spawned characters over a published actor manager whose entry 7 holds an actor with a real model.
class ScriptCharacterMotionCommands : public ScriptModelCommands {
protected:
    // Entry 7 leads to actor slot 5. The two numbers differ on purpose of the check: a command
    // that took the entry for the slot would find no actor.
    void SetUp() override
    {
        ScriptModelCommands::SetUp();
        manager = std::make_unique<ActorManager>();
        ActorManager::Install(manager.get());
        actor = std::make_unique<RecordingActor>("NPC", 1000);
        actor->model = BuildModel();
        table = {Load({"ROOT"}), Load({"ROOT"})};
        // The actor points straight into the vector's storage, so table must not grow or be
        // replaced while the actor is in use.
        actor->motions = table.data();
        actor->motionCount = int16_t(table.size());
        manager->actorSlots[5] = actor.get();
        manager->cmnObjs[7].actorSlot = 5;
    }
    void TearDown() override
    {
        // The slot is emptied before the actor is freed and the manager is withdrawn before it is
        // destroyed, so neither is left pointing at something that is gone.
        manager->actorSlots[5] = nullptr;
        actor.reset();
        ActorManager::Install(nullptr);
        manager.reset();
        ScriptModelCommands::TearDown();
    }

    ScopedGxState gx;
    CallTrace trace;
    // Records into trace, which therefore has to be declared before it.
    FakeActorWorld ports{trace};
    std::unique_ptr<ActorManager> manager;
    std::unique_ptr<RecordingActor> actor;
    std::vector<Motion*> table;
};


TEST_F(ScriptCharacterMotionCommands, AnEntrysActorPlaysAndReportsItsMotion)
{
    EXPECT_EQ(Call("IsPlayMotion", "II", 7), 0);
    // PlayMotion answers 0 here as it does for a bad entry, so success has to be read from the
    // actor's motionId.
    EXPECT_EQ(Call("PlayMotion", "IIII", 7, 1, 1), 0);
    EXPECT_EQ(actor->motionId, 1);
    EXPECT_EQ(Call("IsPlayMotion", "II", 7), 1);
    // Entry 6 was given no actor, and -1 and 1000 try values far from the one in use; none of them
    // may reach the actor of entry 7.
    for (int32_t entry : {-1, 6, 1000}) {
        SCOPED_TRACE(entry);
        EXPECT_EQ(Call("PlayMotion", "IIII", entry, 0, 1), 0);
        EXPECT_EQ(Call("IsPlayMotion", "II", entry), 0);
    }
    // Still 1: the calls above asked for motion 0, and none of them got through to this actor.
    EXPECT_EQ(actor->motionId, 1);
}

} // namespace
