#pragma once
// The small virtual screen of the 2D job mini-games: a mini-game draws a 320 x 240 picture at the top left
// of the frame, and Present frames it, copies it into the screen texture and shows that in the middle of
// the 640 x 480 game screen, optionally zoomed in and with scan lines. The mini-games also draw their
// turned sprites and plain rectangles through it. One instance; main thread only.
#include <cstdint>

struct GameTexture;

class MiniGameScreen {
public:
    static constexpr int32_t kWidth = 320;
    static constexpr int32_t kHeight = 240;
    static constexpr uint32_t kTargetFormat = 4;
    // The frame bands Present lays over the picture, leaving 256 x 224 visible.
    static constexpr int32_t kBandX = 32;
    static constexpr int32_t kBandY = 8;

    static MiniGameScreen& Instance();

    // Makes the 320 x 240 screen texture (releasing an earlier one) unless the size is already set.
    void Setup();
    // Size factor 1; scan lines, full frame and zoom margin off.
    void Reset();
    // Gives the screen texture back when one was made.
    void Release();
    // Frames the picture, copies it into the screen texture, blacks the screen and shows the texture (full
    // frame, or zoomed in by the margin), then the scan lines; sets the shown mark.
    void Present();
    static void ClearShownMark() { shown = 0; }
    static bool WasShown() { return shown != 0; }

    // The sprite texture's (u, v, w, h) drawn at (x, y), w x h scaled by the size factor, turned by angle
    // (radians, on the game's 4096-step table) about the pivot (x + w pivotX, y + h pivotY); mirror
    // exchanges its left and right corners. Nothing without a sprite texture.
    void DrawSprite(float x, float y, float w, float h, float u, float v, uint32_t colour, float angle,
                    float pivotX, float pivotY, bool mirror);
    void FillRect(float x, float y, float w, float h, uint32_t colour);

    int32_t width = 0;
    int32_t height = 0;
    GameTexture* texture = nullptr;
    uint8_t textureMade = 0;
    uint8_t scanLines = 0;
    uint8_t fullFrame = 0;
    int32_t zoomMargin = 0; // pixels cut from the top and bottom (three quarters of it at the sides)
    GameTexture* spriteTexture = nullptr;
    float sizeFactor = 1.0f;

private:
    static uint8_t shown;
};
