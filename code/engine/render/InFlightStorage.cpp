#include "engine/render/InFlightStorage.h"

#include <new>

#include "engine/app/RenderLoop.h"
#include "engine/core/Memory.h"

namespace {

using FreeCommand = RenderCallCommand<void>;

void FreeOnRenderThread(void* block)
{
    AlignedFree(block);
}

// Queues the free of block behind every command written so far; false when none could be placed.
bool PostFree(void* block)
{
    RenderLoop* loop = RenderLoop::Instance();
    return loop != nullptr && loop->IsOnOwnerThread() && loop->WriteCommand<FreeCommand>(block, FreeOnRenderThread);
}

} // namespace

InFlightStorage::InFlightStorage()
{
    void* block = AlignedAlloc(sizeof(Counters), alignof(Counters));
    if (block == nullptr)
        OutOfMemory(sizeof(Counters));
    counters = new (block) Counters();
}

InFlightStorage::~InFlightStorage()
{
    if (!AnyInFlight()) {
        Collect();
        AlignedFree(counters);
        return;
    }
    // The kept blocks could not be queued before; what still cannot be is left to the process.
    for (void* block : kept)
        PostFree(block);
    PostFree(counters);
}

void InFlightStorage::Release(void* block)
{
    if (block == nullptr)
        return;
    if (!AnyInFlight()) {
        Collect();
        AlignedFree(block);
        return;
    }
    if (!PostFree(block))
        kept.Append(block);
}

void InFlightStorage::Collect()
{
    if (kept.count == 0 || AnyInFlight())
        return;
    for (void* block : kept)
        AlignedFree(block);
    kept.Clear();
}
