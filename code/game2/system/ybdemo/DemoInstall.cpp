/*
 * Bridges the cut-scene task and the rest of the game through small adapter objects that
 * InstallDemo hands out once. The MAIN task makes and kills the task through the play-tasks port,
 * and the game flow starts scenes through the cut-scene port. The running task calls back into the
 * host and the two file readers, while other systems read its state through the global link.
 * Managers, player and task are looked up at each call, so installing can come before they exist,
 * and the lookups have an answer for a missing one. The adapters themselves keep just the skip
 * prompt, the fog saved during the background pass and the subtitle choice.
 */
#include "game2/system/ybdemo/DemoInstall.h"

#include "console/dvd/Dvd.h"
#include "console/gx/GxTexCache.h"
#include "game2/demo/MiniDemo.h"
#include "game2/demo/MiniDemoScene.h"
#include "game2/demo/MiniDemoStageElements.h"
#include "game2/effect/FilmFilter.h"
#include "game2/model/Lighting.h"
#include "game2/model/ModelDrawList.h"
#include "game2/model/ModelShadowPass.h"
#include "game2/player/Player.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/sound/StageMusic.h"
#include "game2/stage/StageManager.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/CutscenePort.h"
#include "game2/system/flow/MainActorsPort.h"
#include "game2/system/flow/MainPlayerPort.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/PlayTasksPort.h"
#include "game2/system/flow/ScreenTransition.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/task/BlackPlane.h"
#include "game2/system/ui/SkipPrompt.h"
#include "game2/system/ybdemo/Demo.h"
#include "game2/system/ybdemo/DemoHost.h"
#include "game2/system/ybdemo/DemoPlainReader.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

constexpr int32_t kMusicRampTime = 12000; // 120 frames

// One null result covers a missing manager, an empty player slot and an object that is not a
// Player, because dynamic_cast turns the last two into null as well. Callers therefore test only
// the returned pointer.
Player* LivePlayer()
{
    ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? dynamic_cast<Player*>(manager->player) : nullptr;
}

// The game's services as the cut-scene task drives them. What the game has no counterpart for (the MAIN
// task's cut-scene flags and capture requests, the stage's keep-invisible byte and the stage shadow pass's
// projection direction) is left out here: those calls change nothing.
class GameDemoHost final : public DemoHost {
public:
    bool HasStageManager() override { return StageManager::Instance() != nullptr; }
    // The kind fills both kind fields of the request, and the fields not set here keep the
    // request's defaults. Without a manager the && stops before the call and the answer is false,
    // the same as a refusal.
    bool StartStageFade(int32_t kind, int32_t option, int32_t value) override
    {
        StageManager* manager = StageManager::Instance();
        StageFadeRequest fade;
        fade.kind = kind;
        fade.overrideKind = kind;
        fade.argument = option;
        fade.finalArgument = value;
        return manager != nullptr && manager->StartStageFade(fade);
    }
    int32_t StageLoadState() override
    {
        const StageManager* manager = StageManager::Instance();
        return manager != nullptr ? manager->state : -1;
    }
    void SetStageLoadState(int32_t state) override
    {
        if (StageManager* manager = StageManager::Instance())
            manager->state = state;
    }
    // Kind 0 asks the stage manager for the cut-scene after this one, kind 3 for the chain's next scene;
    // the manager's after-cut-scene step hands either to the MAIN task once this scene has gone.
    void HandStageFollowUp(int32_t kind, int32_t value) override
    {
        StageManager* manager = StageManager::Instance();
        if (manager == nullptr)
            return;
        // Each kind has its own flag and value, so a request of one kind does not overwrite a
        // pending one of the other. A kind other than 0 or 3 leaves both untouched.
        if (kind == 0) {
            manager->afterCutsceneRequest = 1;
            manager->afterCutsceneValue = value;
        } else if (kind == 3) {
            manager->chainRequest = 1;
            manager->chainValue = value;
        }
    }
    bool StageKeepsActorsInvisible() override { return false; }

