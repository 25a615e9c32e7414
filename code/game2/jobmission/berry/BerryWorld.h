#pragma once
// What the shooting mini-game's play reaches outside itself, besides the sound slots, the pad and the game
// random generator that it calls directly: the explosions of every destruction, the test whether a point
// is still inside the view (the shots vanish outside it), and its flat drawing in the playfield plane and
// on the 2D screen. The program's backend calls the effects and the game graphics library; tests put a
// recording fake in. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class GcTexture;

// Vertical field of view in degrees, aspect, near and far.
struct BerryPerspective {
    float fieldOfView;
    float aspect;
    float nearZ;
    float farZ;
};

class BerryWorld {
public:
    // Colour of every explosion of the game: red 255, green 240, blue 100, opaque.
    static constexpr uint32_t kExplosionRgba = 0xFFF064FFu;

    // An explosion of that size at a point of the playfield.
    virtual void Explode(const Vec3& at, float size) = 0;
    // True while the point lies inside the current view (its clip code is 0).
    virtual bool InView(const Vec3& point) = 0;
    // A square of size x size of a texture flat in the playfield plane, centred on a point and turned by an
    // angle about the vertical axis, in RGBA. Nothing without a texture.
    virtual void DrawFlatSquare(GcTexture* texture, const Vec3& centre, float size, float angle, uint32_t rgba) = 0;
    // A texture at (x, y) of the 2D screen at its own size. Nothing without a texture.
    virtual void DrawSprite(GcTexture* texture, float x, float y) = 0;
    // An untextured 2D rectangle.
    virtual void FillRect(uint32_t rgba, float x0, float y0, float x1, float y1) = 0;
    // A caption centred on the screen at y.
    virtual void DrawCaption(const char* text, float y) = 0;
    // The 2D screen's width (480 lines high).
    virtual float ScreenWidth() = 0;
    // Fog of the 3D scene on or off.
    virtual void SetFog(bool on) = 0;
    // A text of the system font (0 large, 1 small) with its top left at (x, y), RGBA, at a scale; at most
    // its first 48 characters or pictures ("~" and three digits). Gives the drawn width.
    virtual float DrawText(const char* text, int32_t font, float x, float y, uint32_t rgba, float scale) = 0;
    virtual float MeasureText(const char* text, int32_t font, float scale) = 0;
    // The part (u0, v0)-(u1, v1) of a texture over the 2D rectangle (x0, y0)-(x1, y1). Nothing without one.
    virtual void DrawSpriteUV(GcTexture* texture, uint32_t rgba, float x0, float y0, float x1, float y1, float u0,
                              float v0, float u1, float v1) = 0;
    // The outline of a 2D rectangle.
    virtual void DrawFrame(uint32_t rgba, float x0, float y0, float x1, float y1) = 0;
    // The game language index (2 German, 3 French, 4 Spanish, 5 Italian).
    virtual int32_t Language() = 0;
    virtual BerryPerspective Perspective() = 0;
    virtual void SetPerspective(const BerryPerspective& perspective) = 0;
    virtual void SetCamera(const Vec3& eye, const Vec3& target, const Vec3& up) = 0;
    // Draws the meshes the model draws of the frame left for later (translucent and ordered ones).
    virtual void FlushModelLists() = 0;
    // The colour the frame is cleared to (opaque; clear depth 1).
    virtual void SetClearColour(float r, float g, float b) = 0;

protected:
    ~BerryWorld() = default;
};

BerryWorld& GetBerryWorld();
// Null puts the program's backend back.
void SetBerryWorld(BerryWorld* world);
