#pragma once
// The game's sound layer as game code reaches it (music, the script task, sound commands, characters,
// cut-scenes and cameras): sounds started by number into one of the 64 slots, flat or at a position,
// handed out as handles (0 = none), each slot remembering its volume, pitch and paused flag; the two
// global effect sends; the sound groups that game objects load and release; and the 3D listener that the
// cameras place. Every per-handle operation takes 0 or a stale handle without effect. The game's sound
// layer (GameSound) stands behind it.
//
// Handle layout: bit 31 set, bit 30 clear, the slot's 22-bit serial in bits 8..29, the slot index (< 64)
// in bits 0..7. A handle is valid while its slot is active with that serial and its sound has not ended.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class GameSoundSlots {
public:
    // Plays sound number in a category; the handle, 0 when no slot is free.
    virtual uint32_t Play(int32_t sound, int32_t category) = 0;
    // Plays a positioned sound at (x, y, z); the handle, 0 when no slot is free.
    virtual uint32_t Play3D(int32_t sound, int32_t category, float x, float y, float z) = 0;
    // A sound set up unstarted (positioned at x, y, z when positioned); the handle, 0 when none.
    virtual uint32_t PrepareSound(bool positioned, int32_t sound, float x, float y, float z, int32_t category) = 0;
    // True once a prepared sound's data is ready; false for an invalid handle.
    virtual bool IsPrepared(uint32_t handle) = 0;
    virtual void StartPrepared(uint32_t handle) = 0;
    // A prepared sound waits the layer's start delay (3000 game-time units) before it starts.
    virtual void DelayStart(uint32_t handle) = 0;
    // True while the handle's sound lives (see the layout above); frees the slot of an ended sound.
    virtual bool IsValid(uint32_t handle) = 0;
    // True while any live slot plays the sound.
    virtual bool IsPlayingId(int32_t sound) = 0;
    // Fade in 1/6000 s, whole frames (0 stops at once).
    virtual void Stop(uint32_t handle, int32_t fade) = 0;
    // Every live sound at once.
    virtual void StopAll() = 0;
    // Every live sound of the id at once, without fade.
    virtual void StopById(int32_t sound) = 0;
    // Volume x category x master volume, with a fade in 1/6000 s; the slot remembers volume.
    virtual void SetVolume(uint32_t handle, int32_t fade, float volume) = 0;
    // The remembered volume; -1.0 for an invalid handle.
    virtual float SlotVolume(uint32_t handle) = 0;
    // Every live sound of the id at once; the first live one's remembered volume (-1.0 when none).
    virtual void SetVolumeById(int32_t sound, float volume) = 0;
    virtual float GetVolumeById(int32_t sound) = 0;
    // The pitch ratio (not negative); the slot remembers it.
    virtual void SetPitch(uint32_t handle, float pitch) = 0;
    // The remembered pitch; 0.0 for an invalid handle.
    virtual float SlotPitch(uint32_t handle) = 0;
    // Moves a positioned sound.
    virtual void SetPosition(uint32_t handle, float x, float y, float z) = 0;
    // The output line flags, passed on only when they change.
    virtual void SetOutputLine(uint32_t handle, int32_t flags) = 0;
    // Track 0..7 of a stream sound, volume clamped to 0..1.
    virtual void SetStreamTrackVolume(uint32_t handle, int32_t track, float volume) = 0;
    // Pauses or resumes with a fade in frames and sets the slot's paused flag to pause.
    virtual void Pause(uint32_t handle, bool pause, int32_t fadeFrames) = 0;
    // The global send of auxiliary bus 0 or 1.
    virtual void SetFxSend(int32_t bus, float level) = 0;

    // True when the group is loaded already or the load was handed to the load thread; false while the
    // thread is busy or the group table is full.
    virtual bool RequestLoadGroup(int32_t group, bool exclusive) = 0;
    // Marks a loaded group released; false when it is not loaded.
    virtual bool ReleaseGroup(int32_t group) = 0;
    // When a release is pending: the next updates pop the heap below the first released group and reload
    // the groups above it (IsLoadIdle false until done); a reload under way finishes first.
    virtual void CommitGroupRelease() = 0;
    // No release or reload is under way.
    virtual bool IsLoadIdle() const = 0;
    virtual bool IsLoadBusy() = 0;

    // The 3D listener at eye looking at target; up null: (0, 1, 0), or (1, 0, 0) when looking straight up.
    virtual void SetListenerCamera(const Vec3& eye, const Vec3& target, const Vec3* up) = 0;

protected:
    ~GameSoundSlots() = default;
};

// Null until the program installs its sound layer: callers then play nothing.
GameSoundSlots* GetGameSoundSlots();
void SetGameSoundSlots(GameSoundSlots* slots);

// Through the installed slots, at once: without slots a sound plays as handle 0, and handle 0 is never
// playing and is not stopped.
uint32_t PlayGameSound(int32_t sound, int32_t category);
void StopGameSound(uint32_t handle);
bool IsGameSoundPlaying(uint32_t handle);
