/*
 * Gives interface code its battle icon, loading task, slot bonuses and reel from test-set fields,
 * and writes requests to the caller's trace. A creation is traced even when the field it returns
 * is null, so a failed creation still shows. Only the two bonus clears feed back into later
 * answers; starting a reel or ending the loading changes no field.
 */
#pragma once
// The in-game interface's services answered from fields, each call that changes something written to a
// trace as text; installs itself while it lives.
#include <string>

#include "game2/ui/InterfaceServices.h"
#include "support/CallTrace.h"

class FakeInterfaceServices final : public InterfaceServices {
public:
    explicit FakeInterfaceServices(CallTrace& calls) : trace(calls) { SetInterfaceServices(this); }
    ~FakeInterfaceServices() { SetInterfaceServices(nullptr); }
    FakeInterfaceServices(const FakeInterfaceServices&) = delete;
    FakeInterfaceServices& operator=(const FakeInterfaceServices&) = delete;

    BattleIcon* CreateBattleIcon() override
    {
        trace.Add("battle-icon");
        return icon;
    }
    Task* CreateNowLoading() override
    {
        trace.Add("now-loading");
        return loadingTask;
    }
    int32_t NowLoadingPhase() override { return loadingPhase; }
    bool NowLoadingReady() override { return loadingReady; }
    void EndNowLoading() override { trace.Add("now-loading-end"); }
    // Shifts before masking: with bonusFlags 5, kind 2 gives 5 >> 2 = 1 and true, while kind 1
    // gives 2 & 1 = 0 and false. Clearing kind 2 then leaves 1. The kind must lie in 0 to 31.
    bool SlotBonusFlag(int32_t kind) override { return (bonusFlags >> kind & 1) != 0; }
    void ClearSlotBonusFlag(int32_t kind) override
    {
        bonusFlags &= ~(1u << kind);
        trace.Add("bonus-clear " + std::to_string(kind));
    }
    bool SlotBonusPending() override { return bonusPending; }
    void ClearSlotBonusPending() override
    {
        bonusPending = false;
        trace.Add("bonus-pending-clear");
    }
    void StartSlotReel(int32_t count, int32_t result) override
    {
        trace.Add("reel " + std::to_string(count) + " " + std::to_string(result));
    }
    bool IsSlotReelSpinning() override { return reelSpinning; }

    CallTrace& trace;
    BattleIcon* icon = nullptr;
    Task* loadingTask = nullptr;
    int32_t loadingPhase = -1;
    bool loadingReady = true;
    uint32_t bonusFlags = 0; // bit per reel kind
    bool bonusPending = false;
    bool reelSpinning = false;
};
