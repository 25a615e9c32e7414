#pragma once
// The engine's shared pair of GPU buffer rings: vertices and indices in one, shader constants in the
// other. The 2D batches, the built-in screen programs, fonts and movies all draw through one of these on
// the render thread. Binding operations bind a ring write: the vertex ring to the input assembler, the
// constant ring to the shader stages.
#include "engine/core/RefCounted.h"
#include "engine/render/GpuBufferRing.h"

class GraphicsContext : public RefCounted {
public:
    // Builds both rings on the device: vertex and index buffers, then constant buffers. False when either
    // could not be made (its writes are then refused).
    bool Create(ID3D11Device* device, ID3D11DeviceContext1* context);

    GpuBufferRing& Vertices() { return vertexRing; }
    GpuBufferRing& Constants() { return constantRing; }

    void BindVertexBuffer(const RingVertexWrite& write, uint32_t stride) const
    {
        vertexRing.BindVertexBuffer(write, stride);
    }
    void BindIndexBuffer(const RingVertexWrite& write, DXGI_FORMAT format) const
    {
        vertexRing.BindIndexBuffer(write, format);
    }
    void BindVertexConstants(const RingConstantWrite& write) const { constantRing.BindVertexConstants(write); }
    void BindGeometryConstants(const RingConstantWrite& write) const { constantRing.BindGeometryConstants(write); }
    void BindPixelConstants(const RingConstantWrite& write) const { constantRing.BindPixelConstants(write); }

private:
    GpuBufferRing vertexRing;
    GpuBufferRing constantRing;
};
