#pragma once
// The program's archive playback while the game has no sound archive player: group loads read the
// group's files out of the archive into the heap through the archive's loader, and everything that
// needs a player answers that there is none (set-ups fail, so nothing sounds and every start is logged
// as a failed set-up). The 3D side and the listener have nothing to tell.
#include <memory>

#include "game2/sound/ArchiveSoundPlayback.h"
#include "mw/snd/SoundArchiveLoader.h"

class LoaderOnlyPlayback final : public ArchiveSoundPlayback {
public:
    uint32_t GetRequiredMemSize(const mw::snd::SoundArchive&) override { return 0; }
    // Keeps the archive for group loads; false, as there is no player to set up.
    bool Setup(const mw::snd::SoundArchive& archive, void*, uint32_t, void*, uint32_t) override;
    void Setup3D(void*, uint32_t) override {}
    int32_t SetupSound(mw::snd::SoundHandle&, uint32_t, int32_t) override { return kSetupNoPlayer; }
    void SetActorPosition(int32_t, const Vec3&) override {}
    void SetListenerMatrix(const Mtx34&) override {}
    void SetListenerParams(float, float, float) override {}
    // The group's images into the heap; false before Setup or when the loader fails.
    bool LoadGroup(int32_t groupId, mw::snd::SoundHeap& heap, uint32_t loadBlockSize) override;
    void Update() override {}
    bool SetSeqVariable(mw::snd::BasicSound&, int32_t, int16_t) override { return false; }
    void SetStreamTrackVolume(mw::snd::BasicSound&, int32_t, float) override {}
    float StreamBufferingPercent(mw::snd::BasicSound&) override { return -1.0f; }
    uint32_t FreeInstances() override { return 0; }

private:
    // Made by Setup on the main thread before the first group request reaches the load thread.
    std::unique_ptr<mw::snd::SoundArchiveLoader> loader;
};
