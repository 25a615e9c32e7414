#pragma once
// The archive player as the game's sound layer sees it, kept by the test: each set-up makes a new test
// sound attached to the handle (or answers the code the test gives the id), group loads take a block of
// the heap (and fail for listed ids), Update steps every sound that has not ended, and every call that
// reaches the player's 3D side, set-up or loads is recorded as a line of text. Group loads come from the
// layer's load thread: they are kept under a lock.
#include <pthread.h>

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "game2/sound/ArchiveSoundPlayback.h"
#include "mw/snd/SoundHandle.h"
#include "mw/snd/SoundHeap.h"
#include "support/mw/FakeSound.h"

// A sound whose combined parameters the test can have written into its player before it starts.
class PlaybackSound final : public FakeSound {
public:
    void Apply() { ApplyParams(); }
    bool Ended() const { return shutdowns != 0; }

    uint32_t soundId = 0;
    int32_t actor = -1;
    std::map<int32_t, int16_t> variables;
    float trackVolumes[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
};

class FakeArchiveSoundPlayback final : public ArchiveSoundPlayback {
public:
    uint32_t GetRequiredMemSize(const mw::snd::SoundArchive&) override { return requiredMemSize; }
    bool Setup(const mw::snd::SoundArchive&, void* work, uint32_t workSize, void* streamBuffer,
        uint32_t streamBufferSize) override
    {
        setupWork = work;
        setupWorkSize = workSize;
        setupStreams = streamBuffer;
        setupStreamsSize = streamBufferSize;
        Record("setup");
        return setupSucceeds;
    }
    void Setup3D(void* pool, uint32_t poolSize) override
    {
        pool3D = pool;
        Record("setup-3d " + std::to_string(poolSize));
    }
    int32_t SetupSound(mw::snd::SoundHandle& handle, uint32_t soundId, int32_t actor) override
    {
        if (auto failing = failingSounds.find(soundId); failing != failingSounds.end())
            return failing->second;
        auto sound = std::make_unique<PlaybackSound>();
        sound->soundId = soundId;
        sound->actor = actor;
        handle.DetachSound();
        handle.AttachSound(sound.get());
        sounds.push_back(std::move(sound));
        return kSetupOk;
    }
    void SetActorPosition(int32_t actor, const Vec3& p) override
    {
        char line[96];
        snprintf(line, sizeof line, "actor %d at %g,%g,%g", actor, p.x, p.y, p.z);
        Record(line);
    }
    void SetListenerMatrix(const Mtx34& view) override { listener = view; }
    void SetListenerParams(float interior, float maxVolume, float unit) override
    {
        char line[96];
        snprintf(line, sizeof line, "listener %g %g %g", interior, maxVolume, unit);
        Record(line);
    }
    bool LoadGroup(int32_t groupId, mw::snd::SoundHeap& heap, uint32_t loadBlockSize) override
    {
        std::lock_guard<std::mutex> hold(loadLock);
        char thread[32] = {};
        pthread_getname_np(pthread_self(), thread, sizeof thread);
        loads.push_back({groupId, &heap, loadBlockSize, thread});
        if (failingGroups.count(groupId) != 0)
            return false;
        return heap.Alloc(groupBytes) != nullptr;
    }
    void Update() override
    {
        ++updates;
        for (const auto& sound : sounds)
            if (!sound->Ended())
                sound->Update();
    }
    bool SetSeqVariable(mw::snd::BasicSound& sound, int32_t variable, int16_t value) override
    {
        static_cast<PlaybackSound&>(sound).variables[variable] = value;
        return true;
    }
    void SetStreamTrackVolume(mw::snd::BasicSound& sound, int32_t track, float volume) override
    {
        static_cast<PlaybackSound&>(sound).trackVolumes[track & 7] = volume;
    }
    float StreamBufferingPercent(mw::snd::BasicSound& sound) override
    {
        auto found = buffering.find(static_cast<PlaybackSound&>(sound).soundId);
        return found != buffering.end() ? found->second : -1.0f;
    }

    struct Load {
        int32_t groupId;
        mw::snd::SoundHeap* heap;
        uint32_t blockSize;
        std::string thread; // the loading thread's name
    };
    std::vector<Load> Loads()
    {
        std::lock_guard<std::mutex> hold(loadLock);
        return loads;
    }
    // The newest sound set up (null before the first).
    PlaybackSound* Last() { return sounds.empty() ? nullptr : sounds.back().get(); }
    void Record(const std::string& line) { calls.push_back(line); }

    uint32_t requiredMemSize = 0x1234;
    bool setupSucceeds = true;
    void* setupWork = nullptr;
    uint32_t setupWorkSize = 0;
    void* setupStreams = nullptr;
    uint32_t setupStreamsSize = 0;
    void* pool3D = nullptr;
    Mtx34 listener = {};
    std::map<uint32_t, int32_t> failingSounds; // id -> start result code
    std::set<int32_t> failingGroups;
    std::map<uint32_t, float> buffering;
    uint32_t groupBytes = 0x1000;
    int updates = 0;
    std::vector<std::unique_ptr<PlaybackSound>> sounds;
    std::vector<std::string> calls;

private:
    std::mutex loadLock;
    std::vector<Load> loads;
};
