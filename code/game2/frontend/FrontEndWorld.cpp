/*
 * Holds the one pointer through which the front-end screens reach the game. It starts at a
 * stand-by world with neutral answers and is never null, so GetFrontEndWorld can be used without a
 * test.
 */
#include "game2/frontend/FrontEndWorld.h"

#include "engine/core/ServiceCensus.h"

namespace {

// The answers let a screen run to its end without a game: no sound is ever live, so a wait for one
// to finish ends at once, and OpenLoadMenu's false tells the caller not to wait for a menu result.
class NoFrontEndWorld final : public FrontEndWorld {
public:
    int32_t PlaySound(int32_t, int32_t) override { return -1; }
    bool IsSoundPlayingId(int32_t) override { return false; }
    bool IsSoundLive(int32_t) override { return false; }
    void StopSound(int32_t) override {}
    void SetSoundVolume(int32_t, float) override {}
    int32_t GameLanguage() override { return 1; }
    int32_t SelectedLanguage() override { return 1; }
    uint32_t SaveHeaderWord(uint32_t) override { return 0; }
    bool RematchMode() override { return false; }
    int32_t FlowStep() override { return -1; }
    void SetFlowStep(int32_t) override {}
    void SetTransitionsEnabled(bool) override {}
    void SetOpeningTimeOut(bool) override {}
    void ClearScreenFader() override {}
    void StoreDifficulty(int32_t) override {}
    int32_t MainMission() override { return -1; }
    void ClearEventBit(int32_t) override {}
    void PauseCutscene() override {}
    void ResumeCutscene() override {}
    void SkipCutscene() override {}
    void ClearScreenFilters() override {}
    int32_t PlayableCharacter() override { return -1; }
    void SetWorldFrozen(bool) override {}
    void ResetPlayerScreenEffect() override {}
    void FreeHudNotices() override {}
    bool OpenLoadMenu(RslTable*) override { return false; }
    void UpdateLoadMenu() override {}
    int32_t LoadMenuResult() override { return 0; }
    bool InstallLoadedProgress() override { return false; }
    void QueueLoadMenuDraw() override {}
    void CloseLoadMenu() override {}
};

NoFrontEndWorld g_noFrontEndWorld;
FrontEndWorld* g_frontEndWorld = &g_noFrontEndWorld;
// The census asks through the function at the time of its query, so it sees a world installed
// after this entry was made.
const CensusEntry g_censusFrontEndWorld{"FrontEndWorld", [] { return g_frontEndWorld != &g_noFrontEndWorld; }};

} // namespace

FrontEndWorld& GetFrontEndWorld()
{
    return *g_frontEndWorld;
}

// The world is borrowed, not owned: it must outlive its use here, and the one it replaces is not
// deleted.
void SetFrontEndWorld(FrontEndWorld* world)
{
    g_frontEndWorld = world != nullptr ? world : &g_noFrontEndWorld;
}
