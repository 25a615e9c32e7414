/*
 * Holds the single slot through which the pause menu reaches the game, together with the answers
 * given while no game is installed. Callers get a reference and so need no null test of their own.
 * Reading and installing both go through the slot, and a census entry reports whether something
 * was installed.
 */
#include "game2/ui/screens/PauseMenuWorld.h"

#include "engine/core/ServiceCensus.h"
#include "game2/system/util/ServiceSlot.h"

namespace {

// No game: silence, the default options, no display, no player.
class NoPauseMenuWorld final : public PauseMenuWorld {
public:
    void PlaySound(int32_t) override {}
    // About four fifths of the 0..128 range.
    int32_t MusicOptionVolume() override { return 102; }
    int32_t EffectOptionVolume() override { return 102; }
    void SetMusicOptionVolume(int32_t) override {}
    void SetEffectOptionVolume(int32_t) override {}
    void SetMusicMenuVolume(int32_t) override {}
    bool Subtitles() override { return true; }
    void SetSubtitles(bool) override {}
    bool Vibration() override { return true; }
    void SetVibration(bool) override {}
    bool MiniMapSwitch() override { return true; }
    void SetMiniMapSwitch(bool) override {}
    bool InvertX() override { return false; }
    bool InvertY() override { return false; }
    void SetInvertX(bool) override {}
    void SetInvertY(bool) override {}
    void CopyOptionsToBackup() override {}
    int32_t Language() override { return 1; }
    float PointerWheel() override { return 0.0f; }
    bool HudActive() override { return false; }
    void SetHudBusy() override {}
    void ShowMoneyCounter() override {}
    void SetHudElementShown(int32_t, int32_t) override {}
    void CloseAllHudElements() override {}
    int32_t HudZoomLevel() override { return 1; }
    int32_t MiniMapCounter() override { return 0; }
    void SetMiniMapCounter(int32_t) override {}
    bool MiniMapElementShown() override { return false; }
    float MiniMapTextureWidth() override { return 0.0f; }
    void SetMiniMapClip(const float (&)[4]) override {}
    void HoldMiniDemo() override {}
    void ReleaseMiniDemo() override {}
    void RequestReturnToTitle() override {}
    bool SpecialStickers() override { return false; }
    // 0 is a valid mission index, so -1 has to stand for none.
    int32_t MainMissionIndex() override { return -1; }
    bool EventBit(int32_t) override { return false; }
    int32_t JobValue(int32_t) override { return 0; }
    int32_t CostumeCount() override { return 0; }
    // Writes nothing to the structure; false tells the page not to read it.
    bool Status(PauseMenuStatus*) override { return false; }
};

// constinit has the slot initialised at compile time, so code that runs during another file's
// static initialisation already finds it ready.
constinit ServiceSlot<PauseMenuWorld, NoPauseMenuWorld> g_pauseMenuWorld;
// The function asks the slot at the moment it is called, so an installation made after this entry
// was built still shows.
const CensusEntry g_censusPauseMenuWorld{"PauseMenuWorld", [] { return g_pauseMenuWorld.Installed(); }};

} // namespace

PauseMenuWorld& GetPauseMenuWorld()
{
    return g_pauseMenuWorld.Get();
}

// The pointer comes without ownership, and the interface's protected destructor forbids deleting
// through it. The installer must keep the object alive while it is installed.
void SetPauseMenuWorld(PauseMenuWorld* world)
{
    g_pauseMenuWorld.Set(world);
}
