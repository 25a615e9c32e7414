/*
 * Draws the menu from what Update left behind, changing none of its fields. The layers go from
 * back to front: dark backdrop, tabs, markers and underline, page labels, scroll bar and help bar.
 * The labels form one list with the tabs starting at tabLabelFirst and the page's texts after
 * them, and openFraction drives the fades and the marker's slide. A clip set midway limits the
 * DATA page and is lifted before the help bar.
 */
#include "game2/ui/screens/YbInGameMenu.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/sysmes/SysFont.h"
#include "game2/ui/hud/HudNeighbours.h"
#include "game2/ui/screens/PauseMenuWorld.h"
#include "game2/ui/widgets/SpriteCell.h"

namespace {

constexpr int32_t kPauseSoundPage = 412;
constexpr float kPauseMarkerWidth = 37.32f;
constexpr float kPauseMarkerSlide = 260.0f;
constexpr float kPauseUnderlineEnd = 284.56f;
constexpr float kPauseDataClipTop = 145.0f;
constexpr float kPauseDataClipBottom = 318.0f;

uint32_t PauseWithAlpha(uint32_t colour, float alpha)
{
    // Replaces the low byte with alpha cut to an integer: kRed with 127.5 becomes 0xC4121E7F. The
    // mask wraps values above 255 instead of limiting them, so callers stay within 0..255.
    return (colour & 0xFFFFFF00u) | (uint32_t(int32_t(alpha)) & 0xFFu);
}

} // namespace

void YbInGameMenu::Draw()
{
    if (window.state == kWindowNone)
        return;
    GameDraw2D* draw = GameDraw();
    const float width = ScreenWidth();
    if (draw != nullptr) {
        draw->SetDrawState(1, 3, 1, 0, 1);
        draw->FillRect2D(PauseWithAlpha(0x000000FFu, float(int32_t(openFraction * 200.0f))), 0.0f, 0.0f, width,
                         kScreenHeight);
    }
    // Fewer than six when the labels have not been built yet, which keeps the loops below inside
    // the list.
    const int32_t tabs = std::min(labelCount - tabLabelFirst, int32_t(kTabs));
    if (tabsOnTop == 0)
        for (int32_t i = 0; i < tabs; ++i)
            labels[tabLabelFirst + i].Draw(false, false, true);

    // The data rows scroll inside their own band; a menu map shares the clip.
    float clip[4] = {0.0f, 0.0f, width, kScreenHeight};
    if (page.state == 7 || page.state == 8) {
        clip[1] = kPauseDataClipTop;
        // The array holds edges (left, top, right, bottom) while SetClip takes a size, so this
        // band becomes 173 pixels high.
        clip[3] = kPauseDataClipBottom;
    }
    if (draw != nullptr)
        draw->SetClip(int32_t(clip[0]), int32_t(clip[1]), int32_t(clip[2] - clip[0]), int32_t(clip[3] - clip[1]));
    {
        HudMiniMap& map = GetHudMiniMap();
        if (map.State() > 1 && (map.Mode() == 0 || map.Mode() == 1))
            GetPauseMenuWorld().SetMiniMapClip(clip);
    }

    // At openFraction 0 the marker lies 260 pixels left of its place, wholly off the screen; at 1
    // it touches the left edge.
    const float slideIn = (1.0f - openFraction) * kPauseMarkerSlide;
    if (draw != nullptr) {
        const float y = 152.0f + 34.0f * float(TabRowOf(item));
        // Red while the cursor is on the tab itself, grey once it has moved into that tab's page.
        draw->FillRect2D(IsTab(item) ? kRed : kGrey, -slideIn, y, kPauseMarkerWidth - slideIn, y + 20.0f);
    }
    DrawUnderline();
    if (draw != nullptr && item >= kMusicRow && item <= kDefaultRow) {
        const float y = 152.0f + 24.0f * float(item - kMusicRow);
        draw->FillRect2D(kRed, 265.54f, y, 278.88f, y + 10.0f);
    }
    if (draw != nullptr && (item == kNo || item == kYes)) {
        const float x = item == kNo ? 374.0f : 289.0f;
        draw->FillRect2D(kRed, x, 212.0f, x + 13.34f, 222.0f);
    }

    if (tabsOnTop != 0 && page.state != 3)
        for (int32_t i = 0; i < tabs; ++i)
            labels[tabLabelFirst + i].Draw(false, false, true);
    for (int32_t i = tabLabelFirst + tabs; i < labelCount; ++i)
        labels[i].Draw(false, false, true);
    if ((page.state == 7 || page.state == 8) && window.state != kWindowClosing && dataAvailable != 0)
        DrawScrollBar(dataScrollBar);
    // The help bar sits near y 402, below the DATA band, and would be cut away if the clip were
    // still set.
    if (draw != nullptr)
        draw->SetClip(0, 0, int32_t(width), int32_t(kScreenHeight));
    helpBar.Draw();
}

void YbInGameMenu::DrawUnderline()
{
    int32_t tab = -1;
    // A page announces itself on the first frame of its opening.
    const int32_t state = page.state;
    // Placed before the early return, so the sound does not depend on a tab or a drawing object.
    // States 11 and 13 open without it.
    if (page.time == 0.0f && (state == 1 || state == 5 || state == 7 || state == 9))
        GetPauseMenuWorld().PlaySound(kPauseSoundPage);
    switch (page.state) {
    case 5:
    case 6:
        tab = 1;
        break;
    case 7:
    case 8:
        tab = dataAvailable != 0 ? 2 : -1;
        break;
    case 9:
    case 10:
        tab = 3;
        break;
    case 11:
    case 12:
        tab = 4;
        break;
    default:
        break;
    }
    GameDraw2D* draw = GameDraw();
    if (tab < 0 || draw == nullptr || tabLabelFirst + tab >= labelCount)
        return;
    const TextLabel& label = labels[tabLabelFirst + tab];
    const float labelWidth = MeasureSysText(label.text, label.font, label.scale, 1);
    float line = label.font == 0 ? 28.0f : 21.0f;
    if (label.text != nullptr && std::strncmp(label.text, "~2", 2) == 0)
        line = 32.0f;
    const float y = label.y + 3.0f + line * label.scale / 2.0f;
    draw->FillRect2D(PauseWithAlpha(kRed, openFraction * 255.0f), label.x + labelWidth + 5.0f, y, kPauseUnderlineEnd,
                     y + 2.0f);
}
