// The sky map's list as drawn: the tilted picture of the highlighted destination, the clipped rows of names
// in their colour groups with a dark outline, the turning star after the gold ones, the cursor square and
// the scroll marks.
#include <cstring>

#include "console/gx/GxVertexState.h"
#include "game2/model/GameUtility.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/sysmes/GSysMes.h"
#include "game2/system/sysmes/SysFont.h"
#include "game2/ui/screens/SkyMap.h"
#include "game2/ui/screens/SkyMapMenu.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

constexpr uint32_t kSkyWhite = 0xFFFFFFFFu;
constexpr uint32_t kSkyRed = 0xC4121EFFu;
constexpr uint32_t kSkyBlack = 0x000000FFu;
constexpr uint32_t kSkyOutline = 0x141414FFu;
constexpr float kSkyOutlineOffset = 1.5f;
constexpr float kSkyPictureTilt = 6.0f * kRadiansPerDegree;
constexpr float kSkyNameX = 90.0f;
constexpr float kSkyCursorX = 66.0f;
constexpr float kSkyMarkX = 202.0f;
constexpr float kSkySelectedScale = 1.2f;
constexpr float kSkySelectedLift = 4.0f;
constexpr float kSkyStarSize = 24.0f;

// The length of the character or "~nnn" word at text.
int32_t SkyWordLength(const char* text)
{
    // The tests run left to right and stop at the terminator, so a text ending in "~1" is not read
    // past its end. "~123" gives 4, while the tilde of "~12x" counts as a single character.
    if (text[0] == '~' && text[1] >= '0' && text[1] <= '9' && text[2] >= '0' && text[2] <= '9' && text[3] >= '0' &&
        text[3] <= '9')
        return 4;
    return 1;
}

} // namespace

void rSkyMapMenu::DrawOutlinedText(const char* text, float x, float y, float scale, uint32_t colour)
{
    GameDraw2D* draw = GameDraw();
    GSysMes* sysMes = DaRidiziVude::sysMes;
    GameTexture* atlas = sysMes != nullptr ? sysMes->GetFontTexture(0) : nullptr;
    if (draw == nullptr || atlas == nullptr || text == nullptr)
        return;
    // Four dark copies, shifted diagonally, form the outline. The unshifted coloured copy has to
    // come last so that it lies on top of them.
    const float offsets[5][2] = {{-kSkyOutlineOffset, -kSkyOutlineOffset},
                                 {kSkyOutlineOffset, -kSkyOutlineOffset},
                                 {-kSkyOutlineOffset, kSkyOutlineOffset},
                                 {kSkyOutlineOffset, kSkyOutlineOffset},
                                 {0.0f, 0.0f}};
    for (int32_t pass = 0; pass < 5; ++pass) {
        float left = x + offsets[pass][0];
        const float top = y + offsets[pass][1];
        const uint32_t ink = pass < 4 ? kSkyOutline : colour;
        for (const char* c = text; *c != 0;) {
            // The five zeroed bytes keep even a four-character word terminated for the glyph
            // lookup.
            char word[5] = {};
            const int32_t length = SkyWordLength(c);
            std::memcpy(word, c, size_t(length));
            c += length;
            const SysRect uv = sysMes->GetGlyphUV(word, 0);
            // Glyph sizes are fractions of the atlas. A glyph 0.0625 wide on a 512 wide atlas is
            // 32 across, or 38.4 at the selected row's scale of 1.2.
            const float width = uv.w * float(atlas->width) * scale;
            const float height = uv.h * float(atlas->height) * scale;
            draw->DrawSprite2DUV(atlas, ink, left, top, left + width, top + height, uv.x, uv.y, uv.x + uv.w,
                                 uv.y + uv.h);
            // The spacing is added unscaled, so enlarged names keep the same gap between their
            // letters.
            left += width + float(textSpacing);
        }
    }
}

