#include "game2/camera/CameraShake.h"

namespace {

CameraShakeLink* g_link = nullptr;

} // namespace

CameraShakeLink* GetCameraShakeLink()
{
    return g_link;
}

void SetCameraShakeLink(CameraShakeLink* link)
{
    g_link = link;
}
