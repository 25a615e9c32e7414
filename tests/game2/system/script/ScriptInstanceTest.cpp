// Script instances and their threads: steps per frame, new threads, slots, parents, load requests, the
// end with "Terminate", deletions during a walk, and the shared host values.
#include "ScriptRuntimeFixture.h"
#include "support/engine/OsLogCapture.h"

namespace {

// "Loop": ++global[counter]; WaitVsync(0); again.
void AddWaitLoop(ScriptAssembler& a, const char* name, uint16_t counter, uint16_t waitImport)
{
    // In Var, 1 selects the shared globals and 3 the function's own arguments. waitImport is an
    // index into the program's import list, so the caller has to add WaitVsync at that position.
    // JumpTo(0) goes back to the start of the function, so the thread never ends by itself.
    ScriptCode& c = a.AddFunction(name).code;
    c.Var(I, 1, counter).Op(kPreIncrement).EndStatement().Int32(0).CallImport(waitImport).EndStatement().JumpTo(0);
}

// name(): ++global[counter], then return.
void AddCounter(ScriptAssembler& a, const char* name, uint16_t counter, bool exported = false)
{
    a.AddFunction(name, I, {}, exported).code.Var(I, 1, counter).Op(kPreIncrement).EndStatement().Return();
}

// A host function for scripts that deletes the instance whose id is passed, even when that
// instance's own code is making the call.
bool DeleteInstance(ScriptCallContext& call)
{
    ScriptInstance::DeleteById(call.ArgInt32(0));
    return true;
}

} // namespace

using ScriptInstances = ScriptRuntimeTest;

TEST_F(ScriptInstances, AWaitingLoopRunsOncePerDisplayFrameOfTheTick)
{
    for (int32_t frames : {1, 2}) {
        SCOPED_TRACE(frames);
        GameSystem.framesPerTick = frames;
        ScriptGlobalVars.Set<int32_t>(10, 0);
        ScriptAssembler a;
        AddWaitLoop(a, "Loop", 10, 0);
        a.AddImport("WaitVsync", I, {I});
        ScriptInstance* instance = Loaded(a);
        ASSERT_NE(instance->CallFunction("Loop", I, 0), nullptr);
        // The thread is made in the first step and runs from the next one.
        std::vector<int32_t> seen;
        for (int tick = 0; tick < 3; ++tick) {
            ScriptTask::UpdateInstances();
            seen.push_back(Global(10));
        }
        // With two frames a tick holds two steps. The first only makes the thread and the second
        // runs one pass, so the first tick ends at 1; each later tick adds 2, giving 3 and 5. With
        // one frame the first tick only makes the thread, giving 0, 1, 2.
        const std::vector<int32_t> expected = frames == 1 ? std::vector<int32_t>{0, 1, 2} : std::vector<int32_t>{1, 3, 5};
        EXPECT_EQ(seen, expected);
        // The next round resets the counter and loads its own instance; this one would go on
        // counting into the same global.
        ScriptInstance::Delete(instance);
    }
}

TEST_F(ScriptInstances, ANewThreadRunsFromTheNextStepAndSlotsRunOut)
{
    ScriptGlobalVars.Set<int32_t>(11, 0);
    ScriptAssembler a;
    AddCounter(a, "Count", 11);
    ScriptInstance* instance = Loaded(a);
    // The call only reserves a slot and hands back the thread. None of the script's code has run
    // yet, though the load state already moves to kScriptCalled.
    ScriptThread* thread = instance->CallFunction("Count", I, 0);
    ASSERT_NE(thread, nullptr);
    EXPECT_TRUE(instance->HoldsThread(thread));
    EXPECT_EQ(instance->LoadState(), kScriptCalled);
    instance->Step();
    EXPECT_EQ(Global(11), 0) << "started, not run";
    EXPECT_TRUE(ScriptInstance::HasThreads(instance->Id()));
    instance->Step();
    EXPECT_EQ(Global(11), 1);
    EXPECT_FALSE(ScriptInstance::HasThreads(instance->Id())) << "an ended thread leaves its slot in the same step";

    // No step is taken between the calls, so no thread can end and free its slot before all twenty
    // are filled.
    for (uint32_t i = 0; i < ScriptInstance::kThreadSlots; ++i)
        ASSERT_NE(instance->CallFunction("Count", I, 0), nullptr) << i;
    EXPECT_EQ(instance->CallFunction("Count", I, 0), nullptr) << "a 21st call is dropped";
    instance->Step();
    instance->Step();
    // One run from the first part plus the twenty from the full slots gives 21; a queued extra
    // call would have made it 22.
    EXPECT_EQ(Global(11), 21) << "the twenty calls ran, the dropped one did not";

    // A name that matches nothing ends quietly at its first run; an instance without a program takes
    // no call at all.
    ASSERT_NE(instance->CallFunction("Missing", I, 0), nullptr);
    instance->Step();
    instance->Step();
    EXPECT_FALSE(ScriptInstance::HasThreads(instance->Id()));
    // A new instance has no program loaded, and here the refusal comes at once as a null thread,
    // unlike the unknown name above, which gets a thread first.
    EXPECT_EQ(ScriptInstance::FindById(ScriptInstance::Create())->CallFunction("Count", I, 0), nullptr);
}

