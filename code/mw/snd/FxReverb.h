#pragma once
// The two reverb effects of an aux bus: the standard one and the one with crosstalk between its sides.
#include <cstdint>

#include "mw/snd/FxBase.h"

namespace mw::snd {

constexpr float PRE_DELAY_TIME_MIN = 0.0f;
constexpr float PRE_DELAY_TIME_MAX_MIN = 0.0f;
constexpr float FUSED_TIME_MIN = 0.0f;

struct ReverbStdParam {
    float preDelayTime = 0.02f; // seconds
    float fusedTime = 3.0f;
    float coloration = 0.6f;
    float damping = 0.4f;
    float outGain = 1.0f;
    int32_t mode1 = 5;
    float preDelayTimeMax = 0.02f;
    int32_t mode2 = 0;
    float earlyGain = 0.0f;
    float fusedGain = 1.0f;
};

struct ReverbHiParam {
    float preDelayTime = 0.02f;
    float fusedTime = 3.0f;
    float coloration = 0.6f;
    float damping = 0.4f;
    float crosstalk = 0.1f;
    float outGain = 1.0f;
    int32_t mode1 = 5;
    float preDelayTimeMax = 0.02f;
    int32_t mode2 = 0;
    float earlyGain = 0.0f;
    float fusedGain = 1.0f;
};

template <typename Param>
class FxReverb : public FxParamEffect<Param> {
public:
    FxReverb() { SetParam(Param{}); }

    // Values outside their ranges are reported and clamped; the pre-delay is held to its maximum. False
    // for a started effect without enough work memory.
    bool SetParam(const Param& param);
};

using FxReverbStd = FxReverb<ReverbStdParam>;
using FxReverbHi = FxReverb<ReverbHiParam>;

} // namespace mw::snd
