// The rematch task's draw: the sprite slots, the grid, the banner and stamp quads, the texts through the
// system-text task, the status window, and the background, overlay and fade callbacks.
#include <cmath>

#include "game2/frontend/BwDeathMatch.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/sysmes/GSysMes.h"
#include "game2/system/sysmes/SysFont.h"
#include "game2/system/task/TaskManager.h"
#include "game2/ui/messages/LocalizedText.h"
#include "game2/ui/widgets/StatusWindow.h"

namespace {

constexpr float kRematchScreenWidth = 854.0f;
constexpr float kRematchScreenHeight = 480.0f;
constexpr int32_t kFadePriority = 214;
constexpr int32_t kPromptIcon = 38;
constexpr float kValueGap = 20.0f;
// This turn and the stamp's tilt are in radians, unlike stampAngle, which is in degrees.
constexpr float kBannerTurn = 0.1f;
constexpr float kStampTilt = 0.2f;
constexpr const char* kBattleTimeWord = "~406";

// The draws divide by the texture's width and height to get texture coordinates, so an image with
// a zero size must be turned away here as well as a null one.
bool Drawable(const GameTexture* texture)
{
    return texture != nullptr && texture->width > 0 && texture->height > 0;
}

// (x, y) turned by angle about the screen's origin.
void TurnAboutOrigin(float angle, float x, float y, float (&out)[2])
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    out[0] = x * c - y * s;
    out[1] = x * s + y * c;
}

} // namespace

BwDeathMatch* BwDeathMatch::drawOwner = nullptr;

// The slot's u, v, width and height are in texels of the image, and scale affects only the size on
// screen. A slot 128 wide at scale 0.5 on a 256 texel image covers 64 pixels and shows the left
// half, from 0 to 0.5.
void BwDeathMatch::DrawSlot(int32_t slot, GameTexture* texture) const
{
    const ScreenSprite& s = slots[slot];
    GameDraw2D* draw = GameDraw();
    if (s.visible == 0 || draw == nullptr || !Drawable(texture))
        return;
    const float w = float(texture->width);
    const float h = float(texture->height);
    draw->DrawSprite2DUV(texture, s.colour, s.x, s.y, s.x + s.scale * s.width, s.y + s.scale * s.height, s.u / w,
                         s.v / h, (s.u + s.width) / w, (s.v + s.height) / h);
}

void BwDeathMatch::DrawGrid() const
{
    const ScreenSprite& s = slots[kSlotGrid];
    GameDraw2D* draw = GameDraw();
    if (s.visible == 0 || draw == nullptr)
        return;
    for (int32_t i = 0; i < kBosses; ++i) {
        GameTexture* thumbnail = bossThumbnails[i];
        // A missing thumbnail leaves its own cell empty; the others keep their places, since the
        // position comes from the boss index.
        if (!Drawable(thumbnail))
            continue;
        // Every cell takes the selected boss's thumbnail size.
        const float x = float(507 + 58 * (i % 5));
        // Five cells to a row: boss 7 is in column 2 of row 1, at x 507 + 116 = 623 and y 144 + 72
        // = 216.
        const float y = float(144 + 72 * (i / 5));
        draw->DrawSprite2DUV(thumbnail, s.colour, x, y, x + s.scale * s.width, y + s.scale * s.height, 0.0f, 0.0f,
                             s.width / float(thumbnail->width), s.height / float(thumbnail->height));
    }
}

void BwDeathMatch::DrawBanner() const
{
    const ScreenSprite& s = slots[kSlotBanner];
    GameDraw2D* draw = GameDraw();
    if (s.visible == 0 || draw == nullptr || !Drawable(banner))
        return;
    // The scale applies to the position as well as the size, and the turn is about the screen's
    // origin, not the banner's corner. So the banner also moves: at scale 1 its top left corner
    // (167, 20) ends near (164, 37).
    const float x0 = s.x * s.scale;
    const float y0 = s.y * s.scale;
    const float x1 = (s.x + s.width) * s.scale;
    const float y1 = (s.y + s.height) * s.scale;
    float corners[4][2];
    TurnAboutOrigin(kBannerTurn, x0, y0, corners[0]);
    TurnAboutOrigin(kBannerTurn, x1, y0, corners[1]);
    TurnAboutOrigin(kBannerTurn, x1, y1, corners[2]);
    TurnAboutOrigin(kBannerTurn, x0, y1, corners[3]);
    draw->SetDrawState(1, 3, 1, 0, 1);
    draw->SetZState(true, true, 3);
    // The wipe reveals the image from its left edge.
    draw->DrawSprite2DQuad(banner, s.colour, corners, 0.0f, 0.0f, s.width / float(banner->width), 1.0f);
}

