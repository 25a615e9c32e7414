#include "game2/ui/InterfaceServices.h"

#include "engine/core/ServiceCensus.h"
#include "game2/system/ui/SlotReel.h"
#include "game2/ui/hud/HudSlotReel.h"
#include "game2/ui/screens/NowLoading.h"
#include "game2/system/util/ServiceSlot.h"

namespace {

BattleIconMaker g_iconMaker = nullptr;
const CensusEntry g_iconCensus("BattleIconMaker", [] { return g_iconMaker != nullptr; });

// The battle icons come from their installed maker. The loading screen is the live loading-screen task:
// without one the phase is -1 and it counts as ready, so that nothing waits for it. The slot reel is the
// heads-up display's own: these answer from it while it is up, and as a reel that grants nothing otherwise.
// A granted bonus waits for its banner to end: the reel's banner-ended byte is what the player takes.
class GameInterfaceServices final : public InterfaceServices {
public:
    BattleIcon* CreateBattleIcon() override { return g_iconMaker != nullptr ? g_iconMaker() : nullptr; }
    // A plain freeze frame, unless a screen lives already.
    Task* CreateNowLoading() override
    {
        if (NowLoading::Instance() != nullptr)
            return nullptr;
        return NowLoading::Create(false, false, false, false, 0, false, false, false);
    }
    int32_t NowLoadingPhase() override { return NowLoading::Instance() != nullptr ? NowLoading::Instance()->state : -1; }
    bool NowLoadingReady() override { return NowLoading::Instance() == nullptr || NowLoading::IsReady(); }
    void EndNowLoading() override
    {
        if (NowLoading* loading = NowLoading::Instance())
            loading->BeginFadeOut(-1, false);
    }
    bool SlotBonusFlag(int32_t kind) override
    {
        SlotReel* reel = HudSlotReel();
        return reel != nullptr && reel->GetBonusFlag(kind);
    }
    void ClearSlotBonusFlag(int32_t kind) override
    {
        if (SlotReel* reel = HudSlotReel())
            reel->ClearBonusFlag(kind);
    }
    bool SlotBonusPending() override
    {
        const SlotReel* reel = HudSlotReel();
        return reel != nullptr && reel->bannerEnded != 0;
    }
    void ClearSlotBonusPending() override
    {
        if (SlotReel* reel = HudSlotReel())
            reel->ClearBannerEnded(0);
    }
    void StartSlotReel(int32_t count, int32_t result) override
    {
        if (SlotReel* reel = HudSlotReel())
            reel->Start(count, result);
    }
    bool IsSlotReelSpinning() override
    {
        const SlotReel* reel = HudSlotReel();
        return reel != nullptr && reel->phase != 0;
    }
};

constinit ServiceSlot<InterfaceServices, GameInterfaceServices> g_slot;

} // namespace

InterfaceServices& GetInterfaceServices()
{
    return g_slot.Get();
}

void SetInterfaceServices(InterfaceServices* services)
{
    g_slot.Set(services);
}

void SetBattleIconMaker(BattleIconMaker maker)
{
    g_iconMaker = maker;
}
