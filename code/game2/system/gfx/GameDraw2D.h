#pragma once
// What the game's own 2D drawing needs of the game graphics library: textures made from images of the
// loaded data, the draw-state reset, sprite batches, textured and rotated sprites and filled rectangles.
// Colours are 0xRRGGBBAA. Texture coordinates are fractions of the texture's size; a rotated sprite's size
// is the texture's own, times its scales. The library installs its backend once at start-up; until then
// (and in a process without graphics) GameDraw() is null and the game draws nothing.
#include <cstdint>

// A texture of the game graphics library as the game reads it. A texture made without an image has size 0.
// A screen target is a texture of its own blank image that screen copies fill.
struct GameTexture {
    int32_t width = 0;
    int32_t height = 0;
    uint8_t narrow = 0; // drawn at 0.72 of its width by the sprite-cell draws
    uint8_t halfTexel = 0; // the mini-game sprite draws sample it a quarter texel inside each edge
};

// A locked screen target's texels (see GameDraw2D::LockTexels).
struct GameTexels {
    uint8_t* data = nullptr;
    uint32_t pitch = 0;
    int32_t width = 0;
    int32_t height = 0;
};

class GameDraw2D {
public:
    // A texture over a "GCT0" image of size bytes of the loaded data (which stays where it is and may be
    // converted in place), or one without an image (size 0) when image is null or not a texture that fits
    // its bytes; null only when no texture can be had.
    virtual GameTexture* CreateTexture(void* image, uint32_t size) = 0;
    virtual void ReleaseTexture(GameTexture* texture) = 0;
    // A screen target of width x height in the texture format of copy format copyFormat; null when none can
    // be made (a size or copy format the library refuses).
    virtual GameTexture* CreateScreenTarget(int32_t width, int32_t height, uint32_t copyFormat) = 0;
    // Copies the screen's area from its top left over the target's image size (units of the 640 x 480
    // screen, which spans the whole frame) into the screen target through the frame presenter, unblurred:
    // the target then holds that area at the frame's own resolution. Nothing for a texture that is no
    // screen target.
    virtual void CopyScreen(GameTexture* target) = 0;
    // The same copy with the presenter's filter level (100 and above: the frame's own pixels, unblurred);
    // false when target is no screen target.
    virtual bool CopyScreenFiltered(GameTexture* target, int32_t filter) = 0;
    // Hands every draw and command so far to the render loop and returns once it has run them all.
    virtual void FlushAndWait() = 0;
    // A screen target's texels for the CPU: the device copy's width x height texels of 32 bits, rows pitch
    // bytes apart. False (texels untouched) when they cannot be had; every successful lock is ended by
    // UnlockTexels, which with writeBack puts the changed texels back into the target.
    virtual bool LockTexels(GameTexture* target, GameTexels* texels) = 0;
    virtual void UnlockTexels(GameTexture* target, bool writeBack) = 0;
    // The colour combiner's texture flags of the presets: alpha only takes the texture's alpha, colour only
    // its colour; each re-applies the preset when it changes.
    virtual void SetTextureAlphaOnly(bool on) = 0;
    virtual void SetTextureColourOnly(bool on) = 0;

    // Drops every cached render state, then selects the projection mode (0 3D, 1 2D), blend preset
    // (3 alpha blend), colour-combiner preset, alpha flag and vertex preset.
    virtual void SetDrawState(int32_t mode, int32_t blend, int32_t preset, int32_t alphaFlag,
                              int32_t vertexPreset) = 0;
    // Only the blend preset (0 additive, 3 alpha blend, 4 off).
    virtual void SetBlendPreset(int32_t preset) = 0;
    // Only the projection mode (0 3D, 1 2D).
    virtual void SetProjectionMode(int32_t mode) = 0;
    // Depth test and write, with the comparison of the test (3 less-or-equal).
    virtual void SetZState(bool test, bool write, uint32_t comparison) = 0;
    // Fog on or off; the previous setting.
    virtual bool EnableFog(bool on) = 0;
    // The depth at which 2D draws lie (0 the screen, negative values behind the scene).
    virtual void Set2DDepth(float depth) = 0;
    // Colour register n of the colour combiner (0xRRGGBBAA), which the screen-copy draws read.
    virtual void SetColourRegister(uint32_t n, uint32_t colour) = 0;
    // Draws outside the rectangle of the 480-line screen are cut away from now on.
    virtual void SetClip(int32_t x, int32_t y, int32_t width, int32_t height) = 0;

    // The next count 2D sprite draws share one primitive on texture.
    virtual void BeginSpriteBatch(int32_t count, GameTexture* texture) = 0;
    virtual void EndSpriteBatch() = 0;

    // The quad (x0, y0)-(x1, y1) with texture coordinates (s0, t0)-(s1, t1).
    virtual void DrawSprite2DUV(GameTexture* texture, uint32_t colour, float x0, float y0, float x1, float y1,
                                float s0, float t0, float s1, float t1) = 0;
    // The texture's (s0, t0)-(s1, t1), as a quad of the texture's size times the scales, turned by angle
    // (radians) about the pivot (fractions of the size, 0.5 the centre) placed at (x, y).
    virtual void DrawSprite2DUVRotated(GameTexture* texture, uint32_t colour, float x, float y, float pivotX,
                                       float pivotY, float s0, float t0, float s1, float t1, float angle,
                                       float scaleX, float scaleY) = 0;
    // A quad over four corners given in order, with texture coordinates (s0, t0)-(s1, t1).
    virtual void DrawSprite2DQuad(GameTexture* texture, uint32_t colour, const float (&corners)[4][2], float s0,
                                  float t0, float s1, float t1) = 0;
    // The whole texture over (x0, y0)-(x1, y1), positions kept to the fraction.
    virtual void DrawSprite2DRect(GameTexture* texture, uint32_t colour, float x0, float y0, float x1, float y1) = 0;
    virtual void FillRect2D(uint32_t colour, float x0, float y0, float x1, float y1) = 0;
    // An untextured quad over four corners given in order.
    virtual void FillQuad2D(uint32_t colour, const float (&corners)[4][2]) = 0;
    // The outline of the rectangle (x0, y0)-(x1, y1).
    virtual void DrawRectFrame2D(uint32_t colour, float x0, float y0, float x1, float y1) = 0;

protected:
    ~GameDraw2D() = default;
};

GameDraw2D* GameDraw();
void SetGameDraw(GameDraw2D* backend);
