#pragma once
// The icon that tells the player what to press during a cat-care action: kinds 0..5 cycle through 64 x 64
// cells of the first interface image (drawn 128 x 128), kind 6 blinks between two 128 x 128 cells of the
// fourth, kind -1 shows nothing. The cat care advances the timer every frame while the icon is shown; the
// frame index moves on each time the drawing finds the timer at a multiple of the kind's period. Main
// thread only.
#include <cstdint>

struct GameTexture;

class CatPromptIcon {
public:
    static constexpr int32_t kKinds = 7;
    static constexpr int32_t kSmallCell = 64;
    static constexpr int32_t kLargeCell = 128;
    static constexpr float kHomeX = 260.0f;
    static constexpr float kHomeY = 180.0f;
    static constexpr int32_t kTextures = 4;

    // A new kind starts at its first frame.
    void SetKind(int32_t newKind)
    {
        kind = newKind;
        frameIndex = 0;
    }
    // The timer's step from the cat care: by the frame count unless the invisible flag is set.
    void Advance(int32_t frames)
    {
        if (invisible == 0)
            timer += frames;
    }
    // The cell to draw now (-1 for none), and for kinds 0..5 the frame index moved on when the timer is at
    // a multiple of the kind's period. Called once per draw.
    int32_t TakeCell();
    // The image the kind's cells come from (0 or 3), and their size in pixels; -1 and 0 for none.
    int32_t TextureIndex() const;
    int32_t CellSize() const;
    // Where cell n lies in an image of that width, cells of cellSize, laid out row by row.
    static void CellOrigin(int32_t cell, int32_t textureWidth, int32_t cellSize, int32_t* x, int32_t* y);

    // The four "INTERFACE" images of the room's "DEBU_NEKO" list; shown at the home position.
    void Load();
    void Release();
    // The kind's cell as a 128 x 128 quad at the position, when shown and visible.
    void Draw();

    uint32_t invisible = 0;
    GameTexture* textures[kTextures] = {};
    int32_t timer = 0;
    int32_t frameIndex = 0;
    int32_t kind = -1;
    uint8_t visible = 0;
    float x = kHomeX;
    float y = kHomeY;
};
