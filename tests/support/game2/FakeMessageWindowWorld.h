#pragma once
// The message windows' world kept by the test, installed while it lives: sounds played and stopped (in
// order, with the handles the test can end), the stage music and its volume requests, the six option
// volumes, the actor manager's music-lowering flag, the player's message lock, the display's values and the
// stage list.
#include <cstdint>
#include <vector>

#include "game2/ui/messages/MessageWindowWorld.h"

class FakeMessageWindowWorld final : public MessageWindowWorld {
public:
    struct MusicRequest {
        int32_t time;
        float volume;
    };

    FakeMessageWindowWorld() { SetMessageWindowWorld(this); }
    ~FakeMessageWindowWorld() { SetMessageWindowWorld(nullptr); }

    uint32_t PlaySound(int32_t sound) override
    {
        played.push_back(sound);
        return ++lastHandle;
    }
    void StopSound(uint32_t handle) override { stopped.push_back(handle); }

    bool MusicPlaying() override { return musicPlaying; }
    float MusicVolume() override { return musicVolume; }
    void RequestMusicVolume(int32_t time, float volume) override { musicRequests.push_back({time, volume}); }

    int32_t OptionVolume(SoundOption option) override { return options[uint32_t(option)]; }
    void SetOptionVolume(SoundOption option, int32_t count) override
    {
        if (options[uint32_t(option)] != count)
            ++applied;
        options[uint32_t(option)] = count;
    }

    bool MusicLoweringAllowed() override { return musicLoweringAllowed; }

    uint8_t PlayerMessageLock() override { return messageLock; }
    void SetPlayerMessageLock(uint8_t lock) override { messageLock = lock; }

    bool HudExists() override { return hudExists; }
    int32_t HudState() override { return hudState; }
    int32_t HudMusicVolume() override { return hudMusicVolume; }
    bool HudMiniMapOption() override { return hudMiniMap; }
    void ShowHudMiniMap() override { ++miniMapShows; }

    RslTable* StageList() override { return stageList; }
    int32_t StageNumber() override { return stageNumber; }

    std::vector<int32_t> played;
    std::vector<uint32_t> stopped;
    uint32_t lastHandle = 0;
    bool musicPlaying = false;
    float musicVolume = 1.0f;
    std::vector<MusicRequest> musicRequests;
    int32_t options[uint32_t(SoundOption::Count)] = {128, 128, 128, 128, 128, 128};
    int32_t applied = 0; // option changes applied
    bool musicLoweringAllowed = false;
    uint8_t messageLock = 0;
    bool hudExists = true;
    int32_t hudState = 3;
    int32_t hudMusicVolume = 128;
    bool hudMiniMap = true;
    int32_t miniMapShows = 0;
    RslTable* stageList = nullptr;
    int32_t stageNumber = -1;
};
