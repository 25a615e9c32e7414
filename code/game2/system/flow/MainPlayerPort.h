#pragma once
// The player character as the MAIN task, the progress record and the side missions read and change it.
// Every operation does nothing, or answers false or 0, while there is no player. The player's own code
// stands behind it.
#include <cstdint>

class MainPlayerPort {
public:
    virtual bool Exists() = 0;
    // Ready for its character and its equipment ready.
    virtual bool IsReady() = 0;
    virtual bool IsEquipmentReady() = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void ClearGaugeBase() = 0;
    // The gauge cap the HUD shows.
    virtual float GaugeCap() = 0;
    // Health and the equipped blade's battery full, the gauge empty.
    virtual void Refill() = 0;
    // Before a fight: Refill, and the combat state reset.
    virtual void PrepareForFight() = 0;
    // After a lost rematch fight: revived and reset, its four counters restored, then as PrepareForFight.
    virtual void ReviveForFight() = 0;
    virtual bool IsDead() = 0;
    virtual bool RematchReady() = 0;
    virtual void ClearEventHold() = 0;
    // The player's own think operation, run by the flow while the stage is left.
    virtual void Think() = 0;
    virtual void ResetHeldObjects() = 0;
    // The player's part of a stage start is done.
    virtual bool StageSetUpDone() = 0;
    // The four counters a rematch fight keeps, put back.
    virtual void RestoreCounters() = 0;
    // Dead flag cleared, a held external motion ended, back in its normal state.
    virtual void ResetForEntry() = 0;
    // A new game's town: the bike's home spot and heading at their start, the slot reel's bonus flags clear.
    virtual void ResetHomeTown() = 0;
    // The 1,636-byte state snapshot (equipment, gauges) out of and into the player.
    virtual void CaptureState(uint8_t* block) = 0;
    virtual void ApplyState(const uint8_t* block) = 0;
    // The counter the selection of main mission 0 increments.
    virtual void CountMissionZero() = 0;
    virtual void ClearHudEnable() = 0;
    // The low byte of the side-mission state word, and the side-mission flag byte.
    virtual uint8_t SideMissionStateByte() = 0;
    virtual bool SideMissionFlag() = 0;
    virtual uint32_t AccessoryFlags() = 0;
    virtual void SetAccessoryFlags(uint32_t flags) = 0;
    // When a position restore is pending: clears it, puts the player on the ground at the stored position
    // with the stored rotation and answers true.
    virtual bool RestorePendingPosition() = 0;
    // The state number, the motion-busy test and the bound-motion test of the free test.
    virtual int32_t State() = 0;
    virtual bool IsMotionBusy() = 0;
    virtual bool IsBoundMotion() = 0;
    // The frame of the model's save-point animation.
    virtual float SavePointFrame() = 0;
    // The two values of the object the record keeps at 2532 and 2536; false when it does not exist.
    virtual bool FurtherValues(int32_t* first, int32_t* second) = 0;
    virtual void RestoreFurtherValues(int32_t first, int32_t second) = 0;

protected:
    ~MainPlayerPort() = default;
};
