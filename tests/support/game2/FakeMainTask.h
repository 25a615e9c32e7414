#pragma once
// The main game task's side of the start-up and the step: CreateMainTask makes a plain task of class 7 and
// records "main-create"; Status gives the test's status while a main task is said to exist.
#include "game2/system/main/MainTaskPort.h"
#include "game2/system/task/Task.h"
#include "game2/system/task/TaskRegistry.h"
#include "support/CallTrace.h"

class FakeMainTask final : public MainTaskPort {
public:
    explicit FakeMainTask(CallTrace& trace) : trace(trace) {}

    Task* CreateMainTask() override
    {
        trace.Add("main-create");
        created = new Task(kTaskClassMain);
        return created;
    }
    bool Status(MainTaskStatus* out) override
    {
        if (exists)
            *out = status;
        return exists;
    }

    CallTrace& trace;
    Task* created = nullptr;
    bool exists = false;
    MainTaskStatus status = {};
};
