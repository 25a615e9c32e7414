/*
 * Looks an image up by name in the global archive and initialises the texture from its address
 * there, or from null and size 0 when the name is not found.
 */
#include "game2/effect/EffectArchiveImage.h"

#include "game2/system/DaRidiziVude.h"
#include "libsrc2/ravav/render/GcTexture.h"

void BindEffectArchiveImage(const char* name, GcTexture* texture)
{
    const DxArchive& archive = DaRidiziVude::globalArchive.view;
    uint32_t offset = 0, size = 0;
    uint8_t* image = archive.FindFile(name, &offset, &size) >= 0 ? archive.GetImage() + offset : nullptr;
    GcTexture::InitFromImage(reinterpret_cast<GcTextureImage*>(image), texture, 0, 1, 0, false,
                             image != nullptr ? size : 0);
}
