/*
 * Covers and reveals the screen as a small state machine whose phase, remembered kind and flags
 * live in the MAIN task. A start call moves the phase from none to covering or revealing and sets
 * off the means the kind maps to. The matching busy test returns the phase to none once it finds
 * that means finished, so polling is part of the work: without it the phase stays set and later
 * starts have no effect. In plain-black mode the black plane does the covering in place of the
 * kind's own means, and the reveal starts nothing.
 */
#include "game2/system/flow/ScreenTransition.h"

#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/flow/MainActorsPort.h"
#include "game2/system/flow/MainHudPort.h"
#include "game2/system/flow/MainPlayerPort.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/MainStagePort.h"
#include "game2/system/flow/TransitionScreensPort.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/task/BlackPlane.h"

namespace {

enum Phase : uint8_t {
    kPhaseNone = 0,
    kPhaseCovering = 1,
    kPhaseRevealing = 2,
};

// Loading states below this count as still covering: 13 is busy, 14 is not.
constexpr int32_t kLoadingCovered = 14;
constexpr int32_t kSecondLoadingDuration = 18000;
constexpr float kFixedRate = 0.05f;      // kind 11: 20 frames per phase
constexpr float kRevealRate = 1.0f / 60; // kinds 1 and 7: one second
constexpr int32_t kEndingStage = 90;     // the stage whose reveal does not wait for its areas

enum Means {
    kNothing,
    kLoading,       // the loading screen
    kPlaneWithIcon, // 1
    kPlane,         // 7
    kPlaneFixed,    // 11
    kIconShown,     // 4: nothing covers, the busy test shows the icon
    kIconOnly,      // 5
    kLoadMenu,      // 6
    kSecondLoading, // 8, 9
};

// Kinds outside 0 to 14 map to nothing, including a -1 that no remembered kind has replaced.
Means MeansOf(int32_t kind)
{
    switch (kind) {
    case 0: case 2: case 3: case 10: case 12: case 13: case 14:
        return kLoading;
    case 1:
        return kPlaneWithIcon;
    case 4:
        return kIconShown;
    case 5:
        return kIconOnly;
    case 6:
        return kLoadMenu;
    case 7:
        return kPlane;
    case 8: case 9:
        return kSecondLoading;
    case 11:
        return kPlaneFixed;
    default:
        return kNothing;
    }
}

// A missing plane counts as finished, so a wait on it ends at once.
bool PlaneBusy()
{
    return GameBlackPlane() != nullptr && !GameBlackPlane()->IsDone();
}

void CoverWithPlane(int32_t duration, int32_t planeValue)
{
    StopPlayerBladeHum();
    if (BlackPlane* plane = GameBlackPlane()) {
        plane->Start(1, duration);
        plane->SetStoredValue(planeValue);
    }
}

// The loading screen's time, scaled by 1.5 for the long kinds, held inside the int32 range.
int32_t LoadingTime(int32_t time, bool longer)
{
    if (!longer)
        return time;
    // The range is tested before the conversion because converting an out-of-range floating value
    // to int32_t is undefined. A time of 1000 gives 1500; 2000000000 gives 3000000000 and is held
    // at INT32_MAX.
    const double scaled = double(float(time) * 1.5f);
    return scaled >= 2147483647.0 ? INT32_MAX : scaled <= -2147483648.0 ? INT32_MIN : int32_t(scaled);
}

TransitionScreensPort* Screens()
{
    return MainPortSet.screens;
}

// True also proves that the port is installed, which lets callers use it after this test without a
// null check of their own.
bool LoadingExists()
{
    return Screens() != nullptr && Screens()->LoadingExists();
}

void ShowIcon()
{
    if (Screens() != nullptr)
        Screens()->ShowAccessIcon();
}

void FadeOutIcon()
{
    if (Screens() != nullptr)
        Screens()->FadeOutAccessIcon();
}

void StartMusic(int32_t music)
{
    if (music != -1 && MainPortSet.stage != nullptr)
        MainPortSet.stage->StartStageMusic(music);
}

// False comes from the two loading-screen cases alone, when the port is missing or the creation
// fails. The plane cases report success even without a plane.
bool CoverByKind(int32_t kind, const ScreenFadeOutArgs& args)
{
    TransitionScreensPort* screens = Screens();
    switch (MeansOf(kind)) {
    case kLoading: {
        // A loading screen that already exists serves as the cover; the new arguments are dropped.
        if (LoadingExists())
            return true;
        const bool longer = kind == 10 || kind == 12 || kind == 14;
        LoadingScreenArgs loading = {};
        loading.loadingFlag = kind != 2 ? 1 : 0;
        loading.callerFlag = args.callerFlag;
        loading.thirdFlag = kind == 3 || kind == 12 ? 1 : 0;
        loading.argA = args.loadingArgA;
        loading.argB = args.loadingArgB;
        loading.time = LoadingTime(args.loadingTime, longer);
        loading.argC = args.loadingArgC;
        loading.extraFlag = longer ? 1 : 0;
        return screens != nullptr && screens->CreateLoading(loading);
    }
    case kPlaneWithIcon:
        ShowIcon();
        CoverWithPlane(args.duration, args.planeValue);
        return true;
    case kPlane:
        CoverWithPlane(args.duration, args.planeValue);
        return true;
    case kPlaneFixed:
        StopPlayerBladeHum();
        if (BlackPlane* plane = GameBlackPlane()) {
            // The caller's duration plays no part here, the rate alone sets the length.
            plane->StartAtRate(1, kFixedRate);
            plane->SetStoredValue(args.planeValue);
        }
        return true;
    case kSecondLoading:
        // Kind 8 asks for variant 0 and kind 9 for variant 1, both with the fixed duration instead
        // of the caller's.
        return screens != nullptr && screens->CreateSecondLoading(kind == 8 ? 0 : 1, kSecondLoadingDuration);
    default:
        return true;
    }
}

// A plane that an earlier plain-black covering left over the screen: a reveal by any other means would
// show nothing under it, so it is lifted with the reveal.
void LiftRestingPlane()
{
    BlackPlane* plane = GameBlackPlane();
    // A plane still moving is left to finish, and one already at level 0 has nothing to lift.
    if (plane != nullptr && plane->IsDone() != 0 && plane->Level() > 0.0f)
        plane->StartAtRate(0, kRevealRate);
}

// The music number reaches the loading screen and the plane means; the other means ignore it.
void RevealByKind(int32_t kind, int32_t stageMusic)
{
    TransitionScreensPort* screens = Screens();
    const Means means = MeansOf(kind);
    // The three plane means start the plane themselves below, so a leftover plane needs lifting
    // just for the others.
    if (means != kPlaneWithIcon && means != kPlane && means != kPlaneFixed)
        LiftRestingPlane();
    switch (means) {
    case kLoading:
        // With no loading screen left to end, the icon is faded and no music is started.
        if (!LoadingExists()) {
            FadeOutIcon();
            break;
        }
        if (!screens->LoadingKeepsIcon())
            FadeOutIcon();
        // The music is handed to the loading screen here, not started directly as in the plane
        // cases.
        screens->EndLoading(stageMusic);
        break;
    case kPlaneWithIcon:
    case kPlane:
        FadeOutIcon();
        if (BlackPlane* plane = GameBlackPlane())
            plane->StartAtRate(0, kRevealRate);
        StartMusic(stageMusic);
        break;
    case kPlaneFixed:
        if (BlackPlane* plane = GameBlackPlane())
            plane->StartAtRate(0, kFixedRate);
        StartMusic(stageMusic);
        break;
    case kIconShown:
    case kIconOnly:
        FadeOutIcon();
        break;
    case kLoadMenu:
        if (MainPortSet.stage != nullptr)
            MainPortSet.stage->SetLoadMenuState(4);
        break;
    case kSecondLoading:
        if (screens != nullptr && screens->SecondLoadingExists())
            screens->FinishSecondLoading();
        else
            FadeOutIcon();
        break;
    default:
        break;
    }
}

bool CoveringBusy(int32_t kind)
{
    TransitionScreensPort* screens = Screens();
    switch (MeansOf(kind)) {
    case kLoading:
        // A loading screen that could not be made is not busy, so the phase can end at the next
        // poll.
        return LoadingExists() && screens->LoadingState() < kLoadingCovered;
    case kPlaneWithIcon:
    case kPlane:
    case kPlaneFixed:
        return PlaneBusy();
    case kIconShown:
        // The poll itself brings up the icon and then reports the covering as over.
        ShowIcon();
        return false;
    case kSecondLoading:
        return screens != nullptr && screens->SecondLoadingActive();
    default:
        return false;
    }
}

bool LoadMenuFinished()
{
    return MainPortSet.stage != nullptr && MainPortSet.stage->TakeFinishedLoadMenu();
}

bool RevealingBusy(int32_t kind, bool strict)
{
    TransitionScreensPort* screens = Screens();
    switch (MeansOf(kind)) {
    case kLoading: {
        if (!LoadingExists())
            return false;
        // The quick test is busy for as long as the loading screen exists; the strict one goes by
        // its state and can let go earlier.
        if (!strict)
            return true;
        const int32_t state = screens->LoadingState();
        // For kind 0 the strict test is busy up to 18 and at 20, but not at 19 or from 21 on. For
        // kinds 13 and 14 state 19 is busy too, so they wait through 20.
        const int32_t lastWaiting = kind == 13 || kind == 14 ? 19 : 18;
        return state <= lastWaiting || state == 20;
    }
    case kPlaneWithIcon:
    case kPlane:
    case kPlaneFixed:
        // The strict test does not wait for the plane, so the phase can end while the plane is
        // still lifting.
        return !strict && PlaneBusy();
    case kLoadMenu:
        // The quick test waits until it finds the finished menu; the strict one is busy only in the test
        // that finds it.
        return strict ? LoadMenuFinished() : !LoadMenuFinished();
    case kSecondLoading:
        return screens != nullptr && screens->SecondLoadingExists();
    default:
        return false;
    }
}

YbGameTask* Main()
{
    return MainTask::current;
}

} // namespace

