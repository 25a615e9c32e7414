#pragma once
// What the shooting mini-game's play reaches outside itself, besides the sound slots, the pad and the game
// random generator that it calls directly: the explosions of every destruction, the test whether a point
// is still inside the view (the shots vanish outside it), and its flat drawing in the playfield plane and
// on the 2D screen. The program's backend calls the effects and the game graphics library; tests put a
// recording fake in. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class GcTexture;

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

protected:
    ~BerryWorld() = default;
};

BerryWorld& GetBerryWorld();
// Null puts the program's backend back.
void SetBerryWorld(BerryWorld* world);
