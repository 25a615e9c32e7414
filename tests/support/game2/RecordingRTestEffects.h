#pragma once
// The effect bench's effects as a record of calls: every act is logged by kind, and each one starts a small
// task of the test's own (class 158, a test class) that the bench keeps in the kind's slot; the test can
// kill it to see the bench notice. Build and Release count their calls. Tasks left alive are killed by
// KillAll.
#include <vector>

#include "game2/debug/bench/RTestEffects.h"
#include "game2/system/task/Task.h"

class RecordingRTestEffects final : public RTestEffects {
public:
    class Effect final : public Task {
    public:
        Effect() : Task(158) {}
    };

    void Build(RTestScene& scene) override
    {
        ++builds;
        builtWith = scene;
    }
    Task* Act(int32_t kind, RTestScene&) override
    {
        acts.push_back(kind);
        Effect* effect = new Effect();
        started.emplace_back(effect);
        return effect;
    }
    void Release() override { ++releases; }

    // How often kind acted.
    int Count(int32_t kind) const
    {
        int n = 0;
        for (int32_t k : acts)
            n += k == kind ? 1 : 0;
        return n;
    }
    void KillAll()
    {
        for (const TaskHandle& handle : started)
            handle.Kill();
    }

    std::vector<int32_t> acts;
    std::vector<TaskHandle> started;
    RTestScene builtWith;
    int builds = 0;
    int releases = 0;
};