TEST_F(ScriptInstances, CallArgumentsArriveByTheirTypeCodes)
{
    ScriptAssembler a;
    // Sum(int8, int64, float, text): global 20 = each, in turn.
    ScriptCode& c = a.AddFunction("Sum", I, {kScriptInt8, kScriptInt64, kScriptFloat, kScriptString}).code;
    // Each of the four arguments is read as number 0 because arguments are numbered separately for
    // each type, as the float and text globals are.
    c.Var(I, 1, 20).Var(kScriptInt8, 3, 0).Op(kAssign).EndStatement();
    c.Var(kScriptInt64, 1, 21).Var(kScriptInt64, 3, 0).Op(kAssign).EndStatement();
    c.Var(kScriptFloat, 1, 0).Var(kScriptFloat, 3, 0).Op(kAssign).EndStatement();
    c.Var(kScriptString, 1, 0).Var(kScriptString, 3, 0).Op(kAssign).EndStatement().Return();
    ScriptInstance* instance = Loaded(a);
    // The 4 counts the pairs of type code and value that follow. The cast on 1 is needed because 1
    // << 40 does not fit an int.
    ASSERT_NE(instance->CallFunction("Sum", I, 4, kScriptInt8, -3, kScriptInt64, int64_t(1) << 40, kScriptFloat, 2.5,
                                     kScriptString, "text"),
              nullptr);
    instance->Step();
    instance->Step();
    EXPECT_EQ(Global(20), -3);
    // 1 << 40 has no bits in its lower half, so an argument cut to 32 bits would arrive as 0.
    EXPECT_EQ(ScriptGlobalVars.Get<int64_t>(21), int64_t(1) << 40);
    EXPECT_EQ(ScriptGlobalVars.Get<float>(0), 2.5f);
    EXPECT_STREQ(ScriptGlobalVars.Text(0)->CStr(), "text");
}

TEST_F(ScriptInstances, AChildWhoseParentIsGoneEndsOnlyOnceItHasBeenCalled)
{
    ScriptAssembler a;
    AddCounter(a, "Count", 12);
    ScriptInstance* parent = Loaded(a);
    ScriptInstance* child = Loaded(a);
    child->parentId = parent->Id();
    // The id is read now because the child pointer must not be used once an update may have
    // deleted the child.
    const int32_t childId = child->Id();
    ScriptInstance::Delete(parent);
    ScriptTask::UpdateInstances();
    EXPECT_NE(ScriptInstance::FindById(childId), nullptr) << "loaded but never called: it stays";
    // The call moves the child from loaded to called, which is the state in which a missing parent
    // ends it; the very next update removes it.
    ASSERT_NE(child->CallFunction("Count", I, 0), nullptr);
    ScriptTask::UpdateInstances();
    EXPECT_EQ(ScriptInstance::FindById(childId), nullptr);
}

TEST_F(ScriptInstances, LoadRequestsAreRefusedWhileLoadingAndTurnAnEndIntoAReload)
{
    ScriptInstance* instance = ScriptInstance::FindById(ScriptInstance::Create());
    // Both states belong to a load in progress, and a new name accepted now would replace the one
    // being loaded.
    for (int32_t state : {kScriptLoadRequested, kScriptReading}) {
        instance->SetLoadState(state);
        EXPECT_FALSE(instance->RequestLoad("OTHER.RSL")) << state;
    }
    instance->SetLoadState(kScriptLoaded);
    EXPECT_TRUE(instance->RequestLoad("A_NAME_THAT_IS_LONGER_THAN_THIRTY_ONE.RSL"));
    // The name is cut to 31 characters, which with the terminator fills 32 bytes. The load is
    // still accepted, so two long names that differ only after that point would ask for the same
    // file.
    EXPECT_STREQ(instance->FileName(), "A_NAME_THAT_IS_LONGER_THAN_THIR");
    EXPECT_EQ(instance->LoadState(), kScriptLoadRequested);

    instance->SetLoadState(kScriptEndRequested);
    EXPECT_TRUE(instance->RequestLoad("NEXT.RSL"));
    EXPECT_EQ(instance->LoadState(), kScriptEndRequested) << "the end stays requested; the name waits";
    ScriptTask::UpdateInstances();
    // The instance keeps its id and its address through the reload, so other code holding the id
    // still finds it.
    ASSERT_EQ(ScriptInstance::FindById(instance->Id()), instance) << "a pending name turns the end into a reload";
    EXPECT_EQ(instance->LoadState(), kScriptLoadRequested);

    // Without a name the end deletes the instance.
    ScriptInstance* ending = ScriptInstance::FindById(ScriptInstance::Create());
    const int32_t endingId = ending->Id();
    ending->SetLoadState(kScriptEndRequested);
    ScriptTask::UpdateInstances();
    EXPECT_EQ(ScriptInstance::FindById(endingId), nullptr);
}

