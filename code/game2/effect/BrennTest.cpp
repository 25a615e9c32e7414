#include "game2/effect/BrennTest.h"

#include "game2/frontend/FrontScreens.h"

namespace {

// A handle rather than a pointer: the staff roll also ends itself, and must not be touched after that.
TaskHandle g_currentStaffRoll;

} // namespace

Task* BrennTest::Create()
{
    auto* test = new BrennTest();
    if (FrontScreenCreate create = FrontScreenCreator(FrontScreen::StaffRoll))
        if (FrontScreenTask* roll = create()) {
            g_currentStaffRoll = TaskHandle(roll);
            roll->Setup();
        }
    return test;
}

FrontScreenTask* BrennTest::StaffRoll()
{
    if (!g_currentStaffRoll.IsValid() || g_currentStaffRoll.task->state == kTaskDying)
        return nullptr;
    return static_cast<FrontScreenTask*>(g_currentStaffRoll.task);
}

void BrennTest::Update()
{
    FrontScreenTask* roll = StaffRoll();
    if (roll == nullptr) {
        g_currentStaffRoll = TaskHandle();
        return;
    }
    if (roll->GetResult() == kStaffRollFinished) {
        roll->Kill();
        g_currentStaffRoll = TaskHandle();
    }
}
