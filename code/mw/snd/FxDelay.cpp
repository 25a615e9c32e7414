/*
 * Clamps the delay parameters into a working record, the maximum first because it bounds the
 * delay, and gives both records to Keep.
 */
#include "mw/snd/FxDelay.h"

#include "mw/snd/FxParamCheck.h"

namespace mw::snd {

bool FxDelay::SetParam(const DelayParam& param)
{
    MW_ASSERT(param.delay >= DELAY_MIN);
    MW_ASSERT(param.maxDelay >= MAX_DELAY_MIN);
    DelayParam next;
    next.maxDelay = fx::AtLeast(param.maxDelay, MAX_DELAY_MIN);
    // A delay of 200 under a maximum of 160 becomes 160.
    next.delay = param.delay > next.maxDelay ? next.maxDelay : fx::AtLeast(param.delay, DELAY_MIN);
    next.feedback = MW_FX_RANGE(param, feedback, 0.0f, 0.99f);
    next.outGain = MW_FX_RANGE(param, outGain, 0.0f, 1.0f);
    next.lpf = MW_FX_RANGE(param, lpf, 0.0f, 1.0f);
    return Keep(param, next, next.maxDelay != GetWorkingParam().maxDelay);
}

} // namespace mw::snd
