/*
 * Answers the questions cut-scene code asks of the game from plain fields, and turns its commands
 * into text a test can compare. Commands mostly go to log in call order, while the drawing passes
 * go to draws as one short string, so the order of a frame can be checked by itself. Most commands
 * do not feed back into the answers; the exceptions are the stage load state and the screen fade,
 * whose busy flag is loaded when a fade starts and stays until the test clears it.
 */
#pragma once
// The game around a cut-scene as a test sets it up: a stage manager or none, fades that end when the test
// says, a skip prompt whose state the test sets. Every call that changes something is logged as a line.
#include <string>
#include <vector>

#include "game2/system/ybdemo/DemoHost.h"

class FakeDemoHost final : public DemoHost {
public:
    bool HasStageManager() override { return stageManager; }
    // The line is written whether or not the fade is accepted, so a refused attempt still shows in
    // the log.
    bool StartStageFade(int32_t kind, int32_t option, int32_t value) override
    {
        Log("stage fade " + std::to_string(kind) + " " + std::to_string(option) + " " + std::to_string(value));
        return stageFadeAccepted;
    }
    // Without a stage manager the answer is -1 whatever was stored; the stored state shows again
    // once stageManager is set.
    int32_t StageLoadState() override { return stageManager ? stageLoadState : -1; }
    void SetStageLoadState(int32_t state) override
    {
        stageLoadState = state;
        Log("stage load state " + std::to_string(state));
    }
    void HandStageFollowUp(int32_t kind, int32_t value) override
    {
        Log("follow-up " + std::to_string(kind) + " " + std::to_string(value));
    }
    bool StageKeepsActorsInvisible() override { return false; }

    // Kind 2 over 30 with the cover kept logs "fade out 2 30 covered". The busy flag is taken from
    // fadeOutLasts even when the fade is refused, so a test of refusal that also reads the busy
    // flag should set both fields.
    bool StartScreenFadeOut(int32_t kind, int32_t time, bool keepCovered) override
    {
        Log("fade out " + std::to_string(kind) + " " + std::to_string(time) + (keepCovered ? " covered" : ""));
        fadeOutBusy = fadeOutLasts;
        return fadeOutAccepted;
    }
    // The kind is ignored: there is one busy flag for all fades out, and a test ends a lasting
    // fade by clearing fadeOutBusy.
    bool IsScreenFadeOutBusy(int32_t) override { return fadeOutBusy; }
    void StartScreenFadeIn(int32_t kind) override { Log("fade in " + std::to_string(kind)); }
    bool IsScreenFadeInBusy() override { return false; }
    bool ScreenTransitionExists() override { return false; }
    void TryRaiseCaptureRequest() override {}
    void TakeCaptureRequest() override {}
    bool CaptureAtEndWanted() override { return false; }
    void RaiseCaptureAndClearCaptured() override { Log("capture"); }
    // Any nonzero towardOpaque counts as going to black, so 1 over 15 logs "plane to black 15" and
    // 0 logs "plane clear 15".
    void FadeBlackPlane(uint8_t towardOpaque, int32_t time) override
    {
        Log(std::string(towardOpaque ? "plane to black " : "plane clear ") + std::to_string(time));
    }
    bool BlackPlaneDone() override { return blackPlaneDone; }

    bool HasActorManager() override { return true; }
    void HideActorsForCutscene() override { Log("hide actors"); }
    void ShowActors() override { Log("show actors"); }
    void SetActorsShown(bool shown) override { Log(shown ? "actors shown" : "actors not shown"); }
    bool PlayerDead() override { return false; }
    void EndPlayerSpecialMode() override { Log("end special mode"); }
    void StopPlayerBladeHum() override { Log("blade hum off"); }

    void StopMusic(int32_t fade) override { Log("stop music " + std::to_string(fade)); }
    void PauseMusic(int32_t frames) override { Log("pause music " + std::to_string(frames)); }
    void ResumeMusic(int32_t frames) override { Log("resume music " + std::to_string(frames)); }
    // The volume is cut to whole percent, not rounded: 0.5 gives "50%" and 0.125 gives "12%".
    void RequestBgmVolume(int32_t time, float volume) override
    {
        Log("music volume " + std::to_string(time) + " " + std::to_string(int(volume * 100)) + "%");
    }
    void SetMusicTrackVolume(int32_t track, float volume) override
    {
        Log("music track " + std::to_string(track) + " " + std::to_string(int(volume * 100)) + "%");
    }

    void SetCutsceneStarted() override { Log("cut-scene started"); }
    // Only logs; GamePhase keeps answering the field the test set, so a test that needs the phase
    // to move must change gamePhase itself.
    void SetCutscenePhase(int32_t phase) override { Log("phase " + std::to_string(phase)); }
    void SetCutsceneDisplay() override {}
    void SetReturnToCutscene() override { Log("return to cut-scene"); }
    int32_t GamePhase() override { return gamePhase; }
    void OfferNextFadeKind(int32_t kind) override { Log("next fade " + std::to_string(kind)); }
    void SetCutsceneSeen() override { Log("seen"); }

    void CreateSkipPrompt() override { Log("prompt made"); }
    void UpdateSkipPrompt() override {}
    int32_t SkipPromptState() override { return promptState; }
    // Does not touch promptState, so a prompt switched off still answers the state the test gave
    // it.
    void SetSkipPromptDisabled(bool disabled) override { Log(disabled ? "prompt off" : "prompt on"); }
    void DestroySkipPrompt() override { Log("prompt gone"); }

    void StepMiniDemo() override {}
    void DrawMiniDemo() override {}
    void* FindMiniDemoEffectEntry(const char*) override { return nullptr; }
    Model* FindMiniDemoModel(const char*) override { return nullptr; }
    void ConsumeLightChanges() override {}
    void ResetLights() override {}
    void SetStageShadowDirection(float, float, float) override { Log("shadow direction"); }
    void SetFarBloom(bool enabled) override { Log(enabled ? "far bloom on" : "far bloom off"); }
    void SetFilmNoise() override { Log("film noise"); }
    // From here the passes add one letter each, and a model list adds its number: background begun
    // and ended, then list 3, then shadows reads "BE3S".
    void BeginBackgroundPass() override { draws += "B"; }
    void EndBackgroundPass() override { draws += "E"; }
    void FlushModelList(int32_t list) override { draws += std::to_string(list); }
    void DrawShadowPass() override { draws += "S"; }
    void DrawFarBloom() override { draws += "F"; }
    void DrawBlackScreen() override { draws += "K"; }
    void SwitchLensFlareOff() override { Log("lens flare off"); }
    void SetUpLensFlare(int32_t stage, void*) override { Log("lens flare " + std::to_string(stage)); }

    // Matches a whole line exactly, at any position. It tells neither order nor count, so a test
    // that cares about those must walk log itself.
    bool Logged(const std::string& line) const
    {
        for (const std::string& entry : log)
            if (entry == line)
                return true;
        return false;
    }

    bool stageManager = false;
    bool stageFadeAccepted = true;
    int32_t stageLoadState = 0;
    bool fadeOutAccepted = true;
    // Copied into fadeOutBusy at each fade out; left false, a fade is already over when first
    // asked about.
    bool fadeOutLasts = false;
    bool fadeOutBusy = false;
    bool blackPlaneDone = true;
    int32_t gamePhase = 0;
    int32_t promptState = 0;
    std::vector<std::string> log;
    std::string draws;

private:
    void Log(std::string line) { log.push_back(std::move(line)); }
};
