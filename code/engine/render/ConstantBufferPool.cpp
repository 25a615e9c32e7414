/*
 * Hands out constant buffers and takes them back once their frame comes round again. Acquire draws
 * on the free list or creates a buffer, and records it in the current frame's list; NextFrame
 * steps to the oldest list and returns its buffers to the free list. AdvanceAll does this for the
 * whole linked registry.
 */
#include "engine/render/ConstantBufferPool.h"

namespace {

// An all-ones mark tells an unlinked node from one at an end of the registry, whose missing
// neighbour is null.
ConstantBufferPoolNode* const kUnlinked = reinterpret_cast<ConstantBufferPoolNode*>(~uintptr_t(0));

struct PoolRegistry {
    uint32_t count = 0;
    ConstantBufferPoolNode* first = nullptr;
    ConstantBufferPoolNode* last = nullptr;
};

// Pools are made and advanced by the renderer on one thread at a time; the registry has no lock.
PoolRegistry registry;

} // namespace

ConstantBufferPool::ConstantBufferPool(ID3D11Device* device, uint32_t bufferSize, uint32_t frameCount)
    : bufferSize(bufferSize), frameCount(frameCount), device(device)
{
    freeBuffers.Reserve(512);
    node.owner = this;
    node.next = nullptr;
    node.previous = registry.last;
    if (registry.last)
        registry.last->next = &node;
    else
        registry.first = &node;
    registry.last = &node;
    ++registry.count;
    // With a frame count of 0 no lists exist; Acquire and NextFrame return early on it, which also
    // avoids a modulo by zero.
    if (frameCount != 0)
        frameLists.reset(new BufferList[frameCount]);
}

ConstantBufferPool::~ConstantBufferPool()
{
    if (node.previous)
        node.previous->next = node.next;
    else
        registry.first = node.next;
    if (node.next)
        node.next->previous = node.previous;
    else
        registry.last = node.previous;
    --registry.count;
    node.next = kUnlinked;
    node.previous = kUnlinked;
}

ID3D11Buffer* ConstantBufferPool::Acquire()
{
    if (frameCount == 0)
        return nullptr;
    ID3D11Buffer* buffer = nullptr;
    if (!freeBuffers.IsEmpty()) {
        // The list's reference moves to the frame list below.
        buffer = freeBuffers.items[--freeBuffers.count];
        frameLists[currentFrame].AppendOwned(buffer);
        return buffer;
    }
    D3D11_BUFFER_DESC desc = {};
    // Direct3D 11 wants a constant buffer's byte width to be a multiple of 16, so bufferSize has
    // to be one.
    desc.ByteWidth = bufferSize;
    desc.Usage = D3D11_USAGE_DEFAULT;
    desc.BindFlags = D3D11_BIND_CONSTANT_BUFFER;
    if (device == nullptr || device->CreateBuffer(&desc, nullptr, &buffer) < 0)
        buffer = nullptr;
    frameLists[currentFrame].AppendOwned(buffer);
    return buffer;
}

void ConstantBufferPool::NextFrame()
{
    if (frameCount == 0)
        return;
    // With 3 frames, a buffer acquired in frame 0 becomes free on the third call, when the index
    // runs 1, 2, 0.
    currentFrame = (currentFrame + 1) % frameCount;
    BufferList& list = frameLists[currentFrame];
    freeBuffers.Append(list);
    list.Clear();
}

uint32_t ConstantBufferPool::RegistryCount()
{
    return registry.count;
}

ConstantBufferPoolNode* ConstantBufferPool::RegistryFirst()
{
    return registry.first;
}

ConstantBufferPoolNode* ConstantBufferPool::RegistryLast()
{
    return registry.last;
}

void ConstantBufferPool::AdvanceAll()
{
    for (ConstantBufferPoolNode* n = registry.first; n; n = n->next)
        n->owner->NextFrame();
}
