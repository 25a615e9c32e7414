/*
 * Holds the render-thread side of the posted commands and the functions that post them. Each
 * Execute returns the size of its own command, the step by which a block of commands is walked.
 */
#include "engine/render/CallCommand.h"

#include "engine/app/RenderLoop.h"

uint32_t CallCommand::Execute()
{
    call.function(call.target);
    return sizeof(*this);
}

uint32_t ResizeMainTargetCommand::Execute()
{
    // The target is looked up when the command runs, not when it is posted, so a device lost in
    // between is simply skipped.
    RenderLoop* loop = RenderLoop::Instance();
    RenderDevice* device = loop ? loop->Device() : nullptr;
    if (BackBufferTarget* target = device ? device->BackBuffer() : nullptr)
        target->Resize(size);
    return sizeof(*this);
}

uint32_t StopRenderLoopCommand::Execute()
{
    // Jobs must run before EndRenderThread, because they may still need the device it shuts down.
    loop->DrainJobs();
    if (RenderDevice* device = loop->Device())
        device->EndRenderThread();
    return sizeof(*this);
}

bool PostCallCommand(RenderLoop* loop, const BoundRenderCall& call)
{
    return loop->WriteCommand<CallCommand>(call);
}

bool PostCallCommand12(RenderLoop* loop, const BoundRecordCall& call, const void* record)
{
    return loop->WriteCommand<CallCommand12>(call, record);
}

bool PostCallCommand16(RenderLoop* loop, const BoundRecordCall& call, const void* record)
{
    return loop->WriteCommand<CallCommand16>(call, record);
}

bool PostResizeMainTarget(RenderLoop* loop, const BackBufferSize& size)
{
    return loop->WriteCommand<ResizeMainTargetCommand>(size);
}

bool PostStopRenderLoop(RenderLoop* loop)
{
    return loop->WriteCommand<StopRenderLoopCommand>(loop);
}
