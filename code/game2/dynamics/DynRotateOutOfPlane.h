#pragma once
// Turns a plane normal with a limb: v is turned about the axis by the signed angle from the reference to
// the limb direction w (both taken across the axis), ramped in from no turn while w's part across the axis
// is at most nearLength to the full angle from farLength on, and clamped to [smallest, largest]. A
// direction pointing against the reference is first folded onto the plane across the reference. The leg
// operators use it to let their planes follow the thighs.
#include "game2/system/util/GameVector.h"

Vec4 DynRotateOutOfPlane(const Vec4& v, const Vec4& axis, const Vec4& reference, Vec4 direction, float nearLength,
                         float farLength, float largest, float smallest);
