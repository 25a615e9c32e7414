#pragma once
// The timed side mission's score board and poison gauge (task class 131). While the mission runs it draws
// the poison gauge, sliding in from the left while the player is poisoned and blinking the faster the less
// poison time is left. When the mission has ended it fades in the tally, counts the catches and their
// points up over 40 frames (or at once on confirm), pays the total into the player's money, keeps the best
// total, and on confirm starts the screen fade and tells the mission it has finished.
//   board: 0 not shown -(mission ended)-> 1 fading in -> 2 counting -> 3 waiting for confirm -> 4 done
// Created by the mission's load, killed by its release. Main thread only.
#include <cstdint>

#include "game2/system/task/Task.h"
#include "libsrc2/ravav/render/GcTexture.h"

class SideMissionGameBase;
class SideMissionWorld;

class ScorpInter final : public Task {
public:
    static constexpr int32_t kClassIndex = 131;
    static constexpr int32_t kKinds = 5;
    static constexpr int32_t kPoints[kKinds] = {200, 250, 300, 1000, 10000};
    static constexpr int32_t kCountUpSound = 2709;
    static constexpr int32_t kCountDoneSound = 2710;
    static constexpr int32_t kConfirmSound = 395;
    static constexpr int32_t kCountUpTime = 4000; // 40 frames
    static constexpr int32_t kTexts = 26;
    static constexpr uint32_t kRed = 0xC4121E00u;

    enum BoardState : int32_t { kHidden = 0, kFadingIn = 1, kCounting = 2, kWaiting = 3, kDone = 4 };

    // The board over owner, its textures from the stage list's "SideMission"/"TEXTURE" (left unbound when
    // missing).
    static ScorpInter* Create(SideMissionGameBase* owner, SideMissionWorld& world);

    void Update() override;
    void Draw() override;
    void OnKill() override;

    // The mission has ended: the five catch counts, and the board starts fading in.
    void ShowTally(const int32_t counts[kKinds]);

    int32_t flags = 3;
    SideMissionGameBase* owner = nullptr;
    GcTexture scorpionIcon = {};
    GcTexture poisonIcon = {};
    GcTexture poisonFrame = {};
    uint8_t poisoned = 0;
    int32_t poisonTime = 0;
    int32_t gaugeX = 0;
    int32_t blinkAlpha = 0;
    uint8_t blinkDown = 0;
    int32_t counts[kKinds] = {};
    int32_t boardState = kHidden;
    int32_t dimAlpha = 0;
    int32_t textAlpha = 0;
    float shownCounts[kKinds] = {};
    int32_t countTimer = 0;
    float shownAmounts[kKinds] = {};
    float shownTotal = 0.0f;
    float totalPay = 0.0f;
    int32_t texts[kTexts];
    uint32_t countSound = 0;

    // The x shift of a right-aligned number: 16 pixels for every digit after the first.
    static float DigitShift(float value);
    // One step of the gauge's slide and blink (done once a drawn frame).
    void StepGauge();

private:
    ScorpInter(SideMissionGameBase* missionOwner, SideMissionWorld& missionWorld);
    void Finalise();
    void DrawGauge();
    void DrawBoard();

    SideMissionWorld& world;
};
