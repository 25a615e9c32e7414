/*
 * Runs a command loop on its own thread; the thread is created first because starting the loop
 * waits for it.
 */
#include "engine/app/LoopThread.h"

uint32_t LoopThread::RunLoop(void* self)
{
    static_cast<LoopThread*>(self)->loop->Run();
    return 0;
}

bool LoopThread::Start(const ThreadDescriptor* descriptor)
{
    if (!thread.Start(RunLoop, this, false, true, descriptor))
        return false;
    loop->Start(true);
    return true;
}

bool LoopThread::Stop()
{
    loop->Stop(1);
    return thread.Join(nullptr);
}
