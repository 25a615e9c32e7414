#pragma once
// A mini-game sprite that steps through the frames of a sheet: each frame lies w to the right of the last
// (or to the left, reversed), shown for a number of ticks, once or looping. Drawn into the mini-game
// screen's visible window (32, 8 in), as a texture cell or, without a texture, as a plain rectangle. Every
// sprite lives in one global list, newest first among equal priorities. Main thread only.
#include <cstdint>

#include "libsrc2/ravav/data/GcNode.h"

struct GameTexture;

class SpriteAnim : public GcNode {
public:
    static constexpr int32_t kPriority = 256;
    // Drawn through the mini-game screen's sprite draw; kFill draws a plain rectangle.
    static constexpr uint8_t kTexture = 1;
    static constexpr uint8_t kFill = 0;

    // The list every sprite joins; never freed.
    static GcNode* List();

    // Joins the list at priority 256. Leaving it is GcNode's: a linked sprite leaves its list, an unlinked
    // chain head deletes the chain after it.
    SpriteAnim();

    // Active, at (x, y) of size w x h, showing the cell at (u, v); a texture selects the texture mode.
    virtual void Setup(float x, float y, float w, float h, float u, float v, GameTexture* texture, uint32_t colour);
    // A texture sprite becomes a plain one again, without its texture.
    virtual void Reset();
    // Once per tick while animating.
    virtual void Update();
    virtual void Draw();

    // Starts at frame 0 of the cell (u, v), each frame shown for duration ticks.
    void Start(float u, float v, int32_t frameCount, int32_t duration, bool loop, bool reverse);
    // The two rectangles share an area; touching edges do not count.
    bool Overlaps(const SpriteAnim& other) const;

    float x = 0.0f, y = 0.0f;
    float w = 0.0f, h = 0.0f;
    float u = 0.0f, v = 0.0f;
    GameTexture* texture = nullptr;
    uint8_t mode = kFill;
    uint32_t colour = 0;
    float angle = 0.0f;
    float pivotX = 0.5f, pivotY = 0.5f;
    uint8_t active = 0;
    uint8_t animating = 0;
    int32_t frame = 0;
    int32_t frameCount = 0;
    int32_t countdown = 0;
    int32_t duration = 0;
    uint8_t loop = 0;
    uint8_t reverse = 0;
};
