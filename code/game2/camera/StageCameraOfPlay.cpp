// The stage's side of the camera in play: the stage model's "CAMAREA" nodes become the player camera's
// areas, its path groups go to the game's table, and the mini-demo the actor manager knows answers whether
// one runs. The focus position and the cut-scene task have no part in the program yet: the stage keeps its
// own observer, and no cut-scene is seen between stages.
#include "game2/camera/GameCameraInstall.h"

#include "game2/camera/PlayerCamera.h"
#include "game2/camera/StagePathGroups.h"
#include "game2/demo/MiniDemo.h"
#include "game2/stage/StageCameraServices.h"
#include "game2/system/actors/ActorServices.h"

namespace {

constexpr int32_t kMiniDemoEnded = 10;

class PlayStageCamera final : public StageCameraServices {
public:
    int32_t AddCameraAreas(ModelNode* subtree) override
    {
        return PlayerCamera::Instance().follow.areas.AddModelAreas(subtree);
    }
    int32_t RemoveCameraAreas(ModelNode* subtree) override
    {
        return PlayerCamera::Instance().follow.areas.RemoveModelAreas(subtree);
    }
    void AddPathGroup(ModelNode* group, int32_t objectCount) override
    {
        StagePathGroups::Instance().Add(group, objectCount);
    }
    void ClearPathGroups() override { StagePathGroups::Instance().Clear(); }
    bool FocusPosition(Vec3*) override { return false; }
    bool MiniDemoRunning() override
    {
        int32_t state = 0;
        uint8_t displayBlock = 0;
        return ActorPortSet.miniDemo != nullptr && ActorPortSet.miniDemo->Status(&state, &displayBlock) &&
               state != kMiniDemoEnded;
    }
    // The stage's actors and models go with it: the scene is dropped with its elements.
    void StopMiniDemo() override { MiniDemo::Discard(); }
    bool CutsceneLoaded() override { return false; }
};

PlayStageCamera g_stageCamera;

} // namespace

void InstallStageCamera()
{
    SetStageCamera(&g_stageCamera);
}
