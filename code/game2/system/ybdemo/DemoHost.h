#pragma once
// The game around a cut-scene, as the cut-scene task drives it: the stage manager's fades and requests, the
// screen transitions and the black plane, the actors, the player and the heads-up display, the music, the
// MAIN task's flags, the skip prompt, the mini-demo and the draw passes it shares with the stage. Each
// answer is false or nothing when the service it stands for is absent. Main thread only.
#include <cstdint>

class Model;

class DemoHost {
public:
    // --- stage manager ---
    virtual bool HasStageManager() = 0;
    // StartStageFade(kind, kind, option, 0, 0, 0, value); false when the stage manager refuses.
    virtual bool StartStageFade(int32_t kind, int32_t option, int32_t value) = 0;
    // The stage manager's load state (0, 9 or 10 let a cut-scene in); -1 without one.
    virtual int32_t StageLoadState() = 0;
    virtual void SetStageLoadState(int32_t state) = 0;
    // endActionKind 0 hands value over as the pending request's first follow-up value, 3 as its second.
    virtual void HandStageFollowUp(int32_t kind, int32_t value) = 0;
    // The stage asks actors to stay invisible after a cut-scene.
    virtual bool StageKeepsActorsInvisible() = 0;

    // --- screen transitions, capture and black plane ---
    virtual bool StartScreenFadeOut(int32_t kind, int32_t time, bool keepCovered) = 0;
    virtual bool IsScreenFadeOutBusy(int32_t kind) = 0;
    virtual void StartScreenFadeIn(int32_t kind) = 0;
    virtual bool IsScreenFadeInBusy() = 0;
    virtual bool ScreenTransitionExists() = 0;
    virtual void TryRaiseCaptureRequest() = 0;
    // Moves a raised capture request to the captured-frame flag.
    virtual void TakeCaptureRequest() = 0;
    // State 15's capture at the end: true when the MAIN task wants it and no request is raised.
    virtual bool CaptureAtEndWanted() = 0;
    virtual void RaiseCaptureAndClearCaptured() = 0;
    // The black plane toward opaque (1) or clear (0) at 100 / time per frame; time below 1 jumps.
    virtual void FadeBlackPlane(uint8_t towardOpaque, int32_t time) = 0;
    virtual bool BlackPlaneDone() = 0;

    // --- actors, player, HUD ---
    virtual bool HasActorManager() = 0;
    // Every actor invisible, the player without control, the heads-up display closed.
    virtual void HideActorsForCutscene() = 0;
    virtual void ShowActors() = 0;
    virtual void SetActorsShown(bool shown) = 0;
    virtual bool PlayerDead() = 0;
    virtual void EndPlayerSpecialMode() = 0;
    virtual void StopPlayerBladeHum() = 0;

    // --- music ---
    // Mode 0: stops the background music with fade when its handle is valid, else ramps the music to 0
    // over 120 frames.
    virtual void StopMusic(int32_t fade) = 0;
    virtual void PauseMusic(int32_t frames) = 0;
    virtual void ResumeMusic(int32_t frames) = 0;
    virtual void RequestBgmVolume(int32_t time, float volume) = 0;
    // Track 1 to 4 of the background music.
    virtual void SetMusicTrackVolume(int32_t track, float volume) = 0;

    // --- MAIN task ---
    virtual void SetCutsceneStarted() = 0;
    virtual void SetCutscenePhase(int32_t phase) = 0;
    virtual void SetCutsceneDisplay() = 0;
    virtual void SetReturnToCutscene() = 0;
    virtual int32_t GamePhase() = 0;
    // When the MAIN task and the stage manager exist and its next fade kind is -1, it becomes kind.
    virtual void OfferNextFadeKind(int32_t kind) = 0;
    virtual void SetCutsceneSeen() = 0;

    // --- skip prompt: 0 none, 1 shown, 2 confirmed ---
    virtual void CreateSkipPrompt() = 0;
    virtual void UpdateSkipPrompt() = 0;
    virtual int32_t SkipPromptState() = 0;
    virtual void SetSkipPromptDisabled(bool disabled) = 0;
    virtual void DestroySkipPrompt() = 0;

    // --- frame services ---
    virtual void StepMiniDemo() = 0;
    // Draws the mini-demo's elements and its shadow pass while it shows.
    virtual void DrawMiniDemo() = 0;
    // The current mini-demo's own lookups, for keys no cut-scene object has.
    virtual void* FindMiniDemoEffectEntry(const char* key) = 0;
    virtual Model* FindMiniDemoModel(const char* key) = 0;
    virtual void ConsumeLightChanges() = 0;
    // Clears the four light slots and the tint slots before the objects set theirs up.
    virtual void ResetLights() = 0;
    virtual void SetStageShadowDirection(float x, float y, float z) = 0;
    virtual void SetFarBloom(bool enabled) = 0;
    virtual void SetFilmNoise() = 0;
    // The draw passes around the objects' own (fog and depth mode, deferred model lists, shadow, far bloom).
    virtual void BeginBackgroundPass() = 0;
    virtual void EndBackgroundPass() = 0;
    virtual void FlushModelList(int32_t list) = 0;
    virtual void DrawShadowPass() = 0;
    virtual void DrawFarBloom() = 0;
    virtual void DrawBlackScreen() = 0;
    virtual void SwitchLensFlareOff() = 0;
    virtual void SetUpLensFlare(int32_t stage, void* list) = 0;

protected:
    ~DemoHost() = default;
};