void BwDeathMatch::DrawStamp() const
{
    const ScreenSprite& s = slots[kSlotStamp];
    GameTexture* stamp = images[kImageStamp];
    GameDraw2D* draw = GameDraw();
    if (s.visible == 0 || draw == nullptr || !Drawable(stamp))
        return;
    // The size comes from the image, not from the slot's width and height, so that the corners lie
    // evenly around the centre.
    const float halfW = float(stamp->width) / 2.0f * s.scale;
    const float halfH = float(stamp->height) / 2.0f * s.scale;
    // The tilt is always taken off, so the stamp spins towards it and rests at -0.2 radians when
    // stampAngle returns to 0.
    const float angle = stampAngle * GSysMes::kDegreesToRadians - kStampTilt;
    const float local[4][2] = {{-halfW, -halfH}, {halfW, -halfH}, {halfW, halfH}, {-halfW, halfH}};
    float corners[4][2];
    for (int32_t i = 0; i < 4; ++i) {
        // The corners are turned while still centred on zero and moved to the slot's place
        // afterwards. The other way round, the stamp would swing about the screen's origin.
        TurnAboutOrigin(angle, local[i][0], local[i][1], corners[i]);
        corners[i][0] += s.x;
        corners[i][1] += s.y;
    }
    draw->SetDrawState(1, 3, 1, 0, 1);
    draw->SetZState(true, true, 3);
    draw->DrawSprite2DQuad(stamp, s.colour, corners, 0.0f, 0.0f, 1.0f, 1.0f);
}

// Lays out the visible texts anew on every draw, so the value follows the label when the word or
// the language changes its width.
void BwDeathMatch::DrawTexts()
{
    GSysMes* sysMes = DaRidiziVude::sysMes;
    if (sysMes == nullptr)
        return;
    char time[kTimeChars];
    // A label and its value, the value 20 pixels after the label's measured width.
    const auto pair = [&](const ScreenLabel& label, int32_t handle, const char* word, uint64_t frames) {
        // A pair uses two text handles in a row, the given one for the label and the next for the
        // value: 0 and 1 for the best time, 2 and 3 for the time. That leaves 4 for the record and
        // 5 for saving.
        FormatTime(time, frames);
        sysMes->SetText(textHandles[handle], word, 0, label.x, label.y, 1.0f, 0, label.colour, 0.0f, 0, 255);
        const float valueX = label.x + MeasureSysText(word, 0, 1.0f, 0) + kValueGap;
        sysMes->SetText(textHandles[handle + 1], time, 0, valueX, label.y, 1.0f, 0, label.colour, 0.0f, 0, 255);
    };
    if (texts[kTextBestTime].visible != 0)
        pair(texts[kTextBestTime], 0, GetLocalizedText(194), bestTimes[selectedBoss]);
    if (texts[kTextTime].visible != 0) {
        // A copy, so that the fight's position does not overwrite the laid out one, which the
        // result screen uses once battleLabelMode is off.
        ScreenLabel label = texts[kTextTime];
        if (battleLabelMode) {
            label.x = 367.0f;
            // The second boss's gauge lies where the time would be.
            if (selectedBoss == 2 && (state == kCountdown || state == kBattle))
                label.y = 80.0f;
        }
        pair(label, 2, battleLabelMode ? kBattleTimeWord : GetLocalizedText(195), clock);
    }
    if (texts[kTextNewRecord].visible != 0) {
        const char* record = GetLocalizedText(196);
        const ScreenLabel& label = texts[kTextNewRecord];
        // Centred on the screen's middle, 427, by the measured width, which is why LayOutBattle
        // sets no x for this text.
        const float x = 427.0f - MeasureSysText(record, 0, 1.0f, 0) / 2.0f;
        sysMes->SetText(textHandles[4], record, 0, x, label.y, 1.0f, 0, label.colour, 0.0f, 0, 255);
    }
    if (texts[kTextPrompt].visible != 0)
        sysMes->ShowIcon(texts[kTextPrompt].x, kPromptIcon, texts[kTextPrompt].y, 1.0f, 0xFFFFFFFFu);
    if (texts[kTextSaving].visible != 0) {
        // Opaque black over everything drawn so far, so it has to come before the text. It keeps
        // the screen black while UpdateSave has the fade switched off.
        if (GameDraw2D* draw = GameDraw())
            draw->FillRect2D(0x000000FFu, 0.0f, 0.0f, kRematchScreenWidth, kRematchScreenHeight);
        const ScreenLabel& label = texts[kTextSaving];
        sysMes->SetText(textHandles[5], GetLocalizedText(32), 0, label.x, label.y, 1.0f, 0, label.colour, 0.0f, 0,
                        255);
    }
}

