#pragma once
// The game as the script runtime reaches it: the actor manager and its player, bike and heads-up display,
// the main flow's phase, and the stage manager's side of a sub-mission's end. The game flow installs the
// link while those exist; without one, scripts do not advance, the event clock stands and the commands
// that need the world do nothing.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class GcCollModel;

class ScriptWorldLink {
public:
    // The actor manager plays (its state 2) with a player whose equipment is ready and whose action mode
    // is not 6: only then do scripts advance.
    virtual bool ScriptsMayRun() = 0;
    // The event clock's gate: a player without either event-hold flag (the event hold and the world stop),
    // the actor manager's hold counter at 0, and the player's control flag or the enemies' timing flag set.
    virtual bool EventClockRuns() = 0;
    // The frame's game time scale (1 normally, less in slow motion).
    virtual float GameTimeScale() = 0;
    virtual bool IsFieldPlayPhase() = 0;
    virtual void ShowHudElement(int32_t element) = 0;
    // The heads-up display's ATM icon flash byte.
    virtual void SetHudFlashAtmIcon(bool on) = 0;
    // Whether the active actor list holds an actor of that type, loaded or not.
    virtual bool HasActorOfType(int32_t type) = 0;
    // Takes the player off the bike at the point and parks the bike at its point; nothing without a bike.
    virtual void DismountBikeAt(const Vec3& at, float yaw, const Vec3& bikeAt, float bikeYaw) = 0;
    // The player's down-attack-disabled byte; false without a player.
    virtual bool SetPlayerDownAttackDisabled(bool on) = 0;
    // The current stage's character collision ("NCC"), or null.
    virtual GcCollModel* StageCharacterCollision() = 0;
    // The player's position; false without an actor manager or player.
    virtual bool PlayerPosition(Vec3* position) = 0;
    // A sub-mission's end: true once its return stage is stored and the stage manager accepted the stage
    // fade; false while the stage is not stored or the fade is refused.
    virtual bool StartReturnStageFade() = 0;
    // After the accepted fade: the player reset for the stage change and its hook, the progress record's
    // pending sub-mission index -1 and its flag cleared, the player's sub-mission flag cleared.
    virtual void FinishSubMissionStageChange() = 0;

    // The event pauses: the player's world-stop byte (effects and the world stand still while it is set),
    // bit 0x8000 of the player's flag word (the player paused by a script), and bit 0 of the actor
    // manager's battle-event bits (the battle pause). Each does nothing without its owner.
    virtual void SetPlayerWorldStop(bool on) = 0;
    virtual void SetPlayerScriptPause(bool on) = 0;
    virtual void SetBattlePause(bool on) = 0;
    // The player's special states an event ends first: the special mode (its gauges and effects
    // restored), the weapon effects (blade glow, effect tasks, weapon sound), and a battery charge, which
    // keeps the charged level and plays the charge-end motion. ChargeMotionCurrent: the player's motion
    // is one of its four battery-charge motions.
    virtual void EndPlayerSpecialMode() = 0;
    virtual void StopPlayerWeaponEffects() = 0;
    virtual bool PlayerChargeMotionCurrent() = 0;
    virtual void EndPlayerBatteryCharge() = 0;

protected:
    ~ScriptWorldLink() = default;
};

ScriptWorldLink* GetScriptWorldLink();
void SetScriptWorldLink(ScriptWorldLink* link);
