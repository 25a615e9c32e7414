/*
 * Passes cut-scene starts and polls to the installed DemoStarter, which is null until
 * InstallDemoStarter or SetDemoStarter runs. StartDemoIfPresent checks that pointer and then the
 * task before it starts anything. TaskDemoStarter keeps no state.
 */
#include "game2/system/ybdemo/DemoStarter.h"

#include "engine/core/ServiceCensus.h"
#include "game2/system/ybdemo/Demo.h"

namespace {

class TaskDemoStarter final : public DemoStarter {
public:
    bool TaskExists() override { return Demo::Current() != nullptr; }
    bool Start(const DemoStartArgs& a) override
    {
        // The task is looked up on each call, so one that has gone gives false here.
        Demo* demo = Demo::Current();
        return demo != nullptr && demo->Start(a.name, a.fadeKind, a.value, a.reserved, a.chainMode, a.chainValue,
                                              a.bossInfo, a.fadeValue, uint8_t(a.loadingMark), 0.0f);
    }
    bool IsIdle() override { return Demo::IsIdle(); }
};

DemoStarter* g_starter = nullptr;
const CensusEntry g_census("DemoStarter", [] { return g_starter != nullptr; });
TaskDemoStarter g_task;

} // namespace

DemoStarter* GetDemoStarter()
{
    return g_starter;
}

void SetDemoStarter(DemoStarter* starter)
{
    g_starter = starter;
}

bool StartDemoIfPresent(const DemoStartArgs& args)
{
    return g_starter != nullptr && g_starter->TaskExists() && g_starter->Start(args);
}

void InstallDemoStarter()
{
    SetDemoStarter(&g_task);
}
