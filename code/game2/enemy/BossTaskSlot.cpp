/*
 * Ends a kept task through its handle, which tells whether it still lives.
 */
#include "game2/enemy/BossTaskSlot.h"

void BossTaskSlot::Release()
{
    if (handle.task == nullptr && task != nullptr)
        handle = TaskHandle(task);
    if (handle.IsValid())
        handle.task->Kill();
    task = nullptr;
    handle = TaskHandle();
}
