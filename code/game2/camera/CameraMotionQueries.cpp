/*
 * Reads the frame and length of the motion held by the GameCamera instance, and can stop it.
 * Nothing is stored here, so each call reflects the camera at that moment. Only GetFrame also
 * checks the mode; the others answer for a motion held in any mode.
 */
#include "game2/camera/CameraMotionQueries.h"

#include "game2/camera/GameCamera.h"
#include "game2/motion/AnimInstance.h"
#include "game2/motion/Motion.h"

namespace {

const AnimInstance* CurrentCameraMotion()
{
    return GameCamera::Instance().motion;
}

} // namespace

float CameraMotion::GetFrame()
{
    const GameCamera& camera = GameCamera::Instance();
    return camera.mode == kCameraMotion && camera.motion != nullptr ? camera.motion->frame : 0.0f;
}

float CameraMotion::GetFrameAnyMode()
{
    const AnimInstance* motion = CurrentCameraMotion();
    return motion != nullptr ? motion->frame : 0.0f;
}

float CameraMotion::GetLength()
{
    const AnimInstance* motion = CurrentCameraMotion();
    if (motion == nullptr || motion->motion == nullptr || motion->motion->image == nullptr)
        return 0.0f;
    return float(motion->motion->Data()->length);
}

void CameraMotion::Stop()
{
    if (AnimInstance* motion = GameCamera::Instance().motion)
        motion->Stop();
}
