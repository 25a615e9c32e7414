#pragma once
// What the render loop (engine/app/RenderLoop.h) needs of the render device that its thread drives. The
// renderer proper implements it; tests give a recording one.
#include "engine/core/RefCounted.h"

class BackBufferTarget;

class RenderDevice : public RefCounted {
public:
    // Render thread, as the first command the loop executes: takes the thread over for rendering.
    virtual void BeginRenderThread() = 0;
    // Render thread, as the last command before the loop stops, after every queued job has run.
    virtual void EndRenderThread() = 0;
    // The swap chain's target; null before the device has one.
    virtual BackBufferTarget* BackBuffer() = 0;
};
