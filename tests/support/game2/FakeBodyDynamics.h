#pragma once
// Body dynamics that make recording controllers of every kind they are asked for (unless `makes` is
// cleared): each call of a controller goes to the trace as "<op>:<kind>" ("setup:1:<record index>",
// "pre:1", "step:1", "post:1", "destroy:1"). Chains take their names from `chainNames` in the order they
// are made. Installs itself while it lives.
#include <deque>
#include <string>

#include "game2/model/BoneControllerSet.h"
#include "game2/system/data/GdPack.h"
#include "support/CallTrace.h"

class FakeDynController final : public DynObject {
public:
    FakeDynController(int32_t kind_, std::string name_, CallTrace& trace_) : kind(kind_), name(std::move(name_)), trace(trace_) {}
    ~FakeDynController() override { Add("destroy"); }

    int32_t GetKind() override { return kind; }
    const void* GetNodes() override { return kind >= 100 ? name.c_str() : nullptr; }
    DynObject* AsBody() override { return kind < 100 ? this : nullptr; }
    DynObject* AsChain() override { return kind >= 100 ? this : nullptr; }
    void Setup(ModelBase&, const GameDataRef& param) override
    {
        Add("setup", ":" + std::to_string(param.recordIndex));
        references = param.slot != nullptr ? param.slot->references : 0;
    }
    void PreStep(ModelBase&) override { Add("pre"); }
    void Step(ModelBase&) override { Add("step"); }
    void PostStep(ModelBase&) override { Add("post"); }

    int32_t kind;
    std::string name;
    CallTrace& trace;
    int32_t references = 0; // of its parameter slot when set up

private:
    void Add(const char* op, const std::string& more = "") { trace.Add(std::string(op) + ":" + std::to_string(kind) + more); }
};

class FakeBodyDynamics final : public BodyDynamics {
public:
    explicit FakeBodyDynamics(CallTrace& calls) : trace(calls) { SetBodyDynamics(this); }
    ~FakeBodyDynamics() { SetBodyDynamics(nullptr); }
    FakeBodyDynamics(const FakeBodyDynamics&) = delete;
    FakeBodyDynamics& operator=(const FakeBodyDynamics&) = delete;

    DynObject* MakeController(int32_t kind) override
    {
        if (!makes)
            return nullptr;
        std::string name;
        if (kind >= 100 && !chainNames.empty()) {
            name = chainNames.front();
            chainNames.pop_front();
        }
        return new FakeDynController(kind, name, trace);
    }

    CallTrace& trace;
    bool makes = true;
    std::deque<std::string> chainNames;
};
