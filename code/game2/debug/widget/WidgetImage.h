#pragma once
// The kit's texture views and the standalone digit editor. Main thread only.
#include <cstdint>

#include "game2/debug/widget/WidgetButtons.h"

class GcTexture;

// A window that shows a texture at (10, 30) inside it with a handle on each corner.
class UvEditWindow : public MenuWindow {
public:
    static constexpr int32_t kHandles = 4;

    UvEditWindow();
    void Update() override;
    void Draw() override;

    RectHandle handles[kHandles];
    int32_t handleCount = kHandles;
    GcTexture* texture = nullptr;
};

// A texture stretched over the widget's rectangle, tinted by its fill colour; a red outline marks it
// while it has the focus bit. A fixed image gives a press back at once.
class ImageWidget : public Widget {
public:
    ImageWidget();
    void Update() override;
    void Draw() override;

    GcTexture* texture = nullptr;
    bool outline = true;
    int32_t blendMode = 0; // 0 normal, 1 additive
};

// A zero-padded number of digitCount digits (1 to 10) edited with the d-pad: right and left move the
// cursor, up and down (pressed or repeating) raise and lower the digit under it with wrap.
class DigitEdit {
public:
    static constexpr int32_t kMaxDigits = 10;

    void Update();
    void Draw() const;

    char name[16] = {};
    int32_t value = 0;
    int32_t cursor = 0;
    int32_t x = 0, y = 0;
    int32_t digitCount = 8;
    uint32_t textColor = 0xFFFFFFFF;

private:
    int32_t Digits() const;
};
