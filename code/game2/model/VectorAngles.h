#pragma once
// Angles measured between vectors.
#include "game2/system/util/GameVector.h"

// The angle that turns a toward b about their common normal, acos(a . b) clamped (a and b are taken as
// unit). Nearly parallel vectors (every component of a x b within 0.001) turn about a x X when |a.z| > 0.9,
// else about a x Z. The unit axis, with w 0, goes to axis when given.
float AngleAndAxisBetween(Vec4* axis, const Vec4& a, const Vec4& b);
