#pragma once
// The camera's shake starter, recording each start as (number, amplitude); installs itself while it lives.
#include <utility>
#include <vector>

#include "game2/camera/CameraShake.h"

class FakeCameraShake final : public CameraShakeLink {
public:
    FakeCameraShake() { SetCameraShakeLink(this); }
    ~FakeCameraShake() { SetCameraShakeLink(nullptr); }
    FakeCameraShake(const FakeCameraShake&) = delete;
    FakeCameraShake& operator=(const FakeCameraShake&) = delete;

    void StartShake(int32_t number, float amplitude) override { starts.emplace_back(number, amplitude); }

    std::vector<std::pair<int32_t, float>> starts;
};
