/*
 * Clamps a reverb parameter record with one template body for both record types, of which only one
 * has a crosstalk field. The pre-delay maximum is settled before the pre-delay it bounds.
 */
#include "mw/snd/FxReverb.h"

#include <type_traits>

#include "mw/snd/FxParamCheck.h"

namespace mw::snd {

template <typename Param>
bool FxReverb<Param>::SetParam(const Param& param)
{
    MW_ASSERT(param.preDelayTime >= PRE_DELAY_TIME_MIN);
    MW_ASSERT(param.fusedTime >= FUSED_TIME_MIN);
    MW_ASSERT(param.preDelayTimeMax >= PRE_DELAY_TIME_MAX_MIN);
    // Starting from a copy carries over mode1 and mode2, which are not range-checked.
    Param next = param;
    next.preDelayTimeMax = fx::AtLeast(param.preDelayTimeMax, PRE_DELAY_TIME_MAX_MIN);
    next.preDelayTime = ClampFloat(param.preDelayTime, PRE_DELAY_TIME_MIN, next.preDelayTimeMax);
    next.fusedTime = fx::AtLeast(param.fusedTime, FUSED_TIME_MIN);
    next.coloration = MW_FX_RANGE(param, coloration, 0.0f, 1.0f);
    next.damping = MW_FX_RANGE(param, damping, 0.0f, 1.0f);
    if constexpr (std::is_same_v<Param, ReverbHiParam>)
        next.crosstalk = MW_FX_RANGE(param, crosstalk, 0.0f, 1.0f);
    next.outGain = MW_FX_RANGE(param, outGain, 0.0f, 1.0f);
    next.earlyGain = MW_FX_RANGE(param, earlyGain, 0.0f, 1.0f);
    next.fusedGain = MW_FX_RANGE(param, fusedGain, 0.0f, 1.0f);
    // Compared before Keep overwrites the working record.
    const bool maximumChanged = next.preDelayTimeMax != this->GetWorkingParam().preDelayTimeMax;
    return this->Keep(param, next, maximumChanged);
}

// The body is in this source file, so other files can link only against the versions instantiated
// here.
template class FxReverb<ReverbStdParam>;
template class FxReverb<ReverbHiParam>;

} // namespace mw::snd