    bool StartScreenFadeOut(int32_t kind, int32_t time, bool keepCovered) override
    {
        ScreenFadeOutArgs args;
        args.kind = kind;
        args.duration = time;
        args.callerFlag = keepCovered ? 1 : 0;
        return ::StartScreenFadeOut(args);
    }
    // The leading :: is essential here: the member hides the global function of the same name, so
    // an unqualified call would call this method again without end.
    bool IsScreenFadeOutBusy(int32_t kind) override { return ::IsScreenFadeOutBusy(kind); }
    void StartScreenFadeIn(int32_t kind) override { ::StartScreenFadeIn(kind, -1); }
    bool IsScreenFadeInBusy() override { return ::IsScreenFadeInBusy(-1, false); }
    // A transition counts as existing while either direction is busy; -1 is passed where a caller
    // would otherwise name one kind.
    bool ScreenTransitionExists() override { return ::IsScreenFadeOutBusy(-1) || ::IsScreenFadeInBusy(-1, false); }
    void TryRaiseCaptureRequest() override {}
    void TakeCaptureRequest() override {}
    bool CaptureAtEndWanted() override { return false; }
    void RaiseCaptureAndClearCaptured() override {}
    void FadeBlackPlane(uint8_t towardOpaque, int32_t time) override
    {
        if (BlackPlane* plane = GameBlackPlane())
            plane->Start(towardOpaque, time);
    }
    // A missing plane counts as done, so a state that starts a fade and waits for it moves on
    // instead of waiting forever.
    bool BlackPlaneDone() override
    {
        const BlackPlane* plane = GameBlackPlane();
        return plane == nullptr || plane->IsDone() != 0;
    }

    bool HasActorManager() override { return MainPortSet.actors != nullptr && MainPortSet.actors->Exists(); }
    // HasActorManager() must have answered true first, because the actor port is used untested
    // here and in ShowActors. The heads-up display and the player are looked up separately and
    // skipped when absent.
    void HideActorsForCutscene() override
    {
        MainPortSet.actors->SetAllActorsVisible(false);
        if (ActorManager* manager = ActorManager::Instance())
            manager->CloseHudForEvent();
        if (Player* player = LivePlayer())
            player->controlOn = 0;
    }
    // Touches visibility alone: the player's controlOn flag and the heads-up display, both changed
    // by HideActorsForCutscene, stay as they are.
    void ShowActors() override { MainPortSet.actors->SetAllActorsVisible(true); }
    void SetActorsShown(bool) override {}
    // Existence is asked before death, so a missing port or player reads as not dead.
    bool PlayerDead() override
    {
        MainPlayerPort* player = MainPortSet.player;
        return player != nullptr && player->Exists() && player->IsDead();
    }
    void EndPlayerSpecialMode() override
    {
        if (Player* player = LivePlayer())
            player->EndDarkSideMode();
    }
    void StopPlayerBladeHum() override
    {
        if (ActorManagerLink* actors = DaRidiziVude::actorManager)
            actors->StopPlayerBladeHum(0);
    }

    // A nonzero handle is still checked for validity, since a stored handle can outlast its sound.
    // Clearing it after the stop sends a second call to the volume ramp, which uses its own fixed
    // time and ignores fade.
    void StopMusic(int32_t fade) override
    {
        GameSoundSlots* sound = GetGameSoundSlots();
        StageMusicState& music = StageMusic();
        if (sound != nullptr && music.handle != 0 && sound->IsValid(music.handle)) {
            StopStageBgm(fade);
            music.handle = 0;
        } else {
            RequestBgmVolume(kMusicRampTime, 0.0f);
        }
    }
    // The sound call takes hundredths of a frame, so 30 frames become 3000. The first argument is
    // 1 to pause and 0 to resume.
    void PauseMusic(int32_t frames) override { BgmPauseResume(1, frames * 100); }
    void ResumeMusic(int32_t frames) override { BgmPauseResume(0, frames * 100); }
    void RequestBgmVolume(int32_t time, float volume) override { ::RequestBgmVolume(time, volume); }
    // The handle is read at each call, so the volume goes to whichever background music is current
    // at that moment.
    void SetMusicTrackVolume(int32_t track, float volume) override
    {
        if (GameSoundSlots* sound = GetGameSoundSlots())
            sound->SetStreamTrackVolume(StageMusic().handle, track, volume);
    }

