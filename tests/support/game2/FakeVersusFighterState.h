#pragma once
// A state of the versus fighter's own machine that writes each operation into a shared trace as "name.enter",
// "name.execute", "name.exit", "name.check" and "name.release".
#include <string>
#include <utility>

#include "game2/boss/VersusFighter.h"
#include "support/CallTrace.h"

class FakeVersusFighterState final : public VersusFighterState {
public:
    FakeVersusFighterState(CallTrace& trace, std::string name) : trace(trace), name(std::move(name)) {}

    void Enter(VersusFighter*) override { trace.Add(name + ".enter"); }
    void Execute(VersusFighter*) override { trace.Add(name + ".execute"); }
    void Exit(VersusFighter*) override { trace.Add(name + ".exit"); }
    void CheckTransition(VersusFighter*) override { trace.Add(name + ".check"); }
    void Release() override { trace.Add(name + ".release"); }
    const char* GetName() override { return name.c_str(); }

private:
    CallTrace& trace;
    std::string name;
};
