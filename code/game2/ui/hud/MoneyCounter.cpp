/*
 * Counts the shown money toward the player's money and draws it as a frame with seven digits.
 * While the counter is closed, HoldPlayerMoney keeps value equal to the money, so a count starts
 * from the last amount held before opening. On each shown tick Ease moves value and sets
 * direction, and UpdateShown turns direction into sounds and time-outs. Opening and closing clear
 * the longer time-out, and all three phases draw through DrawCounter.
 */
#include "game2/ui/hud/MoneyCounter.h"

#include <cmath>

#include "game2/sound/GameSoundSlots.h"
#include "game2/system/main/GameSystem.h"
#include "game2/ui/hud/HudPlayerView.h"

// {texture, u, v, width, height, scale x, scale y, offset x, offset y}: the frame, three frame pieces, the
// digits 0..9.
const SpriteCell MoneyCounter::kCells[14] = {
    {0, 0, 0, 186, 28, 1.07f, 1, 0, 0},
    {1, 140, 0, 14, 20, 1, 1, 4, 4},
    {1, 154, 0, 14, 20, 1, 1, 22, 4},
    {1, 168, 0, 16, 20, 1, 1, 40, 4},
    {1, 0, 0, 14, 20, 1, 1, 46, 4},
    {1, 14, 0, 14, 20, 1, 1, 47, 4},
    {1, 28, 0, 14, 20, 1, 1, 47, 4},
    {1, 42, 0, 14, 20, 1, 1, 47, 4},
    {1, 56, 0, 14, 20, 1, 1, 47, 4},
    {1, 70, 0, 14, 20, 1, 1, 47, 4},
    {1, 84, 0, 14, 20, 1, 1, 47, 4},
    {1, 98, 0, 14, 20, 1, 1, 47, 4},
    {1, 112, 0, 14, 20, 1, 1, 47, 4},
    {1, 126, 0, 14, 20, 1, 1, 47, 4},
};

namespace {

constexpr float kBaseX = 465;
constexpr float kDigitStep = 14;
constexpr int32_t kShortFrameLanguage = 5;
constexpr float kShortFrameCut = 30;

GameSoundSlots* Sounds()
{
    return GetGameSoundSlots();
}

float PlayerMoney()
{
    const HudPlayerView* player = CurrentHudPlayer();
    return player != nullptr ? float(player->Money()) : 0.0f;
}

// The cell drawn at (base x + its offset x, y + its offset y), cut short by cut texels on the right.
void DrawCell(GameTexture* const* textures, const SpriteCell& cell, float baseX, float y, uint32_t colour,
              float cut = 0)
{
    GameTexture* texture = HudTexture(textures, cell.texture);
    if (texture == nullptr)
        return;
    // The cut comes off a copy's width before scaling, so the quad and its texture coordinates
    // shrink together: the frame's 186 texels less 30 leave 156, which at scale 1.07 is about 167
    // before CellWidthFactor.
    SpriteCell shown = cell;
    shown.width -= cut;
    SpriteQuad quad;
    quad.texture = texture;
    quad.colour = colour;
    quad.x0 = baseX + shown.offsetX;
    quad.y0 = y + shown.offsetY;
    quad.x1 = quad.x0 + shown.width * shown.scaleX * CellWidthFactor(texture);
    quad.y1 = quad.y0 + shown.height * shown.scaleY;
    SetCellCoordinates(quad, shown);
    quad.Draw();
}

} // namespace

void MoneyCounter::SetTextures(GameTexture** statusTextures)
{
    if (textures == nullptr)
        textures = statusTextures;
}

void MoneyCounter::HoldPlayerMoney()
{
    if (IsClosed())
        value = PlayerMoney();
}

void MoneyCounter::StopTicking()
{
    GameSoundSlots* sounds = Sounds();
    if (sounds == nullptr)
        return;
    sounds->Stop(tickSound, 0);
    tickSound = 0;
    sounds->Play(kStopSound, 0);
}

