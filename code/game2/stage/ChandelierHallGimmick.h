#pragma once
// The boombox boss's hall (stage index 16). Once the stage has loaded it wakes the stage's bombs (object 33,
// "A1" to "A12"), readies the four conveyor belts (object 31), spawns the four wall guns (object 35) and
// finds the chandelier (object 34); then it waits for the boss (actor kind 25) and runs the arena every
// frame: the lion statues that stand in for two guns while the boss is in hand mode, the belts that carry
// whatever stands on them, the chandelier that falls on its count-down, and the flickering TV screen.
//
// The boss switches the three gadgets through the ArenaGadgets seam, which this object backs while it
// lives: part 0 the guns, 1 the belts, 2 the chandelier. A part acts only once enabled; its state 1 holds
// it still. Made by the stage's gimmick factory; main thread only.
#include <cstdint>

#include "game2/stage/ArenaGadgets.h"
#include "game2/stage/StageObject.h"

class Actor;

class ChandelierHallGimmick final : public StageObject, public ArenaGadgets {
public:
    static constexpr int32_t kStageIndex = kArenaGadgetsStage;
    static constexpr int32_t kBossKind = 25;
    static constexpr int32_t kBombObject = 33;
    static constexpr int32_t kBeltObject = 31;
    static constexpr int32_t kChandelierObject = 34;
    static constexpr int32_t kGunObject = 35;
    static constexpr int32_t kDebrisObject = 36;
    static constexpr int32_t kParts = 3;
    static constexpr int32_t kBelts = 4;
    static constexpr int32_t kChandelierCountDown = 10;
    static constexpr float kChandelierReach = 28.0f;
    static constexpr int32_t kFallFrame = 6;
    static constexpr int32_t kCrashSound = 1241;
    static constexpr int32_t kBeltSound = 1240;
    static constexpr int32_t kGunFiringSound = 1244;
    static constexpr int32_t kGunArmedSound = 1269;
    static constexpr uint32_t kBeltGroupMask = 64;
    static constexpr uint32_t kNoDamageBit = 1u << 4; // the actor's second flag word
    static constexpr int32_t kScreenDrawPriority = 190;

    enum State : int32_t { kSettingUp = 0, kFindingBoss = 1, kRunning = 2 };

    ChandelierHallGimmick();
    // Stops the four belt sounds at once; withdraws the gadgets.
    ~ChandelierHallGimmick() override;

    void Update() override;
    // Queues the TV screen's draw.
    void DrawLate() override;

    // Nothing unless the part is enabled and state differs from its current state; then stores and applies it.
    void SetPart(int32_t state, int32_t part);
    // Enables the part: part 0 also arms the guns, part 1 restarts the belts with four new bombs.
    void EnablePart(int32_t part);
    void RestartPart1();
    // The chandelier's impact (its fall's motion reaching frame 6): the player and the boss below it are hit
    // (not during a mini-demo), then the crash's sound, shake, smoke and debris object.
    void Crash();

    // --- ArenaGadgets: the boss's calls, gadget numbers are part numbers ---
    void SetHold(int32_t hold, int32_t gadget) override { SetPart(hold, gadget); }
    void Enable(int32_t gadget) override;
    void ArmGuns() override;
    void StartConveyor() override { RestartPart1(); }
    bool ToyPosition(Vec3* out) override;
    int32_t GrabBlock() override { return pushCount; }

    // The screen's draw callback (argument: the gimmick).
    static void DrawScreen(void* argument);

    int32_t state = kSettingUp;
    int32_t setUpStep = -1;
    int32_t frameCounterA = 0;
    int32_t frameCounterB = 0;
    int32_t pushCount = 0;
    Actor* boss = nullptr;
    Actor* guns[4] = {};
    Actor* chandelier = nullptr;
    int32_t chandelierCountDown = kChandelierCountDown;
    uint8_t chandelierFallen = 0;
    uint32_t beltSounds[kBelts] = {}; // 0: none
    uint8_t partEnabled[kParts] = {};
    uint8_t partState[kParts] = {};

private:
    void StepSetUp();
    void StepLions();
    void StepBelts();
    // True when the actor stood on a moving belt and was carried.
    bool Push(Actor& actor);
    void StepChandelier();
    void ApplyPart(int32_t part);
    void StartBeltSounds();
    void StopBeltSounds();
};
