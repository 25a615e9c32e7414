/*
 * Destroys released blocks and objects, either at once or some frames later. ReleaseAfterFrames
 * hands the target and one of the void* deleters to the deferred call queue, and
 * ReleaseMotionLater is that path for motions.
 */
#include "game2/system/util/Deleters.h"

#include <cstdint>
#include <cstdlib>

#include "console/gx/GxTexCache.h"
#include "engine/app/DeferredCallQueue.h"
#include "game2/motion/Motion.h"

void FreeDeleter(void* block)
{
    if (block != nullptr)
        free(block);
}

void VirtualDeleter(void* object)
{
    if (object != nullptr)
        delete static_cast<ObjectBase*>(object);
}

void TextureBlockDeleter(void* block)
{
    if (block == nullptr)
        return;
    // Must come before the delete: once freed, the address may be handed out again, and
    // unregistering it would then hit the new block.
    GxUnregisterTextureMemory(block);
    delete[] static_cast<uint8_t*>(block);
}

void TextureBlockFreeDeleter(void* block)
{
    if (block == nullptr)
        return;
    GxUnregisterTextureMemory(block);
    free(block);
}

void MotionDeleter(void* motion)
{
    delete static_cast<Motion*>(motion);
}

void ReleaseMotionLater(Motion* motion)
{
    ReleaseAfterFrames(motion, kMotionReleaseFrames, MotionDeleter);
}

void ReleaseAfterFrames(void* target, int32_t frames, void (*deleter)(void*))
{
    if (target == nullptr)
        return;
    if (DeferredCallQueue* queue = DeferredCallQueue::Instance())
        queue->Schedule(target, frames, DeferredCallQueue::Bind(deleter));
    else
        deleter(target);
}
