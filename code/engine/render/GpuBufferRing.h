#pragma once
// A ring of sixteen 2 MB default-usage GPU buffers through which dynamic vertex, index and constant data
// reach the GPU. Nothing is ever mapped: every write is an UpdateSubresource1 into the current buffer past
// everything written there in this pass (no-overwrite), and a write that does not fit moves to the next
// buffer, which is rewritten with the discard flag. A buffer is therefore reused only after the fifteen
// others have been filled; nothing waits for the GPU.
//
// Render thread only.
#include <cstdint>

#include "platform/d3d11/D3D11.h"

// Where a vertex or index write landed.
struct RingVertexWrite {
    ID3D11Buffer* buffer; // null when the write was refused
    uint32_t offset;      // bytes
};

// Where a constant write landed, counted in 16-byte constants as the 11.1 binding calls take them.
struct RingConstantWrite {
    ID3D11Buffer* buffer; // null when the write was refused
    uint32_t firstConstant;
    uint32_t constantCount;
};

class GpuBufferRing {
public:
    static constexpr uint32_t kBufferCount = 16;
    static constexpr uint32_t kBufferBytes = 0x200000;
    static constexpr uint32_t kConstantBytes = 16;
    static constexpr uint32_t kConstantStep = 256;

    GpuBufferRing() = default;
    ~GpuBufferRing();
    GpuBufferRing(const GpuBufferRing&) = delete;
    GpuBufferRing& operator=(const GpuBufferRing&) = delete;

    // Builds the sixteen buffers with bindFlags on device (or rebuilds them, releasing the old ones), to be
    // written through context. False when a buffer could not be made; the ring then refuses every write.
    bool Create(ID3D11Device* device, ID3D11DeviceContext1* context, uint32_t bindFlags);

    // Copies size bytes at a 4-byte-aligned offset. A write larger than one buffer is refused (null
    // buffer): it could never fit, and clamping it would draw from bytes that were never written.
    RingVertexWrite WriteVertices(const void* data, uint32_t size);
    // Copies size bytes at a 16-byte-aligned offset and reserves size rounded up to 256 bytes, the step
    // in which ranges of constants are bound. Refused as above when the rounded size exceeds a buffer.
    RingConstantWrite WriteConstants(const void* data, uint32_t size);

    // Binding of a write: vertex buffer 0 with stride; the index buffer in format; constant buffer 0 of
    // the vertex, geometry or pixel stage.
    void BindVertexBuffer(const RingVertexWrite& write, uint32_t stride) const;
    void BindIndexBuffer(const RingVertexWrite& write, DXGI_FORMAT format) const;
    void BindVertexConstants(const RingConstantWrite& write) const;
    void BindGeometryConstants(const RingConstantWrite& write) const;
    void BindPixelConstants(const RingConstantWrite& write) const;

    ID3D11DeviceContext1* Context() const { return context; }
    ID3D11Buffer* Buffer(uint32_t i) const { return i < kBufferCount ? buffers[i] : nullptr; }
    uint32_t Offset() const { return offset; }
    uint32_t Index() const { return index; }

private:
    void Release();
    // Moves to the next buffer when end would pass the current one; returns the copy flag to use.
    uint32_t Place(uint32_t alignedOffset, uint32_t reserve);

    ID3D11DeviceContext1* context = nullptr; // the device's, not owned
    ID3D11Buffer* buffers[kBufferCount] = {};
    bool ready = false;
    uint32_t offset = 0;
    uint32_t index = 0;
};
