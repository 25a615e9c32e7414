// The developer task that starts the staff roll by itself and takes it down when the roll reports its end.
#include <gtest/gtest.h>

#include <vector>

#include "game2/effect/BrennTest.h"
#include "game2/effect/DeveloperTasksInstall.h"
#include "game2/system/task/TaskManager.h"
#include "game2/system/task/TaskRegistry.h"
#include "support/game2/FakeFrontScreen.h"

namespace {

// The fixture swaps the creator registered for the staff roll for a fake one, so the tests can set
// the roll's result by hand and read its state through FakeFrontScreen::last. The tests drive the
// developer task by direct Update calls and flush the task manager wherever a new task has to
// become active or a killed one has to go. Handles to what was made gather in one list, which the
// destructor kills after it has put the saved creator back.
class BrennTestTask : public testing::Test {
protected:
    BrennTestTask()
    {
        TaskManager::Init();
        // Read before the next line replaces it; the other way round the destructor would restore
        // the fake for later tests.
        saved = FrontScreenCreator(FrontScreen::StaffRoll);
        SetFrontScreenCreator(FrontScreen::StaffRoll, MakeFakeFrontScreen);
        // The pointer is static and outlives a test. Clearing it makes a later non-null value
        // proof that this test's task made a roll.
        FakeFrontScreen::last = nullptr;
    }
    ~BrennTestTask() override
    {
        SetFrontScreenCreator(FrontScreen::StaffRoll, saved);
        // Some of these handles are stale by now, such as the roll that the first test ended, and
        // one made without a creator holds null.
        for (const TaskHandle& handle : made)
            handle.Kill();
        TaskManager::Flush();
    }
    // The task and the staff roll it made, to be ended with the test.
    BrennTest* Make()
    {
        auto* test = static_cast<BrennTest*>(BrennTest::Create());
        made.emplace_back(test);
        made.emplace_back(FakeFrontScreen::last);
        return test;
    }
    FrontScreenCreate saved = nullptr;
    std::vector<TaskHandle> made;
};

TEST_F(BrennTestTask, StartsTheStaffRollSetUpTwiceAndKillsItOnceItsEndIsReported)
{
    InstallDeveloperTasks();
    ASSERT_EQ(TaskRegistry[BrennTest::kClassIndex].create, &BrennTest::Create);
    Task* task = TaskRegistry[BrennTest::kClassIndex].create();
    ASSERT_NE(task, nullptr);
    made.emplace_back(task);
    EXPECT_EQ(task->classIndex, BrennTest::kClassIndex);
    auto* test = static_cast<BrennTest*>(task);
    FakeFrontScreen* roll = FakeFrontScreen::last;
    ASSERT_NE(roll, nullptr);
    made.emplace_back(roll);
    EXPECT_EQ(roll->setups, 2) << "once by its creator, once more by the test task";
    // New tasks stay pending until a flush, and the checks below expect the roll to be active.
    TaskManager::Flush();

    for (int frame = 0; frame < 3; ++frame)
        test->Update();
    EXPECT_EQ(roll->state, kTaskActive) << "running while its result is 0";
    // Not 0 and not the end value: a task that stopped the roll on any non-zero result would fail
    // here.
    roll->result = -1;
    test->Update();
    EXPECT_EQ(roll->state, kTaskActive) << "only the end result counts";

    roll->result = BrennTest::kStaffRollFinished;
    // Taken while the roll still exists, because the raw pointer must not be read after the flush
    // below.
    const TaskHandle rollHandle(roll);
    test->Update();
    EXPECT_EQ(roll->state, kTaskDying);
    EXPECT_EQ(test->StaffRoll(), nullptr) << "forgotten";
    TaskManager::Flush();
    EXPECT_FALSE(rollHandle.IsValid());
    test->Update();
    EXPECT_EQ(test->state, kTaskActive) << "the test task itself stays";
}

TEST_F(BrennTestTask, AStaffRollThatEndedItselfIsNotTouchedAndWithoutACreatorTheTaskIdles)
{
    BrennTest* test = Make();
    FakeFrontScreen* roll = FakeFrontScreen::last;
    ASSERT_NE(roll, nullptr);
    TaskManager::Flush();
    roll->Kill(); // the roll ends itself after its band sank
    TaskManager::Flush();
    // No direct Update came between, so the getter has to notice by itself that the roll is gone.
    EXPECT_EQ(test->StaffRoll(), nullptr);
    test->Update();
    EXPECT_EQ(test->state, kTaskActive);

    SetFrontScreenCreator(FrontScreen::StaffRoll, nullptr);
    FakeFrontScreen::last = nullptr;
    BrennTest* idle = Make();
    EXPECT_EQ(FakeFrontScreen::last, nullptr);
    EXPECT_EQ(idle->StaffRoll(), nullptr);
    idle->Update();
    // Nothing was flushed since this task was made, so it is still pending; the point is that
    // Update without a roll did not end it.
    EXPECT_EQ(idle->state, kTaskPending);
}

} // namespace
