/*
 * Keeps one texture per plane, replaced only when its size changes; Resize must come before Write,
 * which otherwise drops the rows.
 */
#include "engine/movie/GpuMoviePlanes.h"

void GpuMoviePlanes::Resize(uint32_t plane, int32_t width, int32_t height)
{
    if (plane >= kPlaneCount)
        return;
    RefPtr<GpuTexture>& texture = textures[plane];
    // A texture whose creation failed does not count as a match, so the next Resize tries again.
    if (texture && texture->Texture() != nullptr && texture->Width() == width && texture->Height() == height)
        return;
    texture = new GpuTexture();
    texture->Create(width, height, DXGI_FORMAT_R8_UNORM, nullptr, 0);
}

void GpuMoviePlanes::Write(uint32_t plane, const uint8_t* rows, int32_t stride)
{
    if (plane < kPlaneCount && textures[plane] && textures[plane]->Texture() != nullptr)
        textures[plane]->UpdateSubresource(rows, uint32_t(stride));
}
