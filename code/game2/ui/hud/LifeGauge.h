#pragma once
// The heads-up life gauge: a heart of 34 cells that fills from its bottom rows upward with the player's
// life, beating twice every 81 ticks while shown. It slides in from the left fading from full to half
// alpha, and is drawn at full alpha once shown. Main thread only.
#include <cstdint>

#include "game2/ui/widgets/UiWidget.h"

struct GameTexture;

class LifeGauge final : public UiWidget {
public:
    static constexpr int32_t kCells = 34;
    static constexpr int32_t kBeatTicks = 81;

    // The heads-up status textures; the first call holds.
    void SetTextures(GameTexture** statusTextures);
    // int(life / maximum x 34), but 1 for any life above 0 and at most 34; 0 without life.
    static int32_t FilledCells(float life, float maxLife);

    GameTexture** textures = nullptr;
    uint8_t beat = 0;
    int32_t filled = 0;
    float slide = 0;
    int16_t beatPhase = 0;
    float beatScale = 1;
    float alpha = 0;

protected:
    void UpdateOpening() override;
    void DrawOpening() override { DrawGauge(); }
    void UpdateShown() override;
    void DrawShown() override { DrawGauge(); }
    void UpdateClosing() override;
    void DrawClosing() override { DrawGauge(); }

private:
    void DrawGauge();
};
