/*
 * Each update turns the current player's battery into a blinking level cell, a fill ratio, a
 * pulsing warning light and a charge sound pitch, and drawing only reads those results. The
 * opening, shown and closing updates each set the slide and then call Follow, so the sounds are
 * still tended while the gauge moves. With no player the battery reads 0 of 0, which gives level 0
 * and an empty bar. The charge timer keeps its own state beside the widget's phase, so closing has
 * to push it to its end state.
 */
#include "game2/ui/hud/BatteryGauge.h"

#include <algorithm>
#include <cmath>

#include "game2/sound/GameSoundSlots.h"
#include "game2/ui/TutorialWindowFlags.h"
#include "game2/ui/hud/HudPlayerView.h"
#include "game2/ui/hud/HudWorld.h"

namespace {

constexpr float kLevelU[3] = {0, 21, 43};
constexpr float kLevelV[5] = {0, 26, 53, 80, 106};

// Three blink columns by five level rows: index 7 is row 2, column 1, so u 21 and v 53.
constexpr SpriteCell LevelCell(int32_t index)
{
    return {0, kLevelU[index % 3], kLevelV[index / 3], 21, 27, 3, 3, 0, 0};
}

constexpr int32_t kIdle = 0;
constexpr int32_t kStartLoop = 1;
constexpr int32_t kCharging = 2;
constexpr int32_t kEnding = 3;

} // namespace

// {texture, u, v, width, height, scale x, scale y, offset x, offset y}: level cell 3 x level + blink frame,
// then the warning light and the fill bar.
const SpriteCell BatteryGauge::kCells[17] = {
    LevelCell(0),  LevelCell(1),  LevelCell(2),  LevelCell(3),  LevelCell(4),  LevelCell(5),
    LevelCell(6),  LevelCell(7),  LevelCell(8),  LevelCell(9),  LevelCell(10), LevelCell(11),
    LevelCell(12), LevelCell(13), LevelCell(14),
    {1, 0, 0, 40, 24, 1, 1, 16, 75},
    {2, 0, 0, 33, 16, 1, 1, 19, 78},
};

void BatteryGauge::SetTextures(GameTexture** statusTextures)
{
    if (textures != nullptr)
        return;
    textures = statusTextures;
    for (int32_t i = 0; i < 17; ++i) {
        cells[i] = kCells[i];
        cells[i].scaleX = i < kLevelCells ? 3.0f : 1.0f;
    }
}

// Plays 0, 1, 2, 1 over the 48 ticks: a blinkTime of 40 gives 3, which is shown as frame 1.
int32_t BatteryGauge::BlinkFrame() const
{
    const int32_t frame = int32_t(blinkTime / 12.0f);
    return frame >= 3 ? 1 : frame;
}

