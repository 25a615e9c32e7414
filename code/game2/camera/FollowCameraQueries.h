#pragma once
// The player's answers as the player camera body asks them, each the answer of "no player" when there is
// none. Shared by the body's files only.
#include <cstdint>
#include <initializer_list>

#include "game2/camera/GameCamera.h"
#include "game2/player/Player.h"

namespace FollowCameraQuery {

// mainState 5 (the ride) or the bike's riding states.
inline bool OnBike(const Player* player)
{
    return player != nullptr && (player->mainState == 5 || player->IsRidingBike());
}

inline int32_t MotionId(const Player* player)
{
    return player != nullptr ? player->motionId : -1;
}

inline bool MotionIs(const Player* player, std::initializer_list<int32_t> motions)
{
    const int32_t motion = MotionId(player);
    for (int32_t m : motions)
        if (m == motion)
            return true;
    return false;
}

// The pad drives the player and no loading screen holds it.
inline bool FreeControl(const Player* player)
{
    return player != nullptr && player->InControl();
}

inline bool AirMotion(const Player* player)
{
    return player != nullptr && player->IsAirMotion();
}

// The motions that crouch the player and lower the camera's pitch.
inline bool LowMotion(const Player* player)
{
    return MotionIs(player, {57, 58, 60, 61, 62, 64});
}

} // namespace FollowCameraQuery

// The segment test of the camera in its own coordinates; w of the hit point 1.
inline bool CameraSegmentHit(Vec4* point, Vec4* normal, const Vec4& from, const Vec4& to)
{
    if (!RayTestCameraCollision(point, normal, from, to))
        return false;
    if (point != nullptr)
        point->w = 1.0f;
    return true;
}
