#include "engine/render/GpuBufferRing.h"

namespace {

uint32_t AlignUp(uint32_t value, uint32_t alignment)
{
    return (value + alignment - 1) & ~(alignment - 1);
}

} // namespace

GpuBufferRing::~GpuBufferRing()
{
    Release();
}

void GpuBufferRing::Release()
{
    for (ID3D11Buffer*& buffer : buffers) {
        if (buffer)
            buffer->Release();
        buffer = nullptr;
    }
    ready = false;
}

bool GpuBufferRing::Create(ID3D11Device* device, ID3D11DeviceContext1* ringContext, uint32_t bindFlags)
{
    Release();
    context = ringContext;
    offset = 0;
    index = 0;
    if (device == nullptr || context == nullptr)
        return false;
    D3D11_BUFFER_DESC desc = {};
    desc.ByteWidth = kBufferBytes;
    desc.Usage = D3D11_USAGE_DEFAULT;
    desc.BindFlags = bindFlags;
    ready = true;
    for (ID3D11Buffer*& buffer : buffers)
        if (FAILED(device->CreateBuffer(&desc, nullptr, &buffer)) || buffer == nullptr)
            ready = false;
    return ready;
}

uint32_t GpuBufferRing::Place(uint32_t alignedOffset, uint32_t reserve)
{
    if (alignedOffset + reserve > kBufferBytes) {
        index = (index + 1) % kBufferCount;
        offset = 0;
        return D3D11_COPY_DISCARD;
    }
    offset = alignedOffset;
    return D3D11_COPY_NO_OVERWRITE;
}

RingVertexWrite GpuBufferRing::WriteVertices(const void* data, uint32_t size)
{
    // The offset never passes kBufferBytes, so aligning it cannot overflow.
    if (!ready || size > kBufferBytes)
        return {nullptr, 0};
    uint32_t flags = Place(AlignUp(offset, 4), size);
    D3D11_BOX box = {offset, 0, 0, offset + size, 1, 1};
    context->UpdateSubresource1(buffers[index], 0, &box, data, 0, 0, flags);
    RingVertexWrite write = {buffers[index], offset};
    offset += size;
    return write;
}

RingConstantWrite GpuBufferRing::WriteConstants(const void* data, uint32_t size)
{
    if (!ready || size > kBufferBytes)
        return {nullptr, 0, 0};
    uint32_t rounded = AlignUp(size, kConstantStep);
    uint32_t flags = Place(AlignUp(offset, kConstantBytes), rounded);
    D3D11_BOX box = {offset, 0, 0, offset + size, 1, 1};
    context->UpdateSubresource1(buffers[index], 0, &box, data, 0, 0, flags);
    RingConstantWrite write = {buffers[index], offset / kConstantBytes, rounded / kConstantBytes};
    offset += rounded;
    return write;
}

void GpuBufferRing::BindVertexBuffer(const RingVertexWrite& write, uint32_t stride) const
{
    ID3D11Buffer* buffer = write.buffer;
    context->IASetVertexBuffers(0, 1, &buffer, &stride, &write.offset);
}

void GpuBufferRing::BindIndexBuffer(const RingVertexWrite& write, DXGI_FORMAT format) const
{
    context->IASetIndexBuffer(write.buffer, format, write.offset);
}

void GpuBufferRing::BindVertexConstants(const RingConstantWrite& write) const
{
    ID3D11Buffer* buffer = write.buffer;
    context->VSSetConstantBuffers1(0, 1, &buffer, &write.firstConstant, &write.constantCount);
}

void GpuBufferRing::BindGeometryConstants(const RingConstantWrite& write) const
{
    ID3D11Buffer* buffer = write.buffer;
    context->GSSetConstantBuffers1(0, 1, &buffer, &write.firstConstant, &write.constantCount);
}

void GpuBufferRing::BindPixelConstants(const RingConstantWrite& write) const
{
    ID3D11Buffer* buffer = write.buffer;
    context->PSSetConstantBuffers1(0, 1, &buffer, &write.firstConstant, &write.constantCount);
}
