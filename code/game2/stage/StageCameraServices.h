#pragma once
// What the stage needs of the game camera and the cut-scene code: the camera-area nodes, the stage's path
// groups, the focus position that the area streaming measures from, whether a mini-demo holds the stage's
// motion and the cut-scene between stages. The camera code installs its implementation;
// without one the stage registers nothing, keeps its observer, never yields to a mini-demo and sees no
// cut-scene.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

struct ModelNode;

class StageCameraServices {
public:
    // Registers the subtree's nodes whose names begin with "CAMAREA" in the free camera-area slots; the
    // number of slots used afterwards.
    virtual int32_t AddCameraAreas(ModelNode* subtree) = 0;
    // Unregisters them; the number of slots used afterwards.
    virtual int32_t RemoveCameraAreas(ModelNode* subtree) = 0;
    // A group of placed objects (a node whose children are the objects) joins the stage path groups.
    virtual void AddPathGroup(ModelNode* group, int32_t objectCount) = 0;
    // The stage is unloaded: the path groups go.
    virtual void ClearPathGroups() = 0;
    // The position the camera is focused on; false without one.
    virtual bool FocusPosition(Vec3* position) = 0;
    // True while a mini-demo is loaded that has not ended.
    virtual bool MiniDemoRunning() = 0;
    virtual void StopMiniDemo() = 0;
    // The cut-scene task holds a cut-scene of header kind 1 or 2 (one that plays between stages).
    virtual bool CutsceneLoaded() = 0;

protected:
    ~StageCameraServices() = default;
};

StageCameraServices* StageCamera();
void SetStageCamera(StageCameraServices* services);
