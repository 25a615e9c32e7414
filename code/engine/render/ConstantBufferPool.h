#pragma once
// Constant buffers recycled frame by frame. A buffer handed out in frame f may still be read by the GPU
// until the frame after frame-count more frames has begun, so it returns to the free list only when
// NextFrame brings the current frame back round to f. The pool owns every buffer it hands out: callers use
// one within the current frame and never release it.
//
// Every live pool is linked, in creation order, into one process-wide registry so that the renderer can
// advance all of them at once.
#include <cstdint>
#include <memory>

#include "engine/core/RefContainers.h"
#include "platform/d3d11/D3D11.h"

class ConstantBufferPool;

// A pool's place in the registry; next and previous are all ones while unlinked.
struct ConstantBufferPoolNode {
    ConstantBufferPool* owner;
    ConstantBufferPoolNode* next;
    ConstantBufferPoolNode* previous;
};

class ConstantBufferPool : public RefCounted {
public:
    using BufferList = ComPtrArray<ID3D11Buffer>;

    // Buffers of bufferSize bytes created on device, each kept for frameCount frames (a pool of frame count
    // 0 has no frame lists and hands out nothing).
    ConstantBufferPool(ID3D11Device* device, uint32_t bufferSize, uint32_t frameCount);
    ~ConstantBufferPool() override;

    // The most recently returned free buffer, or a new one; null when creation fails. The buffer (null too)
    // is entered in the current frame's list.
    ID3D11Buffer* Acquire();
    // Moves to the next frame and frees the buffers that frame handed out frame-count frames ago.
    void NextFrame();

    uint32_t BufferSize() const { return bufferSize; }
    uint32_t FrameCount() const { return frameCount; }
    uint32_t CurrentFrame() const { return currentFrame; }
    uint32_t FreeCount() const { return freeBuffers.count; }
    const ConstantBufferPoolNode& Node() const { return node; }

    // The registry: number of live pools, and its first and last nodes (null when empty).
    static uint32_t RegistryCount();
    static ConstantBufferPoolNode* RegistryFirst();
    static ConstantBufferPoolNode* RegistryLast();
    // NextFrame on every live pool, first to last.
    static void AdvanceAll();

private:
    ConstantBufferPoolNode node;
    uint32_t bufferSize;
    uint32_t frameCount;
    BufferList freeBuffers;
    std::unique_ptr<BufferList[]> frameLists;
    uint32_t currentFrame = 0;
    ID3D11Device* device;
};
