#pragma once
// The playing side of the game's sound layer as the sound tables use it (sound-effect timing, stage sound
// areas): label look-up in the sound archive, prepared sounds that are adjusted and started, their
// liveness, stopping them, and each sound's archive user parameter. The game's sound layer (GameSound)
// stands behind it.
#include <cstdint>

class GameSoundPlayer {
public:
    // The archive's sound id of a label, -1 when absent.
    virtual int32_t FindLabelId(const char* label) = 0;
    // A prepared, unstarted sound (positioned at x, y, z when positioned) in a category; 0 when none.
    virtual uint32_t PrepareSound(bool positioned, int32_t soundId, float x, float y, float z, int32_t category) = 0;
    // Fade in 1/6000 s.
    virtual void SetVolume(uint32_t handle, int32_t fade, float volume) = 0;
    virtual void SetPitch(uint32_t handle, float pitch) = 0;
    virtual void SetPosition(uint32_t handle, float x, float y, float z) = 0;
    virtual void SetSeqVariable(uint32_t handle, int32_t variable, int16_t value) = 0;
    virtual void StartPrepared(uint32_t handle) = 0;
    // True while the handle names a live sound.
    virtual bool IsValid(uint32_t handle) = 0;
    virtual void Stop(uint32_t handle, int32_t fade) = 0;
    // The user parameter word of the sound's archive record; 0 when the archive is not open.
    virtual uint32_t SoundUserParam(int32_t soundId) = 0;

protected:
    ~GameSoundPlayer() = default;
};
