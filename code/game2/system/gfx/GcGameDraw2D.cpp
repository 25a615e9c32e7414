/*
 * Carries out the drawing interface by unwrapping each texture to its library handle and passing
 * the call on. Textures are allocated here as a derived record around the handle and given out as
 * the base type, so only pointers made by this backend may come back to it: the casts down are
 * unchecked. The screen copies and the texel locks work on screen targets alone and refuse other
 * textures. Draw state is not kept here; it lives in the library, so a setting holds for later
 * draws until something changes it.
 */
#include "game2/system/gfx/GcGameDraw2D.h"

#include <new>

#include "console/gx/GxPixelState.h"
#include "console/gx/GxPrimitive.h"
#include "console/gx/GxTexObject.h"
#include "engine/app/RenderLoop.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcTevPreset.h"
#include "libsrc2/ravav/render/GcTexture.h"

namespace {

// The filter level of the game's screen copies: the frame's own pixels, unblurred.
constexpr int32_t kUnblurredCopy = 100;

// The base has no virtual destructor, so a texture must be deleted as this type, as ReleaseTexture
// does. Deleting it through a GameTexture pointer would be undefined.
struct LibraryTexture : GameTexture {
    GcTexture handle;
    bool screenTarget = false;
};

// Null is tested first because taking a member's address through a null pointer is undefined and
// need not give null back.
GcTexture* Handle(GameTexture* texture)
{
    return texture != nullptr ? &static_cast<LibraryTexture*>(texture)->handle : nullptr;
}

class LibraryDraw final : public GameDraw2D {
public:
    GameTexture* CreateTexture(void* image, uint32_t size) override
    {
        LibraryTexture* texture = new (std::nothrow) LibraryTexture();
        if (texture == nullptr)
            return nullptr;
        // Without a size there is nothing to check the texel data against: no image then.
        if (image != nullptr && size != 0)
            GcTexture::InitFromImage(static_cast<GcTextureImage*>(image), &texture->handle, 0, 1, 0, false, size);
        // The result of the image set-up is not looked at: the handle's size is copied whatever
        // happened, so a caller tells a texture without an image by its size, not by a null
        // pointer. The copy is made once and nothing here refreshes it.
        texture->width = texture->handle.width;
        texture->height = texture->handle.height;
        return texture;
    }
    void ReleaseTexture(GameTexture* texture) override
    {
        if (texture == nullptr)
            return;
        // The handle lies inside the record, so it has to be released before the record is
        // deleted.
        GcTexture::Release(Handle(texture));
        delete static_cast<LibraryTexture*>(texture);
    }
    GameTexture* CreateScreenTarget(int32_t width, int32_t height, uint32_t copyFormat) override
    {
        LibraryTexture* texture = new (std::nothrow) LibraryTexture();
        if (texture == nullptr)
            return nullptr;
        // A refused size or format frees the record again, so the caller gets either a finished
        // target or null. The target mark is set only after this has succeeded.
        if (!GcTexture::CreateTarget(&texture->handle, width, height, copyFormat)) {
            delete texture;
            return nullptr;
        }
        texture->screenTarget = true;
        texture->width = texture->handle.width;
        texture->height = texture->handle.height;
        return texture;
    }
    // Drops the answer of the filtered copy; a caller that must know whether anything was copied
    // uses CopyScreenFiltered.
    void CopyScreen(GameTexture* target) override { CopyScreenFiltered(target, kUnblurredCopy); }
    bool CopyScreenFiltered(GameTexture* target, int32_t filter) override
    {
        if (target == nullptr || !static_cast<LibraryTexture*>(target)->screenTarget)
            return false;
        // The target's area of the screen, which the library scales to the frame's pixels.
        GcTexture* handle = Handle(target);
        // The size is in units of the 640 x 480 screen: a 320 x 240 target takes the top left
        // quarter of the picture, whatever the frame's resolution.
        return GcTexture::CopyFromScreen(handle, 0, 0, false, handle->width, handle->height, filter);
    }
    void FlushAndWait() override
    {
        // The order matters: the graphics commands are flushed first so that the batch handed to
        // the render loop, and waited for, includes them. Without a render loop there is nothing
        // to wait for.
        GxFlush();
        if (RenderLoop* loop = RenderLoop::Instance())
            loop->FlushBatch(true);
    }
    // On success the caller owns the lock until UnlockTexels. Rows must be stepped by pitch and
    // not by width: with a pitch of 2560 the texel at x 3, y 2 starts at byte 2 * 2560 + 3 * 4 =
    // 5132. The size handed out is the device copy's, which can differ from the target's own, so
    // loops should take their bounds from texels.
    bool LockTexels(GameTexture* target, GameTexels* texels) override
    {
        if (target == nullptr || !static_cast<LibraryTexture*>(target)->screenTarget)
            return false;
        GxTexObject* object = Handle(target)->textureObject;
        if (object == nullptr || !GxIsTexObject(object))
            return false;
        uint32_t pitch = 0;
        void* data = object->LockForCpu(&pitch);
        if (data == nullptr) {
            // Ends the attempt here without writing back, since a caller that is told false must
            // not call UnlockTexels.
            object->Unlock(false);
            return false;
        }
        *texels = {static_cast<uint8_t*>(data), pitch, int32_t(object->DeviceWidth()), int32_t(object->DeviceHeight())};
        return true;
    }
    void UnlockTexels(GameTexture* target, bool writeBack) override
    {
        if (target == nullptr || !static_cast<LibraryTexture*>(target)->screenTarget)
            return;
        // The object is looked up and checked anew, as LockTexels does; when it is no longer a
        // texture object, nothing is unlocked.
        if (GxTexObject* object = Handle(target)->textureObject; object != nullptr && GxIsTexObject(object))
            object->Unlock(writeBack);
    }
    void SetTextureAlphaOnly(bool on) override { GcSetAlphaFlag(on ? 1 : 0); }
    void SetTextureColourOnly(bool on) override { GcSetColorFlag(on ? 1 : 0); }
    void SetDrawState(int32_t mode, int32_t blend, int32_t preset, int32_t alphaFlag, int32_t vertexPreset) override
    {
        GcSetDrawState(mode, blend, preset, alphaFlag, vertexPreset);
    }
    void SetBlendPreset(int32_t preset) override { GcSetBlendPreset(preset); }
    void SetProjectionMode(int32_t mode) override { GcSetProjectionMode(mode); }
    void SetZState(bool test, bool write, uint32_t comparison) override { GcSetZState(test, write, comparison); }
    bool EnableFog(bool on) override { return GcEnableFog(on); }
    void Set2DDepth(float depth) override { GcSet2DDepth(depth); }
    void SetColourRegister(uint32_t n, uint32_t colour) override
    {
        // Splits the colour from the top byte down, each cast keeping the low 8 bits: 0x11223344
        // becomes red 0x11, green 0x22, blue 0x33, alpha 0x44.
        GxSetTevRegisterColor(n, GxColor{uint8_t(colour >> 24), uint8_t(colour >> 16), uint8_t(colour >> 8),
                                         uint8_t(colour)});
    }
    void SetClip(int32_t x, int32_t y, int32_t width, int32_t height) override
    {
        // The library wants the right and bottom edges, not a size: x 10, y 20, width 100, height
        // 50 becomes 10, 20, 110, 70. Values must not be negative, as the unsigned casts would
        // turn -1 into 4294967295.
        GcSetScissor(uint32_t(x), uint32_t(y), uint32_t(x + width), uint32_t(y + height));
        GcApplyScissor();
    }
    void BeginSpriteBatch(int32_t count, GameTexture* texture) override
    {
        GcBeginSpriteBatch(count, Handle(texture), false);
    }
    void EndSpriteBatch() override { GcEndSpriteBatch(); }
    void DrawSprite2DUV(GameTexture* texture, uint32_t colour, float x0, float y0, float x1, float y1, float s0,
                        float t0, float s1, float t1) override
    {
        GcDrawSprite2DUV(Handle(texture), colour, x0, y0, x1, y1, s0, t0, s1, t1);
    }
    void DrawSprite2DQuad(GameTexture* texture, uint32_t colour, const float (&c)[4][2], float s0, float t0,
                          float s1, float t1) override
    {
        // Flattens the corners in the caller's order, x before y; reordering them would twist the
        // quad or turn its texture.
        GcDrawSprite2DQuad(Handle(texture), colour, c[0][0], c[0][1], c[1][0], c[1][1], c[2][0], c[2][1], c[3][0],
                           c[3][1], s0, t0, s1, t1);
    }
    void DrawSprite2DUVRotated(GameTexture* texture, uint32_t colour, float x, float y, float pivotX, float pivotY,
                               float s0, float t0, float s1, float t1, float angle, float scaleX,
                               float scaleY) override
    {
        GcDrawSprite2DUVRotated(Handle(texture), colour, x, y, pivotX, pivotY, s0, t0, s1, t1, angle, scaleX,
                                scaleY);
    }
    void DrawSprite2DRect(GameTexture* texture, uint32_t colour, float x0, float y0, float x1, float y1) override
    {
        GcDrawSprite2DRect(Handle(texture), colour, x0, y0, x1, y1);
    }
    void FillRect2D(uint32_t colour, float x0, float y0, float x1, float y1) override
    {
        GcFillRect2D(colour, x0, y0, x1, y1);
    }
    void FillQuad2D(uint32_t colour, const float (&corners)[4][2]) override { GcFillQuad2D(colour, corners); }
    void DrawRectFrame2D(uint32_t colour, float x0, float y0, float x1, float y1) override
    {
        GcDrawRectFrame2D(colour, x0, y0, x1, y1);
    }
};

} // namespace

// Built on the first call and the same object on each later one. It lives until the program ends,
// so a pointer to it can stay installed, and nobody may delete it.
GameDraw2D& GcGameDraw2D()
{
    static LibraryDraw draw;
    return draw;
}
