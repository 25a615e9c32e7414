#pragma once
// The gym's training menu: the trainings of the stats' current levels that are on offer (the 14 gym
// records of the item data, one per stat and level, each up to a main mission unless the game is
// complete). A training the player can pay for opens the confirmation window; accepting takes the price
// (the money kept between 0 and the limit) and answers stamina (2) or muscle (3); the exit row answers
// leave (1). States: 1 waits for the greeting's conversation to close, 2 opens (36 frames), 3 browsing,
// 11 closes (36 frames after the exit, 60 after a purchase), 12 finished. Made with new by the gym's stage
// object when the gym asks for it, deleted by it (which keeps the choice) once IsRunning is false.
// Main thread only.
#include <cstdint>

#include "game2/menu/WmItemData.h"
#include "game2/menu/WmMenuManager.h"
#include "game2/ui/widgets/StatusWindow.h"

class WmMenuManagerGym final : public WmMenuManager {
public:
    static constexpr int32_t kRecords = 14;
    static constexpr uint32_t kRecordOffset = 19968;
    static constexpr uint32_t kTheme = 0x46B49EFFu;
    static constexpr int32_t kTextTitle = 67, kTextTraining = 149, kTextExit = 150, kTextKeyHelp = 385;
    static constexpr float kPanelWidth = 320.0f;
    static constexpr float kSlideFrames = 36.0f;
    static constexpr float kPaidFrames = 60.0f;
    static constexpr int32_t kDrawPriority = 192;
    static constexpr int32_t kSoundDecide = 395, kSoundRefused = 398;
    // The training codes: odd ones train muscle (kind 9), even ones stamina (kind 8).
    static constexpr uint32_t kFirstCode = 24176, kLastCode = 24189;
    static constexpr int32_t kStaminaKind = 8, kMuscleKind = 9;
    static constexpr int32_t kMaxRows = 2;

    enum State : int32_t { kWaitTalk = 1, kOpening = 2, kBrowsing = 3, kClosing = 11, kFinished = 12 };

    WmMenuManagerGym();

    void Update() override;
    void QueueDraw() override;
    bool IsRunning() override { return timer.state != kFinished; }
    void OnDecide(int32_t row, int32_t item) override;
    void OnSelectionChanged(int32_t, int32_t) override {}

    // The training kind of a code: 9 muscle, 8 stamina, 0 for a code that is no training.
    static int32_t TrainingKind(uint32_t code);

    // What the menu answers its owner: 0 none yet, 1 leave, 2 stamina, 3 muscle.
    int32_t choice = 0;
    int32_t trainingKind = 0;
    uint8_t rowEnabled[kMaxRows] = {1, 1};
    StatusWindow statusWindow;
    char names[kRecords][WmItemRecord::kNameBytes + 1] = {};

private:
    void Pay();
};
