/*
 * Looks up the first "TEXTURE" item, binds it to the caller's texture and, given a target, swaps
 * it in for the model's own skin.
 */
#include "game2/enemy/simple/SimpleActor.h"

#include "game2/model/Model.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/render/GcTexture.h"

namespace {

constexpr uint32_t kRepeatWrap = 0;
constexpr uint32_t kLinearFilter = 1;

} // namespace

bool SimpleActor::LoadSkin(GcTexture& texture, Model* target)
{
    RslTable* textures = resourceTable != nullptr ? resourceTable->FindTable("TEXTURE") : nullptr;
    if (textures == nullptr || textures->entryCount < 1)
        return false;
    void* image = textures->GetItemData(0);
    const uint32_t size = textures->GetItemSize(0);
    // An item too short to hold the texture header is refused before its contents are read, and
    // texture stays untouched.
    if (image == nullptr || size < kGcTextureHeaderSize)
        return false;
    GcTexture::InitFromImage(static_cast<GcTextureImage*>(image), &texture, kRepeatWrap, kLinearFilter, 0, false,
                             size);
    // A null target still binds the texture and returns true.
    if (target != nullptr)
        target->ReplaceTexture("PIX0000", &texture);
    return true;
}
