/*
 * Saves bound pipeline state as entries of varying length on one byte vector and puts it back
 * later. An entry is a run of raw interface pointers closed by its flags word, so the top entry
 * can be decoded from the end of the vector alone. The bytes own the references that the context's
 * Get calls added, until Pop or Discard releases them. The two commands at the end run Push and
 * Pop on the render thread, where pushes and pops must pair up in order.
 */
#include "engine/render/RenderStateStack.h"

#include <cstring>

#include "engine/render/GpuTexture.h"

template <typename T>
void RenderStateStack::PushPointers(T* const* objects, uint32_t count)
{
    // Kept as an offset, since the resize may move the storage.
    const size_t at = bytes.size();
    bytes.resize(at + count * sizeof(T*));
    memcpy(bytes.data() + at, objects, count * sizeof(T*));
}

// Moves the pointers out without touching their reference counts, so the caller now owns the
// references. Nothing checks the size here: the flags word just read has to vouch for these bytes.
template <typename T>
void RenderStateStack::PopPointers(T** objects, uint32_t count)
{
    const size_t size = count * sizeof(T*);
    memcpy(objects, bytes.data() + bytes.size() - size, size);
    bytes.resize(bytes.size() - size);
}

namespace {

// Slots that had nothing bound were saved as null and are passed over.
template <typename T>
void ReleaseEach(T** objects, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
        if (objects[i] != nullptr)
            objects[i]->Release();
}

// The bytes an entry with these flags takes below its flags word.
size_t EntryBytes(uint32_t flags)
{
    // Must count the same groups that Push stores. With 4-byte pointers, flags 0x5 gives 16 * 4 +
    // 4 = 68.
    size_t size = 0;
    if (flags & RenderStateStack::kPixelViews)
        size += RenderStateStack::kSlotCount * sizeof(void*);
    if (flags & RenderStateStack::kPixelSamplers)
        size += RenderStateStack::kSlotCount * sizeof(void*);
    if (flags & RenderStateStack::kGeometryShader)
        size += sizeof(void*);
    if (flags & RenderStateStack::kRasterizer)
        size += sizeof(void*);
    return size;
}

} // namespace

RenderStateStack::~RenderStateStack()
{
    // Each round removes at least a flags word, so the loop ends.
    while (!bytes.empty())
        Discard();
}

void RenderStateStack::Push(ID3D11DeviceContext* context, uint32_t flags, bool clear)
{
    // Unknown bits are dropped so that the stored word describes exactly the groups written. Flags
    // of 0 still push a 4-byte entry, which keeps a later Pop paired with this Push.
    flags &= kPixelViews | kPixelSamplers | kGeometryShader | kRasterizer;
    if (flags & kPixelViews) {
        ID3D11ShaderResourceView* views[kSlotCount] = {};
        // Adds a reference to each view returned, which keeps it alive on the stack after it is
        // unbound.
        context->PSGetShaderResources(0, kSlotCount, views);
        PushPointers(views, kSlotCount);
        if (clear) {
            ID3D11ShaderResourceView* none[kSlotCount] = {};
            context->PSSetShaderResources(0, kSlotCount, none);
        }
    }
    if (flags & kPixelSamplers) {
        ID3D11SamplerState* samplers[kSlotCount] = {};
        context->PSGetSamplers(0, kSlotCount, samplers);
        PushPointers(samplers, kSlotCount);
        if (clear) {
            ID3D11SamplerState* none[kSlotCount] = {};
            context->PSSetSamplers(0, kSlotCount, none);
        }
    }
    if (flags & kGeometryShader) {
        ID3D11GeometryShader* shader = nullptr;
        context->GSGetShader(&shader, nullptr, nullptr);
        PushPointers(&shader, 1);
        if (clear)
            context->GSSetShader(nullptr, nullptr, 0);
    }
    if (flags & kRasterizer) {
        ID3D11RasterizerState* state = nullptr;
        context->RSGetState(&state);
        PushPointers(&state, 1);
        if (clear)
            context->RSSetState(nullptr);
    }
    const size_t at = bytes.size();
    bytes.resize(at + sizeof(flags));
    memcpy(bytes.data() + at, &flags, sizeof(flags));
}

void RenderStateStack::Pop(ID3D11DeviceContext* context)
{
    // Every entry is at least this long, so a shorter stack is an empty one.
    if (bytes.size() < sizeof(uint32_t))
        return;
    uint32_t flags = 0;
    memcpy(&flags, bytes.data() + bytes.size() - sizeof(flags), sizeof(flags));
    bytes.resize(bytes.size() - sizeof(flags));
    // Each group is read from the end of the bytes, so this order must mirror the one in Push.
    if (flags & kRasterizer) {
        ID3D11RasterizerState* state = nullptr;
        PopPointers(&state, 1);
        context->RSSetState(state);
        // The context holds its own reference after the Set call, so the saved one can go.
        ReleaseEach(&state, 1);
    }
    if (flags & kGeometryShader) {
        ID3D11GeometryShader* shader = nullptr;
        PopPointers(&shader, 1);
        context->GSSetShader(shader, nullptr, 0);
        ReleaseEach(&shader, 1);
    }
    if (flags & kPixelSamplers) {
        ID3D11SamplerState* samplers[kSlotCount];
        PopPointers(samplers, kSlotCount);
        context->PSSetSamplers(0, kSlotCount, samplers);
        ReleaseEach(samplers, kSlotCount);
    }
    if (flags & kPixelViews) {
        ID3D11ShaderResourceView* views[kSlotCount];
        PopPointers(views, kSlotCount);
        // Sets all 16 slots, nulls included, so a slot that was empty at the push is emptied
        // again.
        context->PSSetShaderResources(0, kSlotCount, views);
        ReleaseEach(views, kSlotCount);
    }
}

void RenderStateStack::Discard()
{
    uint32_t flags = 0;
    memcpy(&flags, bytes.data() + bytes.size() - sizeof(flags), sizeof(flags));
    bytes.resize(bytes.size() - sizeof(flags));
    const size_t size = EntryBytes(flags);
    // The group types do not matter here: every saved pointer is a COM interface, and Release is
    // reached through IUnknown.
    for (size_t at = bytes.size() - size; at < bytes.size(); at += sizeof(IUnknown*)) {
        IUnknown* object = nullptr;
        memcpy(&object, bytes.data() + at, sizeof(object));
        if (object != nullptr)
            object->Release();
    }
    bytes.resize(bytes.size() - size);
}

uint32_t PushRenderStateCommand::Execute()
{
    // The context is looked up when the command runs; without one nothing is saved, but the size
    // is still returned so the walker can go on.
    if (ID3D11DeviceContext* context = TextureContext(); context != nullptr && stack != nullptr)
        stack->Push(context, flags, clear != 0);
    return sizeof(*this);
}

uint32_t PopRenderStateCommand::Execute()
{
    if (ID3D11DeviceContext* context = TextureContext(); context != nullptr && stack != nullptr)
        stack->Pop(context);
    return sizeof(*this);
}
