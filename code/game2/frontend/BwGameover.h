#pragma once
// The game-over screen over the frozen scene of a stage whose player died: a capture of the frame washed
// in red, the options sliding in from both sides, a cursor, and the choice returned to the game flow,
// which restarts the stage, returns to the menu or quits, and kills the task once it has acted. Two
// layouts: the story one offers RETRY and QUIT; the boss-rematch one first shows YOU LOSE, then RETRY,
// MENU and QUIT. After 150 frames in the options the player's world freeze is held each frame (effects
// stop) until the task is killed.
//
// Results: 0 until Setup ends, 1 while running, then 2 retry, 3 menu, 4 quit, set from the selection once
// the closing fade and the decision's voice have ended. A pointer press first selects the pressed option.
// Main thread only.
#include <cstdint>

#include "engine/input/PointerButton.h"
#include "game2/frontend/ScreenRecords.h"

struct GameTexture;

class BwGameover final : public FrontScreenTask {
public:
    static constexpr int32_t kClassIndex = 151;
    static constexpr int32_t kButtons = 3;
    static constexpr int32_t kStoryOptions = 2;
    static constexpr int32_t kRematchOptions = 3;
    static constexpr int32_t kWashMax = 200;
    static constexpr int32_t kFreezeFrames = 150;

    enum State : int32_t {
        kStoryWash = 0,
        kStorySlide = 1,
        kStoryMenu = 2,
        kRematchWash = 3,
        kRematchSlide = 4,
        kRematchMenu = 5,
        kClosing = 7,
    };
    enum Selection : int32_t { kRetry = 0, kMenu = 1, kQuit = 2 };
    enum Result : int32_t { kResultNone = 0, kResultRunning = 1, kResultRetry = 2, kResultMenu = 3, kResultQuit = 4 };
    enum Slot : int32_t { kSlotRetry = 0, kSlotQuit = 1, kSlotCursor = 2, kSlotMenu = 3, kSlotYouLose = 4, kSlots = 5 };

    static BwGameover* Create();
    BwGameover();

    void Setup() override;
    int32_t GetResult() const override { return result; }
    void Update() override;
    void Draw() override;
    void OnKill() override;

    void OnOptionHover(int32_t button);
    void OnOptionPress(int32_t button);

    bool RematchLayout() const { return activeButtons == kRematchOptions; }
    // The cursor's y for a selection in the current layout.
    float CursorY(int32_t option) const;
    // The options' resting x and the width of the text sliding in from the right, by language.
    static float FinalX(int32_t language);
    static float SlideWidth(int32_t language);

    GameTexture* capture = nullptr;
    int32_t result = kResultNone;
    int32_t state = kStoryWash;
    int32_t selection = kRetry;
    int32_t washAlpha = 0;
    int32_t fadeAlpha = 0;
    int32_t freezeCounter = 0;
    ScreenLabel slots[kSlots];
    // RETRY, QUIT, MENU, YOU LOSE.
    int32_t textHandles[4] = {-1, -1, -1, -1};
    int32_t voiceHandle = -1;
    PointerTracker pointer;
    int32_t storyOptions = kStoryOptions;
    int32_t rematchOptions = kRematchOptions;
    int32_t buttonCount = kButtons;
    int32_t activeButtons = kStoryOptions;
    PointerButton buttons[kButtons];

private:
    class OptionHandler final : public PointerButtonHandler {
    public:
        void Run(PointerButton&) override;
        BwGameover* owner = nullptr;
        int32_t index = 0;
        bool press = false;
    };

    void SetUpButtons(int32_t count);
    void StepWash(int32_t step, bool rematch);
    void StepSlide(int32_t step, bool rematch);
    void StepMenu(bool rematch);
    void StepClosing(int32_t step);
    void Choose(int32_t option);
    int32_t OptionOfButton(int32_t button) const;

    OptionHandler pressHandlers[kButtons];
    OptionHandler hoverHandlers[kButtons];
};

