#pragma once
// What the heads-up display task, the mission result and the side-mission countdown read and ask of the
// game around them: the actor manager's stage, the main task's flow, the stage script, the player, the
// game camera, the screen cover and the menu volumes. CurrentHudWorld answers the program's own view of
// those objects, or the world a test installed. Every query answers a neutral value (false, 0, -1) while
// the object behind it does not exist. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class HudWorld {
public:
    // --- the actor manager and the stage ---
    // The actor manager runs a stage that is in play: the display updates and draws only then.
    virtual bool StageRunning() = 0;
    // The actor manager's display-off flag (its flag word's bit 2).
    virtual bool DisplayOff() = 0;
    // The actor manager's area kind (1 and 2 have no tension meter).
    virtual int32_t AreaKind() = 0;

    // --- the main task ---
    // The main task's game phase (its flow step) and flow state (its mode); -1 without a main task.
    virtual int32_t GamePhase() = 0;
    virtual int32_t FlowState() = 0;
    // The current side mission is one played on the field.
    virtual bool FieldPlayPhase() = 0;
    virtual bool EventBit(int32_t bit) = 0;
    virtual void ClearEventBit(int32_t bit) = 0;
    // The current stage script instance is running.
    virtual bool StageScriptRunning() = 0;
    // Entry 4 of the script value table; 0 while the table has four entries or fewer.
    virtual int32_t KillCount() = 0;
    // A mini-demo is playing with its freeze flag set.
    virtual bool MiniDemoFreezes() = 0;

    // --- the player ---
    virtual bool PlayerExists() = 0;
    virtual float PlayerLife() = 0;
    virtual Vec3 PlayerPosition() = 0;
    // The player plays one of its battery-charge motions.
    virtual bool PlayerInChargeMotion() = 0;
    // The gauge lock: while set during field play the life gauge does not show.
    virtual bool GaugeLocked() = 0;
    virtual void SetGaugeLocked(bool locked) = 0;
    // The player fights a boss.
    virtual bool InBossBattle() = 0;
    // The display may offer the battery gauge (no bonus mode holds it).
    virtual bool BatteryDisplayAllowed() = 0;
    // The equipped blade's battery and the player's charge level, which the battery gauge follows.
    virtual float BatteryLevel() = 0;
    virtual float ChargeLevel() = 0;
    // The bike value the bike display starts from.
    virtual float BikeValue() = 0;
    // The player holds the world still, and does not let missions run through world stops.
    virtual bool WorldHeldForMissions() = 0;
    virtual void SetBattleMode(bool on) = 0;
    virtual void ResetMissionState() = 0;
    virtual void StopBladeHum() = 0;
    virtual bool HasBike() = 0;
    virtual void ReleaseBikeDropObject() = 0;
    // The actor manager re-initialises the player camera (0, 0, 1).
    virtual void InitPlayerCamera() = 0;

    // --- the game camera ---
    virtual int32_t CameraMode() = 0;
    // Unless the camera is locked or fixed already: the fixed mode, starting where the camera is.
    virtual void EnterFixedCamera() = 0;
    virtual void SetFixedCamera(const Vec3& position, const Vec3& target) = 0;
    virtual void RestoreCameraMode(int32_t mode) = 0;

    // --- screen and sound ---
    // The black plane left fully covering (direction 1, done, level 1).
    virtual void LeaveScreenCovered() = 0;
    // The screen fade-out of kind 1 (the black plane) over duration (1/6000 s) to alpha.
    virtual void StartScreenCover(int32_t duration, int32_t alpha) = 0;
    // The music and effect menu volumes (0..128), each applied when it changed.
    virtual void SetMenuVolumes(int32_t volume) = 0;
    virtual void PlaySound(int32_t sound, int32_t category) = 0;

protected:
    ~HudWorld() = default;
};

HudWorld& CurrentHudWorld();
// A test's world in place of the program's; null puts the program's back.
void SetHudWorld(HudWorld* world);