LoadingMarkFlags& TransitionLoadingMark()
{
    // Nothing here ties the two flags together; code that writes one through the reference has to
    // write the other as well.
    static LoadingMarkFlags flags;
    return flags;
}

uint8_t& TransitionEndlessIconFlash()
{
    static uint8_t endless = 0;
    return endless;
}

bool StartScreenFadeOut(const ScreenFadeOutArgs& args)
{
    YbGameTask* main = Main();
    if (main == nullptr)
        return false;
    // True is therefore no proof that a covering has begun: with transitions off or a phase
    // running, the arguments are ignored.
    if (main->transitionsEnabled == 0 || main->transitionPhase != kPhaseNone)
        return true;
    main->transitionPhase = kPhaseCovering;
    // The override wins, then the given kind, then the remembered one: override 8 with kind 3
    // gives 8, while -1 for both with 10 remembered gives 10.
    int32_t kind = args.overrideKind != -1 ? args.overrideKind
                   : args.kind == -1       ? main->currentTransitionKind
                                           : args.kind;
    // Kinds 4, 5, 6 and those above 14 cover with nothing, not even in plain-black mode.
    const Means means = MeansOf(kind);
    const bool coversNothing = means == kIconShown || means == kIconOnly || means == kLoadMenu || kind > 14;
    bool result = true;
    if (!coversNothing && main->plainBlackTransitions != 0) {
        // If the kind is remembered below, it is the plane's kind and not the requested one, so a
        // reveal with -1 lifts the plane even if plain-black mode has been switched off by then.
        kind = 1;
        CoverWithPlane(args.duration, args.planeValue);
    } else if (!coversNothing) {
        result = CoverByKind(kind, args);
    }
    // Set even when the means could not be made; StartScreenFadeIn clears it.
    if (!coversNothing)
        main->screenLeftCovered = 1;
    // Without a request the kind is kept just when none is remembered yet, which gives the later
    // calls with -1 something to resolve to. If 3 is remembered and kind 8 starts without the
    // request, -1 still means 3.
    if (args.remember || main->currentTransitionKind == -1)
        main->currentTransitionKind = kind;
    return result;
}

