/*
 * Saves in two steps, capture into a local image set and then the DDS write, and the HRESULT
 * handed back is that of the last step that ran.
 */
#include "engine/render/TextureSaver.h"

#include "engine/files/FileSystem.h"
#include "engine/render/DdsFileWriter.h"
#include "engine/render/TextureCapture.h"
#include "engine/render/TextureImages.h"

HRESULT TextureSaver::SaveToPath(const String& path, uint32_t word)
{
    RefPtr<File> file = FileSystem::Open(path, kTextureSaveOpenFlags);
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
    // Runs after a failed capture or write too.
    images.Release();
    return hr;
}

TextureSaverInterface* MakeTextureSaver(ID3D11Resource* texture)
{
    return new TextureSaver(texture);
}
