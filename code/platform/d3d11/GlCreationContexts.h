#pragma once
// Creation from any thread.
//
// Direct3D lets the main thread and the resource loop create buffers, textures, views, shaders and
// states while the render thread owns the immediate context; a GL context is current on one thread at a
// time. The layer does not marshal creation to the render thread: the render loop may itself be waiting
// for the main thread (which creates shaders in the middle of building a frame), and a creating thread
// would wait behind a whole frame. Instead the device keeps a small pool
// of contexts in the share group of its own context, made on the device's thread when the device is
// made. A call that needs GL on a thread where the device's context is not current borrows one of them
// for the duration of the call (waiting while every one is lent), and before giving it back places a
// fence and waits on it: the object is complete in the share group before the creating call returns,
// so a render-thread draw that receives it afterwards, in the same frame or later, sees its contents.
// The last release of an object on such a thread deletes its GL names through a borrowed context too.
// Only objects that GL shares are made this way (buffers, textures and texture views, samplers, programs).
// The container objects that GL does not share (the vertex array, framebuffers and the program pipeline)
// belong to the immediate context and are made and used on the render thread only.
#include "platform/d3d11/GlContextHost.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

struct GlApi;

class GlCreationContexts {
public:
    // Makes `count` contexts sharing with `primary`, which must be current on the calling thread (and
    // stays so). Fewer exist when the system refuses some (the device refuses to exist with none).
    GlCreationContexts(GlContextHost& primary, size_t count);
    ~GlCreationContexts();

    size_t Count() const { return contexts.size(); }

    // Whether one of the pool's contexts is current on the calling thread (a call nested in a borrowing
    // one, such as the release of an object that failed to be made, uses it as it is).
    bool LentToThisThread() const;
    // A context current on the calling thread until Return, or null when none can be made current.
    GlContextHost* Borrow();
    // Waits for the GL work issued on the borrowed context, unbinds it and gives it back.
    void Return(GlContextHost* context, GlApi& gl);

private:
    void Give(GlContextHost* context);

    std::mutex mutex;
    std::condition_variable returned;
    std::vector<std::unique_ptr<GlContextHost>> contexts;
    std::vector<GlContextHost*> free;
};

class GlDevice;

// Makes GL calls possible on the calling thread for its lifetime: nothing to do where the device's own
// context is current, else a borrowed creation context. Keeps the device alive meanwhile.
class GlCallScope {
public:
    explicit GlCallScope(GlDevice& device);
    ~GlCallScope();
    GlCallScope(const GlCallScope&) = delete;
    GlCallScope& operator=(const GlCallScope&) = delete;

private:
    GlDevice& device;
    GlContextHost* borrowed = nullptr;
};
