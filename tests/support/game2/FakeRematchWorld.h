#pragma once
// The rematch screen's world as a test sets it: sounds played (ids and categories, each with a handle), a
// save header the test owns (or none), whether the heads-up display runs without a menu, whether the sound
// groups are accepted, the save's status and the store's statistic (or no store). Every change the screen
// asks for is recorded as a short text ("stop 116 3000", "stop-all", "group 78", "release 65", "commit",
// "noise", "noise-stop", "gauges-off", "notices", "scene 1", "freeze", "field", "save-open table" or
// "save-open none", "save-header", "save-update", "save-draw", "save-close", "saving 1", "stat 4",
// "progress ACH_DEATHMATCH_DEFEATS 4 15", "unlock ACH_DEATHMATCH_DEFEATS"). Installs itself while it lives.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game2/frontend/RematchWorld.h"

class FakeRematchWorld final : public RematchWorld {
public:
    FakeRematchWorld() { SetRematchWorld(this); }
    ~FakeRematchWorld() { SetRematchWorld(nullptr); }
    FakeRematchWorld(const FakeRematchWorld&) = delete;
    FakeRematchWorld& operator=(const FakeRematchWorld&) = delete;

    int32_t PlaySound(int32_t sound, int32_t category) override
    {
        sounds.push_back(sound);
        soundCategories.push_back(category);
        handleSounds[nextHandle] = sound;
        return nextHandle++;
    }
    void StopSound(int32_t handle, int32_t fade) override
    {
        if (handle != -1)
            calls.push_back("stop " + std::to_string(handleSounds[handle]) + " " + std::to_string(fade));
    }
    void StopAllSounds() override { calls.push_back("stop-all"); }
    bool RequestSoundGroup(int32_t group) override
    {
        calls.push_back("group " + std::to_string(group));
        return groupsAccepted;
    }
    bool ReleaseSoundGroup(int32_t group) override
    {
        calls.push_back("release " + std::to_string(group));
        return true;
    }
    bool SoundLoadBusy() override { return loaderBusy; }
    void CommitSoundGroupRelease() override { calls.push_back("commit"); }
    int32_t GameLanguage() override { return language; }
    uint8_t* SaveHeader() override { return hasHeader ? header.data() : nullptr; }
    Task* CreateFilmNoise(uint32_t tint) override
    {
        calls.push_back("noise");
        noiseTint = tint;
        return nullptr;
    }
    void StopFilmNoise(Task*) override { calls.push_back("noise-stop"); }
    bool HudRunsWithoutMenu() override { return hudRuns; }
    void CloseHudGauges() override { Once("gauges-off"); }
    void ClearBattleNotices() override { Once("notices"); }
    void SetBattleScene(bool on) override { calls.push_back("scene " + std::to_string(int(on))); }
    void FreezeWonFight() override { calls.push_back("freeze"); }
    void ClearSpawnedField() override { calls.push_back("field"); }
    bool OpenSave(RslTable* resources) override
    {
        calls.push_back(resources != nullptr ? "save-open table" : "save-open none");
        return saveOpens;
    }
    void SetSaveHeader(uint8_t* given) override
    {
        calls.push_back("save-header");
        savedHeaderGiven = given;
    }
    void UpdateSave() override { Once("save-update"); }
    int32_t SaveStatus() override { return saveStatus; }
    void QueueSaveDraw() override { Once("save-draw"); }
    void CloseSave() override { calls.push_back("save-close"); }
    void SetSavingFlags(bool saving) override { calls.push_back("saving " + std::to_string(int(saving))); }
    bool ReadStat(const char*, int32_t& value) override
    {
        value = stat;
        return hasStore;
    }
    void WriteStat(const char*, int32_t value) override
    {
        stat = value;
        calls.push_back("stat " + std::to_string(value));
    }
    void IndicateProgress(const char* key, uint32_t current, uint32_t maximum) override
    {
        calls.push_back(std::string("progress ") + key + " " + std::to_string(current) + " " +
                        std::to_string(maximum));
    }
    void UnlockAchievement(const char* key) override { calls.push_back(std::string("unlock ") + key); }

    bool Called(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
    std::vector<std::string> TakeCalls()
    {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }
    std::vector<int32_t> TakeSounds()
    {
        std::vector<int32_t> taken;
        taken.swap(sounds);
        soundCategories.clear();
        return taken;
    }

    int32_t language = 1;
    bool hasHeader = true;
    std::vector<uint8_t> header = std::vector<uint8_t>(320, 0);
    bool hudRuns = true;
    bool groupsAccepted = true;
    bool loaderBusy = false;
    bool saveOpens = true;
    int32_t saveStatus = 1;
    bool hasStore = true;
    int32_t stat = 0;
    uint32_t noiseTint = 0;
    uint8_t* savedHeaderGiven = nullptr;
    std::vector<int32_t> sounds;
    std::vector<int32_t> soundCategories;
    std::vector<std::string> calls;

private:
    // Calls a screen repeats every frame are recorded once in a row.
    void Once(const std::string& call)
    {
        if (calls.empty() || calls.back() != call)
            calls.push_back(call);
    }

    std::map<int32_t, int32_t> handleSounds;
    int32_t nextHandle = 1;
};
