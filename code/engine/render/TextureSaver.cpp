#include "engine/render/TextureSaver.h"

#include "engine/files/FileSystem.h"
#include "engine/render/DdsFileWriter.h"
#include "engine/render/TextureCapture.h"
#include "engine/render/TextureImages.h"

namespace {

// Write, created or emptied, straight on the host.
constexpr uint32_t kSaveOpenFlags = kOpenHostDirect | kOpenTruncate | kOpenCreate | kOpenWrite;
static_assert(kSaveOpenFlags == 0x4000E, "the open mode of texture saves");

void DeleteSaver(TextureSaver* saver)
{
    delete saver;
}

void InvokeDeleter(TextureSaver::Deleter deleter, TextureSaver* saver)
{
    deleter(saver);
}

std::atomic<TextureSaver::Deleter> deleterHook{DeleteSaver};
std::atomic<TextureSaver::Invoker> invokerHook{InvokeDeleter};

} // namespace

void TextureSaver::SetDestroyHooks(const DestroyHooks& hooks)
{
    deleterHook.store(hooks.deleter ? hooks.deleter : DeleteSaver);
    invokerHook.store(hooks.invoker ? hooks.invoker : InvokeDeleter);
}

HRESULT TextureSaver::QueryInterface(REFIID riid, void** object)
{
    if (object == nullptr)
        return E_INVALIDARG;
    if (riid == IID_IUnknown || riid == kInterfaceId) {
        AddRef();
        *object = static_cast<TextureSaverInterface*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG TextureSaver::AddRef()
{
    return refs.fetch_add(1) + 1;
}

ULONG TextureSaver::Release()
{
    const ULONG left = refs.fetch_sub(1) - 1;
    if (left == 0)
        Destroy();
    return left;
}

void TextureSaver::Destroy()
{
    invokerHook.load()(deleterHook.load(), this);
}

HRESULT TextureSaver::SaveToPath(const String& path, uint32_t word)
{
    RefPtr<File> file = FileSystem::Open(path, kSaveOpenFlags);
    if (!file)
        return E_FAIL;
    return SaveToFile(file.Get(), word);
}

HRESULT TextureSaver::SaveToFile(File* file, uint32_t)
{
    TextureImages images;
    HRESULT hr = CaptureTexture(images, texture);
    if (SUCCEEDED(hr))
        hr = WriteDdsFile(images, file);
    images.Release();
    return hr;
}

TextureSaverInterface* MakeTextureSaver(ID3D11Resource* texture)
{
    return new TextureSaver(texture);
}
