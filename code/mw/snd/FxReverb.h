#pragma once
// The two reverb effects of an aux bus, the standard one and the one with crosstalk between its sides:
// each keeps its parameter record as given and the clamped working copy.
#include <cstdint>

#include "mw/snd/FxBase.h"

namespace mw::snd {

constexpr float PRE_DELAY_TIME_MIN = 0.0f;
constexpr float PRE_DELAY_TIME_MAX_MIN = 0.0f;
constexpr float FUSED_TIME_MIN = 0.0f;

class FxReverbStd : public FxBase {
public:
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

    FxReverbStd() { SetParam(ReverbStdParam{}); }

    // Values outside their ranges are reported and clamped; the pre-delay is held to its maximum. False
    // for a started effect without enough work memory.
    bool SetParam(const ReverbStdParam& param);
    const ReverbStdParam& GetParam() const { return stored; }
    const ReverbStdParam& GetWorkingParam() const { return working; }

private:
    ReverbStdParam stored;
    ReverbStdParam working;
};

class FxReverbHi : public FxBase {
public:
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

    FxReverbHi() { SetParam(ReverbHiParam{}); }

    bool SetParam(const ReverbHiParam& param);
    const ReverbHiParam& GetParam() const { return stored; }
    const ReverbHiParam& GetWorkingParam() const { return working; }

private:
    ReverbHiParam stored;
    ReverbHiParam working;
};

} // namespace mw::snd
