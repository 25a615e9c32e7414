#pragma once
// What the game's sound layer asks of the sound archive's player (ArchivePlayerPlayback): the working memory it needs for an
// archive and its set-up on it, sounds set up by id into a handle without being started (positioned ones
// through one of the layer's 64 sound actors), the 3D side (parameter pool, listener), group loads into
// a sound heap, its per-frame update, and what only one sound type has (sequence variables, stream track
// volumes and buffering). Main thread, except LoadGroup, which the layer's load thread calls.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

namespace mw::snd {
class BasicSound;
class SoundArchive;
class SoundHandle;
class SoundHeap;
} // namespace mw::snd

class ArchiveSoundPlayback {
public:
    // SetupSound's answer when the sound is set up; anything else is a start result code of the player.
    static constexpr int32_t kSetupOk = 0;
    // The code of a set-up that found no player set up on an archive.
    static constexpr int32_t kSetupNoPlayer = 7;

    // Bytes of working memory the player carves its instances, tracks and player heaps from; the
    // memory handed to Setup starts on a 32-byte boundary.
    virtual uint32_t GetRequiredMemSize(const mw::snd::SoundArchive& archive) = 0;
    // The player over the archive with its working memory and the stream buffer; false when it cannot be
    // set up (every SetupSound then fails).
    virtual bool Setup(const mw::snd::SoundArchive& archive, void* work, uint32_t workSize, void* streamBuffer,
        uint32_t streamBufferSize) = 0;
    // The 3D side: a pool of one parameter record per sound instance, the listener registered.
    virtual void Setup3D(void* pool, uint32_t poolSize) = 0;

    // Sets the sound up into handle without starting it: through sound actor `actor` (0..63) when it is
    // not -1, else unpositioned. kSetupOk, or the player's start result code.
    virtual int32_t SetupSound(mw::snd::SoundHandle& handle, uint32_t soundId, int32_t actor) = 0;
    // Moves a sound actor; the actor takes the movement since its previous position as its velocity
    // (none on its first position).
    virtual void SetActorPosition(int32_t actor, const Vec3& position) = 0;
    // The listener's view matrix (the listener derives its velocity from successive matrices) and its
    // distances.
    virtual void SetListenerMatrix(const Mtx34& view) = 0;
    virtual void SetListenerParams(float interiorSize, float maxVolumeDistance, float unitDistance) = 0;

    // Loads the group's files into the heap in blocks of loadBlockSize bytes; true when loaded (also when
    // the player holds it loaded already). Called on the layer's load thread.
    virtual bool LoadGroup(int32_t groupId, mw::snd::SoundHeap& heap, uint32_t loadBlockSize) = 0;

    // Once per game tick: every player's sounds and priorities.
    virtual void Update() = 0;

    // Local variable 0..15 of a sequence sound's player; false (nothing written) for another sound type.
    virtual bool SetSeqVariable(mw::snd::BasicSound& sound, int32_t variable, int16_t value) = 0;
    // The volume of one track (0..7) of a stream sound, at once; nothing for another sound type.
    virtual void SetStreamTrackVolume(mw::snd::BasicSound& sound, int32_t track, float volume) = 0;
    // How full a stream sound's buffer is, in percent; -1 for another sound type or an idle stream.
    virtual float StreamBufferingPercent(mw::snd::BasicSound& sound) = 0;

protected:
    ~ArchiveSoundPlayback() = default;
};
