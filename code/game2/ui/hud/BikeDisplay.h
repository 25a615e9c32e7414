#pragma once
// The heads-up bike display: the speed bar, the boost ticks and the dials of the player's bike, with a red
// zone light that flashes while the bike boosts near its top speed. Main thread only.
#include <cstdint>

#include "game2/ui/hud/HudGauge.h"
#include "game2/ui/widgets/SpriteCellSequence.h"
#include "game2/ui/widgets/UiWidget.h"

struct GameTexture;

class BikeDisplay final : public UiWidget {
public:
    static constexpr float kRedZone = 0.88f;
    static constexpr int32_t kTicks = 48;
    static constexpr uint32_t kTeal = 0x46B49E00u;
    static constexpr uint32_t kRed = 0xC4121E00u;
    static const SpriteCell kRedZoneCells[3];
    static const SpriteFrame kRedZoneFrames[4];

    BikeDisplay();

    // The seven bike textures; the first call holds.
    void SetTextures(GameTexture** bikeTextures);

    GameTexture** textures = nullptr;
    HudSlide slide;
    uint8_t redZone = 0;
    SpriteCellSequence redZoneLight;

protected:
    void UpdateOpening() override { slide.Opening(phase.Fraction()); }
    void DrawOpening() override { DrawDisplay(); }
    void UpdateShown() override;
    void DrawShown() override { DrawDisplay(); }
    void UpdateClosing() override;
    void DrawClosing() override { DrawDisplay(); }

private:
    void DrawDisplay();
};
