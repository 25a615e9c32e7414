/*
 * Stands in for the settings, HUD and progress that the pause menu reads and changes. Getters
 * return fields; setters update a field, append a text to calls, or do both, so a test checks
 * state through the fields and order through the call list. Sounds go to a separate list, so their
 * order relative to the other calls is not kept. The destructor registers null, so only one
 * instance should live at a time.
 */
#pragma once
// The pause menu's world, installed while it lives: options, display and progress are plain fields the
// test sets and reads; sounds are kept in order, and the other calls as short texts ("volume music 102",
// "menu-music 25", "element 4 0", "close-all", "hud-busy", "money", "hold", "release", "title",
// "counter 10", "backup").
#include <string>
#include <utility>
#include <vector>

#include "game2/ui/screens/PauseMenuWorld.h"

class FakePauseMenuWorld final : public PauseMenuWorld {
public:
    FakePauseMenuWorld() { SetPauseMenuWorld(this); }
    ~FakePauseMenuWorld() { SetPauseMenuWorld(nullptr); }

    void PlaySound(int32_t sound) override { sounds.push_back(sound); }
    int32_t MusicOptionVolume() override { return music; }
    int32_t EffectOptionVolume() override { return effects; }
    void SetMusicOptionVolume(int32_t volume) override
    {
        // Stored as well as logged, so the menu reads its own change back through
        // MusicOptionVolume.
        music = volume;
        calls.push_back("volume music " + std::to_string(volume));
    }
    void SetEffectOptionVolume(int32_t volume) override
    {
        effects = volume;
        calls.push_back("volume effects " + std::to_string(volume));
    }
    // Only logged: the option volume in music stays as it was.
    void SetMusicMenuVolume(int32_t volume) override { calls.push_back("menu-music " + std::to_string(volume)); }
    bool Subtitles() override { return subtitles; }
    // Leaves no text in calls; check the field instead.
    void SetSubtitles(bool on) override { subtitles = on; }
    bool Vibration() override { return vibration; }
    void SetVibration(bool on) override { vibration = on; }
    bool MiniMapSwitch() override { return miniMap; }
    void SetMiniMapSwitch(bool on) override { miniMap = on; }
    bool InvertX() override { return invertX; }
    bool InvertY() override { return invertY; }
    void SetInvertX(bool on) override { invertX = on; }
    void SetInvertY(bool on) override { invertY = on; }
    // Only notes the request; no second set of options is kept.
    void CopyOptionsToBackup() override { calls.push_back("backup"); }
    int32_t Language() override { return language; }
    // Reading does not consume the value, so a test that wants a single wheel step must set the
    // field back to zero.
    float PointerWheel() override { return wheel; }
    bool HudActive() override { return hudActive; }
    void SetHudBusy() override { calls.push_back("hud-busy"); }
    void ShowMoneyCounter() override { calls.push_back("money"); }
    void SetHudElementShown(int32_t element, int32_t flag) override
    {
        calls.push_back("element " + std::to_string(element) + " " + std::to_string(flag));
    }
    void CloseAllHudElements() override { calls.push_back("close-all"); }
    int32_t HudZoomLevel() override { return hudZoom; }
    int32_t MiniMapCounter() override { return mapCounter; }
    void SetMiniMapCounter(int32_t value) override
    {
        mapCounter = value;
        calls.push_back("counter " + std::to_string(value));
    }
    bool MiniMapElementShown() override { return mapElementShown; }
    float MiniMapTextureWidth() override { return mapTextureWidth; }
    // Copies the four floats, so the caller's array may go away afterwards; clip stays empty until
    // the first call.
    void SetMiniMapClip(const float (&rect)[4]) override { clip.assign(rect, rect + 4); }
    void HoldMiniDemo() override { calls.push_back("hold"); }
    void ReleaseMiniDemo() override { calls.push_back("release"); }
    void RequestReturnToTitle() override { calls.push_back("title"); }
    bool SpecialStickers() override { return specialStickers; }
    int32_t MainMissionIndex() override { return mission; }
    // The range test runs before the indexing, so -1 and 1024 both read as clear. A test that
    // replaces bits must keep at least 1024 entries.
    bool EventBit(int32_t bit) override { return bit >= 0 && bit < 1024 && bits[size_t(bit)]; }
    // A job outside 0 to 7 answers 0, the same as an unset one.
    int32_t JobValue(int32_t job) override { return job >= 0 && job < 8 ? jobs[job] : 0; }
    int32_t CostumeCount() override { return costumes; }
    bool Status(PauseMenuStatus* out) override
    {
        // Without a player, out is left untouched and the caller must rely on the false result.
        if (!hasPlayer)
            return false;
        *out = status;
        return true;
    }

    // The calls since the last take.
    std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }
    // Returns the list and leaves an empty one, independently of TakeCalls.
    std::vector<int32_t> TakeSounds() { return std::exchange(sounds, {}); }

    std::vector<int32_t> sounds;
    std::vector<std::string> calls;
    int32_t music = 102;
    int32_t effects = 102;
    bool subtitles = true;
    bool vibration = true;
    bool miniMap = true;
    bool invertX = false;
    bool invertY = false;
    int32_t language = 1;
    float wheel = 0.0f;
    bool hudActive = true;
    int32_t hudZoom = 1;
    int32_t mapCounter = 0;
    bool mapElementShown = false;
    float mapTextureWidth = 0.0f;
    std::vector<float> clip;
    bool specialStickers = false;
    int32_t mission = -1;
    // The parentheses matter: braces would pick the initializer-list constructor instead of count
    // and value.
    std::vector<bool> bits = std::vector<bool>(1024, false);
    int32_t jobs[8] = {};
    int32_t costumes = 0;
    bool hasPlayer = false;
    PauseMenuStatus status;
};
