#include "game2/ui/hud/MiniMapInstall.h"

#include "game2/stage/StageServicesOfPlay.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/ui/hud/MiniMap.h"
#include "game2/ui/hud/NoticeBoard.h"
#include "game2/ui/hud/ScreenStatus.h"

namespace {

// Made once and kept for the run: the stage and the display reach them until the process ends.
MiniMap* g_map = nullptr;
NoticeBoard* g_board = nullptr;

ScreenStatus* CurrentDisplay()
{
    const ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? dynamic_cast<ScreenStatus*>(manager->hud) : nullptr;
}

bool UpInHud(MiniMap& map)
{
    const int32_t mode = map.Mode();
    return map.SettledState() > MiniMap::kHidden && mode >= 2 && mode <= 5;
}

// Each stage's map; a map that was up in the display before the change comes back with the new stage's.
class StageMapShare final : public StageMiniMap {
public:
    void LoadMiniMap(RslTable* map, const Vec3& centre) override
    {
        const bool wasUp = UpInHud(*g_map);
        if (!g_map->Load(map, centre) || !wasUp)
            return;
        ScreenStatus* display = CurrentDisplay();
        if (display == nullptr || display->status < 3)
            return;
        if (display->IconFlash() != 0)
            display->StartMiniMapIconFlash();
        else if (display->counters[3] < 0 || (display->counters[3] == 0 && !display->IsElementShown(3)))
            display->counters[3] = ScreenStatus::kShowCount;
        else
            return;
        display->status = 5;
    }
    void UnloadMiniMap() override { g_map->Unload(); }
};

StageMapShare g_stageShare;

} // namespace

void InstallMiniMapAndNoticeBoard()
{
    if (g_map == nullptr)
        g_map = new MiniMap();
    if (g_board == nullptr)
        g_board = new NoticeBoard();
    SetHudMiniMap(g_map);
    SetHudNoticeBoard(g_board);
    SetStageMiniMap(&g_stageShare);
}

MiniMap* ProgramMiniMap()
{
    return g_map;
}

NoticeBoard* ProgramNoticeBoard()
{
    return g_board;
}
