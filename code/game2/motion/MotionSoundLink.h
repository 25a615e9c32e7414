#pragma once
// What the motion sound timing asks of the running game: whether motion sounds play quietly (the player's
// quiet mark). Installed by the player code; with none installed they play at their own volume.
class MotionSoundLink {
public:
    virtual bool QuietMarkSet() = 0;

protected:
    ~MotionSoundLink() = default;
};

MotionSoundLink* GetMotionSoundLink();
void SetMotionSoundLink(MotionSoundLink* link);
