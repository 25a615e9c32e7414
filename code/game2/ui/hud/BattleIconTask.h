#pragma once
// The battle icon task (registry entry 40): one per fightable actor and one for the player. It eases a
// health gauge over the actor's head through the phases 0 idle, 1 opening (18 frames), 3 shown (180),
// 4 closing (36) and 6 closed; it grows a ring of sixteen health marks around a locked-on actor; and it runs
// the player's input prompts (an arrow of dots, a pair of inputs, a button ringed by lights) through the
// prompt states of BattleIconMarks. It reads the game through CurrentBattleIconWorld and draws through
// GameDraw. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/system/task/Task.h"
#include "game2/ui/BattleIcon.h"
#include "game2/ui/widgets/PhaseTimer.h"

class BattleIconTask final : public Task, public BattleIcon {
public:
    static constexpr int32_t kClassIndex = 40;
    static constexpr int32_t kLightCount = 36;
    static constexpr int32_t kDotFactorCount = 40;

    enum GaugePhase : int32_t { kGaugeIdle = 0, kGaugeOpening = 1, kGaugeShown = 3, kGaugeClosing = 4, kGaugeClosed = 6 };
    enum PromptState : int32_t {
        kPromptOff = 0,
        kPromptHidden = 1,
        kPromptSwitching = 2,
        kPromptFadingOut = 3,
        kPromptOn = 4,
        kPromptArrowAppearing = 5,
        kPromptArrow = 6,
        kPromptInputPair = 7,
        kPromptButton = 8,
    };

    // The gauge record: its phase timer (a change requested there is taken by the next update) and the
    // opening values that the phase's step sets.
    struct Gauge {
        PhaseTimer timer;
        int16_t barHeight = 12;
        int16_t barLift = 10;
        float openX = 0.0f, openY = 0.0f, openAlpha = 0.0f; // 0..1
        float healthFraction = 1.0f;
        int16_t fadeCounter = 0; // 0..12

        int32_t Phase() const { return timer.state; }
    };

    // A new icon bound to no actor; the registry's create entry makes the same.
    static BattleIconTask* Create();

    // --- BattleIcon ---
    BattleIconMarks& Marks() override { return marks; }
    void Attach(Actor* actor, int32_t playerIcon) override;
    void Appear(int32_t direction) override;
    void ShowButtonPrompt() override;
    void ShowInputPair(int32_t first, int32_t second, bool immediately) override;
    void SetActive(bool on, int32_t mode) override;
    void ShowCount(int32_t value) override { count = value; }
    void Kill() override { Task::Kill(); }
    void SetValues(float gaugeValue, float lifeValue, float maxLifeValue, int32_t countValue) override;

    void EndPrompt() override;
    void FadeOut(bool force) override;
    // Turns a running prompt off after 32 frames, unless a time-out already runs.
    void SetAutoOff();

    // --- Task ---
    void Update() override;
    void Draw() override;
    void OnKill() override;

    // --- drawing (prompts in BattlePromptDraw.cpp) ---
    // The arrow of square dots of a direction centred at (x, y); phase -1 keeps colour, otherwise a running
    // blue-green shade; burst above 1 scatters the dots by the global dot factors.
    void DrawDotArrow(float x, float y, int32_t direction, uint32_t colour, int32_t phase, float burst);
    // The arrow again, fainter, sliding 200 pixels along its direction over the 36-frame cycle.
    void DrawSlidingArrow(float x, float y, int32_t direction, int32_t timer);
    // Three rings of 36 lights around (x, y), lit by the light ring.
    void DrawButtonRings(float x, float y);
    // The two inputs of state 7, each sliding in from its side.
    void DrawInputPair();
    void DrawLockRing();
    void GaugeDraw();

    // Shared by every icon: the scatter of the arrow dots and the frames the burst takes.
    static float dotFactors[kDotFactorCount];
    static int32_t burstSpan;

    float shownHealth = 0.0f;
    float health = 0.0f;
    float healthFlash = 0.0f;
    int32_t inputPair[2] = {-1, -1};
    int16_t inputSlide[2] = {};
    int32_t lightCounter = 0;
    float lights[kLightCount] = {};
    Vec3* position = nullptr;
    Actor* actor = nullptr;
    int16_t lockCounter = 0;  // 0..18
    int16_t readyCounter = 0; // 0..12
    int32_t direction = 0;
    int32_t ringAngle = 0; // degrees
    uint8_t playerIcon = 0;
    Gauge gauge;
    int32_t arrowSound = 0; // 1 after an arrow prompt started, 2 once its sound played
    // The prompt's state, timer, next state, flags and time-out.
    BattleIconMarks marks;
    // What the actor hands over every frame.
    float actorLife = 0.0f;
    float actorMaxLife = 0.0f;
    int32_t count = 0;

private:
    BattleIconTask();

    void StepHealth(int32_t frames);
    void StepPrompt();
    void StepGauge(int32_t frames);
    void StartArrowBurst();
    // The fraction of health left by the actor's values; 0 without maximum.
    float ActorHealthFraction() const;
    bool ShowsAtZero() const;
    static void Reflect(int16_t& timer) { timer = int16_t(timer <= 0 ? timer + 13 : timer - 13); }
};