void MoneyCounter::UpdateOpening()
{
    slide.Opening(phase.Fraction());
    timeout.Set(0, 0, 0);
}

void MoneyCounter::Ease()
{
    target = PlayerMoney();
    const float gap = target - value;
    // Equality right after a moving tick, as when the money changes back to the shown value, still
    // reports kArrived once so that the ticking ends; the next equal tick turns it into kSteady.
    if (gap == 0.0f) {
        direction = direction == kRising || direction == kFalling ? kArrived : kSteady;
        return;
    }
    // A sixteenth of the gap per tick, but at least 0.5, or the value would creep ever more
    // slowly: a gap of 160 moves by 10, a gap of 4 by 0.5, and a gap of 0.5 or less lands exactly
    // on the target.
    float step = gap / 16.0f;
    if (std::fabs(step) < 0.5f)
        step = gap > 0 ? 0.5f : -0.5f;
    if (std::fabs(step) >= std::fabs(gap)) {
        value = target;
        direction = kArrived;
        return;
    }
    value += step;
    direction = gap > 0 ? kRising : kFalling;
}

void MoneyCounter::UpdateShown()
{
    slide.Shown();
    Ease();
    GameSoundSlots* sounds = Sounds();
    switch (direction) {
    case kRising:
    case kFalling:
        // The tick starts only when its handle is no longer valid, so a sound still playing is not
        // started again on every counting tick.
        if (sounds != nullptr && !sounds->IsValid(tickSound))
            tickSound = sounds->Play(kTickSound, 0);
        break;
    case kArrived:
        StopTicking();
        StartTimeout();
        break;
    default:
        if (sounds != nullptr && sounds->IsValid(tickSound))
            StopTicking();
        break;
    }

    // The longer time-out runs from the first shown tick whatever the value does.
    if (timeout.state == 0)
        timeout.Set(1, 0, kTimeoutTicks);
    else
        timeout.Advance();
    if (timeout.Finished() && HudFlags::pauseMenuOpen == 0)
        Close();
}

void MoneyCounter::UpdateClosing()
{
    slide.Closing(phase.Fraction());
    timeout.Set(0, 0, 0);
    GameSoundSlots* sounds = Sounds();
    // Closing can interrupt a count, and UpdateShown no longer runs to end the tick. The value
    // stays where it was until HoldPlayerMoney sets it.
    if (sounds != nullptr && sounds->IsValid(tickSound))
        StopTicking();
}

void MoneyCounter::DrawCounter() const
{
    const uint32_t colour = WithAlpha(0xFFFFFFFFu, HudAlphaByte(slide.alpha));
    const float y = slide.slide + 411.0f;
    if (GameSystem.gameLanguage == kShortFrameLanguage) {
        DrawCell(textures, kCells[0], kBaseX + 24.0f, y, colour, kShortFrameCut);
    } else {
        DrawCell(textures, kCells[0], kBaseX, y, colour);
        DrawCell(textures, kCells[1], kBaseX, y, colour);
        DrawCell(textures, kCells[2], kBaseX - 4.0f, y, colour);
    }
    DrawCell(textures, kCells[3], kBaseX - 8.0f, y, colour);

    // The upper bound is the largest float below 2^31, which keeps the cast in range; zero and
    // negative values show as 0. Fractions are dropped and leading zeros drawn, so 99.5 appears as
    // 0000099.
    int32_t shown = value > 0.0f ? int32_t(std::fmin(value, 2147483520.0f)) : 0;
    int32_t digits[kDigits];
    for (int32_t n = kDigits - 1; n >= 0; --n) {
        digits[n] = shown % 10;
        shown /= 10;
    }
    for (int32_t n = 0; n < kDigits; ++n)
        DrawCell(textures, kCells[4 + digits[n]], kBaseX + kDigitStep * float(n), y, colour);
}
