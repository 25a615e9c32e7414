#pragma once
// Where a sound instance lives: the archive player's instance manager of its type, which keeps its live
// sounds in priority order and takes a sound's record back when it ends. Both operations take the
// manager's own lock.
namespace mw::snd {

class BasicSound;

class SoundInstanceHome {
public:
    virtual ~SoundInstanceHome() = default;
    // The sound leaves the priority list, is destroyed in place and its record returns to the pool (nothing
    // when the priority list is empty).
    virtual void Free(BasicSound* sound) = 0;
    // The sound is re-inserted by its current priority.
    virtual void UpdatePriority(BasicSound* sound) = 0;
};

} // namespace mw::snd
