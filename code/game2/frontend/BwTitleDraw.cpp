// The title screen's draw: the logo, the tiled frame, the bottom image, then the texts and the cursor
// arrow through the system-text task, all at the screen's fade alpha.
#include "game2/frontend/BwTitle.h"
#include "game2/frontend/FrontEndWorld.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/sysmes/GSysMes.h"
#include "game2/ui/messages/LocalizedText.h"

namespace {

// Both the drawn size of a frame tile and its size on the sheet, so tiles keep their scale and
// steps of this length leave no gaps.
constexpr float kTitleTile = 16.0f;
constexpr int32_t kTitleArrowKind = 4;
constexpr int16_t kTitleTextOrder = 2;
constexpr uint32_t kTitleOutlineColour = 255;

// Tile u of the frame sheet.
enum TitleFrameTile : int32_t { kTopLeft = 0, kTopRight = 16, kBottomLeft = 32, kBottomRight = 48, kEdgeH = 64, kEdgeV = 80 };

// The tile numbers are texel offsets along the top strip of the sheet, and dividing by the sheet's
// size turns them into texture coordinates. On a sheet 128 wide, kBottomLeft runs from 32/128 to
// 48/128, that is 0.25 to 0.375. Width and height are divisors here, so the caller must have
// checked that both are above zero.
void DrawTitleTile(GameDraw2D& draw, GameTexture* sheet, uint32_t colour, float x, float y, int32_t tileU)
{
    const float w = float(sheet->width);
    const float h = float(sheet->height);
    draw.DrawSprite2DUV(sheet, colour, x, y, x + kTitleTile, y + kTitleTile, float(tileU) / w, 0.0f,
                        (float(tileU) + kTitleTile) / w, kTitleTile / h);
}

} // namespace

// Here across and down are the indexes of the last column and row, so the frame is one tile larger
// each way. A down of 9 gives ten rows, 160 units high; the unlocked DEATH MATCH row raises it to
// 11, which gives twelve rows and 192 units.
void BwTitle::DrawFrame() const
{
    GameDraw2D* draw = GameDraw();
    GameTexture* sheet = list.Texture(2);
    if (draw == nullptr || sheet == nullptr || sheet->width <= 0 || sheet->height <= 0)
        return;
    const int32_t across = FrameTiles(GetFrontEndWorld().SelectedLanguage());
    const int32_t down = deathMatchUnlocked != 0 ? 11 : 9;
    const uint32_t colour = WithScreenAlpha(frame.colour, alpha);
    const float x = frame.x;
    const float y = frame.y;
    const float right = x + kTitleTile * float(across);
    const float bottom = y + kTitleTile * float(down);
    // Four corners, 2 * (across - 1) horizontal edges and 2 * (down - 1) vertical edges add up to
    // 2 * (across + down). With across 12 and down 9 that is 4 + 22 + 16 = 42. Adding or dropping
    // a tile below means changing this count too.
    draw->BeginSpriteBatch(2 * (across + down), sheet);
    DrawTitleTile(*draw, sheet, colour, x, y, kTopLeft);
    for (int32_t i = 1; i < across; ++i)
        DrawTitleTile(*draw, sheet, colour, x + kTitleTile * float(i), y, kEdgeH);
    DrawTitleTile(*draw, sheet, colour, right, y, kTopRight);
    for (int32_t j = 1; j < down; ++j) {
        DrawTitleTile(*draw, sheet, colour, x, y + kTitleTile * float(j), kEdgeV);
        DrawTitleTile(*draw, sheet, colour, right, y + kTitleTile * float(j), kEdgeV);
    }
    DrawTitleTile(*draw, sheet, colour, x, bottom, kBottomLeft);
    for (int32_t i = 1; i < across; ++i)
        DrawTitleTile(*draw, sheet, colour, x + kTitleTile * float(i), bottom, kEdgeH);
    DrawTitleTile(*draw, sheet, colour, right, bottom, kBottomRight);
    draw->EndSpriteBatch();
}

// The label gives place, scale and colour, while the handle picks the system-text slot. The two
// numberings part after DEATH MATCH, because the cursor arrow takes label 5 but has no text
// handle: QUIT GAME is label 6 with handle 5.
void BwTitle::DrawText(int32_t label, int32_t handle, int32_t text, int32_t font)
{
    GSysMes* sysMes = DaRidiziVude::sysMes;
    const ScreenLabel& l = labels[label];
    if (sysMes != nullptr)
        sysMes->SetText(textHandles[handle], GetLocalizedText(text), font, l.x, l.y, l.scale, kTitleTextOrder,
                        WithScreenAlpha(l.colour, alpha), 0.0f, 0, kTitleOutlineColour);
}

void BwTitle::Draw()
{
    // The list hands out no textures before it is built, and this return holds the texts and the
    // arrow back as well.
    if (state == kLoading)
        return;
    if (GameDraw2D* draw = GameDraw()) {
        draw->SetDrawState(1, 3, 1, 0, 1);
        GameTexture* sheet = list.Texture(alternateLogo != 0 ? 1 : 0);
        if (sheet != nullptr && sheet->width > 0 && sheet->height > 0) {
            // The logo's u, v, width and height are in texels, so it can be a part of its sheet.
            // With u 0 and width 256 on a sheet 512 wide, the coordinates run from 0 to 0.5.
            const float w = float(sheet->width);
            const float h = float(sheet->height);
            draw->DrawSprite2DUV(sheet, WithScreenAlpha(logo.colour, alpha), logo.x, logo.y, logo.x + logo.width,
                                 logo.y + logo.height, logo.u / w, logo.v / h, (logo.u + logo.width) / w,
                                 (logo.v + logo.height) / h);
        }
        DrawFrame();
        GameTexture* bottom = list.Texture(3);
        if (bottomImage.visible != 0 && bottom != nullptr && bottom->width > 0)
            draw->DrawSprite2DRect(bottom, WithScreenAlpha(bottomImage.colour, alpha), bottomImage.x, bottomImage.y,
                                   bottomImage.x + float(bottom->width), bottomImage.y + float(bottom->height));
    }
    // The title line's flag governs both lines; the subtitle's own flag is not read here.
    if (labels[kTitleLine].visible != 0) {
        DrawText(kTitleLine, 0, 158, 0);
        DrawText(kSubtitleLine, 1, 159, 1);
    }
    if (labels[kNewGame].visible != 0)
        DrawText(kNewGame, 2, 160, 1);
    if (labels[kLoadGame].visible != 0)
        DrawText(kLoadGame, 3, 161, 1);
    if (labels[kDeathMatch].visible != 0)
        DrawText(kDeathMatch, 4, 162, 1);
    if (labels[kQuitGame].visible != 0)
        DrawText(kQuitGame, 5, 396, 1);
    const ScreenLabel& arrow = labels[kCursorArrow];
    if (arrow.visible != 0 && DaRidiziVude::sysMes != nullptr)
        DaRidiziVude::sysMes->SetArrowMark(arrow.x, arrow.y, 0, arrow.scale, WithScreenAlpha(arrow.colour, alpha), 0,
                                           kTitleOutlineColour, kTitleArrowKind);
    if (saveMenuShown != 0 && loadMenuOpen != 0)
        GetFrontEndWorld().QueueLoadMenuDraw();
}
