#pragma once
// The front-end screen maker, writing "title", "difficulty" and "staff-roll" to a trace; installs itself
// while it lives.
#include "game2/menu/FrontEndScreens.h"
#include "support/CallTrace.h"

class FakeFrontEndScreens final : public FrontEndScreens {
public:
    explicit FakeFrontEndScreens(CallTrace& calls) : trace(calls) { SetFrontEndScreens(this); }
    ~FakeFrontEndScreens() { SetFrontEndScreens(nullptr); }
    FakeFrontEndScreens(const FakeFrontEndScreens&) = delete;
    FakeFrontEndScreens& operator=(const FakeFrontEndScreens&) = delete;

    Task* CreateFirstTitle() override
    {
        trace.Add("title");
        return task;
    }
    Task* CreateDifficulty() override
    {
        trace.Add("difficulty");
        return task;
    }
    Task* CreateStaffRoll() override
    {
        trace.Add("staff-roll");
        return task;
    }

    CallTrace& trace;
    Task* task = nullptr;
};
