/*
 * Checks the order in which two state machines call Enter, Execute and Exit on their states, and
 * what they remember after each change. The grunt's machine holds direct state pointers, while the
 * boss's machine looks states up by index in a table and remembers indexes. Fake states write each
 * call into a shared trace, which is compared as one line of text, so a wrong order fails as
 * surely as a missing call. In both machines the global state executes before the current one is
 * looked up, so a switch it makes takes effect in the same frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game2/enemy/AiState.h"
#include "game2/enemy/BossState.h"
#include "support/CallTrace.h"
#include "support/game2/FakeAiState.h"

namespace {

// The machines only hand their owner on; these stand for a grunt and an enemy without being dereferenced.
int g_gruntObject = 0;
int g_enemyObject = 0;
Zako* const kGrunt = reinterpret_cast<Zako*>(&g_gruntObject);
EnemyBase* const kEnemy = reinterpret_cast<EnemyBase*>(&g_enemyObject);

TEST(ZakoFsm, ChangesRunTheOldStatesExitAfterTheSwitchThenTheNewStatesEnter)
{
    CallTrace trace;
    FakeAiState idle(trace, "idle"), walk(trace, "walk");
    ZakoFSM fsm(kGrunt);
    // Assigned directly instead of through ChangeState, so no Enter is traced and the expected
    // text starts with the Exit of idle.
    fsm.currentState = &idle;

    AiState* currentSeenByExit = nullptr;
    // Looks at the machine from inside Exit, since the trace alone cannot show that the current
    // pointer was already switched by then. An Exit that needs the state being left must not read
    // it from there.
    idle.onExit = [&] { currentSeenByExit = fsm.currentState; };
    fsm.ChangeState(&walk);
    EXPECT_EQ(trace.Text(), "idle.exit walk.enter");
    EXPECT_EQ(currentSeenByExit, &walk) << "the old state's Exit already sees the new state";
    EXPECT_EQ(fsm.previousState, &idle);
    EXPECT_EQ(walk.lastOwner, kGrunt);

    // To the state that is current: its Exit and Enter run again, and it is its own previous state.
    trace.calls.clear();
    fsm.ChangeState(&walk);
    EXPECT_EQ(trace.Text(), "walk.exit walk.enter");
    EXPECT_EQ(fsm.previousState, &walk);
}

TEST(ZakoFsm, TheGlobalStateRunsFirstAndItsSwitchRunsInTheSameFrame)
{
    CallTrace trace;
    FakeAiState global(trace, "global"), idle(trace, "idle"), attack(trace, "attack");
    ZakoFSM fsm(kGrunt);
    fsm.currentState = &idle;
    fsm.Update();
    EXPECT_EQ(trace.Text(), "idle.execute") << "without a global state";

    fsm.globalState = &global;
    // The global state executes on every update, so the switch is guarded by the current state;
    // without the guard each further frame would exit and enter attack again.
    global.onExecute = [&] {
        if (fsm.currentState == &idle)
            fsm.ChangeState(&attack);
    };
    trace.calls.clear();
    fsm.Update();
    // Idle never executes in this frame: the machine picks the state to execute only after the
    // global state has returned.
    EXPECT_EQ(trace.Text(), "global.execute idle.exit attack.enter attack.execute");
}

TEST(ZakoFsm, SingletonStatesAreSharedAndMemberStatesAreEachGruntsOwn)
{
    // A singleton keeps nothing per grunt: both machines hold the one object. A member state counts each
    // grunt's frames apart.
    struct CountingState final : AiState {
        void Enter(Zako*) override { frames = 0; }
        void Execute(Zako*) override { ++frames; }
        void Exit(Zako*) override {}
        const char* GetName() override { return "Counting"; }
        int frames = 0;
    };
    static CountingState shared;
    CountingState first, second;
    ZakoFSM a(kGrunt), b(kGrunt);
    a.currentState = &first;
    b.currentState = &second;
    a.globalState = b.globalState = &shared;
    // Changing to the state that is already current runs its Enter, which sets the frame count to
    // zero before the updates are counted.
    a.ChangeState(&first);
    b.ChangeState(&second);
    a.Update();
    a.Update();
    b.Update();
    EXPECT_EQ(first.frames, 2);
    EXPECT_EQ(second.frames, 1);
    // Two updates of the first machine and one of the second all reach the shared object, giving
    // 3, while the member states keep 2 and 1.
    EXPECT_EQ(shared.frames, 3) << "one object for both grunts";
}

// One row of the table: the steps to run on a fresh machine, the exact calls they must cause, and
// the three indexes expected afterwards. An index of -1 means that no such state has been set.
struct BossMachineCase {
    const char* what;
    std::function<void(StateMachine&)> act;
    const char* calls;
    int32_t current, previous, global;
};

TEST(StateMachine, CallsAndIndexesOfEachChange)
{
    // Entries 1 and 2 are registered, 5 is empty; every case starts from a fresh machine.
    const std::vector<BossMachineCase> cases = {
        {"the first change calls no Exit", [](StateMachine& m) { m.ChangeState(1); }, "one.enter", 1, -1, -1},
        {"a change exits the current state first",
         [](StateMachine& m) {
             m.ChangeState(1);
             m.ChangeState(2);
         },
         "one.enter one.exit two.enter", 2, 1, -1},
        {"to the current index: Exit and Enter again, previous equals current",
         [](StateMachine& m) {
             m.ChangeState(1);
             m.ChangeState(1);
         },
         "one.enter one.exit one.enter", 1, 1, -1},
        {"to an empty entry: nothing",
         [](StateMachine& m) {
             m.ChangeState(1);
             m.ChangeState(5);
         },
         "one.enter", 1, -1, -1},
        {"outside the table: nothing",
         [](StateMachine& m) {
             // Valid indexes run from 0 to 31, so -1 and 32 are the nearest ones outside on either
             // side. The refusal covers the global state as well and leaves all three indexes at
             // -1.
             m.ChangeState(-1);
             m.ChangeState(32);
             m.SetGlobalState(40);
         },
         "", -1, -1, -1},
        {"the global state keeps no previous index",
         [](StateMachine& m) {
             // Replacing the global state exits the old one and enters the new one. The empty
             // entry 5 is then ignored, so index 2 stays, and the previous index is never touched.
             m.SetGlobalState(1);
             m.SetGlobalState(2);
             m.SetGlobalState(5);
         },
         "one.enter one.exit two.enter", -1, -1, 2},
        {"each frame the global state executes before the current one",
         [](StateMachine& m) {
             m.ChangeState(2);
             m.SetGlobalState(1);
             m.Update();
         },
         "two.enter one.enter one.execute two.execute", 2, -1, 1},
        {"the release exits the current state only, then releases every entry, a shared one twice",
         [](StateMachine& m) {
             // Entry 7 holds the same object as entry 1. The release walks the table upwards
             // through 1, 2 and 7, so this object is released once for each entry that holds it.
             // The global state gets no Exit, and the indexes keep their values.
             m.SetState(7, m.states[1]);
             m.ChangeState(2);
             m.SetGlobalState(1);
             m.ReleaseAll();
         },
         "two.enter one.enter two.exit one.release two.release one.release", 2, -1, 1},
    };
    for (const BossMachineCase& c : cases) {
        // The trace, the fakes and the machine are made anew for each row, so no calls or indexes
        // carry over from the row before.
        CallTrace trace;
        FakeBossState one(trace, "one"), two(trace, "two");
        StateMachine machine(kEnemy);
        EXPECT_EQ(machine.SetState(1, &one), 1);
        EXPECT_EQ(machine.SetState(2, &two), 2);
        EXPECT_EQ(trace.Text(), "") << "registering enters nothing";
        c.act(machine);
        EXPECT_EQ(trace.Text(), c.calls) << c.what;
        EXPECT_EQ(machine.currentIndex, c.current) << c.what;
        EXPECT_EQ(machine.previousIndex, c.previous) << c.what;
        EXPECT_EQ(machine.globalIndex, c.global) << c.what;
    }
}

TEST(StateMachine, TheGlobalStatesSwitchRunsInTheSameFrameWithTheOwner)
{
    CallTrace trace;
    FakeBossState global(trace, "global"), idle(trace, "idle"), chase(trace, "chase");
    StateMachine machine(kEnemy);
    machine.SetState(0, &global);
    machine.SetState(1, &idle);
    machine.SetState(2, &chase);
    // A refused registration returns -1, where an accepted one returns the index it was given.
    EXPECT_EQ(machine.SetState(32, &idle), -1) << "no entry outside the table";
    machine.ChangeState(1);
    machine.SetGlobalState(0);
    global.onExecute = [&] { machine.ChangeState(2); };
    // Drops the Enter calls made by the set-up, so that the text below covers just the one update.
    trace.calls.clear();
    machine.Update();
    // The global state's switch exits idle before idle has had its turn, so chase is both entered
    // and executed in this frame and idle is not executed at all.
    EXPECT_EQ(trace.Text(), "global.execute idle.exit chase.enter chase.execute");
    EXPECT_EQ(chase.lastOwner, kEnemy);
    // Wrapping the literal in a string makes the comparison go by text; two plain char pointers
    // would be compared by address.
    EXPECT_EQ(global.GetName(), std::string("global"));
}

} // namespace
