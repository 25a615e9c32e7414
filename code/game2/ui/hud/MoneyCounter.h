#pragma once
// The heads-up money counter: seven digits that count toward the player's money with a ticking sound,
// close themselves 60 ticks after they arrive, and time out 600 ticks after they were shown unless the pause
// menu is open. While closed the counter simply holds the player's money. Main thread only.
#include <cstdint>

#include "game2/ui/hud/HudGauge.h"
#include "game2/ui/widgets/PhaseTimer.h"
#include "game2/ui/widgets/SpriteCell.h"
#include "game2/ui/widgets/UiWidget.h"

struct GameTexture;

class MoneyCounter final : public UiWidget {
public:
    static constexpr int32_t kRising = 0;
    static constexpr int32_t kFalling = 1;
    static constexpr int32_t kArrived = 2;
    static constexpr int32_t kSteady = 3;
    static constexpr int32_t kTickSound = 420;
    static constexpr int32_t kStopSound = 421;
    static constexpr float kTimeoutTicks = 600;
    static constexpr int32_t kDigits = 7;
    static const SpriteCell kCells[14];

    // The heads-up status textures from entry 7 on; the first call holds.
    void SetTextures(GameTexture** statusTextures);
    // The display's step while the counter is idle or closed: the shown value is the player's money.
    void HoldPlayerMoney();

    GameTexture** textures = nullptr;
    HudSlide slide;
    float value = 0;
    float target = 0;
    int32_t direction = kSteady;
    uint32_t tickSound = 0;
    PhaseTimer timeout;

protected:
    void UpdateOpening() override;
    void DrawOpening() override { DrawCounter(); }
    void UpdateShown() override;
    void DrawShown() override { DrawCounter(); }
    void UpdateClosing() override;
    void DrawClosing() override { DrawCounter(); }

private:
    void Ease();
    void StopTicking();
    void DrawCounter() const;
};
