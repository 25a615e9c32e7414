#pragma once
// The game's sound layer over the middleware's sound archive player: the player and its set-up, the 3D
// manager with the game's one listener, and the 64 sound actors the layer's slots set positioned sounds
// up through (each with four actor players: the first takes any number of sounds, the others one each).
// Built once at start-up; the actors live as long as the player.
#include <memory>

#include "game2/sound/ArchiveSoundPlayback.h"
#include "mw/snd/Sound3DActor.h"
#include "mw/snd/Sound3DListener.h"
#include "mw/snd/Sound3DManager.h"
#include "mw/snd/SoundArchivePlayer.h"

class ArchivePlayerPlayback final : public ArchiveSoundPlayback {
public:
    static constexpr int32_t kActorCount = 64;

    ArchivePlayerPlayback();
    ArchivePlayerPlayback(const ArchivePlayerPlayback&) = delete;
    ArchivePlayerPlayback& operator=(const ArchivePlayerPlayback&) = delete;

    uint32_t GetRequiredMemSize(const mw::snd::SoundArchive& archive) override;
    bool Setup(const mw::snd::SoundArchive& archive, void* work, uint32_t workSize, void* streamBuffer,
        uint32_t streamBufferSize) override;
    // The manager's pool, maximum priority reduction 32, and the listener.
    void Setup3D(void* pool, uint32_t poolSize) override;
    int32_t SetupSound(mw::snd::SoundHandle& handle, uint32_t soundId, int32_t actor) override;
    void SetActorPosition(int32_t actor, const Vec3& position) override;
    void SetListenerMatrix(const Mtx34& view) override { listener.SetMatrix(view); }
    void SetListenerParams(float interiorSize, float maxVolumeDistance, float unitDistance) override;
    bool LoadGroup(int32_t groupId, mw::snd::SoundHeap& heap, uint32_t loadBlockSize) override;
    void Update() override { player.Update(); }
    bool SetSeqVariable(mw::snd::BasicSound& sound, int32_t variable, int16_t value) override;
    void SetStreamTrackVolume(mw::snd::BasicSound& sound, int32_t track, float volume) override;
    float StreamBufferingPercent(mw::snd::BasicSound& sound) override;

private:
    mw::snd::SoundArchivePlayer player;
    mw::snd::Sound3DManager manager;
    mw::snd::Sound3DListener listener;
    std::unique_ptr<mw::snd::Sound3DActor> actors[kActorCount];
    const mw::snd::SoundArchive* archive = nullptr;
};
