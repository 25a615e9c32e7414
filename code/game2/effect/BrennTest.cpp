#include "game2/effect/BrennTest.h"

#include "game2/frontend/FrontScreens.h"

Task* BrennTest::Create()
{
    auto* test = new BrennTest();
    if (FrontScreenCreate create = FrontScreenCreator(FrontScreen::StaffRoll))
        if (FrontScreenTask* roll = create()) {
            test->staffRoll = TaskHandle(roll);
            roll->Setup();
        }
    return test;
}

FrontScreenTask* BrennTest::StaffRoll() const
{
    if (!staffRoll.IsValid() || staffRoll.task->state == kTaskDying)
        return nullptr;
    return static_cast<FrontScreenTask*>(staffRoll.task);
}

void BrennTest::Update()
{
    FrontScreenTask* roll = StaffRoll();
    if (roll == nullptr) {
        staffRoll = TaskHandle();
        return;
    }
    if (roll->GetResult() == kStaffRollFinished) {
        roll->Kill();
        staffRoll = TaskHandle();
    }
}
