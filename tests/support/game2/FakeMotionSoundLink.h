#pragma once
// The player's quiet mark as the motion sound timing reads it, set by the test; installs itself while it
// lives.
#include "game2/motion/MotionSoundLink.h"

class FakeMotionSoundLink final : public MotionSoundLink {
public:
    FakeMotionSoundLink() { SetMotionSoundLink(this); }
    ~FakeMotionSoundLink() { SetMotionSoundLink(nullptr); }
    FakeMotionSoundLink(const FakeMotionSoundLink&) = delete;
    FakeMotionSoundLink& operator=(const FakeMotionSoundLink&) = delete;

    bool QuietMarkSet() override { return quiet; }

    bool quiet = false;
};
