#pragma once
// The parameter checks the aux-bus effects share: a value outside its range is reported and taken at the
// nearest end. The bounds are single-precision values; the reports print them as doubles.
#include "mw/db/DbCheck.h"
#include "mw/snd/Util.h"

namespace mw::snd::fx {

inline float AtLeast(float value, float low)
{
    return value < low ? low : value;
}

} // namespace mw::snd::fx

// "param.<field> is out of bounds(%f)\n%f <= param.<field> <= %f not satisfied." for a value outside
// [low, high]; evaluates to the clamped value.
#define MW_FX_RANGE(param, field, low, high) \
    (MW_FMINMAX_ASSERT(param.field, (low), (high)), ::mw::snd::ClampFloat(param.field, (low), (high)))
