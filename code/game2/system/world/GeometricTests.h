#pragma once
// Plain geometric tests that game code of many subsystems shares: points between points and inside
// triangle columns, a segment through a triangle, a ray against a sphere, planes, touching spheres, yaws and
// pitches of pairs, and the virtual screen's bounds. Only x, y and z of the vectors are read.
#include <cstdint>

#include "game2/system/util/GameVector.h"

constexpr int32_t kVirtualScreenWidth = 854;
constexpr int32_t kVirtualScreenHeight = 480;

// 0 < x <= 853 and 0 < y < 480.
bool IsOnVirtualScreen(int32_t x, int32_t y);
int32_t GetVirtualScreenWidth();
int32_t GetVirtualScreenHeight();

// p within the box spanned by a and b on every axis: (p - a)(p - b) <= 0.
bool IsBetweenPoints(const Vec4& a, const Vec4& p, const Vec4& b);
// For every edge (corner i, corner i + 1) the normalised cross product of (corner i - p) and
// (corner i + 1 - p) points along the normal (non-negative dot product).
bool IsInsideTriangleColumn(const Vec4& p, const Vec4 (&corners)[3], const Vec4& normal);
// Where the segment from start to end passes through the triangle: the point on the triangle's plane,
// between the ends on every axis and inside the triangle's column; written to out when given.
bool SegmentThroughTriangle(const Vec4& end, const Vec4& start, Vec4* out, const Vec4 (&corners)[3]);
// A ray (unit direction) against a sphere: false when it starts outside and points away, or misses. The
// distance is 0 from inside. Distance and point are written only when the distance output is given (the
// point only when it is given too).
bool RayHitsSphere(const Vec4& origin, const Vec4& direction, const Vec4& centre, float radius, Vec4* point,
                   float* distance);
// |normal . point - offset| <= tolerance.
bool IsOnPlane(const Vec4& point, const Vec4& normal, float offset, float tolerance);
// |a - b|^2 < (ra + rb)^2.
bool SpheresTouch(const Vec4& a, float ra, const Vec4& b, float rb);
// The yaw of the pair (x, z): 0 when both are below 1e-4 in magnitude; else acos(z / length), negated for
// x < 0, in [-pi, pi).
float PairToYaw(float x, float z);
// The pitch of (y, z): 0 when both are below 1e-4 in magnitude; else acos(z / length), negated for y > 0,
// in [-pi, pi).
float PitchOfYZ(float y, float z);
// (sin yaw, 0, cos yaw).
Vec4 YawToForward(float yaw);
// Adds 2pi once when the angle is below -pi.
float WrapAngleOnce(float angle);
