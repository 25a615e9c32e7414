#pragma once
// The light mode of the boss hall of stage index 40: once the stage has loaded, the gimmick keeps the
// stage's first light and stage colour as they were and, every frame, shows either that normal look or a
// red one (dim warm light, dark tinted models, a black stage colour, the sun off, the glow tint held)
// while the boss charges. The boss sets the mode every frame; it reaches the gimmick through
// CurrentStageGimmick on this stage only. Made by the stage's gimmick factory; main thread only.
#include <cstdint>

#include "game2/model/LightEntry.h"
#include "game2/stage/StageObject.h"

class LightModeGimmick final : public StageObject {
public:
    static constexpr int32_t kStageIndex = 40;
    enum Mode : int32_t { kNormal = 0, kRed = 1 };
    static constexpr uint8_t kRedLight[4] = {40, 30, 20, 255};
    static constexpr uint32_t kRedModels = 0x503C28FFu; // red 80, green 60, blue 40, alpha 255
    static constexpr uint32_t kFlashBase = 0xFBFDFBFFu; // the glow's base colour in both modes

    // Keeps the stage light table's first light and the stage colour; true.
    bool Reset();
    // Waits for the stage's load (then Reset), and from then on applies the mode every frame.
    void Update() override;
    void DrawLate() override {}
    // 0 normal, 1 red; stored as given (another value leaves the look as it is).
    void SetMode(int32_t value) { mode = value; }

    int32_t state = 0;
    int32_t mode = kNormal;
    LightEntry savedLight{};
    uint8_t savedColour[4] = {};

private:
    void Apply();
};
