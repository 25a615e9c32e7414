#pragma once
// The game flow's step groups and the services they share (internal to the flow's files).
#include <cstdint>

#include "game2/system/flow/YbGameTask.h"

class MainPlayerPort;
class RslTable;

namespace GameFlowSteps {

constexpr int32_t kFadeTime = 6000;

// The per-tick services: S the stage manager's update, A the actor manager's step.
void S();
void A();

// The black plane: at once or over a time (game-time units), towards black or clear.
void PlaneAtOnce(bool black);
void PlaneFade(bool black, int32_t duration);
void SetPlaneValue(int32_t value);
bool PlaneDone();

bool MoviePlaying();
void MovieUpdate();
// True when the movie was opened.
bool MovieOpen(const char* name);
// The movie volume from the live option volume 2 (0 to 127).
void MovieVolumeFromOptions();

bool SoundLoaderQuiet();
// Both option volumes back to 102, the HUD given them.
void SetDefaultVolumes();

// A whole list file read into buffer through main.file: opened, a zeroed buffer of its aligned length
// (at least 4 bytes) registered with the texture cache, the read started. False, with nothing held,
// when the file cannot be opened or the read cannot start.
bool StartListRead(YbGameTask& main, const char* path, FlowListBuffer& buffer);
// How a read that StartListRead started stands: reading; done (the list is in its buffer); or failed, with
// nothing read, when the caller goes the way it goes when StartListRead finds no file. Once done or failed
// the file is closed and deleted; a failed read also frees the buffer.
enum class ListRead { kReading, kDone, kFailed };
ListRead PollListRead(YbGameTask& main, FlowListBuffer& buffer);
void FreeList(FlowListBuffer& buffer);
// The buffer converted in place as a named-resource table; null when it is none.
RslTable* OpenList(FlowListBuffer& buffer);
void FreeSubtitles(MessageSet*& subtitles);

// Each group runs the step when it is one of its own and answers whether it was.
bool RunBootStep(YbGameTask& main);
bool RunTitleStep(YbGameTask& main);
bool RunStartStep(YbGameTask& main);
bool RunRematchStep(YbGameTask& main);
bool RunPlayStep(YbGameTask& main);
bool RunEventStep(YbGameTask& main);
bool RunMovieStep(YbGameTask& main);
bool RunLastSaveStep(YbGameTask& main);
bool RunSavePointStep(YbGameTask& main);
// The save-point scene staged from play; false (nothing staged) without the scene service.
bool SetUpSavePointScene(YbGameTask& main);

// Play's shared pieces: the script trigger pass (T), the HUD closed with the player's HUD enable.
void T();
void CloseHud();
// The player shown for play: the way into play and a retry's return to play end so. Its status display is
// left as the stage's set-up script left it.
void ShowPlayerForPlay();
// The player's status display enabled, which the set-up's park and the display's closes before a new game or
// a game over leave clear: every way into play does so before it asks for its stage, whose set-up script,
// run as the stage loads, may then turn the display off for play.
void EnablePlayerDisplay();
MainPlayerPort* LivePlayer();
// The rank-up: actors hidden, HUD closed, a reveal, the rank-up screen; step 63.
void StartRankUp(YbGameTask& main);

} // namespace GameFlowSteps
