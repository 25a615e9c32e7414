#pragma once
// Angles measured between vectors, yaws of directions and directions of yaws. Yaw 0 faces +Z and a positive
// yaw turns toward +X; a pitch is positive downward (the pitch of -Y is pi/2). Inverse trigonometry is
// taken in double precision and clamped to its domain unless a function says otherwise. Several of these
// look alike but wrap, clamp or normalise differently, and callers depend on each one's exact answers at
// the seam and for degenerate vectors.
#include "game2/system/util/GameVector.h"

// --- Angles between vectors ---

// acos(a . b / (|a| |b|)), in [0, pi], through the normalised vectors; 0 when either is exactly (0, 0, 0).
float Vec3AngleBetween(const Vec4& a, const Vec4& b);
// acos(a . b) clamped (a and b are taken as unit), negated when (a x b) . axis < 0.
float SignedAngleBetween(const Vec4& a, const Vec4& b, const Vec4& axis);
// The angle that turns a toward b about their common normal, acos(a . b) clamped (a and b are taken as
// unit). Nearly parallel vectors (every component of a x b within 0.001) turn about a x X when |a.z| > 0.9,
// else about a x Z, and the angle is negated when that axis points against a x b. The unit axis, with w 0,
// goes to axis when given.
float AngleAndAxisBetween(Vec4* axis, const Vec4& a, const Vec4& b);
// The angle between a and b with one axis dropped from both (plane 0 drops x, 1 drops y, 2 drops z),
// negative when the cross product of the kept components points down the dropped axis. Any other plane
// number gives 0.
float SignedAngleInPlane(const Vec4& a, const Vec4& b, int plane);
// The unsigned angle between the forward direction of yaw and the horizontal direction from position to
// target.
float AngleToTargetXZ(const Vec4& position, const Vec4& target, float yaw);

// --- Yaws and pitches of directions ---

// Vec3AngleBetween(+Z, (v.x, 0, v.z)), negated when v.x < 0: in [-pi, pi] (straight back is +pi), and 0
// for a vertical or zero v.
float Vec3GetYaw(const Vec4& v);
// The yaw of the horizontal pair (v.x, v.z) in [-pi, pi) (straight back is -pi); 0 when both are below
// 1e-4 in magnitude. v.y is not read.
float Vec2ToYaw(Vec4 v);
// acos(v.z) clamped, negated when v.x < 0: the yaw of a unit v, its z not normalised.
float YawOfXZ(const Vec4& v);
// -asin(v.y) clamped.
float DirectionPitch(const Vec4& v);
// acos(-v.y) clamped: 0 for straight down.
float AngleFromDown(const Vec4& v);
// ||v.y| - 1| > 0.001.
bool IsNotVertical(const Vec4& v);
// yaw = Vec3GetYaw(direction), pitch = 0.
void YawToYawPitch(const Vec4& direction, float& yaw, float& pitch);

// Moves yaw 1/divisor of the short way toward the yaw of the horizontal part of v, wrapped into [-pi, pi).
// False, with yaw as it was, when v has no horizontal part (or its normalised z is not a number); true
// otherwise, also when the yaw is already there.
bool TurnYawToward(float& yaw, const Vec4& v, float divisor);

// --- Directions ---

// (sin yaw, 0, cos yaw): +Z turned about Y by the console rotation; w as it was.
void YawToDirection(Vec4& out, float yaw);
// +Z turned about Y by a + b.
void ForwardFromYaw(float a, float b, Vec4& out);
// +Z turned about Y by yaw, then about X by pitch, with the console axis rotations; w as it was.
void ForwardFromYawPitch(float pitch, float yaw, Vec4& out);
// p turned about the console axis 'X', 'Y' or 'Z' (either case) by angle; another letter leaves p as it is.
// w as it was.
void RotatePointAboutAxis(Vec4& out, char axis, float angle, const Vec4& p);
// A direction within half of angle of d, drawn with three C-runtime random numbers: out = along d + up
// (d x s) + side s, with s = normalise(d x Y) (d x X when |d.y| > 0.8) and out.w = d.w along. An angle not
// above 0 copies d and draws nothing.
void RandomDirectionInCone(Vec4& out, const Vec4& d, float angle);
