/*
 * Three service slots hold what the display uses of its neighbours, each paired with a stand-by
 * class that answers while nothing is installed. The getters hand out a reference, so the display
 * calls through them without a null check.
 */
#include "game2/ui/hud/HudNeighbours.h"

#include "engine/core/ServiceCensus.h"
#include "game2/system/util/ServiceSlot.h"

namespace {

class NoMiniMap final : public HudMiniMap {
public:
    void Update() override {}
    void Draw() override {}
    void Show(int32_t, int32_t, int32_t) override {}
    void Close(bool) override {}
    int32_t State() override { return 0; }
    int32_t Mode() override { return 0; }
    // False leaves the opening counter to the display, as no map is there to animate it.
    bool OpensAnimated() override { return false; }
    void SetAtmIconFlash(bool) override {}
};

// Without a board nothing draws, but the display still moves and retires its notices.
class NoNoticeBoard final : public HudNoticeBoard {
public:
    // True because a disabled board would be asked to load its messages instead.
    bool Enabled() override { return true; }
    void Idle() override {}
    void Destroy() override {}
    void Draw(const HudNotice*) override {}
};

class NoPauseMenu final : public HudPauseMenuMaker {
public:
    // Null is the answer for a menu that cannot be made, so the caller must check it.
    Task* CreatePauseMenu() override { return nullptr; }
};

// Constant initialisation makes the slots ready before any run-time static initialiser can use
// them, whatever the order of the source files.
constinit ServiceSlot<HudMiniMap, NoMiniMap> g_miniMap;
constinit ServiceSlot<HudNoticeBoard, NoNoticeBoard> g_noticeBoard;
constinit ServiceSlot<HudPauseMenuMaker, NoPauseMenu> g_pauseMenu;
const CensusEntry g_miniMapCensus("HudMiniMap", [] { return g_miniMap.Installed(); });
const CensusEntry g_noticeCensus("HudNoticeBoard", [] { return g_noticeBoard.Installed(); });
const CensusEntry g_pauseCensus("HudPauseMenu", [] { return g_pauseMenu.Installed(); });

} // namespace

HudMiniMap& GetHudMiniMap()
{
    return g_miniMap.Get();
}

void SetHudMiniMap(HudMiniMap* map)
{
    g_miniMap.Set(map);
}

HudNoticeBoard& GetHudNoticeBoard()
{
    return g_noticeBoard.Get();
}

void SetHudNoticeBoard(HudNoticeBoard* board)
{
    g_noticeBoard.Set(board);
}

HudPauseMenuMaker& GetHudPauseMenuMaker()
{
    return g_pauseMenu.Get();
}

void SetHudPauseMenuMaker(HudPauseMenuMaker* maker)
{
    g_pauseMenu.Set(maker);
}