    void SetCutsceneStarted() override {}
    void SetCutscenePhase(int32_t) override {}
    void SetCutsceneDisplay() override {}
    void SetReturnToCutscene() override {}
    int32_t GamePhase() override { return MainTask::current != nullptr ? MainTask::current->mode : -1; }
    void OfferNextFadeKind(int32_t) override {}
    void SetCutsceneSeen() override {}

    // A repeated call keeps the existing prompt and so its state; a fresh one needs
    // DestroySkipPrompt first.
    void CreateSkipPrompt() override
    {
        if (prompt == nullptr)
            prompt = new SkipPrompt();
    }
    void UpdateSkipPrompt() override
    {
        if (prompt != nullptr)
            prompt->Update();
    }
    int32_t SkipPromptState() override { return prompt != nullptr ? prompt->state : SkipPrompt::kHidden; }
    // The flag is inverted on its way to the prompt's enabled field. Without a prompt the request
    // is dropped, not remembered, so it has to be made again after CreateSkipPrompt.
    void SetSkipPromptDisabled(bool disabled) override
    {
        if (prompt != nullptr)
            prompt->enabled = disabled ? 0 : 1;
    }
    // Deleting null is allowed, so this may be called without a prompt. Clearing the pointer is
    // what lets CreateSkipPrompt make a new one.
    void DestroySkipPrompt() override
    {
        delete prompt;
        prompt = nullptr;
    }

    void StepMiniDemo() override { MiniDemo::Update(); }
    void DrawMiniDemo() override { MiniDemo::Draw(); }
    // The lookup goes from the running mini-demo to its effect element and then to the entry. A
    // miss at any step gives null, and the checked cast also rejects an element of another class.
    void* FindMiniDemoEffectEntry(const char* key) override
    {
        MiniDemo* demo = MiniDemo::Current();
        auto* effects = demo != nullptr ? dynamic_cast<MiniDemoEffectElement*>(demo->FindElementByKind(kMiniDemoEffect))
                                        : nullptr;
        return effects != nullptr ? effects->FindEntry(key) : nullptr;
    }
    Model* FindMiniDemoModel(const char* key) override
    {
        MiniDemo* demo = MiniDemo::Current();
        MiniDemoElement* element = demo != nullptr ? demo->FindModelElement(key) : nullptr;
        return element != nullptr ? element->GetModel()->GetModel() : nullptr;
    }
    void ConsumeLightChanges() override { Lighting::ConsumeLightChanges(); }
    // The objects set their own lights up after this, each frame, from empty slots.
    void ResetLights() override
    {
        Lighting::ClearAmbientSlots();
        Lighting::ClearTintSlots();
    }
    void SetStageShadowDirection(float, float, float) override {}
    void SetFarBloom(bool enabled) override
    {
        if (StageManager* manager = StageManager::Instance())
            manager->stageColourOn = enabled ? 1 : 0;
    }
    // The scene's noise ends with it: the filter's draw is switched off, its parameters kept.
    void SetFilmNoise() override { FilmFilter::SetOff(); }
    // The background draws without fog and without depth; the fog comes back as it was.
    void BeginBackgroundPass() override
    {
        // The fog has to be read before anything changes it, since EndBackgroundPass writes these
        // saved values back. Calls must come in pairs: a second Begin would overwrite what the
        // first one saved.
        GcGetFog(&fog.type, &fog.start, &fog.end, &fog.colour);
        GcEnableFog(false);
        GcSetZMode(kDepthOff);
    }
    void EndBackgroundPass() override
    {
        GcEnableFog(true);
        GcSetZMode(kDepthTestAndWrite);
        GcSetFog(fog.type, fog.start, fog.end, fog.colour);
        GcApplyFog();
    }
    void FlushModelList(int32_t list) override
    {
        // List 0 selects kList1 and every other number kList2.
        ModelDrawList::Flush(list == 0 ? ModelDrawList::kList1 : ModelDrawList::kList2, false, false);
    }
    void DrawShadowPass() override { ModelShadowPass::Draw(); }
    void DrawFarBloom() override
    {
        if (StageManager* manager = StageManager::Instance())
            manager->DrawFarBloom();
    }
    void DrawBlackScreen() override { GcFillRect2D(kOpaqueBlack, 0.0f, 0.0f, 640.0f, 480.0f); }
    void SwitchLensFlareOff() override
    {
        if (StageManager* manager = StageManager::Instance())
            manager->sun.enabled = 0;
    }
    // The cast is unchecked, so list must really point to an RslTable.
    void SetUpLensFlare(int32_t stage, void* list) override
    {
        if (StageManager* manager = StageManager::Instance())
            manager->sun.Setup(stage, static_cast<RslTable*>(list));
    }

private:
    static constexpr uint32_t kDepthOff = 0x300;
    static constexpr uint32_t kDepthTestAndWrite = 0x10301;
    static constexpr uint32_t kOpaqueBlack = 0x000000FF;

