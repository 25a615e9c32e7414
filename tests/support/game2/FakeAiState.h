#pragma once
// AI states of both families that write each call, with their name and the owner they were given, into a
// shared trace ("idle.enter", "global.execute", ...). An optional action runs inside Execute, Exit or
// Enter, so a test can switch the machine from a state or look at it there.
#include <functional>
#include <string>

#include "game2/enemy/AiState.h"
#include "game2/enemy/BossState.h"
#include "support/CallTrace.h"

class FakeAiState final : public ExtendedAiState {
public:
    FakeAiState(CallTrace& trace, std::string name) : trace(trace), name(std::move(name)) {}

    void Enter(Zako* owner) override { Call("enter", owner, onEnter); }
    void Execute(Zako* owner) override { Call("execute", owner, onExecute); }
    void Exit(Zako* owner) override { Call("exit", owner, onExit); }
    void CheckTransition(Zako* owner) override { Call("check", owner, nullptr); }
    const char* GetName() override { return name.c_str(); }

    std::function<void()> onEnter, onExecute, onExit;
    Zako* lastOwner = nullptr;

private:
    void Call(const char* operation, Zako* owner, const std::function<void()>& action)
    {
        lastOwner = owner;
        trace.Add(name + "." + operation);
        if (action)
            action();
    }
    CallTrace& trace;
    std::string name;
};

class FakeBossState final : public BossState {
public:
    FakeBossState(CallTrace& trace, std::string name) : trace(trace), name(std::move(name)) {}

    void Enter(EnemyBase* owner) override { Call("enter", owner, onEnter); }
    void Execute(EnemyBase* owner) override { Call("execute", owner, onExecute); }
    void Exit(EnemyBase* owner) override { Call("exit", owner, nullptr); }
    void CheckTransition(EnemyBase* owner) override { Call("check", owner, nullptr); }
    void Release() override { trace.Add(name + ".release"); }
    const char* GetName() override { return name.c_str(); }

    std::function<void()> onEnter, onExecute;
    EnemyBase* lastOwner = nullptr;

private:
    void Call(const char* operation, EnemyBase* owner, const std::function<void()>& action)
    {
        lastOwner = owner;
        trace.Add(name + "." + operation);
        if (action)
            action();
    }
    CallTrace& trace;
    std::string name;
};
