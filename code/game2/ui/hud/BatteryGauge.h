#pragma once
// The heads-up battery gauge: the equipped blade's battery in five blinking levels with a fill bar, a
// warning light that pulses with a looping alarm while the battery is nearly empty, and the charge sound
// that rises in pitch while the player charges the blade. Main thread only.
//
// Charge: 0 idle -(shown, no pause menu or tutorial, player charging)-> 1 start the loop -> 2 raise its
// pitch with each charging input -(the charge motion ends, or the gauge closes)-> 3 end sound at a full
// battery -> 0.
#include <cstdint>

#include "game2/ui/hud/HudGauge.h"
#include "game2/ui/widgets/PhaseTimer.h"
#include "game2/ui/widgets/SpriteCell.h"
#include "game2/ui/widgets/UiWidget.h"

struct GameTexture;

class BatteryGauge final : public UiWidget {
public:
    static constexpr int32_t kLevelCells = 15;
    static constexpr int32_t kWarningCell = 15;
    static constexpr int32_t kFillCell = 16;
    static constexpr int32_t kWarningSound = 423;
    static constexpr float kFaderStep = 0.079f;
    static constexpr float kBlinkTicks = 48;
    static const SpriteCell kCells[17];

    // The heads-up status textures from entry 4 on; the first call holds and copies the cells.
    void SetTextures(GameTexture** statusTextures);

    GameTexture** textures = nullptr;
    float blinkTime = 0;
    uint8_t level = 0;
    float ratio = 0;
    HudSlide slide;
    SpriteCell cells[17];
    int32_t warningGrey = 255;
    float fader = 1;
    uint8_t faderFalling = 0;
    int32_t warningFlag = 0;
    uint32_t warningSound = 0;
    uint32_t chargeSound = 0;
    uint32_t chargeEndSound = 0;
    PhaseTimer charge;
    float chargePitch = 1;

protected:
    void UpdateOpening() override;
    void DrawOpening() override { DrawGauge(); }
    void UpdateShown() override;
    void DrawShown() override { DrawGauge(); }
    void UpdateClosing() override;
    void DrawClosing() override { DrawGauge(); }

private:
    // The level, blink, warning and charge of every update.
    void Follow();
    int32_t BlinkFrame() const;
    void DrawGauge() const;
};
