#pragma once
// The time-attack floor (stage index 30): a three-minute count-down that the stage script switches on and
// off, drawn in the top corner, red below 30 seconds; an alarm whose red fog pulses once a second while
// the script keeps it on; and the time-out: the fog fades to green, a mini-demo plays, then the player is
// knocked out and every grunt gives up. The script's "SetTimeAttackSTG0602" and "SetAlertSTG0602" reach
// SetTimeAttack and SetAlert through CurrentStageGimmick on this stage only. Made by the stage's gimmick
// factory; main thread only.
#include <cstdint>

#include "game2/stage/StageObject.h"

class TimeAttackAlertGimmick final : public StageObject {
public:
    static constexpr int32_t kStageIndex = 30;
    static constexpr int32_t kCountDownFrames = 10800; // three minutes
    static constexpr int32_t kBlinkFrames = 120;
    static constexpr int32_t kWarningFrames = 300;
    static constexpr int32_t kGreenFadeFrames = 180;
    static constexpr int32_t kAlarmSound = 2345;
    static constexpr int32_t kTimeUpSound = 2346;
    static constexpr int32_t kTimeUpDemo = 3;
    static constexpr int32_t kSecondsLabel = 374;
    static constexpr int32_t kGiveUpState = 35; // the grunts' state at the time-out

    // 0 waiting for the stage, 1 idle, 2 counting, 3 stopped, 4 time-up scene, 5 over.
    enum State : int32_t { kWaitStage = 0, kIdle = 1, kCounting = 2, kStopped = 3, kTimeUpScene = 4, kOver = 5 };

    struct Fog {
        uint32_t type = 0;
        float start = 0.0f;
        float end = 0.0f;
        uint32_t rgba = 0;
    };

    // Leaves the game's fog off-range (type 2, start, end and colour 0) and stops both sounds at once.
    ~TimeAttackAlertGimmick() override;

    void Update() override;
    // The count-down's text and its seconds label.
    void DrawLate() override;

    // Non-zero restarts the full count-down (state 2); zero stops it (state 3) and the alarm sound.
    void SetTimeAttack(int32_t flag);
    // Non-zero starts the alarm sound and the red pulse; zero puts the stage's own fog back.
    void SetAlert(int32_t flag);

    // The count-down's text: whole seconds, a point and the tenths ("29.9"); out holds at least 16 bytes.
    static void FormatTimeLeft(int32_t countDown, char* out, int32_t size);
    // Red below 30 s, orange below 100 s, white otherwise (0xRRGGBBAA); the alpha follows the blink.
    static uint32_t TimeLeftColour(int32_t countDown, int32_t blink);

    int32_t state = kWaitStage;
    int32_t frame = 0;
    int32_t countDown = kCountDownFrames;
    int32_t blink = kBlinkFrames;
    int32_t greenFade = 0;
    Fog savedFog;
    uint8_t alert = 0;
    uint8_t timeOut = 0;
    uint32_t alarmSound = 0;  // 0 none
    uint32_t timeUpSound = 0; // 0 none
    // What the player is told: the last seconds run (warning) and the time-out knocked it out (ended).
    uint8_t playerWarned = 0;
    uint8_t playerEnded = 0;
    int32_t textHandle = -1;
    int32_t labelHandle = -1;

private:
    void StepFog();
    void StepCounting();
    void EndPlay();
};
