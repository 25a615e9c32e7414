#pragma once
// Deleters for the frame-delayed call queue. What the render thread may still read (a released file, model
// data, an object) is not freed at once: its owner schedules one of these with the object, normally 30
// frames ahead (DeferredCallQueue::Bind gives the queue's call for each). Each ignores a null pointer.
#include <cstdint>

#include "game2/system/util/ObjectBase.h"

// A block of the general heap (GcAlloc's, or malloc's): free.
void FreeDeleter(void* block);
// An ObjectBase (passed as that base's address): delete.
void VirtualDeleter(void* object);
// A block of texture data allocated as new uint8_t[]: unregisters it from the texture-memory registry,
// which releases the textures cached from it, then deletes it.
void TextureBlockDeleter(void* block);
// The same for a block of the general heap, which is freed.
void TextureBlockFreeDeleter(void* block);
// A Motion: delete.
void MotionDeleter(void* motion);

// Schedules deleter(target) that many frames ahead on the frame-delayed call queue; without the queue it
// runs at once. Nothing for a null target.
void ReleaseAfterFrames(void* target, int32_t frames, void (*deleter)(void*));

class Motion;
// The frames the render thread may still read a released motion's bindings for.
constexpr int32_t kMotionReleaseFrames = 30;
// Deletes the motion after those frames (at once without the queue); nothing for null.
void ReleaseMotionLater(Motion* motion);
