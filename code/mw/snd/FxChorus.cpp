/*
 * Builds a clamped working copy of the five chorus parameters and gives both records to Keep, with
 * no maximum delay to report as changed.
 */
#include "mw/snd/FxChorus.h"

#include "mw/snd/FxParamCheck.h"

namespace mw::snd {

bool FxChorus::SetParam(const ChorusParam& param)
{
    ChorusParam next;
    next.delayTime = MW_FX_RANGE(param, delayTime, 0.1f, 50.0f);
    next.depth = MW_FX_RANGE(param, depth, 0.0f, 1.0f);
    next.rate = MW_FX_RANGE(param, rate, 0.1f, 2.0f);
    next.feedback = MW_FX_RANGE(param, feedback, 0.0f, 0.99f);
    next.outGain = MW_FX_RANGE(param, outGain, 0.0f, 1.0f);
    return Keep(param, next, false);
}

} // namespace mw::snd
