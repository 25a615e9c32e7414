#pragma once
// The view record that the cameras exchange and the game's view queries read: eye and target points, the
// unit direction between them, the up axis, the distance, the Euler angles, the lens and the basis whose
// rows are right, up, direction and eye. The record holds its owner's coordinates (the player camera's
// are the world's negated). Points keep w 1 and directions w 0. The record stays an aggregate, so a
// zero-initialised one is a valid "nothing set yet" state; MakeDefault gives the working default.
#include "game2/model/Matrix44.h"
#include "game2/system/util/GameVector.h"

struct CameraLookAt {
    Vec4 eye;
    Vec4 direction;
    Vec4 up;
    Vec4 target;
    float distance;
    float yaw;
    float pitch;
    float roll;
    float fov;
    float aspect;
    alignas(16) Matrix44 basis;

    // Set from eye (0, 0, 0), target (0, 0, 1) and up hint (0, -1, 0), fov 45 degrees, aspect 1.
    static CameraLookAt MakeDefault();

    // Eye, target, direction and distance from the two points; the basis from the direction, the up hint
    // and the eye; up = the basis' up row; yaw, pitch and roll from the basis. Eye and target must differ.
    void Set(const Vec4& eyePoint, const Vec4& targetPoint, const Vec4& upHint);
    // w components back to 1 (points) and 0 (directions); basis rows = up x direction, up, direction, eye.
    void UpdateBasis();
};

namespace OrbitCamera {

// Stores yaw and pitch, points the direction along them ((sin y cos p, -sin p, cos y cos p)) and moves the
// eye so the target stays where it is at the same distance. Roll, up and the basis are left alone.
void SetAngles(CameraLookAt& view, float yaw, float pitch);

} // namespace OrbitCamera

namespace CameraView {

// v.x x basis row 0 + v.y x row 1 + v.z x row 2, all four components: a view-space offset in the
// record's own coordinates.
void RotateToWorld(const CameraLookAt& view, Vec4& out, const Vec4& v);

} // namespace CameraView
