#pragma once
// The cat's menu in the motel room: the five care actions (the fifth, feeding, with three foods at their
// prices) and the exit. An action already done this round is drawn dark red and cannot be chosen; an
// exercise starts at once, a food after the confirmation window has taken its price; the exit stops the
// cat's music. Opening asks for the cat's sound group and music. While no action plays the menu keeps the
// player and the camera at the cat.
//
// States: 1 slides in (36 frames), 2 interactive, 6 slides out (36 frames), 7 finished (the room then deletes
// it). Made with new by the motel room, which owns the care it drives. Main thread only.
#include <cstdint>

#include "game2/menu/WmMenuManager.h"
#include "game2/ui/widgets/StatusWindow.h"

class CatCare;

class WmMenuManagerCat final : public WmMenuManager {
public:
    static constexpr int32_t kActions = 5;
    static constexpr int32_t kFeedRow = 4;
    static constexpr int32_t kExitRow = 5;
    static constexpr int32_t kFoods = 3;
    static constexpr int32_t kFoodPrices[kFoods] = {10, 100, 1000};
    static constexpr uint32_t kTheme = 0x46B49EFFu;
    static constexpr uint32_t kDoneColour = 0x78000000u; // alpha from the row's fade
    static constexpr int32_t kTextTitle = 138, kTextExit = 147, kTextKeyHelp = 379;
    static constexpr float kPanelWidth = 320.0f;
    static constexpr float kSlideFrames = 36.0f;
    static constexpr int32_t kDrawPriority = 192;
    static constexpr int32_t kSoundDecide = 395, kSoundRefused = 398, kSoundLeave = 2859, kSoundAllDone = 2861;
    static constexpr int32_t kFoodTextBytes = 64;

    enum State : int32_t { kSlideIn = 1, kInteractive = 2, kSlideOut = 6, kFinished = 7 };

    explicit WmMenuManagerCat(CatCare& care);
    ~WmMenuManagerCat() override;

    void Update() override;
    void QueueDraw() override;
    bool IsRunning() override { return timer.state != kFinished; }
    bool IsInteractive() override { return timer.state == kInteractive; }
    // False for an action row whose action is done.
    bool CanDecide(int32_t row) override;
    void OnDecide(int32_t row, int32_t item) override;
    void OnSelectionChanged(int32_t, int32_t) override {}

    // The action's word in the language (any other language reads English); "" outside 0..4.
    static const char* ActionName(int32_t action, int32_t language);
    // The food's row text: its name padded to its stored width, then the price, bounded by the buffer.
    static void FoodText(int32_t food, int32_t language, char* out, int32_t outBytes);

    CatCare& care;
    StatusWindow statusWindow;
    char foodTexts[kFoods][kFoodTextBytes] = {};

private:
    void Feed();
    void Leave();
    void MarkDoneRows();
};
