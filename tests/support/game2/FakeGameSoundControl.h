#pragma once
// The game's sound control, recording into a trace: "sound-init <size>", "sound-start", "sound-volumes",
// "sound-pans", "player-setup", "group <id> <exclusive>", "load-busy", "sound-update",
// "unit-distance <d>", "master-fade <f>", "screen-point <x> <y> <z>", "option-volume <music|effects|music-duck|effects-duck|stage-music|stage-effects> <count>". The archive hand-over comes from the loader thread: it is kept under a lock, apart
// from the trace. The player reports set up after playerSetupCalls calls; the group load stays busy for
// busyPolls polls.
#include <cstdio>
#include <mutex>
#include <string>

#include "game2/sound/GameSoundControl.h"
#include "support/CallTrace.h"

class FakeGameSoundControl final : public GameSoundControl {
public:
    explicit FakeGameSoundControl(CallTrace& trace) : trace(trace) {}

    bool Initialize(uint8_t*, uint32_t size) override
    {
        trace.Add("sound-init " + std::to_string(size));
        return true;
    }
    void SetUpMemoryArchive(uint8_t* image, uint32_t size, const char* streamRoot) override
    {
        std::lock_guard<std::mutex> hold(archiveMutex);
        archiveImage = image;
        archiveSize = size;
        archiveRoot = streamRoot;
    }
    void StartControl() override { trace.Add("sound-start"); }
    void ApplyVolumeSettings() override { trace.Add("sound-volumes"); }
    void SetOptionVolume(SoundOption option, int32_t count) override
    {
        static const char* const kNames[] = {"music",       "effects",     "music-duck",
                                             "effects-duck", "stage-music", "stage-effects"};
        trace.Add(std::string("option-volume ") + kNames[uint32_t(option)] + " " + std::to_string(count));
        options[uint32_t(option)] = count;
    }
    int32_t OptionVolume(SoundOption option) const override { return options[uint32_t(option)]; }
    void UpdateScreenPointPans() override { trace.Add("sound-pans"); }
    bool SetupPlayer() override
    {
        trace.Add("player-setup");
        return --playerSetupCalls <= 0;
    }
    bool RequestLoadGroup(int32_t group, bool exclusive) override
    {
        trace.Add("group " + std::to_string(group) + " " + std::to_string(int(exclusive)));
        return true;
    }
    bool IsLoadBusy() override
    {
        trace.Add("load-busy");
        return busyPolls-- > 0;
    }
    void Update() override { trace.Add("sound-update"); }
    void SetUnitDistance(float distance) override
    {
        char text[48];
        snprintf(text, sizeof text, "unit-distance %g", distance);
        trace.Add(text);
    }
    void SetMasterFade(float fade) override
    {
        char text[48];
        snprintf(text, sizeof text, "master-fade %g", fade);
        trace.Add(text);
    }
    void SetScreenSoundPoint(const Vec3& point) override
    {
        char text[96];
        snprintf(text, sizeof text, "screen-point %g %g %g", point.x, point.y, point.z);
        trace.Add(text);
    }

    // The archive handed over, as (size, stream root); size 0 before.
    std::pair<uint32_t, std::string> Archive()
    {
        std::lock_guard<std::mutex> hold(archiveMutex);
        return {archiveSize, archiveRoot};
    }

    CallTrace& trace;
    int playerSetupCalls = 1;
    int busyPolls = 0;
    int32_t options[uint32_t(SoundOption::Count)] = {128, 128, 128, 128, 128, 128};

private:
    std::mutex archiveMutex;
    uint8_t* archiveImage = nullptr;
    uint32_t archiveSize = 0;
    std::string archiveRoot;
};
