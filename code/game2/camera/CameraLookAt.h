#pragma once
// The view record that the cameras exchange and the game's view queries read: eye and target points, the
// unit direction between them, the up axis, the distance, the Euler angles, the lens and the basis whose
// rows are right, up, direction and eye. The record holds its owner's coordinates (the player camera's
// are the world's negated). Points keep w 1 and directions w 0.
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
};
