/*
 * Builds a sample in two layers: a buffer object that owns a copy of the bytes, and a sample
 * object that owns a reference to that buffer. Both are reference counted, so a buffer fetched
 * from a sample stays alive after the sample is released.
 */
#include "platform/win32/MediaFoundationSample.h"

#include <new>
#include <utility>
#include <vector>

#include "platform/d3d11/ComObject.h"

namespace {

class CopiedBuffer final : public ComObject<IMFMediaBuffer> {
public:
    explicit CopiedBuffer(std::vector<BYTE>&& bytes) : bytes(std::move(bytes)) {}

    HRESULT Lock(BYTE** data, DWORD* maxLength, DWORD* currentLength) override
    {
        // The vector is not resized after construction, so the pointer holds for the buffer's
        // whole life and Unlock has nothing to undo.
        if (data == nullptr)
            return E_POINTER;
        *data = bytes.data();
        if (maxLength != nullptr)
            *maxLength = DWORD(bytes.size());
        if (currentLength != nullptr)
            *currentLength = DWORD(bytes.size());
        return S_OK;
    }
    HRESULT Unlock() override { return S_OK; }

private:
    std::vector<BYTE> bytes;
};

class OneBufferSample final : public ComObject<IMFSample> {
public:
    // Takes over the creator's reference without an AddRef; the destructor releases it.
    explicit OneBufferSample(IMFMediaBuffer* buffer) : buffer(buffer) {}

    HRESULT ConvertToContiguousBuffer(IMFMediaBuffer** out) override
    {
        if (out == nullptr)
            return E_POINTER;
        // This reference belongs to the caller. Repeated calls hand out the same buffer, not
        // copies.
        buffer->AddRef();
        *out = buffer;
        return S_OK;
    }

private:
    ~OneBufferSample() override { buffer->Release(); }

    IMFMediaBuffer* buffer;
};

} // namespace

HRESULT MakeCopiedSample(const BYTE* data, DWORD bytes, IMFSample** sample)
{
    if (sample == nullptr)
        return E_POINTER;
    *sample = nullptr;
    auto* buffer = new (std::nothrow) CopiedBuffer(std::vector<BYTE>(data, data + bytes));
    if (buffer == nullptr)
        return E_OUTOFMEMORY;
    *sample = new (std::nothrow) OneBufferSample(buffer);
    if (*sample == nullptr) {
        // No sample exists to take over the buffer's reference, so it is dropped here.
        buffer->Release();
        return E_OUTOFMEMORY;
    }
    return S_OK;
}
