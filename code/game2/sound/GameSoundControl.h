#pragma once
// The game's sound control as the start-up, the game step, the screen fade, the player and the scene
// parameters drive it: the sound middleware's start-up over the stream buffer, the memory sound archive
// read by the background loader, the archive player's set-up and the first group load, the per-tick volume
// and pan step, the frame-end update, the master fade, the point screen sounds are panned by and the 3D
// listener's unit distance. The game's sound layer (GameSound) stands behind it.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

// The six option volumes: 128 is full volume. Music and Effects are the player's two options, kept with
// the game's progress.
enum class SoundOption : uint32_t { Music, Effects, MusicDuck, EffectsDuck, StageMusic, StageEffects, Count };

class GameSoundControl {
public:
    // The sound start-up with the stream buffer; false when it cannot start.
    virtual bool Initialize(uint8_t* streamBuffer, uint32_t size) = 0;
    // Called on the background loader thread: the memory sound archive over image, streams under
    // streamRoot.
    virtual void SetUpMemoryArchive(uint8_t* image, uint32_t size, const char* streamRoot) = 0;
    // The control's start values and callbacks.
    virtual void StartControl() = 0;
    virtual void ApplyVolumeSettings() = 0;
    // Stores the count; the categories are re-applied only when it changed.
    virtual void SetOptionVolume(SoundOption option, int32_t count) = 0;
    virtual int32_t OptionVolume(SoundOption option) const = 0;
    // The pan of the sounds that follow a screen point.
    virtual void UpdateScreenPointPans() = 0;
    // True once the archive player is set up; each call goes on with the set-up.
    virtual bool SetupPlayer() = 0;
    virtual bool RequestLoadGroup(int32_t group, bool exclusive) = 0;
    virtual bool IsLoadBusy() = 0;
    // Once per tick, at the frame's end.
    virtual void Update() = 0;
    // Always above 0.
    virtual void SetUnitDistance(float distance) = 0;
    // The master volume's fade factor, 0 (silent) to 1; every live sound takes it at once.
    virtual void SetMasterFade(float fade) = 0;
    // The world point by whose place on screen the screen sounds are panned.
    virtual void SetScreenSoundPoint(const Vec3& point) = 0;

protected:
    ~GameSoundControl() = default;
};
