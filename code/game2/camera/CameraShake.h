#pragma once
// Starting a camera shake on the global shake set, as the motion code asks for the shakes tied to motion
// frames. Installed by the camera code; with none installed no shake starts.
#include <cstdint>

class CameraShakeLink {
public:
    virtual void StartShake(int32_t number, float amplitude) = 0;

protected:
    ~CameraShakeLink() = default;
};

CameraShakeLink* GetCameraShakeLink();
void SetCameraShakeLink(CameraShakeLink* link);
