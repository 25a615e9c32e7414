/*
 * Makes the zero-filled buffers that carry results, each a reference-counted object whose private
 * destructor keeps other code from deleting it directly.
 */
#include "platform/d3dcompiler/D3DCompiler.h"

#include "platform/d3d11/ComObject.h"

#include <new>
#include <vector>

namespace {

class Blob final : public ComObject<ID3DBlob, IID_ID3DBlob> {
public:
    explicit Blob(size_t size) : bytes(size) {}

    void* GetBufferPointer() override { return bytes.empty() ? nullptr : bytes.data(); }
    size_t GetBufferSize() override { return bytes.size(); }

private:
    ~Blob() override = default;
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
        // Covers a failed allocation of the object or of its bytes; *blob is still null then.
        return E_OUTOFMEMORY;
    }
    return S_OK;
}
