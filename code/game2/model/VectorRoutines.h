#pragma once
// Small vector, rotation and intersection routines that the camera, the key-frame animation, the limb
// solver, the effects and the collision queries share. Single precision, nothing allocated. (A matrix made
// from four rows is Matrix44::SetRows.)
#include "console/mtx/MtxTypes.h"
#include "game2/model/Matrix44.h"
#include "game2/system/util/GameVector.h"

// out = a + (b - a) t on all four components; t is not clamped.
void Vec4Lerp(Vec4& out, const Vec4& a, float t, const Vec4& b);
// Exactly a for t <= 0, exactly b for t >= 1, Vec4Lerp between.
void ClampedLerp4(Vec4& out, const Vec4& a, float t, const Vec4& b);

// The point at radius from the frame's translation c towards p: c + (p - c) radius / |p - c| over all
// four components, the length taken over x, y and z. fallback when p lies on c.
void PointAtDistance(Vec4& out, const Vec4& p, const Matrix44& frame, const Vec4& fallback, float radius);

// A rotation key track: two rotations, the time between them, and the angles the last step gave.
struct RotationTrack {
    Quat from;
    Quat to;
    float duration;
    Vec3 angles; // about X, Y and Z
};
// Blends from towards to by time / duration (0 for a duration of 0) along the shorter arc
// (QuatBlendShortArc), turns the unnormalised blend into a rotation matrix and stores its angles about X
// (atan2 of m21, m22), Y (asin of -m20, held to +-pi/2) and Z (atan2 of m10, m00).
void RotationKeyStep(RotationTrack& track, float time);

// The ray from origin through 'through' (and on beyond it) against triangle a, b, c, whose normal is
// n = (c - a) x (b - a), unnormalised. Only the face n points to can be hit: den = n . (origin - through)
// must be positive. One-sided, an origin behind the plane (n . (origin - a) < 0) misses too; without it
// such an origin still hits, the point then lying behind it. On a hit the point, origin + (through -
// origin) (n . (origin - a)) / den, and n are written where asked.
bool RayTriangle(const Vec3& origin, const Vec3& through, const Vec3& a, const Vec3& b, const Vec3& c, Vec3* point,
                 Vec3* normal, bool oneSided);

// The C library's ceiling of x, computed in double precision.
float Ceiling(float x);
