/*
 * Turns a part image already read into memory into a texture handle or a model, handing the raw
 * buffer on without copying it here.
 */
#include "game2/player/PlayerPartFiles.h"

#include "game2/model/Model.h"
#include "libsrc2/ravav/render/GcTexture.h"

namespace {

constexpr int32_t kPartModelSlots = 1;
constexpr uint32_t kRepeatWrap = 0;
constexpr uint32_t kLinearFilter = 1;

} // namespace

GcTexture* PlayerPartFile::MakeTexture(void* buffer, uint32_t length)
{
    GcTexture* texture = new GcTexture;
    // The length is checked before the cast, so a file too short for a header leaves the handle
    // empty.
    if (buffer != nullptr && length >= kGcTextureHeaderSize)
        GcTexture::InitFromImage(static_cast<GcTextureImage*>(buffer), texture, kRepeatWrap, kLinearFilter, 0,
                                 false, length);
    return texture;
}

Model* PlayerPartFile::MakeModel(void* buffer, uint32_t length)
{
    if (buffer == nullptr || length == 0)
        return nullptr;
    return Model::CreateFromImage(static_cast<ModelData*>(buffer), length, kPartModelSlots, true, true, nullptr, 0);
}
