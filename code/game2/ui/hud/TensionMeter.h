#pragma once
// The heads-up tension meter: a level animation that follows the player's tension in five steps (sequence
// 0, placed and drawn by the display in every phase), and while the player's bonus mode runs an icon
// animation that steps down in size as the mode's time runs out (sequence 2, drawn while shown). The meter moves up
// while the money counter below it slides in and back down as it slides out. Main thread only.
#include <cstdint>

#include "game2/ui/hud/HudGauge.h"
#include "game2/ui/widgets/SpriteCellSequence.h"
#include "game2/ui/widgets/UiWidget.h"

struct GameTexture;
class MoneyCounter;

class TensionMeter final : public UiWidget {
public:
    static constexpr int32_t kLevelStarts[5] = {0, 7, 12, 17, 22};
    static constexpr int32_t kIconStarts[5] = {26, 30, 34, 38, 42};
    static constexpr int32_t kBonusModeTicks = 120000; // the longest mode, 1/6000 s
    static const SpriteCell kCellsA[20];
    static const SpriteCell kCellsB[32];
    static const SpriteFrame kFramesA[26];
    static const SpriteFrame kFramesB[46];

    TensionMeter();

    // The two tension textures; the first call holds.
    void SetTextures(GameTexture** tensionTextures);
    // The display's step of every tick: the level animation follows the player's tension (and plays the
    // top step once when a bonus mode starts), both animations are placed, the level animation steps, then
    // the widget's own update.
    void Step();
    // The level animation's current picture.
    void DrawLevel() const;
    // Moves this meter and the bike display up while the money counter opens and down while it closes, by
    // a fifth of its slide; both rest at 0.
    void FollowMoneyCounter(const MoneyCounter& money, UiWidget& bike);

    GameTexture** textures = nullptr;
    SpriteCellSequence sequences[3];
    int32_t levelSequence = -1;
    int32_t timerSequence = -1;
    uint8_t timerShown = 0;
    HudSlide slide;

protected:
    void UpdateOpening() override { slide.Opening(phase.Fraction()); }
    void UpdateShown() override;
    void DrawShown() override;
    void UpdateClosing() override { slide.Closing(phase.Fraction()); }
};
