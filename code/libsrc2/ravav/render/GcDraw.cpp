/*
 * Draws immediate-mode 2D and 3D shapes by setting render state, opening a GX primitive and
 * writing its vertices. Textured sprites work out four corners and go through SpriteQuad2D or
 * SpriteQuad3D, which either open a quad of their own or add to the open batch. Untextured shapes
 * go through BeginUntextured and always open and close their own primitive, so they belong outside
 * a batch. GcRender holds the current mode, preset and bound textures, which lets the helpers skip
 * state that is already set. A batch runs from GcBeginSpriteBatch through its sprites to
 * GcEndSpriteBatch.
 */
#include "libsrc2/ravav/render/GcDraw.h"

#include <cmath>

#include "console/gx/GxPixelState.h"
#include "console/gx/GxPrimitive.h"
#include "console/mtx/Mtx34.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderState.h"
#include "libsrc2/ravav/render/GcTevPreset.h"
#include "libsrc2/ravav/render/GcTexture.h"

namespace {

constexpr uint32_t kPoints = 0xB8, kLines = 0xA8, kLineStrip = 0xB0, kTriangles = 0x90, kTriangleStrip = 0x98,
                   kTriangleFan = 0xA0, kQuads = 0x80;
// The format must agree with the position writes that follow: two floats for 2D, three for 3D.
constexpr uint32_t kFormat2D = 0, kFormat3D = 2;
constexpr int32_t kMode3D = 0, kMode2D = 1;
constexpr uint32_t kDiscColour = 0xFFFF0080u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
// The largest batch whose 4 n vertices one primitive can count.
constexpr int32_t kMaxBatchSprites = 0xFFFF / 4;

// The dimension of the open sprite batch.
bool g_batch3D = false;

// Skips the call when the mode is already current, so GcRender.projectionMode has to stay in step
// with the projection really loaded.
void UseMode(int32_t mode)
{
    if (GcRender.projectionMode != mode)
        GcSetProjectionMode(mode);
}

void UseTevPreset(int32_t preset)
{
    if (GcRender.tevPreset != preset) {
        // GcApplyTevPreset takes no argument, so the new number is stored before the call.
        GcRender.tevPreset = preset;
        GcApplyTevPreset();
    }
}

// State for textured vertices. It has to be complete before the primitive opens, since only vertex
// data may follow until GxEnd.
void PrepareSprite(GcTexture* texture, bool is3D)
{
    UseMode(is3D ? kMode3D : kMode2D);
    UseTevPreset(1);
    GcSetVertexPreset(1);
    if (GcRender.boundTextures[0] != texture)
        GcBindTextureSlot(0, texture);
}

// The sprite preamble: inside a batch the sprite only counts; otherwise the state and a quad of its own.
// False when the sprite cannot join the open batch.
bool BeginSprite(GcTexture* texture, bool is3D)
{
    if (GcRender.spriteBatchSize != 0) {
        // A 2D sprite in a 3D batch, or the reverse, would write positions of the wrong size into
        // the open primitive. It is turned away before being counted or writing anything.
        if (g_batch3D != is3D)
            return false;
        // The texture argument plays no part here: sprites in a batch are drawn with the texture
        // given to GcBeginSpriteBatch.
        ++GcRender.spriteBatchCount;
        return true;
    }
    PrepareSprite(texture, is3D);
    GxBeginPrimitive(kQuads, is3D ? kFormat3D : kFormat2D, 4);
    return true;
}

// Outside a batch the primitive is complete.
void EndDraw()
{
    if (GcRender.spriteBatchSize == 0)
        GxEnd();
}

void BeginUntextured(int32_t mode, uint32_t primitive, uint16_t count)
{
    UseMode(mode);
    UseTevPreset(0);
    GcSetVertexPreset(0);
    GxBeginPrimitive(primitive, mode == kMode3D ? kFormat3D : kFormat2D, count);
}

void Vertex2D(float x, float y, uint32_t colour)
{
    GxWrite2f32(x, y);
    GxWriteColor(colour);
}

// GX takes each vertex's attributes in a fixed order, so the texture coordinates must follow
// position and colour.
void Vertex2D(float x, float y, uint32_t colour, float s, float t)
{
    Vertex2D(x, y, colour);
    GxWrite2f32(s, t);
}

void Vertex3D(float x, float y, float z, uint32_t colour)
{
    GxWrite3f32(x, y, z);
    GxWriteColor(colour);
}

void Vertex3D(const Vec3& p, uint32_t colour, float s, float t)
{
    Vertex3D(p.x, p.y, p.z, colour);
    GxWrite2f32(s, t);
}

// Horizontal factor for sprites. It is 1 when correction is off or the texture opts out; a null
// texture can't opt out and gets the current aspect's factor.
float SpriteScaleX(const GcTexture* texture)
{
    if (GcRender.aspectCorrection == 0 || (texture != nullptr && texture->noAspect == 1))
        return 1.0f;
    return GcCurrentAspect().xScale;
}

// Four 2D corners in order with (s0, t0), (s1, t0), (s1, t1), (s0, t1).
void SpriteQuad2D(GcTexture* texture, uint32_t colour, const float x[4], const float y[4], float s0, float t0,
                  float s1, float t1)
{
    if (!BeginSprite(texture, false))
        return;
    Vertex2D(x[0], y[0], colour, s0, t0);
    Vertex2D(x[1], y[1], colour, s1, t0);
    Vertex2D(x[2], y[2], colour, s1, t1);
    Vertex2D(x[3], y[3], colour, s0, t1);
    EndDraw();
}

// x and y place the pivot, given as a fraction of the texture size with 0.5 as the centre. Without
// a texture the size is 0 and all four corners fall on one point.
void RotatedSprite2D(GcTexture* texture, uint32_t colour, float x, float y, float pivotX, float pivotY, float s0,
                     float t0, float s1, float t1, float angle, float scaleX, float scaleY)
{
    const float w = texture != nullptr ? texture->width : 0.0f;
    const float h = texture != nullptr ? texture->height : 0.0f;
    const float px = (pivotX - 0.5f) * w, py = (pivotY - 0.5f) * h;
    // Corner offsets from the pivot. For w = 64, pivotX 0 gives px = -32 and offsets 0 and 64,
    // while pivotX 1 gives -64 and 0.
    const float dx[2] = {-w / 2 - px, w / 2 - px}, dy[2] = {-h / 2 - py, h / 2 - py};
    float sine, cosine;
    SinTableSinCos(angle, &sine, &cosine);
    const float aspect = SpriteScaleX(texture);
    const int corner[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    float cx[4], cy[4];
    for (int i = 0; i < 4; ++i) {
        const float ox = dx[corner[i][0]], oy = dy[corner[i][1]];
        // The scales apply after the rotation, so they stretch along the screen axes and not along
        // the sprite's own. The aspect factor comes last and covers the position as well.
        cx[i] = (x + (ox * cosine - oy * sine) * scaleX) * aspect;
        cy[i] = y + (ox * sine + oy * cosine) * scaleY;
    }
    SpriteQuad2D(texture, colour, cx, cy, s0, t0, s1, t1);
}

// The rectangle's corners from (x0, y0) round to (x0, y1), and back to the first for a closed outline.
void Rect2D(uint32_t primitive, uint16_t count, uint32_t colour, float x0, float y0, float x1, float y1)
{
    BeginUntextured(kMode2D, primitive, count);
    x0 = GcAspectScaleX(x0);
    x1 = GcAspectScaleX(x1);
    const float x[5] = {x0, x1, x1, x0, x0}, y[5] = {y0, y0, y1, y1, y0};
    for (uint16_t i = 0; i < count; ++i)
        Vertex2D(x[i], y[i], colour);
    GxEnd();
}

// Four 3D corners with the full texture.
void SpriteQuad3D(GcTexture* texture, uint32_t colour, const Vec3 corners[4])
{
    if (!BeginSprite(texture, true))
        return;
    Vertex3D(corners[0], colour, 0, 0);
    Vertex3D(corners[1], colour, 1, 0);
    Vertex3D(corners[2], colour, 1, 1);
    Vertex3D(corners[3], colour, 0, 1);
    EndDraw();
}

// Turns the corner offsets within the sprite's own plane first and then carries them into the
// world with the billboard matrix. The result is added to the centre, so the sprite turns about
// its middle.
void Billboard(GcTexture* texture, uint32_t colour, float x, float y, float z, float size, float sine, float cosine)
{
    const float s = size / 2;
    const float offsets[4][2] = {{-s, s}, {s, s}, {s, -s}, {-s, -s}};
    Vec3 corners[4];
    for (int i = 0; i < 4; ++i) {
        const Vec3 offset = {offsets[i][0] * cosine - offsets[i][1] * sine,
                             offsets[i][0] * sine + offsets[i][1] * cosine, 0};
        Vec3 world;
        // Applies only the 3x3 part of the matrix; its translation must not shift the offsets.
        Mtx34MultVecSR(&GcRender.billboard, &offset, &world);
        corners[i] = {x + world.x, y + world.y, z + world.z};
    }
    SpriteQuad3D(texture, colour, corners);
}

} // namespace

// A width or height of -1 means the texture's own size; without a texture the -1 is used as it
// stands.
void GcDrawSprite2D(GcTexture* texture, uint32_t colour, float x, float y, float width, float height)
{
    if (texture != nullptr && width == -1.0f)
        width = texture->width;
    if (texture != nullptr && height == -1.0f)
        height = texture->height;
    const float scale = SpriteScaleX(texture);
    // Scaling follows the size lookup, so a native width is corrected too. With a factor of 0.75,
    // x = 100 and width = 64 span 75 to 123.
    x *= scale;
    width *= scale;
    const float cx[4] = {x, x + width, x + width, x}, cy[4] = {y, y, y + height, y + height};
    SpriteQuad2D(texture, colour, cx, cy, 0, 0, 1, 1);
}

void GcDrawSprite2DRect(GcTexture* texture, uint32_t colour, float x0, float y0, float x1, float y1)
{
    const float scale = SpriteScaleX(texture);
    const float cx[4] = {x0 * scale, x1 * scale, x1 * scale, x0 * scale}, cy[4] = {y0, y0, y1, y1};
    SpriteQuad2D(texture, colour, cx, cy, 0, 0, 1, 1);
}

void GcDrawSprite2DUV(GcTexture* texture, uint32_t colour, float x0, float y0, float x1, float y1, float s0,
                      float t0, float s1, float t1)
{
    const float scale = SpriteScaleX(texture);
    // Edges snap to whole units after the aspect scaling, towards zero: 101 x 0.75 = 75.75 becomes
    // 75. GcDrawSprite2DRect keeps the fractions.
    const float l = std::trunc(x0 * scale), r = std::trunc(x1 * scale), t = std::trunc(y0), b = std::trunc(y1);
    const float cx[4] = {l, r, r, l}, cy[4] = {t, t, b, b};
    SpriteQuad2D(texture, colour, cx, cy, s0, t0, s1, t1);
}

// Corners go round the outline; they receive (s0, t0), (s1, t0), (s1, t1) and (s0, t1) in that
// order.
void GcDrawSprite2DQuad(GcTexture* texture, uint32_t colour, float x0, float y0, float x1, float y1, float x2,
                        float y2, float x3, float y3, float s0, float t0, float s1, float t1)
{
    const float scale = SpriteScaleX(texture);
    const float cx[4] = {std::trunc(x0 * scale), std::trunc(x1 * scale), std::trunc(x2 * scale),
                         std::trunc(x3 * scale)};
    const float cy[4] = {std::trunc(y0), std::trunc(y1), std::trunc(y2), std::trunc(y3)};
    SpriteQuad2D(texture, colour, cx, cy, s0, t0, s1, t1);
}

void GcDrawSprite2DRotated(GcTexture* texture, uint32_t colour, float x, float y, float pivotX, float pivotY,
                           float angle, float scaleX, float scaleY)
{
    RotatedSprite2D(texture, colour, x, y, pivotX, pivotY, 0, 0, 1, 1, angle, scaleX, scaleY);
}

void GcDrawSprite2DUVRotated(GcTexture* texture, uint32_t colour, float x, float y, float pivotX, float pivotY,
                             float s0, float t0, float s1, float t1, float angle, float scaleX, float scaleY)
{
    RotatedSprite2D(texture, colour, x, y, pivotX, pivotY, s0, t0, s1, t1, angle, scaleX, scaleY);
}

void GcFillRect2D(uint32_t colour, float x0, float y0, float x1, float y1)
{
    Rect2D(kQuads, 4, colour, x0, y0, x1, y1);
}

// The corners must be given in order round the outline, since they are written as one quad just as
// they come.
void GcFillQuad2D(uint32_t colour, const float (&corners)[4][2])
{
    BeginUntextured(kMode2D, kQuads, 4);
    for (const auto& corner : corners)
        Vertex2D(GcAspectScaleX(corner[0]), corner[1], colour);
    GxEnd();
}

void GcDrawLine2D(uint32_t colour, float x0, float y0, float x1, float y1)
{
    BeginUntextured(kMode2D, kLines, 2);
    Vertex2D(GcAspectScaleX(x0), y0, colour);
    Vertex2D(GcAspectScaleX(x1), y1, colour);
    GxEnd();
}

void GcDrawRectFrame2D(uint32_t colour, float x0, float y0, float x1, float y1)
{
    Rect2D(kLineStrip, 5, colour, x0, y0, x1, y1);
}

// The angle is in radians and a positive one turns +x towards +y. Aspect scaling comes after the
// rotation, so the frame turns in uncorrected coordinates.
void GcDrawRectFrame2DRotated(uint32_t colour, float centreX, float centreY, float width, float height, float angle)
{
    const float sine = std::sin(angle), cosine = std::cos(angle);
    const float w = width / 2, h = height / 2;
    const float corners[4][2] = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
    BeginUntextured(kMode2D, kLineStrip, 5);
    for (int i = 0; i < 5; ++i) {
        // The modulo brings the fifth point back to the first corner and closes the strip.
        const float* c = corners[i % 4];
        const float x = centreX + c[0] * cosine - c[1] * sine;
        const float y = centreY + c[0] * sine + c[1] * cosine;
        Vertex2D(GcAspectScaleX(x), y, colour);
    }
    GxEnd();
}

// Lies flat at height y: the angle turns the offsets in the xz plane. For a sprite that follows
// the billboard matrix use GcDrawBillboard3D.
void GcDrawQuad3D(GcTexture* texture, uint32_t colour, float x, float y, float z, float size, float angle)
{
    float sine, cosine;
    SinTableSinCos(angle, &sine, &cosine);
    const float s = size / 2;
    const float offsets[4][2] = {{-s, -s}, {s, -s}, {s, s}, {-s, s}};
    Vec3 corners[4];
    for (int i = 0; i < 4; ++i) {
        const float dx = offsets[i][0], dz = offsets[i][1];
        corners[i] = {x + dx * cosine - dz * sine, y, z + dx * sine + dz * cosine};
    }
    SpriteQuad3D(texture, colour, corners);
}

void GcDrawBillboard3D(GcTexture* texture, uint32_t colour, float x, float y, float z, float size)
{
    Billboard(texture, colour, x, y, z, size, 0, 1);
}

void GcDrawBillboardRotated3D(GcTexture* texture, uint32_t colour, float x, float y, float z, float size,
                              float angle)
{
    float sine, cosine;
    SinTableSinCos(angle, &sine, &cosine);
    Billboard(texture, colour, x, y, z, size, sine, cosine);
}

void GcDrawLine3D(uint32_t colour, float x0, float y0, float z0, float x1, float y1, float z1)
{
    BeginUntextured(kMode3D, kLines, 2);
    Vertex3D(x0, y0, z0, colour);
    Vertex3D(x1, y1, z1, colour);
    GxEnd();
}

void GcDrawTriangle3D(uint32_t colour, float x0, float y0, float z0, float x1, float y1, float z1, float x2,
                      float y2, float z2)
{
    BeginUntextured(kMode3D, kTriangles, 3);
    Vertex3D(x0, y0, z0, colour);
    Vertex3D(x1, y1, z1, colour);
    Vertex3D(x2, y2, z2, colour);
    GxEnd();
}

void GcDrawBox3D(uint32_t colour, float x, float y, float z, float edge)
{
    // Half the edge, so x, y, z is the centre. Corner 5, with bits 0 and 2 set, is (x + h, y - h,
    // z + h).
    const float h = edge / 2;
    // Corner c has x from bit 0, y from bit 1, z from bit 2 (set = +h); each face wound outward.
    static constexpr int kFaces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                         {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    BeginUntextured(kMode3D, kQuads, 24);
    for (const auto& face : kFaces)
        for (int c : face)
            Vertex3D(x + ((c & 1) ? h : -h), y + ((c & 2) ? h : -h), z + ((c & 4) ? h : -h), colour);
    GxEnd();
}

// Draws a wire sphere of n upright and n level circles. With n = 8 that makes 16 primitives of 16
// vertices each.
void GcDrawSphere3D(int32_t segments, uint32_t colour, float x, float y, float z, float radius)
{
    if (segments < 1)
        return;
    // Bounds the work; at 512 a circle has 1024 vertices, well within the 16-bit count.
    const int32_t n = segments > 512 ? 512 : segments;
    // Each circle is its own primitive: the whole sphere's 4 n^2 vertices outgrow one primitive's count
    // from n = 128 on.
    auto circle = [&](bool meridian, int32_t i) {
        const float ai = float(i) * 2.0f * 3.14159265358979f / float(n);
        const float ci = std::cos(ai), si = std::sin(ai);
        // Separate line pairs need both ends of each of the n segments, hence 2 n vertices.
        BeginUntextured(kMode3D, kLines, uint16_t(2 * n));
        for (int32_t j = 0; j < n; ++j)
            for (int32_t k = j; k <= j + 1; ++k) {
                // The modulo makes the last segment end on exactly the same point as the first one
                // starts from, with no rounding gap.
                const float aj = float(k % n) * 2.0f * 3.14159265358979f / float(n);
                const float cj = std::cos(aj), sj = std::sin(aj);
                // A meridian keeps its compass angle ai and runs through all heights. A level
                // circle keeps its height radius x sin(ai) and has radius x cos(ai) as its own
                // radius.
                if (meridian)
                    Vertex3D(x + radius * cj * ci, y + radius * sj, z + radius * cj * si, colour);
                else
                    Vertex3D(x + radius * ci * cj, y + radius * si, z + radius * ci * sj, colour);
            }
        GxEnd();
    };
    for (int32_t i = 0; i < n; ++i)
        circle(true, i);
    for (int32_t i = 0; i < n; ++i)
        circle(false, i);
}

void GcDrawDisc3D(float x, float y, float z, float radius)
{
    // One centre plus 25 rim points at 15 degree steps; the last rim point repeats the first so
    // that the fan closes.
    BeginUntextured(kMode3D, kTriangleFan, 26);
    Vertex3D(x, y, z, kDiscColour);
    for (int i = 0; i <= 24; ++i) {
        const float a = float(i % 24) * 15.0f * 3.14159265358979f / 180.0f;
        Vertex3D(x + radius * std::sin(a), y, z + radius * std::cos(a), kDiscColour);
    }
    GxEnd();
}

// The primitive is opened here for 4 x count vertices, so exactly count sprites of the same
// dimension must follow before GcEndSpriteBatch. A count outside 1 to kMaxBatchSprites returns
// without changing any state.
void GcBeginSpriteBatch(int32_t count, GcTexture* texture, bool is3D)
{
    if (count < 1 || count > kMaxBatchSprites)
        return;
    PrepareSprite(texture, is3D);
    g_batch3D = is3D;
    // A non-zero size makes BeginSprite and EndDraw leave the opening and closing of the primitive
    // to the batch.
    GcRender.spriteBatchSize = count;
    GcRender.spriteBatchCount = 0;
    GxBeginPrimitive(kQuads, is3D ? kFormat3D : kFormat2D, uint16_t(4 * count));
}

// Closes the shared primitive; the zero size then sends later sprites back to quads of their own.
void GcEndSpriteBatch()
{
    GxEnd();
    GcRender.spriteBatchSize = 0;
    GcRender.spriteBatchCount = 0;
}

// Sets state and opens a primitive, but leaves the count vertices and the closing GxEnd to the
// caller. The second texture matters only when there is a first, and alternative only when there
// is no second.
void GcSetTextureDraw(int32_t projectionMode, GcTexture* texture, int32_t type, uint16_t count, bool depthTest,
                      bool depthWrite, GcTexture* second, bool alternative)
{
    GcSetProjectionMode(projectionMode);
    const uint32_t format = projectionMode == kMode3D ? kFormat3D : kFormat2D;
    if (texture != nullptr) {
        GcBindTextureSlot(0, texture);
        if (second == nullptr) {
            UseTevPreset(alternative ? 2 : 1);
            GcSetVertexPreset(1);
        } else {
            GcBindTextureSlot(1, second);
            UseTevPreset(3);
            GcSetVertexPreset(2);
        }
    } else {
        UseTevPreset(0);
        GcSetVertexPreset(0);
    }
    // Packs the depth test into bit 0, the compare function into bits 8 up and the depth write
    // into bit 16. Function 3 is GX's less-or-equal, so test and write both on give 0x10301.
    GcSetZMode((depthTest ? 1u : 0u) | 3u << 8 | (depthWrite ? 1u : 0u) << 16);
    static constexpr uint32_t kTypes[7] = {kPoints, kLines, kLineStrip, kTriangles, kTriangleStrip, kTriangleFan,
                                           kQuads};
    // Any other type sets the state without opening a primitive.
    if (type >= 0 && type <= 6)
        GxBeginPrimitive(kTypes[type], format, count);
}

// Overwrites depth by drawing a screen-sized quad that writes depth but no colour, then puts the
// earlier mode and presets back.
void GcClearDepth()
{
    const int32_t mode = GcRender.projectionMode;
    const int32_t preset = GcRender.tevPreset;
    const int32_t vertexPreset = GcRender.vertexPreset;
    // Read before the calls below, which replace the current values.
    const uint8_t test = GcRender.zState[0], write = GcRender.zState[1];

    UseMode(kMode2D);
    UseTevPreset(0);
    GcSetVertexPreset(0);
    GxSetColorWriteEnable(false);
    // Test on, function 7 (always) and write on: each covered pixel takes the quad's depth
    // whatever was there before.
    GcSetZMode(0x10701);
    // The 3D format is used although the projection is 2D, because the vertices have to carry a z.
    GxBeginPrimitive(kQuads, kFormat3D, 4);
    const float z = -9999.9f;
    Vertex3D(0, 0, z, kWhite);
    Vertex3D(640, 0, z, kWhite);
    Vertex3D(640, 480, z, kWhite);
    Vertex3D(0, 480, z, kWhite);
    GxEnd();
    // Colour writing is not among the saved state: it is on after this call, whatever it was
    // before.
    GxSetColorWriteEnable(true);

    GcSetZMode(uint32_t(test) | 1u << 8 | uint32_t(write) << 16);
    GcSetVertexPreset(vertexPreset);
    UseTevPreset(preset);
    UseMode(mode);
}
