#pragma once
// An archive player over an archive image in memory, its external files on a disc in memory under
// "Sound/", with the sound system set up on a published audio voice engine (frames run only when the test
// runs them; the task thread runs loads). On the way out the player is shut down before the sound system,
// and the disc is unmounted.
#include <cstdint>
#include <memory>

#include "console/ax/AxSampleMemory.h"
#include "engine/files/FileSystem.h"
#include "mw/snd/SoundArchivePlayer.h"
#include "mw/snd/SoundSystem.h"
#include "support/engine/FakeAudioDevice.h"
#include "support/engine/MemoryArchive.h"
#include "support/mw/SoundArchiveFixture.h"

class ArchivePlayerRig {
public:
    explicit ArchivePlayerRig(const RsarWriter& writer)
        : loaded(writer), systemMemory(new uint64_t[SystemSize() / 8 + 1])
    {
        mw::snd::SoundSystem::InitSoundSystem(kSystemParam, systemMemory.get(), SystemSize());
        loaded.SetupInSampleMemory();
        disc = MemoryArchive::MountNew();
        for (const auto& [name, bytes] : loaded.layout.externalFiles)
            disc->Add("Sound/" + name, bytes);
        loaded.archive.SetExternalFileRoot("Sound/");
    }
    virtual ~ArchivePlayerRig()
    {
        player.Shutdown();
        mw::snd::SoundSystem::ShutdownSoundSystem();
        FileSystem::Shutdown();
    }
    ArchivePlayerRig(const ArchivePlayerRig&) = delete;
    ArchivePlayerRig& operator=(const ArchivePlayerRig&) = delete;

    // The player set up on working memory of its required size (plus extra bytes) from a 32-byte boundary.
    bool Setup(int32_t extra = 0, uint32_t strmBufferSize = ~0u)
    {
        const uint32_t size = uint32_t(int64_t(player.GetRequiredMemSize(&loaded.archive)) + extra);
        work.reset(new uint64_t[size / 8 + 8]);
        auto* start = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(work.get()) + 31) & ~uintptr_t(31));
        if (strmBufferSize == ~0u)
            strmBufferSize = mw::snd::SoundArchivePlayer::GetRequiredStrmBufferSize(&loaded.archive);
        // Streams play from their buffer, so it is sample memory as the game's is.
        void* strmBuffer = AxAllocSampleMemory(strmBufferSize + 1);
        return player.Setup(&loaded.archive, start, size, strmBuffer, strmBufferSize);
    }

    PublishedAudioEngine audio;
    LoadedSoundArchive loaded;
    RefPtr<MemoryArchive> disc;
    mw::snd::SoundArchivePlayer player;

private:
    static constexpr mw::snd::SoundSystemParam kSystemParam{4, 0x2000, 3, 0x2000};
    static uint32_t SystemSize() { return mw::snd::SoundSystem::GetRequiredMemSize(kSystemParam); }

    std::unique_ptr<uint64_t[]> systemMemory;
    std::unique_ptr<uint64_t[]> work;
};
