/*
 * Holds a point, component by component, in an interval widened to take in a reference point.
 */
#include "game2/dynamics/DynClamp.h"

#include <algorithm>

namespace {

bool Hold(float& value, float reference, float high, float low)
{
    // With reference 5, low 0 and high 2 the top becomes 5, so 7 is held to 5.
    const float top = std::max(reference, high);
    const float bottom = std::min(reference, low);
    const float held = value > top ? top : (value < bottom ? bottom : value);
    const bool changed = held != value;
    value = held;
    return changed;
}

} // namespace

bool DynClampToRange(Vec4& out, const Vec4& point, const Vec4& reference, const Vec4& high, const Vec4& low)
{
    out = point;
    // The results are stored first, since || between the calls would skip the components after the
    // first change.
    const bool x = Hold(out.x, reference.x, high.x, low.x);
    const bool y = Hold(out.y, reference.y, high.y, low.y);
    const bool z = Hold(out.z, reference.z, high.z, low.z);
    return x || y || z;
}
