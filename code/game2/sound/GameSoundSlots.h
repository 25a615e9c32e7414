#pragma once
// The slot side of the game's sound interface as the music operations, the script task and the sound
// commands use it: sounds started by number into one of the 64 slots, handed out as handles (0 = none),
// each slot remembering its volume, pitch and paused flag, and the two global effect sends. The game's
// sound layer (GameSound) stands behind it.
#include <cstdint>

class GameSoundSlots {
public:
    // Plays sound number in a category; the handle, 0 when no slot is free.
    virtual uint32_t Play(int32_t sound, int32_t category) = 0;
    // True while the handle's sound lives.
    virtual bool IsValid(uint32_t handle) = 0;
    // Fade in 1/6000 s, whole frames (0 stops at once).
    virtual void Stop(uint32_t handle, int32_t fade) = 0;
    // Volume x category x master volume, with a fade in 1/6000 s; the slot remembers volume.
    virtual void SetVolume(uint32_t handle, int32_t fade, float volume) = 0;
    // The remembered volume; -1.0 for an invalid handle.
    virtual float SlotVolume(uint32_t handle) = 0;
    // The pitch ratio (not negative); the slot remembers it.
    virtual void SetPitch(uint32_t handle, float pitch) = 0;
    // The remembered pitch; 0.0 for an invalid handle.
    virtual float SlotPitch(uint32_t handle) = 0;
    // Pauses or resumes with a fade in frames and sets the slot's paused flag to pause.
    virtual void Pause(uint32_t handle, bool pause, int32_t fadeFrames) = 0;
    // The global send of auxiliary bus 0 or 1.
    virtual void SetFxSend(int32_t bus, float level) = 0;

protected:
    ~GameSoundSlots() = default;
};

GameSoundSlots* GetGameSoundSlots();
void SetGameSoundSlots(GameSoundSlots* slots);
