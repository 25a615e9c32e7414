/*
 * Lends GL contexts from a fixed pool to threads that lack one. GlCallScope drives it: its
 * constructor borrows only when neither the device's context nor a pool context is current, and
 * its destructor returns what it borrowed. The mutex guards the free list, and a returning thread
 * wakes one waiter.
 */
#include "platform/d3d11/GlCreationContexts.h"

#include "platform/d3d11/GlApi.h"
#include "platform/d3d11/GlDevice.h"

GlCreationContexts::GlCreationContexts(GlContextHost& primary, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        std::unique_ptr<GlContextHost> context = primary.CreateShared();
        if (!context)
            break;
        // The raw pointer is taken before the move empties the unique_ptr; contexts keeps
        // ownership.
        free.push_back(context.get());
        contexts.push_back(std::move(context));
    }
}

GlCreationContexts::~GlCreationContexts() = default;

bool GlCreationContexts::LentToThisThread() const
{
    // The list does not change after construction.
    for (const std::unique_ptr<GlContextHost>& context : contexts) {
        if (context->IsCurrent())
            return true;
    }
    return false;
}

GlContextHost* GlCreationContexts::Borrow()
{
    std::unique_lock lock(mutex);
    if (contexts.empty())
        return nullptr;
    returned.wait(lock, [this] { return !free.empty(); });
    GlContextHost* context = free.back();
    free.pop_back();
    // The context is already off the list, so binding needs no lock, and Give can take the mutex
    // if binding fails.
    lock.unlock();
    if (!context->MakeCurrent()) {
        Give(context);
        return nullptr;
    }
    return context;
}

void GlCreationContexts::Return(GlContextHost* context, GlApi& gl)
{
    if (GLsync fence = gl.FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)) {
        gl.ClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
        gl.DeleteSync(fence);
    } else {
        gl.Flush();
    }
    // Unbound, the context can be borrowed by another thread, and a thread that ends leaves none behind.
    context->ReleaseCurrent();
    Give(context);
}

void GlCreationContexts::Give(GlContextHost* context)
{
    {
        std::lock_guard lock(mutex);
        free.push_back(context);
    }
    returned.notify_one();
}

GlCallScope::GlCallScope(GlDevice& device) : device(device)
{
    device.AddChildRef();
    if (!device.Host().IsCurrent() && !device.CreationContexts().LentToThisThread())
        borrowed = device.CreationContexts().Borrow();
}

GlCallScope::~GlCallScope()
{
    // A nested scope borrowed nothing, so the outer one's context stays bound. The device
    // reference goes last because Return still uses the device.
    if (borrowed)
        device.CreationContexts().Return(borrowed, device.gl);
    device.ReleaseChildRef();
}
