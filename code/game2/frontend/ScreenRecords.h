#pragma once
// The image and text records the front-end screens draw from, and the screen base the game flow polls.
// Colours are 0xRRGGBBAA; when a screen draws a record, its fade alpha replaces the colour's low byte.
#include <cstdint>

#include "game2/system/task/Task.h"

// An image cut out of a texture: its top-left corner on the 854 x 480 virtual screen and the cut-out in
// texels.
struct ScreenSprite {
    float x = 0;
    float y = 0;
    float z = 0; // not read by the screens
    uint32_t colour = 0xFFFFFFFFu;
    float scale = 1.0f;
    uint8_t visible = 1;
    float u = 0;
    float v = 0;
    float width = 0;
    float height = 0;
};

// A text line or a mark that a screen shows through the system-text task.
struct ScreenLabel {
    float x = 0;
    float y = 0;
    float z = 0; // not read by the screens
    uint32_t colour = 0xFFFFFFFFu;
    float scale = 1.0f;
    uint8_t visible = 1;
};

// The colour with alpha (0 to 255) in its low byte.
constexpr uint32_t WithScreenAlpha(uint32_t colour, int32_t alpha)
{
    return (colour & 0xFFFFFF00u) | (uint32_t(alpha) & 0xFFu);
}

// A screen outside play: made by its creator, prepared by Setup (the slot after OnKill), then polled for
// its result by whoever made it, which also kills it unless the screen ends itself.
class FrontScreenTask : public Task {
public:
    explicit FrontScreenTask(int32_t classIndex) : Task(classIndex) {}

    virtual void Setup() = 0;
    virtual int32_t GetResult() const = 0;

protected:
    ~FrontScreenTask() = default;
};
