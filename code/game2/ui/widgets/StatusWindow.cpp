#include "game2/ui/widgets/StatusWindow.h"

#include "game2/system/DaRidiziVude.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/sysmes/SysFont.h"
#include "game2/ui/widgets/BufferedTextLabel.h"
#include "game2/ui/widgets/SpriteCell.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderState.h"

namespace {

constexpr int32_t kTickerIdle = 0;
constexpr int32_t kTickerPausing = 1;
constexpr int32_t kTickerScrolling = 2;
// The copies' place inside the window, and the clip's margin.
constexpr float kTextLeft = 14;
constexpr float kTextTop = 7;
// A copy has left the window once its end lies this far left of the text's start.
constexpr float kLeaveMargin = 15;

float HorizontalScale()
{
    return GcCurrentAspect().xScale;
}

// The frame item of the resource list in the global archive, or null with its size 0.
void* FindFrameImage(uint32_t* size)
{
    *size = 0;
    uint8_t* list = DaRidiziVude::GetImage(StatusWindow::kResourceList);
    const int32_t listSize = list != nullptr ? DaRidiziVude::globalArchive.view.GetFileSize(StatusWindow::kResourceList) : 0;
    RslTable* table = listSize > 0 ? RslTable::Open(list, uint32_t(listSize)) : nullptr;
    const int32_t item = table != nullptr ? table->IndexOfItem(StatusWindow::kFrameItem) : -1;
    if (item < 0)
        return nullptr;
    *size = table->GetItemSize(item);
    return table->GetItemData(item);
}

} // namespace

StatusWindow::StatusWindow()
{
    label.text = labelText;
    label.font = kFont;
    if (GameDraw2D* draw = GameDraw()) {
        uint32_t size = 0;
        void* image = FindFrameImage(&size);
        windowTexture = draw->CreateTexture(image, image != nullptr ? size : 0);
    }
}

StatusWindow::~StatusWindow()
{
    if (GameDraw2D* draw = GameDraw(); draw != nullptr && windowTexture != nullptr)
        draw->ReleaseTexture(windowTexture);
}

float StatusWindow::TextWidth() const
{
    return MeasureSysText(labelText, kFont, 1, 1) / HorizontalScale();
}

void StatusWindow::SetText(const char* newText)
{
    text = newText;
    CopyLabelText(labelText, kTextSize, newText);
    label.Init(labelText, copyPos[0].x, copyPos[0].y, WhiteAlpha(0), kFont, 1, TextLabel::kAlignLeft, 0);
    // The second copy follows the first; a fixed start would leave the gap wrong once the window moved.
    copyPos[1].x = copyPos[0].x + TextWidth() + kCopyGap;
}

void StatusWindow::SetPosition(float x, float y)
{
    windowPos = {x, y};
    copyPos[0] = {x + kTextLeft, y + kTextTop};
    copyPos[1] = {x + kTextLeft + TextWidth() + kCopyGap, y + kTextTop};
    clipRect[0] = x + kTextLeft;
    clipRect[1] = y;
    clipRect[2] = x + kTextLeft + windowSize.x - 2 * kTextLeft;
    clipRect[3] = y + windowSize.y;
    label.SetPosition(copyPos[0].x, copyPos[0].y);
}

void StatusWindow::Update()
{
    UiWidget::Update();
    label.Update();
}

void StatusWindow::Close()
{
    phase.Request(kClosing, 0, closeDuration);
}

void StatusWindow::UpdateOpening()
{
    alpha = phase.Fraction();
}

void StatusWindow::UpdateClosing()
{
    alpha = phase.duration == 0 ? 0.0f : 1.0f - phase.time / phase.duration;
}

void StatusWindow::UpdateShown()
{
    ticker.Advance();
    switch (ticker.state) {
    case kTickerIdle:
        ticker.Request(kTickerPausing, 0, kTickerPause);
        break;
    case kTickerPausing:
        if (ticker.Finished())
            ticker.Request(kTickerScrolling, 0, 0);
        break;
    case kTickerScrolling: {
        copyPos[0].x -= 1;
        copyPos[1].x -= 1;
        const float w = TextWidth();
        Point& lead = copyPos[leadCopy];
        const Point& other = copyPos[leadCopy ^ 1];
        if (windowPos.x + kTextLeft - w - kLeaveMargin > HorizontalScale() * lead.x) {
            lead.x = other.x + w + kCopyGap;
            leadCopy ^= 1;
        }
        break;
    }
    default:
        break;
    }
}

void StatusWindow::DrawOpening()
{
    label.colour = WhiteAlpha(uint32_t(int32_t(alpha * 255.0f)));
    DrawFrame(alpha * kFrameOpacity);
}

void StatusWindow::DrawShown()
{
    label.colour = 0xFFFFFFFFu;
    DrawFrame(kFrameOpacity);
}

void StatusWindow::DrawClosing()
{
    DrawOpening();
}

void StatusWindow::DrawFrame(float opacity) const
{
    DrawStatusWindowFrame(windowTexture, windowPos.x, windowPos.y + yOffset, windowSize.x, windowSize.y, opacity);
}

void StatusWindow::Draw()
{
    if (hidden != 0)
        return;
    UiWidget::Draw();
    label.SetClip(clipRect[0], clipRect[1] + yOffset, clipRect[2], clipRect[3] + yOffset);
    const uint8_t correction = GcRender.aspectCorrection;
    GcRender.aspectCorrection = 0;
    const float scale = HorizontalScale();
    for (const Point& copy : copyPos) {
        label.SetPosition(copy.x * scale, copy.y + yOffset);
        label.Draw(false, true, true);
    }
    GcRender.aspectCorrection = correction;
}

void DrawStatusWindowFrame(GameTexture* texture, float x, float y, float width, float height, float opacity)
{
    GameDraw2D* draw = GameDraw();
    if (draw == nullptr || texture == nullptr || texture->width <= 0 || texture->height <= 0)
        return;
    const float tw = float(texture->width), th = float(texture->height);
    const uint32_t colour = WhiteAlpha(uint32_t(int32_t(opacity * 255.0f)));
    constexpr float cw = 16, ch = 4;
    // (texel rectangle) drawn over (screen rectangle).
    auto piece = [&](float u, float v, float uw, float vh, float x0, float y0, float x1, float y1) {
        draw->DrawSprite2DUV(texture, colour, x0, y0, x1, y1, u / tw, v / th, (u + uw) / tw, (v + vh) / th);
    };
    const float left = x + cw, right = x + width - cw, top = y + ch, bottom = y + height - ch;
    piece(32, 0, 2, 2, left, top, right, bottom);
    piece(15, 0, 1, ch, left, y, right, top);
    piece(15, ch, 1, ch, left, bottom, right, y + height);
    piece(0, ch - 1, cw, 1, x, top, left, bottom);
    piece(cw, ch - 1, cw, 1, right, top, x + width, bottom);
    piece(0, 0, cw, ch, x, y, left, top);
    piece(cw, 0, cw, ch, right, y, x + width, top);
    piece(0, ch, cw, ch, x, bottom, left, y + height);
    piece(cw, ch, cw, ch, right, bottom, x + width, y + height);
}