// Draws from back to front, for the menu and the battle alike: the slots' visible flags decide
// what appears. The background and the overlay are not drawn here but by their own callbacks.
void BwDeathMatch::Draw()
{
    // While the menu is still loading nothing is drawn or queued, not even the fade.
    if (state == kLoadMenu)
        return;
    if (GameDraw2D* draw = GameDraw())
        draw->SetDrawState(1, 3, 1, 0, 1);
    DrawSlot(kSlotCharacter, playerPortraits[character]);
    DrawSlot(kSlotCharacterName, playerNames[character]);
    DrawGrid();
    DrawSlot(kSlotBossPortrait, bossPortraits[selectedBoss]);
    DrawSlot(kSlotBossName, bossNames[selectedBoss]);
    DrawSlot(kSlotCursor, images[kImageCursor]);
    DrawSlot(kSlotSplash, images[kImageSplash]);
    // The image follows countdownImage, which UpdateCountdown sets together with the slot's size;
    // the two must change together or the wrong part of the image is shown.
    DrawSlot(kSlotCountdown, images[countdownImage]);
    DrawBanner();
    DrawStamp();
    if (statusWindowShown && statusWindow != nullptr)
        statusWindow->Draw();
    DrawTexts();
    if (screenFadeActive) {
        // Claims the queued draw before it is queued, because DrawFade ignores a task that is not
        // the owner.
        drawOwner = this;
        TaskManager::QueueDrawCallback(kFadePriority, DrawFade, this);
    }
}

void BwDeathMatch::DrawBackground(void* task)
{
    const auto* self = static_cast<const BwDeathMatch*>(task);
    GameDraw2D* draw = GameDraw();
    // The pointer is compared before anything is read through it, so a callback left over from a
    // killed task does not touch its memory. The other two callbacks keep the same order.
    if (self != drawOwner || draw == nullptr)
        return;
    draw->SetDrawState(1, 3, 1, 0, 1);
    if (Drawable(self->background))
        draw->DrawSprite2DRect(self->background, 0xFFFFFFFFu, 0.0f, 0.0f, kRematchScreenWidth, kRematchScreenHeight);
    // The logo is drawn here, after the background, so that it lies over it; it appears even if
    // the background image cannot be drawn.
    self->DrawSlot(kSlotLogo, self->images[kImageLogo]);
}

// Stretches the slot's part of the image over the whole screen, so the slot's x, y and scale have
// no effect. The visible flag is not looked at either: queueing this callback is what shows the
// overlay.
void BwDeathMatch::DrawOverlay(void* task)
{
    const auto* self = static_cast<const BwDeathMatch*>(task);
    GameDraw2D* draw = GameDraw();
    GameTexture* overlay = self == drawOwner ? self->images[kImageOverlay] : nullptr;
    if (draw == nullptr || !Drawable(overlay))
        return;
    const ScreenSprite& s = self->slots[kSlotOverlay];
    const float w = float(overlay->width);
    const float h = float(overlay->height);
    draw->SetDrawState(1, 3, 1, 0, 1);
    draw->DrawSprite2DUV(overlay, s.colour, 0.0f, 0.0f, kRematchScreenWidth, kRematchScreenHeight, s.u / w, s.v / h,
                         (s.u + s.width) / w, (s.v + s.height) / h);
}

void BwDeathMatch::DrawFade(void* task)
{
    const auto* self = static_cast<const BwDeathMatch*>(task);
    GameDraw2D* draw = GameDraw();
    if (self != drawOwner || draw == nullptr)
        return;
    draw->SetDrawState(1, 3, 1, 0, 1);
    // The alpha is read when the callback runs, not when it was queued. At 0 the fill is fully
    // clear, at 255 the screen is black.
    draw->FillRect2D(WithScreenAlpha(0x00000000u, self->screenFadeAlpha), 0.0f, 0.0f, kRematchScreenWidth,
                     kRematchScreenHeight);
}
