// The installed stage services: the camera side and the object filter.
#include "game2/stage/StageCameraServices.h"
#include "game2/stage/StageObjectFilter.h"

namespace {

StageCameraServices* g_camera = nullptr;
StageObjectEnabledTest g_objectFilter = nullptr;

} // namespace

StageCameraServices* StageCamera() { return g_camera; }

void SetStageCamera(StageCameraServices* services) { g_camera = services; }

bool IsStageObjectEnabled(int32_t objectNumber) { return g_objectFilter == nullptr || g_objectFilter(objectNumber); }

void SetStageObjectFilter(StageObjectEnabledTest test) { g_objectFilter = test; }
