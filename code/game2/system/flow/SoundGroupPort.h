#pragma once
// The sound-group loading the game flow waits on between the front end and play. The game's sound code
// stands behind it; without one installed the loader never reports idle and the flow waits.
#include <cstdint>

class SoundGroupPort {
public:
    virtual bool IsLoadIdle() = 0;
    virtual bool IsLoadBusy() = 0;
    // False when the request is not taken now.
    virtual bool RequestLoadGroup(int32_t group, bool exclusive) = 0;
    virtual void ReleaseGroup(int32_t group) = 0;
    // The groups of the next stage are read again.
    virtual void ArmReload() = 0;

protected:
    ~SoundGroupPort() = default;
};
