#pragma once
// The developer entry point: the developer tasks have no creator in play (the task registry's create
// column is never read), so the program makes one of them on request. The environment variable
// KVZ2_DEV_TASK names the task; the start-up arms it, and once the game's services are up (the start-up
// sequence done and the MAIN task made) the task is made once from the table of developer tasks. An
// unknown name is logged and ignored. Main thread only.
#include "game2/system/task/Task.h"

inline constexpr const char* kDevTaskVariable = "KVZ2_DEV_TASK";

// A developer task's maker.
using DevTaskCreate = Task* (*)();

// The maker of a developer task by name; null for an unknown or null name.
DevTaskCreate FindDevTask(const char* name);
// Arms the named task (null or empty: none), logging an unknown name; forgets a task made before. True
// when a task is armed.
bool ArmDevTask(const char* name);
// Makes the armed task once gameReady holds, and logs it; nothing otherwise.
void StepDevTask(bool gameReady);
// The task made on request, as long as it lives.
TaskHandle DevTask();