void rSkyMapMenu::Draw()
{
    GameDraw2D* draw = GameDraw();
    // Only the closed state hides the list, so it is still drawn while it slides out.
    if (openState == kClosed || draw == nullptr)
        return;
    const SkyDestination* shown = SkyMap::Destination(SelectedNumber());
    // ChooseRow clears pictureShown, so the picture disappears at once on a choice while the names
    // are still sliding away.
    if (pictureShown != 0 && shown != nullptr && pictures[shown->picture] != nullptr)
        draw->DrawSprite2DUVRotated(pictures[shown->picture], kSkyWhite, pictureX, pictureY, 0.5f, 0.5f, 0.0f, 0.0f,
                                    1.0f, 1.0f, kSkyPictureTilt, 1.0f, 1.0f);
    DrawList();
}

void rSkyMapMenu::DrawList()
{
    GameDraw2D* draw = GameDraw();
    // The clip window is slightly taller than ten rows. It is 10 + 282 = 292 high for rows of 29,
    // and 60 + 282 = 342 for rows of 34.
    const float bottom = listTop + float(kRows * textSpacing) + 282.0f;
    const uint32_t screenWidth = GcCurrentAspect().screenWidth2D;
    GxSetScissorRect(0, uint32_t(listTop), screenWidth, uint32_t(bottom - listTop));
    // One row beyond each end comes into view while the list scrolls.
    for (int32_t i = scrollOffset - 1; i <= scrollOffset + visibleRows; ++i) {
        if (i < 0 || i >= entryCount)
            continue;
        const Entry& entry = entries[i];
        const SkyDestination* place = SkyMap::Destination(entry.number);
        const uint32_t colour = SkyMap::kColours[place != nullptr ? place->colourGroup : 0];
        const bool selected = i == selection;
        // The enlarged row is raised by 4. As the fourth visible row in a resting list with top
        // 100 and pitch 29, it is drawn at 100 + 87 - 4 = 183.
        const float y = listTop + float(i - scrollOffset) * rowPitch + scrollAnimation - (selected ? kSkySelectedLift : 0.0f);
        const float scale = selected ? kSkySelectedScale : 1.0f;
        DrawOutlinedText(entry.name, slide + kSkyNameX, y, scale, colour);
        if (place != nullptr && place->colourGroup == 0 && star != nullptr) {
            // The name is measured with the same scale and spacing it was drawn with, so the star
            // keeps its gap of 8 when the row is enlarged.
            const float after = slide + kSkyNameX + MeasureSysText(entry.name, 0, scale, int16_t(textSpacing)) + 8.0f;
            draw->DrawSprite2DUVRotated(star, kSkyWhite, after + kSkyStarSize / 2.0f, y + kSkyStarSize / 2.0f, 0.5f,
                                        0.5f, 0.0f, 0.0f, 1.0f, 1.0f, starAngle, 1.0f, 1.0f);
        }
    }
    // The clip is opened again before the marks are drawn, because they lie above and below the
    // list window and would be cut off.
    GxSetScissorRect(0, 0, screenWidth, 480);
    // The scroll animation is left out here, so the cursor stands still while the names move past
    // it.
    const float cursorY = listTop + 10.0f + float(cursorRow) * rowPitch;
    const float cursorX = slide + kSkyCursorX;
    // The black square is one unit larger on every side and is drawn first, which leaves a thin
    // border around the red one.
    draw->FillRect2D(kSkyBlack, cursorX - 1.0f, cursorY - 1.0f, cursorX + 17.0f, cursorY + 17.0f);
    draw->FillRect2D(kSkyRed, cursorX, cursorY, cursorX + 16.0f, cursorY + 16.0f);
    if (GSysMes* sysMes = DaRidiziVude::sysMes) {
        if (scrollOffset > 0)
            sysMes->SetArrowMark(slide + kSkyMarkX, listTop - 37.0f, 0, 1.0f, kSkyRed, 0, 0, 2);
        // The lower mark goes once the last entry is on a row. With 14 entries and 10 rows it
        // shows up to offset 3 and is gone at 4.
        if (scrollOffset + visibleRows < entryCount)
            sysMes->SetArrowMark(slide + kSkyMarkX, bottom + 9.0f, 0, 1.0f, kSkyRed, 0, 0, 3);
    }
}
