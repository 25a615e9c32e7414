/*
 * Holds the mini-games' small picture in a screen texture and shows it enlarged on the game
 * screen. Setup must make the texture before Present has a picture to show; DrawSprite and
 * FillRect draw into the current frame, and Present then captures that frame. Release clears the
 * size as well as the texture, because Setup does nothing while the size is set.
 */
#include "game2/system/minigame/MiniGameScreen.h"

#include <utility>

#include "game2/system/gfx/GameDraw2D.h"
#include "libsrc2/ravav/geom/SinTable.h"

namespace {

constexpr uint32_t kBlack = 0x000000FFu;
constexpr uint32_t kScanLine = 0x00000040u; // black at alpha 64
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr int32_t kBlendAlpha = 3;
constexpr float kScreenWidth = 640.0f;
constexpr float kScreenHeight = 480.0f;

} // namespace

uint8_t MiniGameScreen::shown = 0;

MiniGameScreen& MiniGameScreen::Instance()
{
    static MiniGameScreen screen;
    return screen;
}

void MiniGameScreen::Setup()
{
    if (width == kWidth && height == kHeight)
        return;
    width = kWidth;
    height = kHeight;
    GameDraw2D* draw = GameDraw();
    if (draw == nullptr)
        return;
    // A texture left from an earlier size is released before its pointer is overwritten.
    if (texture != nullptr)
        draw->ReleaseTexture(texture);
    texture = draw->CreateScreenTarget(kWidth, kHeight, kTargetFormat);
    textureMade = texture != nullptr ? 1 : 0;
}

void MiniGameScreen::Reset()
{
    sizeFactor = 1.0f;
    scanLines = 0;
    fullFrame = 0;
    zoomMargin = 0;
}

void MiniGameScreen::Release()
{
    if (textureMade == 0)
        return;
    if (GameDraw2D* draw = GameDraw())
        draw->ReleaseTexture(texture);
    texture = nullptr;
    textureMade = 0;
    // A later Setup makes the texture again.
    width = height = 0;
}

// The order matters: the bands go on before the copy so that they become part of the texture, and
// the black fill comes after it so that the small original at the top left is covered.
void MiniGameScreen::Present()
{
    GameDraw2D* draw = GameDraw();
    if (draw != nullptr) {
        const float w = float(kWidth), h = float(kHeight);
        draw->FillRect2D(kBlack, 0.0f, 0.0f, float(kBandX), h);
        draw->FillRect2D(kBlack, w - float(kBandX), 0.0f, w, h);
        draw->FillRect2D(kBlack, 0.0f, 0.0f, w, float(kBandY));
        draw->FillRect2D(kBlack, 0.0f, h - float(kBandY), w, h);
        draw->CopyScreen(texture);
        draw->FillRect2D(kBlack, 0.0f, 0.0f, kScreenWidth, kScreenHeight);
        if (textureMade != 0) {
            if (fullFrame != 0) {
                draw->DrawSprite2DUV(texture, kWhite, 80.0f, 0.0f, 560.0f, 480.0f, 0.0f, 0.0f, 1.0f, 1.0f);
            } else {
                // With zoomMargin 40, side is 30 and the picture runs from (110, 40) to (529,
                // 440).
                const int32_t side = int32_t(0.75f * float(zoomMargin));
                draw->DrawSprite2DUV(texture, kWhite, float(80 + side), float(zoomMargin), float(559 - side),
                                     float(480 - zoomMargin), 0.0f, 0.0f, 1.0f, 1.0f);
            }
        }
        if (scanLines != 0) {
            draw->SetBlendPreset(kBlendAlpha);
            // Darkens one row in two: 0 to 1, 2 to 3 and so on, up to 478 to 479, which makes 240
            // lines.
            for (int32_t y = 0; y < 480; y += 2)
                draw->FillRect2D(kScanLine, 0.0f, float(y), kScreenWidth, float(y + 1));
        }
    }
    shown = 1;
}

void MiniGameScreen::DrawSprite(float x, float y, float w, float h, float u, float v, uint32_t colour, float angle,
                                float pivotX, float pivotY, bool mirror)
{
    GameDraw2D* draw = GameDraw();
    GameTexture* sprite = spriteTexture;
    if (draw == nullptr || sprite == nullptr || sprite->width <= 0 || sprite->height <= 0)
        return;
    const float tw = float(sprite->width), th = float(sprite->height);
    float s0 = u / tw, t0 = v / th, sw = w / tw, sh = h / th;
    if (sprite->halfTexel != 0) {
        // Samples a quarter texel inside every edge, so neighbouring cells of a sheet do not bleed in.
        s0 += 0.125f / tw;
        t0 += 0.125f / th;
        sw -= 0.25f / tw;
        sh -= 0.25f / th;
    }
    // The pivot below uses the unscaled size and the corners the scaled one, so the sprite grows
    // about its pivot. With x 100, w 32, pivotX 0.5 and factor 2, the pivot is at 116 and the
    // corners at 84 and 148.
    const float dw = w * sizeFactor, dh = h * sizeFactor;
    const float px = x + w * pivotX, py = y + h * pivotY;
    const int32_t step = int16_t(SinTableStep(angle));
    const float sine = SinTableAtStep(step), cosine = SinTableCosAtStep(step);
    // Corners about the pivot: top left, top right, bottom right, bottom left.
    float left = -dw * pivotX, right = dw * (1.0f - pivotX);
    const float top = -dh * pivotY, bottom = dh * (1.0f - pivotY);
    // Swapping the corner positions but not the texture coordinates flips the picture inside the
    // same rectangle.
    if (mirror)
        std::swap(left, right);
    const float offsets[4][2] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    float corners[4][2];
    for (int32_t i = 0; i < 4; ++i) {
        const float ox = offsets[i][0], oy = offsets[i][1];
        corners[i][0] = px + ox * cosine - oy * sine;
        corners[i][1] = py + ox * sine + oy * cosine;
    }
    draw->DrawSprite2DQuad(sprite, colour, corners, s0, t0, s0 + sw, t0 + sh);
}

void MiniGameScreen::FillRect(float x, float y, float w, float h, uint32_t colour)
{
    if (GameDraw2D* draw = GameDraw())
        draw->FillRect2D(colour, x, y, x + w, y + h);
}
