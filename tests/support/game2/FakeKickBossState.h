#pragma once
// A state of the kick boss's own machine that writes each operation into a shared trace as "name.enter",
// "name.execute", "name.exit", "name.check" and "name.release".
#include <string>
#include <utility>

#include "game2/boss/KickBoss.h"
#include "support/CallTrace.h"

class FakeKickBossState final : public KickBossState {
public:
    FakeKickBossState(CallTrace& trace, std::string name) : trace(trace), name(std::move(name)) {}

    void Enter(KickBoss*) override { trace.Add(name + ".enter"); }
    void Execute(KickBoss*) override { trace.Add(name + ".execute"); }
    void Exit(KickBoss*) override { trace.Add(name + ".exit"); }
    void CheckTransition(KickBoss*) override { trace.Add(name + ".check"); }
    void Release() override { trace.Add(name + ".release"); }
    const char* GetName() override { return name.c_str(); }

private:
    CallTrace& trace;
    std::string name;
};
