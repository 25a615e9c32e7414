#include "game2/ui/InterfaceServices.h"

#include "engine/core/ServiceCensus.h"
#include "game2/system/util/ServiceSlot.h"

namespace {

// Without the interface code there is no icon, loading screen, reel, label or caption; the loading screen
// counts as ready so that nothing waits for it.
class NoInterface final : public InterfaceServices {
public:
    BattleIcon* CreateBattleIcon() override { return nullptr; }
    Task* CreateNowLoading() override { return nullptr; }
    int32_t NowLoadingPhase() override { return -1; }
    bool NowLoadingReady() override { return true; }
    void EndNowLoading() override {}
    bool SlotBonusFlag(int32_t) override { return false; }
    void ClearSlotBonusFlag(int32_t) override {}
    bool SlotBonusPending() override { return false; }
    void ClearSlotBonusPending() override {}
    void StartSlotReel(int32_t, int32_t) override {}
    bool IsSlotReelSpinning() override { return false; }
    void StartSpriteLabel(void*, void*, int32_t, int32_t, uint8_t) override {}
    void* CreateMessageSet(RslTable*) override { return nullptr; }
    void SetMessageTextImage(void*, void*) override {}
    void StartMessageGroup(void*, int32_t) override {}
    void DestroyMessageSet(void*) override {}
    void* FindLanguageMessageItem(RslTable*) override { return nullptr; }
    const char* LocalizedText(int32_t) override { return ""; }
};

constinit ServiceSlot<InterfaceServices, NoInterface> g_slot;
const CensusEntry g_census("InterfaceServices", [] { return g_slot.Installed(); });

} // namespace

InterfaceServices& GetInterfaceServices()
{
    return g_slot.Get();
}

void SetInterfaceServices(InterfaceServices* services)
{
    g_slot.Set(services);
}
