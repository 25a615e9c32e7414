#pragma once
// The missions: sixteen main missions and 56 side missions, each with the event list "EVENT/<name>.RSL"
// that its script drives ("M00".."M15", "SM00".."SM55"); the selected main mission, the side-mission
// table of the progress record, the script's requests and tests, the side-mission result and the
// side-mission timer task. Everything does nothing, or answers false or -1, while there is no MAIN task.
#include <cstdint>

constexpr int32_t kMainMissionCount = 16;
constexpr int32_t kSideMissionTimerCountdown = 720000; // two minutes in game-time units

// "EVENT/M%02d.RSL" of mission into name (64 bytes).
void MainMissionEventListName(int32_t mission, char* name);
// The selected main mission by its event-list name; -1 when none matches.
int32_t GetMainMissionIndex();
// The script's request to load side mission n: only in play (mode 6, or flow step 48), for n other than -1
// and once the script task exists; the flow then goes to its side-mission load.
bool LoadSubMissionRequest(int32_t n);
// Side missions 0..55 only: any other index is ignored, so script values never reach other fields.
void SetSideMissionAccepted(int32_t n, bool on);
bool IsSideMissionAccepted(int32_t n);
// The appearance countdown := seconds x 6000 (held at the int32 limits).
void SetSideMissionPopTime(int32_t n, int32_t seconds);
// The current side mission is one played on the field (2, 4, 5, 7, 9, 13, 14, 24).
bool IsFieldPlayPhase();
// The result test of a side mission's kind once play is quiet: -1 no result yet, else 0, 1 or 2.
int32_t SideMissionResult(int32_t kind);
// Starts the side-mission timer task over playObject (true when one runs already); false without a MAIN
// task or when the task cannot be made.
bool StartSideMissionTask(void* playObject);
void EndSideMissionTask();
bool IsSideMissionTaskRunning();