TEST_F(ScriptInstances, ASubMissionEndWaitsForTheReturnStageFade)
{
    ScriptInstance* instance = ScriptInstance::FindById(ScriptInstance::Create());
    // This id makes the end take a different path: before the instance may go, a stage fade has to
    // be accepted.
    SubMissionScriptId = instance->Id();
    instance->SetLoadState(kScriptEndRequested);
    // Each update asks for the fade again, so a refusal costs nothing but time and the end request
    // stays pending.
    ScriptTask::UpdateInstances();
    ScriptTask::UpdateInstances();
    EXPECT_EQ(ScriptInstance::FindById(SubMissionScriptId), instance) << "the fade is refused: nothing else happens";
    world.fadeAccepted = true;
    const int32_t id = instance->Id();
    ScriptTask::UpdateInstances();
    EXPECT_EQ(ScriptInstance::FindById(id), nullptr);
    EXPECT_EQ(SubMissionScriptId, 0);
    // Two refused fades and the accepted one make three entries. The stage change follows only
    // after acceptance, within the same update.
    EXPECT_EQ(world.calls,
              (std::vector<std::string>{"stage fade", "stage fade", "stage fade", "sub-mission stage change"}));
}

TEST_F(ScriptInstances, UnloadRunsTerminateWithTheOwnIdOnlyWhenTheProgramHasOne)
{
    ScriptGlobalVars.Set<int32_t>(13, 0);
    ScriptAssembler with;
    AddCounter(with, "Count", 14);
    // Terminate(id): global 13 = id, after one frame wait (which ends a step, not the unload).
    ScriptCode& t = with.AddFunction("Terminate", I, {I}).code;
    // Import 0 is WaitVsync, and Var(I, 3, 0) is the function's first argument, the id. The wait
    // comes before the assignment, so global 13 is set only if the unload keeps stepping Terminate
    // to its end.
    t.Int32(0).CallImport(0).EndStatement().Var(I, 1, 13).Var(I, 3, 0).Op(kAssign).EndStatement().Return();
    with.AddImport("WaitVsync", I, {I});
    ScriptInstance* instance = Loaded(with);
    const int32_t id = instance->Id();
    // The thread is called but never stepped, so it is still waiting in its slot when the unload
    // begins.
    ASSERT_NE(instance->CallFunction("Count", I, 0), nullptr);
    ScriptInstance::DeleteById(id);
    EXPECT_EQ(Global(13), id);
    // The unload leaves CurrentScriptId at the deleted instance's id, so it may name an instance
    // that no longer exists.
    EXPECT_EQ(CurrentScriptId, id);
    EXPECT_EQ(Global(14), 0) << "threads still waiting are dropped, not run";
    EXPECT_EQ(owned.calls, (std::vector<std::string>{"models " + std::to_string(id)}));

    owned.calls.clear();
    ScriptGlobalVars.Set<int32_t>(13, 0);
    ScriptAssembler without;
    AddCounter(without, "Count", 14);
    ScriptInstance* plain = Loaded(without);
    const int32_t plainId = plain->Id();
    ScriptInstance::Delete(plain);
    EXPECT_EQ(Global(13), 0);
    EXPECT_EQ(Global(14), 0);
    // The log was cleared before, so this is one release for the second unload: the owned objects
    // go even when there is no Terminate to run.
    EXPECT_EQ(owned.calls.size(), 1u);
    EXPECT_EQ(ScriptInstance::FindById(plainId), nullptr);
}

TEST_F(ScriptInstances, ATerminateThatWaitsForeverIsCutShortWithOneReportAndTheUnloadGoesOn)
{
    // Terminate(id): ++global[15]; WaitVsync(0); again, for ever.
    ScriptGlobalVars.Set<int32_t>(15, 0);
    ScriptAssembler a;
    ScriptCode& t = a.AddFunction("Terminate", I, {I}).code;
    t.Var(I, 1, 15).Op(kPreIncrement).EndStatement().Int32(0).CallImport(0).EndStatement().JumpTo(0);
    a.AddImport("WaitVsync", I, {I});
    ScriptInstance* instance = Loaded(a);
    const int32_t id = instance->Id();
    // The capture has to exist before the deletion, since the report is written while DeleteById
    // is still running.
    OsLogCapture log;
    ScriptInstance::DeleteById(id);
    EXPECT_EQ(ScriptInstance::FindById(id), nullptr) << "the unload returned";
    // Six hundred steps: the first makes the thread, each later one runs one pass of the loop.
    EXPECT_EQ(Global(15), 599);
    EXPECT_EQ(log.Count("\"Terminate\" of script " + std::to_string(id) + " has not ended after 600 steps"), 1u)
        << testing::PrintToString(log.lines);
    // The step limit is reported once, not at each further step, and nothing else is logged on the
    // way.
    EXPECT_EQ(log.lines.size(), 1u) << testing::PrintToString(log.lines);
    EXPECT_EQ(owned.calls, (std::vector<std::string>{"models " + std::to_string(id)})) << "the rest was released";
}

