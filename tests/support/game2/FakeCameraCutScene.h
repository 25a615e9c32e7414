#pragma once
// The running scenes as the camera-cut detection asks for them, answered from fields; installs itself and
// clears the pending cut and the rows on both ends.
#include <cstring>

#include "game2/camera/PendingCameraCut.h"
#include "game2/motion/CameraCutRules.h"

class FakeCameraCutScene : public CameraCutScene {
public:
    FakeCameraCutScene()
    {
        memset(&GetPendingCameraCut(), 0, sizeof(PendingCameraCut));
        SetCameraCutScene(this);
    }
    ~FakeCameraCutScene()
    {
        SetCameraCutScene(nullptr);
        SetCameraCutRules({});
        memset(&GetPendingCameraCut(), 0, sizeof(PendingCameraCut));
    }
    FakeCameraCutScene(const FakeCameraCutScene&) = delete;
    FakeCameraCutScene& operator=(const FakeCameraCutScene&) = delete;

    bool RunningMiniDemo(int32_t& stage, int32_t& index, int32_t& elapsed) override
    {
        stage = miniDemoStage;
        index = miniDemoIndex;
        elapsed = this->elapsed;
        return miniDemoRunning;
    }
    bool RunningSpecialCutScene(int32_t& number, int32_t& elapsed) override
    {
        number = cutScene;
        elapsed = this->elapsed;
        return cutScene >= 0;
    }
    bool PlayerMarkSet() override { return playerMark; }

    bool miniDemoRunning = false;
    int32_t miniDemoStage = 0;
    int32_t miniDemoIndex = 0;
    int32_t cutScene = -1; // a running cut-scene of the special kind, -1 for none
    int32_t elapsed = 0;
    bool playerMark = false;
};
