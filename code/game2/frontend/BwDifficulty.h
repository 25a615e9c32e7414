#pragma once
// The difficulty choice that a cut-scene's event tracks put over its own picture: the paused cut-scene
// darkens, "SELECT DIFFICULTY" and the difficulty names slide in (the third only once the save header's
// unlock word is set), a description follows the cursor and fades after 91 frames without a move, and the
// decision is stored as the game's difficulty (progress record byte 2500 and the MAIN task's field) before
// everything slides out and the task ends itself, resuming the cut-scene. Up and down stop at the ends.
// Main thread only.
#include <cstdint>

#include "game2/frontend/ScreenRecords.h"

class BwDifficulty final : public FrontScreenTask {
public:
    static constexpr int32_t kClassIndex = 163;
    static constexpr int32_t kLevels = 3;
    static constexpr int32_t kOverlayMax = 204;
    static constexpr int32_t kDescriptionHold = 90;

    enum State : int32_t { kStart = 0, kDarken = 1, kSlideIn = 2, kChoose = 3, kSlideOut = 4, kBrighten = 5, kEnd = 6 };

    // Made, the cut-scene paused, set up.
    static BwDifficulty* Create();
    BwDifficulty();

    void Setup() override;
    int32_t GetResult() const override { return result; }
    void Update() override;
    void Draw() override;
    // Resumes the cut-scene.
    void OnKill() override;

    int32_t LastLevel() const { return thirdLevel != 0 ? 2 : 1; }

    int32_t state = kStart;
    int32_t result = 0;
    int32_t cursor = 0;
    uint8_t thirdLevel = 0;
    ScreenLabel heading;
    ScreenLabel levels[kLevels];
    ScreenLabel arrow;
    ScreenLabel description;
    // Heading, the three levels, the description.
    int32_t textHandles[5] = {-1, -1, -1, -1, -1};
    int32_t overlayAlpha = 0;
    int32_t idleCounter = 0;
    int32_t descriptionAlpha = 255;

private:
    void StepSlideIn();
    void StepChoose();
    void StepSlideOut();
    float HeadingTargetX() const;
};

