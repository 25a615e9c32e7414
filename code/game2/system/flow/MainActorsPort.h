#pragma once
// The actor manager as the MAIN task builds, steps and tears it down, together with the enemy side's
// attack coordinator that the MAIN set-up creates beside it. The actor manager's own code stands behind
// it; without one installed the MAIN set-up waits in its player build.
#include <cstdint>

class MainActorsPort {
public:
    // Makes the actor manager (its pad input reset when it has none yet, no player, initialised, its
    // player-state block cleared) and publishes it; false when it cannot be made.
    virtual bool Create() = 0;
    // Frees the actor manager, its pad input and its interpolated values; nothing when there is none.
    virtual void Destroy() = 0;
    virtual bool Exists() = 0;
    virtual void CreateAttackCoordinator() = 0;

    // The set-up state of the HUD-and-player build (0 at creation).
    virtual int32_t SetupState() = 0;
    virtual void SetSetupState(int32_t state) = 0;
    // The build's first state: the HUD (shown), the shutter screen (both frame counts 6), a smoke cloud of
    // 200 puffs and the money effect's shared count 50.
    virtual void CreateHudAndEffects() = 0;
    // True once the player exists.
    virtual bool CreatePlayer() = 0;
    // The build's last state: every HUD element closed, the player's HUD-enable byte cleared, the player at
    // the origin on the ground and invisible.
    virtual void ParkPlayer() = 0;
    // The player's display-enable byte, which the manager's HUD tracking follows: 0 keeps the player's
    // status display down, 1 lets it come up.
    virtual void SetHudEnabled(uint8_t flag) = 0;
    // One tick of the actor manager.
    virtual void Step() = 0;

    virtual bool AreEnemiesRegistered() = 0;
    // The player state carried from one player to the next: cleared, or applied to the player.
    virtual void ClearCarriedPlayerState() = 0;
    virtual void ApplyCarriedPlayerState() = 0;
    // The next player starts fresh (no carried state taken over).
    virtual void SetFreshPlayer(bool fresh) = 0;
    virtual void SelectPlayerCharacter(int32_t character, bool force) = 0;
    virtual void SetAllActorsVisible(bool visible) = 0;
    // After a cut-scene: the manager's record that the player's display-enable byte was seen clear is
    // dropped.
    virtual void ClearCutsceneFlag() = 0;
    // The enemies' action flag cleared.
    virtual void ClearEnemyHold() = 0;
    // The camera hand-over after a restored player position: unless a hold flag of the game camera is set
    // or it is already the player camera, the old mode is remembered and the player camera takes over.
    virtual void HandCameraToPlayer() = 0;
    // The player camera re-initialised behind the player.
    virtual void InitPlayerCamera() = 0;

protected:
    ~MainActorsPort() = default;
};
