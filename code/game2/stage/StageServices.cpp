// The installed stage services: the camera side, the object filter, the display, the save room, play and
// the later owners' world services.
#include "engine/core/ServiceCensus.h"
#include "game2/stage/StageCameraServices.h"
#include "game2/stage/StageObjectFilter.h"
#include "game2/stage/StageServicesOfPlay.h"

namespace {

// The slots borrow their objects: a setter only stores the pointer and nothing here deletes it, so
// whoever installs a service must clear the slot before that service goes away.
StageCameraServices* g_camera = nullptr;
StageObjectEnabledTest g_objectFilter = nullptr;
StageHudServices* g_hud = nullptr;
StageHudDisplay* g_display = nullptr;
StageMiniMap* g_miniMap = nullptr;
StageSaveRoomServices* g_saveRoom = nullptr;
StagePlayServices* g_play = nullptr;
StageWorldServices* g_world = nullptr;
// The tests read the slots when they are called, not when the table is built, so a service
// installed later is still reported as present.
const CensusEntry g_census[] = {
    {"StageCamera", [] { return g_camera != nullptr; }},
    {"StageObjectFilter", [] { return g_objectFilter != nullptr; }},
    {"StageHud", [] { return g_hud != nullptr; }},
    {"StageDisplay", [] { return g_display != nullptr; }},
    {"StageMiniMap", [] { return g_miniMap != nullptr; }},
    {"StageSaveRoom", [] { return g_saveRoom != nullptr; }},
    {"StagePlay", [] { return g_play != nullptr; }},
    {"StageWorld", [] { return g_world != nullptr; }},
};

} // namespace

// Null until a service is installed and again after null is set, so callers test the result before
// using it.
StageCameraServices* StageCamera() { return g_camera; }

void SetStageCamera(StageCameraServices* services) { g_camera = services; }

// Without a filter every object number counts as enabled. The null test has to stay first, since
// it keeps the call from going through a null function pointer.
bool IsStageObjectEnabled(int32_t objectNumber) { return g_objectFilter == nullptr || g_objectFilter(objectNumber); }

void SetStageObjectFilter(StageObjectEnabledTest test) { g_objectFilter = test; }

StageHudServices* StageHud() { return g_hud; }

// Replaces the former pointer without telling the old service.
void SetStageHud(StageHudServices* services) { g_hud = services; }

StageMiniMap* StageMiniMapOwner() { return g_miniMap; }

void SetStageMiniMap(StageMiniMap* map) { g_miniMap = map; }

StageHudDisplay* StageDisplay() { return g_display; }

void SetStageDisplay(StageHudDisplay* display) { g_display = display; }

StageSaveRoomServices* StageSaveRoom() { return g_saveRoom; }

void SetStageSaveRoom(StageSaveRoomServices* services) { g_saveRoom = services; }

StagePlayServices* StagePlay() { return g_play; }

void SetStagePlay(StagePlayServices* services) { g_play = services; }

StageWorldServices* StageWorld() { return g_world; }

void SetStageWorld(StageWorldServices* services) { g_world = services; }