TEST_F(ScriptInstances, AnInstanceDeletedDuringAWalkLivesUntilTheWalkEnds)
{
    // B exports Suicide(): deletes its own instance through a host call, then goes on in its own code,
    // calling a command through its own imports.
    // A (newer, so visited first) calls B's Suicide, then counts. Destroying B in the host call would free
    // the machine whose code runs; it also is the instance the walk visits next.
    ScriptCallContext sig;
    // The signature gives an int32 result and one int32 argument, and the name is the one B
    // imports below.
    sig.InitFromSignature("TestDeleteInstance", "II");
    ScriptFunctionDef::Create(DeleteInstance, sig);

    ScriptAssembler b;
    ScriptCode& s = b.AddFunction("Suicide", I, {}, true).code;
    // The import after the deletion is looked up through the machine that owns the code.
    s.Var(I, 1, 15).CallImport(0).EndStatement().Int32(0).CallImport(1).EndStatement();
    s.Var(I, 1, 16).Op(kPreIncrement).EndStatement().Return();
    b.AddImport("TestDeleteInstance", I, {I});
    b.AddImport("ExtraSetVisible", I, {I});
    AddCounter(b, "Count", 18);
    ScriptAssembler a;
    ScriptCode& m = a.AddFunction("Main").code;
    // A's import 0 is Suicide, which B exports, so A's thread runs on into B's program and comes
    // back to count global 17.
    m.CallImport(0).EndStatement().Var(I, 1, 17).Op(kPreIncrement).EndStatement().Return();
    a.AddImport("Suicide", I, {});

    // B is loaded first so that A is the newer of the two. In the other order B would be visited
    // before A, and its Count thread would run before the deletion.
    ScriptInstance* instanceB = Loaded(b);
    ScriptInstance* instanceA = Loaded(a);
    for (int32_t g : {16, 17, 18})
        ScriptGlobalVars.Set<int32_t>(g, 0);
    // Suicide takes the id to delete from this global, because B's code cannot know its own id
    // when it is assembled.
    ScriptGlobalVars.Set<int32_t>(15, instanceB->Id());
    const int32_t idB = instanceB->Id();
    ASSERT_NE(instanceA->CallFunction("Main", I, 0), nullptr);
    ASSERT_NE(instanceB->CallFunction("Count", I, 0), nullptr);
    ScriptTask::UpdateInstances(); // both threads start
    ScriptTask::UpdateInstances(); // A runs into B's code, which deletes B
    EXPECT_EQ(Global(16), 1) << "B's code ran on after its instance was deleted";
    EXPECT_EQ(Global(17), 1);
    // Count had its thread made in the first update and would have run in this one, so 0 shows
    // that the walk skipped B.
    EXPECT_EQ(Global(18), 0) << "the deleted instance is not updated later in the walk";
    EXPECT_EQ(ScriptInstance::FindById(idB), nullptr);
    // B has left the list by the end of the update, with A both first and last in it.
    EXPECT_EQ(ScriptInstance::First(), instanceA);
    EXPECT_EQ(instanceA->NextInstance(), nullptr);
}

TEST_F(ScriptInstances, HostValueAndResultValuesUseTheSharedInt32s)
{
    EXPECT_EQ(ScriptInstance::Create(), 1) << "ids count from 1 after start-up";
    EXPECT_TRUE(SetScriptHostValue(-42));
    // The host value is simply shared int32 number 4, so a script that writes that global changes
    // it too.
    EXPECT_EQ(Global(4), -42);
    ScriptGlobalVars.Set<int32_t>(9, 900);
    // Result value i is shared int32 i + 2: 7 reads number 9, which holds 900, and 2 reads number
    // 4, the host value -42. Index -3 would mean number -1 and answers 0. INT32_MAX + 2 does not
    // fit an int32, so the range check must not depend on that sum.
    const struct {
        int32_t index;
        int32_t value;
    } cases[] = {{7, 900}, {2, -42}, {-2, 0}, {-3, 0}, {62, 0}, {INT32_MAX, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(GetScriptResultValue(c.index), c.value) << c.index;
}
