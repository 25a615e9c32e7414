#pragma once
// The front-end screens' world as a test sets it: sounds played (with handles that stay live while the
// test keeps them so), ids the test says are playing, the save header's words, the flow step, the
// character, the languages and the load menu's result; every change the screens ask for is recorded as a
// short text ("pause", "resume", "skip", "filters-off", "freeze 1", "screen-effect", "notices",
// "fader-clear", "difficulty 2", "clear-event 889", "timeout 1", "transitions 0", "step 20", "stop 3", "load-open table" or
// "load-open none", "load-update", "load-install", "load-draw", "load-close"). Installs itself while it
// lives.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game2/frontend/FrontEndWorld.h"

class FakeFrontEndWorld final : public FrontEndWorld {
public:
    FakeFrontEndWorld() { SetFrontEndWorld(this); }
    ~FakeFrontEndWorld() { SetFrontEndWorld(nullptr); }
    FakeFrontEndWorld(const FakeFrontEndWorld&) = delete;
    FakeFrontEndWorld& operator=(const FakeFrontEndWorld&) = delete;

    int32_t PlaySound(int32_t sound, int32_t category) override
    {
        sounds.push_back(sound);
        soundCategories.push_back(category);
        const int32_t handle = nextHandle++;
        if (soundsStayLive)
            liveHandles.insert(handle);
        handleSounds[handle] = sound;
        return handle;
    }
    bool IsSoundPlayingId(int32_t sound) override { return playingIds.count(sound) != 0; }
    bool IsSoundLive(int32_t handle) override { return liveHandles.count(handle) != 0; }
    void StopSound(int32_t handle) override
    {
        liveHandles.erase(handle);
        calls.push_back("stop " + std::to_string(handleSounds[handle]));
    }
    void SetSoundVolume(int32_t handle, float volume) override { volumes[handle] = volume; }
    int32_t GameLanguage() override { return language; }
    int32_t SelectedLanguage() override { return selectedLanguage; }
    uint32_t SaveHeaderWord(uint32_t offset) override
    {
        const auto word = headerWords.find(offset);
        return word != headerWords.end() ? word->second : 0;
    }
    bool RematchMode() override { return rematch; }
    int32_t FlowStep() override { return flowStep; }
    void SetFlowStep(int32_t step) override
    {
        flowStep = step;
        calls.push_back("step " + std::to_string(step));
    }
    void SetTransitionsEnabled(bool on) override { calls.push_back("transitions " + std::to_string(int(on))); }
    void SetOpeningTimeOut(bool on) override { calls.push_back("timeout " + std::to_string(int(on))); }
    void ClearScreenFader() override { calls.push_back("fader-clear"); }
    void StoreDifficulty(int32_t level) override
    {
        difficulty = level;
        calls.push_back("difficulty " + std::to_string(level));
    }
    int32_t MainMission() override { return mission; }
    void ClearEventBit(int32_t n) override { calls.push_back("clear-event " + std::to_string(n)); }
    void PauseCutscene() override { calls.push_back("pause"); }
    void ResumeCutscene() override { calls.push_back("resume"); }
    void SkipCutscene() override { calls.push_back("skip"); }
    void ClearScreenFilters() override { calls.push_back("filters-off"); }
    int32_t PlayableCharacter() override { return character; }
    void SetWorldFrozen(bool on) override
    {
        if (frozen != on)
            calls.push_back("freeze " + std::to_string(int(on)));
        frozen = on;
    }
    void ResetPlayerScreenEffect() override { calls.push_back("screen-effect"); }
    void FreeHudNotices() override { calls.push_back("notices"); }
    bool OpenLoadMenu(RslTable* resources) override
    {
        calls.push_back(std::string("load-open ") + (resources != nullptr ? "table" : "none"));
        return loadMenuOpens;
    }
    void UpdateLoadMenu() override { calls.push_back("load-update"); }
    int32_t LoadMenuResult() override { return loadResult; }
    bool InstallLoadedProgress() override
    {
        calls.push_back("load-install");
        return true;
    }
    void QueueLoadMenuDraw() override { calls.push_back("load-draw"); }
    void CloseLoadMenu() override { calls.push_back("load-close"); }

    // The sounds played since the last call, as ids.
    std::vector<int32_t> TakeSounds()
    {
        std::vector<int32_t> taken;
        taken.swap(sounds);
        soundCategories.clear();
        return taken;
    }
    std::vector<std::string> TakeCalls()
    {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }
    bool Called(const std::string& call) const
    {
        for (const std::string& c : calls)
            if (c == call)
                return true;
        return false;
    }

    std::vector<int32_t> sounds;
    std::vector<int32_t> soundCategories;
    std::vector<std::string> calls;
    std::set<int32_t> playingIds;
    std::set<int32_t> liveHandles;
    std::map<int32_t, int32_t> handleSounds;
    std::map<int32_t, float> volumes; // the last volume set, by handle
    bool soundsStayLive = false;
    int32_t nextHandle = 1;
    int32_t language = 1;
    int32_t selectedLanguage = 1;
    std::map<uint32_t, uint32_t> headerWords;
    bool rematch = false;
    int32_t flowStep = -1;
    int32_t difficulty = -1;
    int32_t character = 0;
    int32_t mission = -1;
    bool frozen = false;
    bool loadMenuOpens = true;
    int32_t loadResult = 0;
};
