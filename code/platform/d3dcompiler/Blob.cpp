#include "platform/d3dcompiler/D3DCompiler.h"

#include <atomic>
#include <new>
#include <vector>

namespace {

class Blob final : public ID3DBlob {
public:
    explicit Blob(size_t size) : bytes(size) {}

    HRESULT QueryInterface(REFIID riid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_ID3DBlob) {
            AddRef();
            *object = static_cast<ID3DBlob*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override
    {
        ULONG left = --refs;
        if (left == 0)
            delete this;
        return left;
    }
    void* GetBufferPointer() override { return bytes.empty() ? nullptr : bytes.data(); }
    size_t GetBufferSize() override { return bytes.size(); }

private:
    ~Blob() = default;
    std::atomic<ULONG> refs{1};
    std::vector<unsigned char> bytes;
};

} // namespace

HRESULT D3DCreateBlob(size_t size, ID3DBlob** blob)
{
    if (!blob)
        return E_INVALIDARG;
    *blob = nullptr;
    try {
        *blob = new Blob(size);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}