    // Owned by the host and released only through DestroySkipPrompt; null means no prompt.
    SkipPrompt* prompt = nullptr;
    struct {
        uint32_t type = 0;
        float start = 0.0f;
        float end = 0.0f;
        uint32_t colour = 0;
    } fog;
};

// The game library's LZ reader, looked up at each call: it is made by the game's start-up, after this install.
class GameLzReader final : public GcStreamedReader {
public:
    bool Start(const char* path, void** destination, uint8_t userFlag) override
    {
        GcStreamedReader* reader = DaRidiziVude::fileReader;
        return reader != nullptr && reader->Start(path, destination, userFlag);
    }
    // A missing reader counts as idle, so a wait on it ends; Start has already answered false in
    // that case.
    bool IsIdle() const override
    {
        const GcStreamedReader* reader = DaRidiziVude::fileReader;
        return reader == nullptr || reader->IsIdle();
    }
    uint32_t GetOutputSize() const override
    {
        const GcStreamedReader* reader = DaRidiziVude::fileReader;
        return reader != nullptr ? reader->GetOutputSize() : 0;
    }
};

// Asks the disc's file table, which gives -1 for an unknown path, so no file is opened for the
// test.
bool OnDisc(const char* path)
{
    return DVDConvertPathToEntrynum(path) != -1;
}

// The MAIN task makes the cut-scene task at its set-up and kills it at its tear-down.
class DemoPlayTasks final : public PlayTasksPort {
public:
    void Create() override
    {
        // The new object's pointer is not kept here: the task is reached again through
        // Demo::Current(), as it is in Kill. A second Create finds the task, makes no other and
        // just applies the remembered subtitle choice again.
        if (Demo::Current() == nullptr)
            new Demo();
        if (Demo* demo = Demo::Current())
            demo->SetCaptionsEnabled(subtitles ? 1 : 0);
    }
    void Kill() override
    {
        if (Demo* demo = Demo::Current())
            demo->Kill();
    }
    // Answers from the live task and not from the remembered choice, so without a task it is false
    // even when subtitles are set on.
    bool Subtitles() override
    {
        const Demo* demo = Demo::Current();
        return demo != nullptr && demo->CaptionsEnabled() != 0;
    }
    void SetSubtitles(bool on) override
    {
        // Stored even without a task, so that Create can apply the choice to the next one.
        subtitles = on;
        if (Demo* demo = Demo::Current())
            demo->SetCaptionsEnabled(on ? 1 : 0);
    }

private:
    bool subtitles = true;
};

