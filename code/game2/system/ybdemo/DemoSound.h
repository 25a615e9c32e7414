#pragma once
// The cut-scene's sound track (kind 5): loads the cut-scene's sound group when it has one, prepares the
// table's sound and starts it with the other objects, following the task's speed and volume override.
#include <cstdint>

#include "game2/system/ybdemo/DemoObject.h"

class DemoSound final : public DemoObject {
public:
    static constexpr int32_t kStopFade = 6000;
    // Frames a sound that gets no handle is tried before the object gives it up (the group wait is not
    // counted: the loader may be busy with other groups for a while).
    static constexpr int32_t kPrepareTries = 60;

    DemoSound(int32_t soundId, int32_t soundGroup);
    // Releases the sound group when one was set, then has the sound layer carry out any pending release.
    ~DemoSound() override;

    void Update() override;
    bool Pause() override;
    bool Resume() override;

    int32_t soundId;
    uint32_t handle = 0;
    int32_t group;
    uint8_t groupRequested = 0;
    int32_t prepareFailures = 0;

private:
    void ApplyPitch();
};
