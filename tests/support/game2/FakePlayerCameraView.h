#pragma once
// The player camera as the game camera sees it: a view the test sets (negated coordinates), its running
// state, yaw and snap request, recording the target models given, the requests made and the steps run.
// Installs itself while it lives.
#include <vector>

#include "game2/camera/PlayerCameraView.h"

class FakePlayerCameraView final : public PlayerCameraView {
public:
    FakePlayerCameraView()
    {
        view = CameraLookAt::MakeDefault();
        SetPlayerCameraView(this);
    }
    ~FakePlayerCameraView() { SetPlayerCameraView(nullptr); }
    FakePlayerCameraView(const FakePlayerCameraView&) = delete;
    FakePlayerCameraView& operator=(const FakePlayerCameraView&) = delete;

    void SetTargetModel(Model* model) override { targetModels.push_back(model); }
    int32_t ResetRequest() override { return request; }
    void RequestReset(int32_t value, float yaw, bool yawSet) override
    {
        request = value;
        givenYaw = yaw;
        givenYawSet = yawSet;
    }
    bool IsRunning() override { return running; }
    float Yaw() override { return yaw; }
    void Update(float fieldOfView, float seconds, float rate) override { steps.push_back({fieldOfView, seconds, rate}); }
    const CameraLookAt& View() override { return view; }

    struct Step {
        float fieldOfView, seconds, rate;
    };

    CameraLookAt view;
    bool running = true;
    float yaw = 0.0f;
    int32_t request = kPlayerCameraNoReset;
    float givenYaw = 0.0f;
    bool givenYawSet = false;
    std::vector<Model*> targetModels;
    std::vector<Step> steps;
};