// The game flow's cut-scenes: its two stage arguments are the fades of the opening and the ending, the rest
// as the plain start command gives them.
class DemoCutscenePort final : public CutscenePort {
public:
    // Without a task the start fails with false. The fourth parameter is not used.
    bool Start(const char* name, int32_t argumentA, int32_t argumentB, int32_t) override
    {
        Demo* demo = Demo::Current();
        return demo != nullptr && demo->Start(name, argumentA, argumentB, 0, -1, -1, 0, 255, 1, 0.0f);
    }
    bool IsRunning() override { return !Demo::IsIdle(); }
    bool IsShowing() override
    {
        const Demo* demo = Demo::Current();
        // An idle task is mapped to kDemoIdle whatever its own state says. The test below relies
        // on the numeric order of the states: showing begins at kDemoStarting, with
        // kDemoBuildObjects excluded by name.
        const int32_t state = demo != nullptr && !Demo::IsIdle() ? demo->State() : kDemoIdle;
        return state != kDemoIdle && state != kDemoBuildObjects && state >= kDemoStarting;
    }
    // A missing task gives -1 here, whereas the global link's DataKind reports kDemoIdle for it.
    int32_t State() override
    {
        const Demo* demo = Demo::Current();
        return demo != nullptr ? demo->State() : -1;
    }
    bool MiniDemoRunning() override { return MiniDemo::IsRunning(); }
};

class DemoGlobalLink final : public DemoLink {
public:
    // Without the task the scene reads as idle, as it does between cut-scenes.
    int32_t DataKind() override
    {
        const Demo* demo = Demo::Current();
        return demo != nullptr ? demo->State() : kDemoIdle;
    }
    // On false neither output is written, so the caller must not read them.
    bool CurrentPart(int32_t* state, bool* holds) override
    {
        Demo* demo = Demo::Current();
        if (demo == nullptr)
            return false;
        *state = demo->State();
        *holds = demo->Context().playing != 0;
        return true;
    }
    // Without a task the factor is the neutral 1.0, which leaves a speed multiplied by it
    // unchanged; SlowRate does the same.
    float TimeScale() override
    {
        const Demo* demo = Demo::Current();
        return demo != nullptr ? demo->speed : 1.0f;
    }
    float SlowRate() override
    {
        const Demo* demo = Demo::Current();
        return demo != nullptr ? demo->slowRate : 1.0f;
    }
    // Idle is tested besides the task itself, because the task lives on between scenes and must
    // not report a number then. DataName follows the same rule.
    int32_t DataId() override
    {
        const Demo* demo = Demo::Current();
        return demo != nullptr && !Demo::IsIdle() ? demo->DemoNumber() : -1;
    }
    const char* DataName() override
    {
        const Demo* demo = Demo::Current();
        return demo != nullptr && !Demo::IsIdle() ? demo->Name() : nullptr;
    }
};

int32_t CurrentCutsceneNumber()
{
    return Demo::currentDemoNumber;
}

// These need static lifetime: InstallDemo passes out their addresses, which stay in use long after
// it returns.
GameDemoHost g_host;
GameLzReader g_lzReader;
DemoPlainReader g_plainReader;
DemoPlayTasks g_playTasks;
DemoCutscenePort g_cutscenePort;
DemoGlobalLink g_link;

} // namespace

// Must run before the MAIN task's set-up, which can make the cut-scene task only through the
// play-tasks port registered here.
void InstallDemo()
{
    Demo::SetServices(&g_host, {&g_lzReader, &g_plainReader, &OnDisc});
    SetPlayTasks(&g_playTasks);
    MainPortSet.cutscene = &g_cutscenePort;
    DaRidiziVude::demo = &g_link;
    GXCache::SetCutsceneQuery(&CurrentCutsceneNumber);
}
