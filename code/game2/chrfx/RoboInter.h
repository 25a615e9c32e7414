#pragma once
// The versus display of a one-on-one fight between two named fighters, drawn over the 854 x 480 virtual
// screen: for each side a name plate with a health gauge that drains with a delay (a drain bar turning from
// orange to dark red and a damage flash over the plate while it drains), a name label and a vertical power
// gauge that blinks a "max" label while full; an opening in which two halves of a line slide in from the
// screen edges and a mark blinks between them; a closing; and a cut-in phase that drives a full-screen speed
// blur. The fight that owns it writes the health and power targets every frame and shows or hides it; the
// display lives until its owner kills it. Game thread only.
#include <cstdint>

#include "game2/chrfx/CharEffectTask.h"
#include "game2/effect/SpeedBlur.h"

// The fighters' names as the display's image names take them: the left fighter's damage frame is always
// "VS_HP_Window_KEL_D01.BIN", the right one's is named by its three-letter code.
struct RoboInterFighters {
    const char* left;
    const char* right;
    const char* rightCode;
};

class RoboInter final : public CharEffectTask {
public:
    static constexpr int32_t kClassIndex = 129;
    // The game language whose label images have their own variants.
    static constexpr int32_t kVariantLanguage = 4;
    static constexpr float kDrainDelay = 5.0f;
    static constexpr float kHealthBarUv = 0.734375f; // the left 188 of the bar's 256 texels
    enum IntroState : int32_t { kIntroOff = 0, kIntroOpening = 1, kIntroShown = 2, kIntroClosing = 3 };
    enum CutInState : int32_t { kCutInIdle = 0, kCutInRising = 1, kCutInHolding = 2, kCutInFalling = 3 };
    enum TimerState : int32_t { kTimerIdle = 0, kTimerArmed = 1, kTimerRunning = 2 };
    enum Side : int32_t { kLeft = 0, kRight = 1 };

    struct CutInTimer {
        int32_t state = kTimerIdle;
        int32_t frame = 0; // 0 to 14
        int32_t hold = 0;
        float alpha = 0.0f;
    };
    struct Health {
        float shown = 1.0f;      // 1 full
        float target = 1.0f;     // owner-written
        float lastTarget = 1.0f;
        float drainSize = 0.0f;  // what the running drain takes off; 0 while none runs
        float drainDelay = kDrainDelay;
    };
    struct Power {
        float shown = 0.0f;
        float target = 0.0f; // owner-written, 0 to 1
    };
    struct Textures {
        GcTexture mark, line, plate[2], window, damage[2], cells, healthBar, powerBar, tiger, tiger2, label[2],
            max[2];
    };

    // The display loaded with the fighters' images (a missing image leaves its sprite undrawn) and its own
    // speed blur, shown and off.
    static RoboInter* Create(const RoboInterFighters& fighters);

    // true: the opening starts; true. false: on a display that is off nothing happens and the answer is
    // false; otherwise the closing and a cut-in start together; true.
    bool Show(bool show);
    void StartLeftCutIn();
    void StartRightCutIn();

    void Update() override;
    void Draw() override;
    void OnKill() override;

    Textures textures;
    EffectHold<SpeedBlur> blur;
    int32_t introState = kIntroOff;
    float introProgress = 0.0f;
    uint8_t blink = 0;
    float markAlpha = 0.0f;
    int32_t cutInState = kCutInIdle;
    float cutInValue = 0.0f; // 0 to 220
    CutInTimer timers[2];
    Health health[2];
    Power power[2];
    float slide = 0.0f; // 0 in place, 1 pushed off screen
    uint8_t maxBlink[2] = {0, 0};
    int32_t cellCounter = 0; // 0 to 15
    uint8_t finished = 0;    // set when a cut-in ends; read by the owner
    // The owner's: a special's announcement waits for its scene to start (the fight's two sides set it
    // and the side whose scene starts clears it); the display itself never reads it.
    uint8_t startFlag = 0;
    float blurStrength = 0.0f;
    uint8_t blurOn = 0;

private:
    RoboInter() : CharEffectTask(kClassIndex) {}
    void Load(const RoboInterFighters& fighters);
    void StepHealth(Health& side);
    void StepIntro(bool tick);
    void StepCutIn();
    void RunTimer(CutInTimer& timer);
    void DrawGauges(float l);
    void DrawDamage(int32_t cell);
    void DrawIntro();
    void StepTimers();
};
