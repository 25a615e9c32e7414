#pragma once
// The framed one-line key-help window near the bottom of the screen. It is a widget: the owner opens and
// closes it, calls Update every frame and Draw from its draw. The line is drawn twice, as two copies 20
// pixels apart; once shown for 300 frames the copies scroll left a pixel a frame, the one that has left
// the window going round behind the other, so the line runs as an endless ticker inside the window's clip.
// The frame comes from the item "ExpWindow_DATA" of the global archive's "OskaGlobal\SCR_STATUS.RSL"; when
// either is missing the frame has no image and only the text draws. Main thread only.
#include <cstdint>

#include "game2/ui/widgets/PhaseTimer.h"
#include "game2/ui/widgets/TextLabel.h"
#include "game2/ui/widgets/UiWidget.h"

struct GameTexture;

class StatusWindow : public UiWidget {
public:
    static constexpr const char* kResourceList = "OskaGlobal\\SCR_STATUS.RSL";
    static constexpr const char* kFrameItem = "ExpWindow_DATA";
    static constexpr int32_t kTextSize = 94;
    static constexpr float kTickerPause = 300;
    // Between the end of one copy and the start of the next.
    static constexpr float kCopyGap = 20;
    static constexpr float kFrameOpacity = 0.7f;
    static constexpr int32_t kFont = 2;

    struct Point {
        float x;
        float y;
    };

    // The frame texture bound from the global archive (none without a 2D draw).
    StatusWindow();
    ~StatusWindow() override;
    StatusWindow(const StatusWindow&) = delete;
    StatusWindow& operator=(const StatusWindow&) = delete;

    // Copies text (cut to the label's buffer) and keeps the pointer; the label goes to the first copy's
    // place, transparent white, drawn by the window from now on; the second copy follows the text's width
    // plus the gap.
    void SetText(const char* text);
    // Moves the window: the copies 14 right of and 7 below its corner, the clip inside its left and right
    // 14 pixels.
    void SetPosition(float x, float y);
    // The widget's update, then the label's (realigned; handed to the system-text task until a text is set).
    void Update();
    // Unless hidden: the phase's frame and colour, then both copies of the line, their x scaled by the
    // display mode's horizontal scale with the 2D aspect correction off, their y moved by yOffset.
    void Draw();
    // Closes from any state.
    void Close() override;

    // The text's width in window units: measured, then divided by the display mode's horizontal scale.
    float TextWidth() const;

    GameTexture* windowTexture = nullptr;
    float yOffset = 0;
    float alpha = 0;
    char labelText[kTextSize] = {};
    TextLabel label;
    float clipRect[4] = {367, 407, 563, 457};
    Point windowPos = {353, 407};
    Point copyPos[2] = {{367, 414}, {367, 414}};
    Point windowSize = {224, 50};
    PhaseTimer ticker;
    const char* text = nullptr; // the last text given, not owned
    uint8_t leadCopy = 0;

protected:
    void UpdateOpening() override;
    void DrawOpening() override;
    void UpdateShown() override;
    void DrawShown() override;
    void UpdateClosing() override;
    void DrawClosing() override;

private:
    void DrawFrame(float opacity) const;
};

// The status window's frame at (x, y), width x height, in white at opacity (0 to 1): 16 x 4 texel corners,
// edges stretched from the corners' inner texels, and a fill from texels (32, 0) to (34, 2). Nothing for a
// texture without an image.
void DrawStatusWindowFrame(GameTexture* texture, float x, float y, float width, float height, float opacity);
