#include "game2/frontend/RematchWorld.h"

#include "engine/core/ServiceCensus.h"

namespace {

class NoGameRematchWorld final : public RematchWorld {
public:
    int32_t PlaySound(int32_t, int32_t) override { return -1; }
    void StopSound(int32_t, int32_t) override {}
    void StopAllSounds() override {}
    // True here and false from SoundLoadBusy let a wait for sounds end at once.
    bool RequestSoundGroup(int32_t) override { return true; }
    bool SoundLoadBusy() override { return false; }
    bool ReleaseSoundGroup(int32_t) override { return false; }
    void CommitSoundGroupRelease() override {}
    int32_t GameLanguage() override { return 1; }
    uint8_t* SaveHeader() override { return nullptr; }
    Task* CreateFilmNoise(uint32_t) override { return nullptr; }
    void StopFilmNoise(Task*) override {}
    bool HudRunsWithoutMenu() override { return false; }
    void CloseHudGauges() override {}
    void ClearBattleNotices() override {}
    void SetBattleScene(bool) override {}
    void FreezeWonFight() override {}
    void ClearSpawnedField() override {}
    bool OpenSave(RslTable*) override { return false; }
    void SetSaveHeader(uint8_t*) override {}
    void UpdateSave() override {}
    // Agrees with OpenSave's false: 4 is a failed save, so polling ends.
    int32_t SaveStatus() override { return 4; }
    void QueueSaveDraw() override {}
    void CloseSave() override {}
    void SetSavingFlags(bool) override {}
    // The value is left untouched, so callers must test the result before using it.
    bool ReadStat(const char*, int32_t&) override { return false; }
    void WriteStat(const char*, int32_t) override {}
    void IndicateProgress(const char*, uint32_t, uint32_t) override {}
    void UnlockAchievement(const char*) override {}
};

NoGameRematchWorld g_noGameRematchWorld;
RematchWorld* g_rematchWorld = &g_noGameRematchWorld;
// Reports the service present only while something other than the default is installed.
const CensusEntry g_rematchWorldCensus("RematchWorld", [] { return g_rematchWorld != &g_noGameRematchWorld; });

} // namespace

RematchWorld& GetRematchWorld()
{
    return *g_rematchWorld;
}

void SetRematchWorld(RematchWorld* world)
{
    // The world is not owned and must outlive its use here.
    g_rematchWorld = world != nullptr ? world : &g_noGameRematchWorld;
}
