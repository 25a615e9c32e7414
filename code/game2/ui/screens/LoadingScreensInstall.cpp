/*
 * Connects the loading screens to the rest of the program. LoadingScreensPort turns the
 * transitions' calls into calls on the NowLoading and NowLoading2 tasks and on the screen effects,
 * and InstallInterfaceScreens fills the registry entries and publishes the port. The port keeps no
 * state: it asks for the current task or effects on each call, so ending a screen that is already
 * gone does nothing.
 */
#include "game2/ui/screens/LoadingScreensInstall.h"

#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/TransitionScreensPort.h"
#include "game2/system/main/GamePorts.h"
#include "game2/system/main/ScreenEffectsPort.h"
#include "game2/system/task/TaskRegistry.h"
#include "game2/ui/screens/MainMissionFax.h"
#include "game2/ui/screens/NowLoading.h"
#include "game2/ui/screens/NowLoading2.h"
#include "game2/ui/screens/SkyMapInstall.h"

namespace {

// The transitions' loading screens are the two loading-screen tasks; the disc-access icon is the screen
// effects' (nothing while they are not installed).
class LoadingScreensPort final : public TransitionScreensPort {
public:
    bool LoadingExists() override { return NowLoading::Instance() != nullptr; }
    // Without a loading screen the state reads 0, so LoadingExists is the call that tells whether
    // there is one.
    int32_t LoadingState() override { return NowLoading::Instance() != nullptr ? NowLoading::Instance()->state : 0; }
    bool LoadingKeepsIcon() override
    {
        return NowLoading::Instance() != nullptr && (NowLoading::Instance()->flags & NowLoading::kNoWait) != 0;
    }
    // The floating argument has no use in the screen.
    bool CreateLoading(const LoadingScreenArgs& args) override
    {
        // The integer flags become bools here, so any value other than 0 counts as set. The
        // seventh argument is fixed at false, and a null result from Create is reported as false.
        return NowLoading::Create(args.loadingFlag != 0, args.callerFlag != 0, args.thirdFlag != 0, args.argA != 0,
                                  args.time, args.argC != 0, false, args.extraFlag != 0) != nullptr;
    }
    void EndLoading(int32_t stageMusic) override
    {
        if (NowLoading* loading = NowLoading::Instance())
            loading->BeginFadeOut(stageMusic, true);
    }

    bool CreateSecondLoading(int32_t variant, int32_t duration) override
    {
        // The one duration is passed for both of the task's last two arguments.
        return NowLoading2::Create(variant, duration, duration) != nullptr;
    }
    bool SecondLoadingExists() override { return NowLoading2::Instance() != nullptr; }
    bool SecondLoadingActive() override { return NowLoading2::IsActive(); }
    void FinishSecondLoading() override
    {
        if (NowLoading2* loading = NowLoading2::Instance())
            loading->Finish();
    }

    void ShowAccessIcon() override
    {
        // The effects pointer is read on each call, so effects installed after this port are
        // picked up too.
        if (ScreenEffectsPort* effects = GamePortSet.effects)
            effects->ShowLoadingIcon();
    }
    void FadeOutAccessIcon() override
    {
        if (ScreenEffectsPort* effects = GamePortSet.effects)
            effects->FadeOutLoadingIcon();
    }
    void SetAccessIconDimmed(bool dimmed) override
    {
        if (ScreenEffectsPort* effects = GamePortSet.effects)
            effects->SetLoadingIconDimmed(dimmed);
    }
};

LoadingScreensPort g_loadingScreensPort;

} // namespace

void InstallInterfaceScreens()
{
    TaskRegistry[NowLoading::kRegistryEntry].loadRequest = NowLoading::LoadRequest;
    TaskRegistry[NowLoading::kRegistryEntry].loadPoll = NowLoading::LoadPoll;
    TaskRegistry[NowLoading::kRegistryEntry].create = NowLoading::CreateFromRegistry;
    TaskRegistry[NowLoading2::kRegistryEntry].loadRequest = NowLoading2::LoadRequest;
    // NowLoading2 gets only the loader pair here and no create function; the port makes it through
    // CreateSecondLoading.
    TaskRegistry[NowLoading2::kRegistryEntry].loadPoll = NowLoading2::LoadPoll;
    // The port is a static object, so this pointer stays valid for the whole run.
    MainPortSet.screens = &g_loadingScreensPort;
    InstallSkyMap();
}