bool IsScreenFadeOutBusy(int32_t kind)
{
    YbGameTask* main = Main();
    if (main == nullptr || main->transitionsEnabled == 0 || main->transitionPhase != kPhaseCovering)
        return false;
    if (kind == -1)
        kind = main->currentTransitionKind;
    // The mode is read at each poll and not kept from the start of the covering.
    const bool plain = main->plainBlackTransitions != 0;
    if (plain ? PlaneBusy() : CoveringBusy(kind))
        return true;
    main->transitionPhase = kPhaseNone;
    const bool keepsIconHidden = kind == 3 || kind == 10 || kind == 11 || kind == 12 || kind == 14;
    // The listed kinds leave the icon alone, except that plain-black mode ignores the list. In
    // both cases the icon needs an existing loading screen that does not keep it by itself.
    if ((plain || !keepsIconHidden) && LoadingExists() && !Screens()->LoadingKeepsIcon())
        ShowIcon();
    return false;
}

bool IsScreenCoveringPhase()
{
    const YbGameTask* main = Main();
    return main != nullptr && main->transitionsEnabled != 0 && main->transitionPhase == kPhaseCovering;
}

bool StartScreenFadeIn(int32_t kind, int32_t stageMusic)
{
    YbGameTask* main = Main();
    if (main == nullptr)
        return false;
    MainStagePort* stage = MainPortSet.stage;
    // Tested before the phase, so unloaded areas give false even where the call would otherwise
    // succeed without effect. The caller has to try again until it gets true.
    if (stage != nullptr && stage->StageNumber() != kEndingStage && !stage->WaitAreasLoaded())
        return false;
    if (main->transitionsEnabled == 0 || main->transitionPhase != kPhaseNone)
        return true;
    main->transitionPhase = kPhaseRevealing;
    main->screenLeftCovered = 0;
    if (kind == -1)
        kind = main->currentTransitionKind;
    // In plain-black mode just the phase, the covered mark and the remembered kind change. The
    // plane is not started, and a pending position or cutscene hold is left untouched.
    if (main->plainBlackTransitions == 0) {
        MainPlayerPort* player = MainPortSet.player;
        // The camera is handed over and set up again only after a position has been restored, so
        // it starts from the player's new place.
        if (player != nullptr && player->Exists() && player->RestorePendingPosition()) {
            if (MainActorsPort* actors = MainPortSet.actors) {
                actors->HandCameraToPlayer();
                actors->InitPlayerCamera();
            }
            if (stage != nullptr)
                stage->SetCameraReset();
        }
        if (stage != nullptr && stage->TakeCutsceneHold()) {
            if (MainHudPort* hud = MainPortSet.hud; hud != nullptr && hud->Exists())
                hud->FinishPendingTask();
        }
        StopPlayerBladeHum();
        RevealByKind(kind, stageMusic);
    }
    if (main->currentTransitionKind == -1)
        main->currentTransitionKind = kind;
    return true;
}

bool IsScreenFadeInBusy(int32_t kind, bool strict)
{
    YbGameTask* main = Main();
    if (main == nullptr || main->transitionsEnabled == 0 || main->transitionPhase != kPhaseRevealing)
        return false;
    if (kind == -1)
        kind = main->currentTransitionKind;
    // In plain-black mode, too, the strict test does not wait for the plane.
    const bool busy = main->plainBlackTransitions != 0 ? !strict && PlaneBusy() : RevealingBusy(kind, strict);
    if (busy)
        return true;
    // Forgetting the kind makes the next covering remember its own, even without being asked to.
    main->currentTransitionKind = -1;
    main->transitionPhase = kPhaseNone;
    return false;
}
