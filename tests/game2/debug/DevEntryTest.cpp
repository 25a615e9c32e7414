// The developer entry point: a named developer task is armed at start-up and made once the game is ready;
// an unknown name is logged and makes nothing.
#include <gtest/gtest.h>

#include <string>

#include "game2/debug/DevEntry.h"
#include "game2/debug/menu/DebugMenu.h"
#include "game2/system/task/TaskManager.h"

namespace {

// What is armed and the task list both lie outside the test object, so the constructor and
// destructor bring them back to an empty start around each test.
class DevEntryArming : public ::testing::Test {
protected:
    DevEntryArming() { TaskManager::Init(); }
    ~DevEntryArming() override
    {
        // A null name arms nothing, so this drops whatever the test armed before the task list is
        // set up afresh; a name left armed could make its task in the next test.
        ArmDevTask(nullptr);
        TaskManager::Init();
    }
};


TEST_F(DevEntryArming, MakesTheNamedTaskOnceTheGameIsReadyAndOnlyOnce)
{
    ASSERT_EQ(FindDevTask("DebugMenu"), &DebugMenu::Create);
    ASSERT_TRUE(ArmDevTask("DebugMenu"));
    StepDevTask(false);
    EXPECT_FALSE(DevTask().IsValid()) << "not before the game is ready";
    testing::internal::CaptureStderr();
    StepDevTask(true);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "developer task: DebugMenu made\n");
    const TaskHandle made = DevTask();
    ASSERT_TRUE(made.IsValid());
    EXPECT_EQ(made.task->classIndex, DebugMenu::kClassIndex);
    // The next serial serves as a count of tasks made: if it stands still over a step, no task was
    // made, not even one that ended at once.
    const uint32_t next = TaskManager::NextSerial();
    StepDevTask(true);
    EXPECT_EQ(TaskManager::NextSerial(), next) << "made once";
    EXPECT_EQ(DevTask().task, made.task);
    made.Kill();
    TaskManager::Flush();
}

TEST_F(DevEntryArming, AnUnknownNameIsLoggedAndMakesNothing)
{
    struct Case {
        const char* name;
        const char* log;
    };
    // Names match by case, so "debugmenu" finds nothing although "DebugMenu" is known. Empty and
    // null names are refused too, but without a log line.
    const Case cases[] = {
        {"NoSuchTask", "developer task: no task named \"NoSuchTask\"; none made\n"},
        {"debugmenu", "developer task: no task named \"debugmenu\"; none made\n"},
        {"", ""},
        {nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name != nullptr ? c.name : "(null)");
        const uint32_t next = TaskManager::NextSerial();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(ArmDevTask(c.name));
        StepDevTask(true);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.log);
        EXPECT_FALSE(DevTask().IsValid());
        EXPECT_EQ(TaskManager::NextSerial(), next);
    }
}

} // namespace
