#pragma once
#include "game2/system/util/GameVector.h"

// out = point with each of x, y and z held to [min(reference, low), max(reference, high)] (w copied): the
// interval always holds the reference, so a component already beyond a bound is not pulled past the
// reference. True when any component changed.
bool DynClampToRange(Vec4& out, const Vec4& point, const Vec4& reference, const Vec4& high, const Vec4& low);
