/*
 * Makes one developer task by name, in two stages that share the file's globals. ArmDevTask looks
 * the name up and stores its maker; StepDevTask can be called repeatedly and does nothing until
 * the game is ready, then runs the maker once. DevTask hands out the resulting handle.
 */
#include "game2/debug/DevEntry.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "game2/debug/bench/RTest.h"
#include "game2/debug/jobtest/FTest.h"
#include "game2/debug/jobtest/JobMissionTestMenu.h"
#include "game2/debug/menu/DebugMenu.h"
#include "game2/debug/tasks/EffectEditHost.h"
#include "game2/debug/tasks/PadTest.h"
#include "game2/debug/tasks/SaveMenuTest.h"
#include "game2/debug/tasks/SoundEditShells.h"

namespace {

struct DevTaskRow {
    const char* name;
    DevTaskCreate create;
};

// One row per developer task the entry point can make.
constexpr DevTaskRow kDevTasks[] = {
    {"DebugMenu", &DebugMenu::Create},
    {"RTest", &RTest::Create},
    {"TTest", &CreateTTest},
    {"HTest", &CreateHTest},
    {"EffectEdit", &CreateEffectEdit},
    {"MotionSEEdit", &CreateMotionSEEdit},
    {"StageSEEdit", &CreateStageSEEdit},
    {"JobTestMenu", &JobMissionTestMenu::Create},
    {"FTest", &FTest::Create},
};

DevTaskCreate g_armedTask = nullptr;
// A copy of the name, so the caller's string need not last until the task is made and logged.
std::string g_armedName;
TaskHandle g_devTask;

} // namespace

DevTaskCreate FindDevTask(const char* name)
{
    if (name == nullptr)
        return nullptr;
    for (const DevTaskRow& row : kDevTasks)
        if (std::strcmp(row.name, name) == 0)
            return row.create;
    return nullptr;
}

bool ArmDevTask(const char* name)
{
    g_armedTask = FindDevTask(name);
    g_armedName = g_armedTask != nullptr ? name : "";
    // Only the handle is cleared; no Kill is called on the earlier task here.
    g_devTask = TaskHandle();
    if (g_armedTask == nullptr && name != nullptr && name[0] != '\0')
        std::fprintf(stderr, "developer task: no task named \"%s\"; none made\n", name);
    return g_armedTask != nullptr;
}

void StepDevTask(bool gameReady)
{
    if (g_armedTask == nullptr || !gameReady)
        return;
    const DevTaskCreate create = g_armedTask;
    // Disarmed before the maker runs, so one arming leads to a single call of it.
    g_armedTask = nullptr;
    g_devTask = TaskHandle(create());
    std::fprintf(stderr, "developer task: %s made\n", g_armedName.c_str());
}

TaskHandle DevTask()
{
    return g_devTask;
}
