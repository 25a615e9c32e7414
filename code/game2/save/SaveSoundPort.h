#pragma once
// What the save system asks of the game's sound interface: the saving and saved sounds, the menu sounds,
// the sound reset of the error prompt and the volume words taking effect. The game's sound interface
// stands behind it once it plays sounds; until one is installed the save system plays nothing.
#include <cstdint>

class SaveSoundPort {
public:
    // Plays the sound (category 0) and gives its handle.
    virtual uint32_t Play(int32_t soundId) = 0;
    // Stops that sound at once (no fade).
    virtual void Stop(uint32_t handle) = 0;
    virtual void StopAll() = 0;
    // Advances the sound layer by one frame.
    virtual void Update() = 0;
    // Applies the game's sound and music volume words (value x 128) again.
    virtual void ApplyVolumeSettings() = 0;

protected:
    ~SaveSoundPort() = default;
};
