/*
 * Reads a DDS stream from a file into memory and hands the bytes to CreateDdsTextureFromMemory,
 * which does the parsing and the creation. LoadCheckingMagic only peeks at the first four bytes
 * before going the same way.
 */
#include "engine/render/D3D11ResourceLoader.h"

#include "engine/files/Stream.h"
#include "engine/render/D3D11RenderDevice.h"
#include "engine/render/DdsTextureLoader.h"

namespace {

constexpr bool SameGuid(const GUID& a, const GUID& b)
{
    for (int i = 0; i < 8; ++i)
        if (a.Data4[i] != b.Data4[i])
            return false;
    return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3;
}

// GetTextureLoader looks the object up under the first id and queries it for the second; a
// mismatch stops the build.
static_assert(SameGuid(D3D11RenderDevice::kTextureLoaderGuid, D3D11ResourceLoader::kInterfaceId),
              "the device keeps the loader under the loader's own id");

} // namespace

const EngineTypeRecord D3D11ResourceLoader::kTypeRecord = {"D3D11ResourceLoader", nullptr};

namespace {

constexpr uint32_t kLoadFlagSrgb = 0x4;

} // namespace

HRESULT D3D11ResourceLoader::LoadTextureFromFile(ID3D11Resource** texture, uint32_t flags, File* file,
                                                 int32_t byteCount)
{
    if (texture)
        *texture = nullptr;
    if (file == nullptr || texture == nullptr)
        return E_INVALIDARG;
    ByteBuffer bytes;
    const int32_t read = Stream::ReadAll(*file, bytes, byteCount);
    if (read <= 0 || bytes.data == nullptr)
        return E_INVALIDARG;
    // Without a context or a view a one-level file stays at one level, and the size limit of 0
    // asks for the full size first.
    return CreateDdsTextureFromMemory(device, nullptr, bytes.data, size_t(read), 0, (flags & kLoadFlagSrgb) != 0,
                                      texture, nullptr, nullptr);
}

HRESULT D3D11ResourceLoader::LoadCheckingMagic(ID3D11Resource** texture, uint32_t flags, File* file,
                                               int32_t byteCount)
{
    if (texture)
        *texture = nullptr;
    if (file == nullptr)
        return E_INVALIDARG;
    const uint64_t start = file->Tell();
    uint32_t magic = 0;
    const uint32_t read = file->Read(&magic, sizeof magic);
    // The seek comes before the check, so a wrong magic leaves the position untouched too, and the
    // load that follows reads the magic again because the parser checks it.
    file->Seek(int64_t(start), SeekStart);
    if (read != sizeof magic || magic != kDdsMagic)
        return E_FAIL;
    return LoadTextureFromFile(texture, flags, file, byteCount);
}

IUnknown* MakeD3D11ResourceLoader(ID3D11Device* device)
{
    return new D3D11ResourceLoader(device);
}