void BatteryGauge::Follow()
{
    HudPlayerView* player = CurrentHudPlayer();
    const int32_t battery = player != nullptr ? player->Battery() : 0;
    const int32_t maximum = player != nullptr ? player->BatteryMax() : 0;
    const bool charging = player != nullptr && player->InChargeMotion();
    const float full = maximum > 0 ? float(battery) / float(maximum) : 0.0f;
    ratio = std::clamp(full, 0.0f, 1.0f);
    // Level 4 needs a ratio of exactly 1: 30 of 40 gives 0.75 and level 3, and 39 of 40 is still
    // level 3.
    int32_t shownLevel = int32_t(ratio * 4.0f);
    if (charging) {
        // A full battery reads one level lower while it is being charged.
        shownLevel = std::min(shownLevel, 3);
        ratio = std::min(ratio, 0.99f);
    }
    level = uint8_t(shownLevel);

    blinkTime = std::fmod(blinkTime + FrameDelta(), kBlinkTicks);

    GameSoundSlots* sounds = GetGameSoundSlots();
    if (level == 0) {
        // Runs from 55 at an empty battery to 255 at one fifth. Between a fifth and a quarter it
        // passes 255, and DrawGauge clamps the product.
        warningGrey = 255 - int32_t((1.0f - ratio * 5.0f) * 200.0f);
        fader += faderFalling != 0 ? -kFaderStep : kFaderStep;
        if (fader <= 0.0f) {
            fader = 0;
            faderFalling = 0;
            // Flips at each bottom of the pulse, so the alarm below can start only on alternate
            // falls.
            warningFlag = warningFlag != 0 ? 0 : 1;
        } else if (fader >= 1.0f) {
            fader = 1;
            faderFalling = 1;
        }
        if (hidden == 0 && faderFalling != 0 && warningFlag != 0 && TutorialWindowFlags::windowExists == 0 &&
            sounds != nullptr && !sounds->IsValid(warningSound)) {
            warningSound = sounds->PrepareSound(false, kWarningSound, 0, 0, 0, 2);
            sounds->SetOutputLine(warningSound, 1);
            sounds->StartPrepared(warningSound);
        }
    } else {
        warningGrey = 255;
        fader = 1;
    }

    charge.Advance();
    switch (charge.state) {
    case kIdle:
        if (IsShown() && HudFlags::pauseMenuOpen == 0 && TutorialWindowFlags::windowExists == 0 && charging)
            charge.Request(kStartLoop, 0, 0);
        break;
    case kStartLoop:
        if (sounds != nullptr) {
            chargeSound = sounds->Play(CurrentHudWorld().AreaKind() == 1 ? 686 : 853, 0);
            // Takes the fraction from before the 0.99 cap: a half-full battery starts at 0.25 x 32
            // + 1 = 9, a full one at 33.
            chargePitch = full * full * 32.0f + 1.0f;
            sounds->SetPitch(chargeSound, chargePitch);
        }
        charge.Request(kCharging, 0, 0);
        break;
    case kCharging:
        if (!charging) {
            charge.Request(kEnding, 0, 0);
        } else if (sounds != nullptr && sounds->IsValid(chargeSound)) {
            // charging is true only with a player, so the pointer needs no test of its own here.
            chargePitch += 0.25f * float(player->ChargeInput());
            sounds->SetPitch(chargeSound, chargePitch);
        }
        break;
    case kEnding:
        if (sounds != nullptr) {
            sounds->Stop(chargeSound, 0);
            chargeSound = 0;
            // The cap of 3 above holds while the player charges, so level 4 means that charging
            // has stopped on a full battery. A gauge closing in mid-charge gets no end sound.
            if (level == 4 && !sounds->IsValid(chargeEndSound))
                chargeEndSound = sounds->Play(CurrentHudWorld().AreaKind() == 1 ? 685 : 426, 0);
        }
        charge.Request(kIdle, 0, 0);
        break;
    default:
        break;
    }
}

void BatteryGauge::UpdateOpening()
{
    slide.Opening(phase.Fraction());
    Follow();
}

void BatteryGauge::UpdateShown()
{
    slide.Shown();
    Follow();
}

void BatteryGauge::UpdateClosing()
{
    slide.Closing(phase.Fraction());
    Follow();
    // The charge sound is stopped only in the end state, so closing asks for that state even if
    // the player goes on charging.
    if (charge.state == kStartLoop || charge.state == kCharging)
        charge.Request(kEnding, 0, 0);
}

void BatteryGauge::DrawGauge() const
{
    const uint32_t alpha = HudAlphaByte(slide.alpha);
    const float x0 = slide.slide + 565.0f;
    const SpriteCell& levelCell = cells[level * 3 + BlinkFrame()];
    CellQuad(HudTexture(textures, levelCell.texture), levelCell, x0, 28.0f, 1, WithAlpha(0xFFFFFFFFu, alpha)).Draw();

    const SpriteCell& warning = cells[kWarningCell];
    const uint32_t g = uint32_t(std::clamp(float(warningGrey) * fader, 0.0f, 255.0f));
    CellQuad(HudTexture(textures, warning.texture), warning, x0 - 10.0f, 28.0f, 1, g << 24 | g << 16 | g << 8 | alpha)
        .Draw();

    // A local copy, so that the stored width does not shrink again with each draw. The width and
    // the right texture edge shrink together, which crops the bar instead of squeezing it: a ratio
    // of 0.5 gives a width of 16.5 and an edge at 0.4125.
    SpriteCell fill = cells[kFillCell];
    fill.width *= ratio;
    SpriteQuad bar = CellQuad(HudTexture(textures, fill.texture), fill, x0 - 10.0f, 28.0f, 1, WithAlpha(0xFFFFFFFFu, alpha));
    bar.s0 = 0;
    bar.s1 = ratio * 33.0f / 40.0f;
    bar.Draw();
}
