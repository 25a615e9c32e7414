#pragma once
// The game flow: the MAIN task's step machine from the boot save check through the logos, the opening,
// the title and the entry into play. One step runs per tick (two where a step runs on into the next); a
// step waits by staying. The flow owns no resources beyond the MAIN task's list buffers and subtitles.
// Main thread only.
#include <cstddef>
#include <cstdint>

#include "game2/system/flow/GameFlowPort.h"

class YbGameTask;

class GameFlow final : public GameFlowPort {
public:
    void RunStep(YbGameTask& main) override;
};

// The flow of the program, installed at the game's init.
void InstallGameFlow();
// Gives back what the flow holds in the MAIN task: a file being read, the list buffers, the subtitles.
// The MAIN task's tear-down calls it.
void ReleaseFlowResources(YbGameTask& main);

// A movie request: step 92 with each non-null name kept, cut to its field. True.
bool RequestMovie(const char* movie, const char* subtitles);
void RequestMovieStep();
// Steps 42 to 44 (the opening cut-scene and the first title), and step 50 (game over); false without a
// MAIN task.
bool IsOpeningPhase();
bool IsGameOverStep();
// In play (step 48 or above, or exactly 48), the stage quiet and no transition busy.
bool IsPlayReady(bool onlyStep48);

// The boss rematch: the current fight's result, reported once per fight (a won fight ends the rematch
// screen's fight unless the stage is one of the final ones); the rematch screen's timer stopped.
void SetRematchResult(bool won);
void StopRematchTimer();
// The rematch screen exists and its fight runs (its state, the screens port's result, is 3).
bool IsRematchScreenInFight();

// Plays save motion n on the player (and, for the second character, on the stage model) and makes it the
// current one; false, with nothing changed, when the player refuses it.
bool PlaySaveMotion(YbGameTask& main, int32_t n, float blend);

// The last save's sequence, one sub-step (lastSaveStep) per call: the save list read, the save menu shown
// behind a reveal, the save, the menu closed. True once done, also when the list cannot be read.
bool RunLastSave(YbGameTask& main);

// The engine's movie file for a game movie name: every ".thp" becomes the platform's movie extension
// (".webm" before start-up set one); when the result does not fit out, the game's name is cut into it.
void EngineMovieName(const char* name, char* out, size_t outSize);
