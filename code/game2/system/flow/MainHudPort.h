#pragma once
// The heads-up display as the progress record and the side missions use it. The interface code stands
// behind it; without one installed there is no HUD.
#include <cstdint>

class MainHudPort {
public:
    virtual bool Exists() = 0;
    virtual int32_t State() = 0;
    virtual bool CheckPointNoticeEnabled() = 0;
    // Negative while idle, 0 once finished.
    virtual int32_t CheckPointNoticeCounter() = 0;
    virtual bool ElementShown(int32_t element) = 0;
    // Counter 10, positions -21, 48, -21, 6000 game-time units, colour channels 255, HUD state 5.
    virtual void StartCheckPointNotice() = 0;
    virtual void ApplyOptions(int32_t volume1, int32_t volume2, uint8_t display, float gaugeCap) = 0;
    virtual int32_t TargetCount() = 0;
    // Clears the HUD's task handle when that task has finished.
    virtual void FinishPendingTask() = 0;
    // Play may show the HUD: the stage is in.
    virtual void MarkReady() = 0;
    virtual void CloseAllElements() = 0;
    virtual void SetGaugeCap(float cap) = 0;
    // The HUD's copies of the two option volumes.
    virtual void SetVolumes(int32_t volume1, int32_t volume2) = 0;

protected:
    ~MainHudPort() = default;
};
