#pragma once
// The gimmicks of the two first stages, which teach: the snowy stage of index 13, with its snow, a
// mirrored double of the stage's boss (kind 18) holding both of its weapons, and a combat hint window once
// the player has played a minute with its equipment ready (snow until the stage ends); and the gym of index 14, which opens the gym
// lesson's window and hides a door node as two of its mini-demos begin. Made by the stage's gimmick
// factory; main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/stage/StageObject.h"
#include "game2/system/task/Task.h"

class Actor;
class Model;

// Stage index 13.
class SnowDualWeaponGimmick final : public StageObject {
public:
    static constexpr int32_t kStageIndex = 13;
    static constexpr int32_t kDoubleKind = 18;
    static constexpr Vec3 kSnowOrigin = {30.0f, 0.0f, 65.0f};
    static constexpr float kSnowWidth = 450.0f;
    static constexpr float kSnowDepth = 800.0f;
    static constexpr float kSnowHeight = 150.0f;
    static constexpr int32_t kSnowRespawn = 12;
    static constexpr int32_t kHintAfter = 6000; // 1/6000 s: one minute of play
    // Set when the combat lesson has ended; no hint after that.
    static constexpr int32_t kLessonDoneBit = 1023;
    static constexpr int32_t kHintKind = 0; // the combat lesson's window

    // Starts the snow, clears the player's interface-hold value and gives it the snowy stages' look
    // (LightActorForSnow).
    bool Init() override;
    // Kills the snow and a hint window it opened that still shows, and releases the double's models.
    bool Term() override;
    // The double (built once from the boss's resources, then following it) and the hint's time, which
    // grows while the actor manager plays, the player's equipment is ready and the combat lesson has not
    // ended.
    void Update() override;
    // The double, while the boss lives and the double is built.
    void Draw() override;

    TaskHandle snow;
    uint8_t loaded = 0;
    uint8_t attached = 0;
    Actor* followed = nullptr;
    Model* doubleModel = nullptr;
    Model* rightWeapon = nullptr;
    Model* leftWeapon = nullptr;
    uint8_t hintOpened = 0;
    int32_t hintTime = 0;

private:
    void BuildDouble(Actor& boss);
    void FollowBoss(Actor& boss);
    void StepHint();
};

// Stage index 14.
class TutorialGimmick final : public StageObject {
public:
    static constexpr int32_t kStageIndex = 14;
    // The progress record's tutorial-off bit (byte 121, bit value 4).
    static constexpr int32_t kTutorialOffBit = 618;
    static constexpr int32_t kLessonKind = 1; // the gym lesson's window
    static constexpr int32_t kDoorFrames = 400; // 1/6000 s of the mini-demo's first element

    // Opens the gym lesson's window unless the tutorials are off, the gym lesson is done or a window shows.
    bool Init() override;
    // Kills the window it opened while it still shows.
    bool Term() override;
    // Kills the window once it reports it has finished.
    void Update() override;
    // In the first four frames of mini-demo 2 or 4 a door node goes invisible ("EL_D_02", "EL_D_01").
    void Draw() override;

    uint8_t windowOpened = 0;
};
