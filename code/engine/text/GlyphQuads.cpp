// Bitmap-font items of a text layout as textured quads of a 2D batch.
#include "engine/render/ImmediateDraw.h"
#include "engine/text/LayoutMath.h"
#include "engine/text/TextLayout.h"

namespace {

// Multiplies each of the four bytes by its tint byte and keeps the high byte of the product. Since
// it divides by 256 and not 255, a full tint lowers a full channel by one: 255 * 255 >> 8 is 254.
uint32_t Tinted(uint32_t colour, uint32_t tint)
{
    uint32_t out = 0;
    for (uint32_t shift = 0; shift < 32; shift += 8)
        out |= ((((colour >> shift) & 0xFF) * ((tint >> shift) & 0xFF)) >> 8) << shift;
    return out;
}

} // namespace

void TextLayout::AddGlyphQuads(GenericBatch& batch, const Transform2x3& matrix, uint32_t tint,
                               const Array<RefPtr<GlyphItem>>& list) const
{
    const float originX = float(box.left);
    const float originY = float(box.top);
    const float m0 = matrix.m[0][0], m1 = matrix.m[0][1], m2 = matrix.m[0][2];
    const float m3 = matrix.m[1][0], m4 = matrix.m[1][1], m5 = matrix.m[1][2];
    for (const RefPtr<GlyphItem>& held : list) {
        const GlyphItem& item = *held;
        // Only bitmap-font items carry the record and atlas read below.
        if (!item.bitmapSize)
            continue;
        const BitmapGlyph& g = *item.record;
        const float s = float(item.scale) / 1024.0f;
        // Pen positions are 26.6 with y upwards, while the batch's y grows downwards, hence the
        // opposite signs. With box.top 20, penY 640, yOffset 2 and scale 1024, y is 20 - 10 + 2 =
        // 12.
        const float x = float(item.penX) / 64.0f - originX + g.xOffset * s;
        const float y = originY - float(item.penY) / 64.0f + g.yOffset * s;
        const float tx = m0 * x + m1 * y + m2;
        const float ty = m3 * x + m4 * y + m5;
        // The matrix's axes shortened by the glyph scale, so the corners below can stay in
        // unscaled atlas pixels.
        const float axisXx = m0 * s, axisXy = m3 * s;
        const float axisYx = m1 * s, axisYy = m4 * s;
        const uint32_t colour = Tinted(item.colour, tint);

        const GpuTexture& atlas = item.bitmapSize->Atlas();
        // Null means the vertex ring could not grow; the remaining items are left out, while quads
        // already reserved stay in the batch.
        BatchVertex* quad = batch.ReserveQuad(atlas.View(), kBatchKindQuads);
        if (quad == nullptr)
            return;
        const float w = float(int64_t(g.atlasRight) - g.atlasLeft);
        const float h = float(int64_t(g.atlasBottom) - g.atlasTop);
        const float iw = atlas.InverseWidth();
        const float ih = atlas.InverseHeight();
        // Left-top, left-bottom, right-bottom, right-top, the same order as
        // GenericBatch::WriteQuad; each row holds a pixel offset and its uv.
        const float corners[4][4] = {{0, 0, float(g.atlasLeft) * iw, float(g.atlasTop) * ih},
                                     {0, h, float(g.atlasLeft) * iw, float(g.atlasBottom) * ih},
                                     {w, h, float(g.atlasRight) * iw, float(g.atlasBottom) * ih},
                                     {w, 0, float(g.atlasRight) * iw, float(g.atlasTop) * ih}};
        for (uint32_t i = 0; i < 4; ++i) {
            const float a = corners[i][0];
            const float b = corners[i][1];
            quad[i] = BatchVertex{tx + a * axisXx + b * axisYx, ty + a * axisXy + b * axisYy, colour, corners[i][2],
                                  corners[i][3]};
        }
    }
}

void TextLayout::AddRect(GenericBatch& batch, const Transform2x3& matrix, const LayoutRect& rectangle,
                         uint32_t colour) const
{
    // The shift rounds towards negative infinity, so 130 becomes pixel 2 and -10 becomes pixel -1.
    // The differences are taken in 64 bits and then saturated, because a box edge near the 32-bit
    // limits would otherwise overflow.
    const QuadRect pixels = {Clamp32(int64_t(rectangle.left >> 6) - box.left),
                             Clamp32(int64_t(box.top) - (rectangle.top >> 6)),
                             Clamp32(int64_t(rectangle.right >> 6) - box.left),
                             Clamp32(int64_t(box.top) - (rectangle.bottom >> 6))};
    batch.AddQuad(pixels, colour, matrix);
}
