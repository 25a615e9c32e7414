#pragma once
// The delay effect of an aux bus.
#include "mw/snd/FxBase.h"

namespace mw::snd {

struct DelayParam {
    float delay = 160.0f; // milliseconds
    float feedback = 0.4f;
    float outGain = 1.0f;
    float maxDelay = 160.0f;
    float lpf = 1.0f;
};

class FxDelay : public FxParamEffect<DelayParam> {
public:
    static constexpr float DELAY_MIN = 0.04f;
    static constexpr float MAX_DELAY_MIN = 0.04f;

    FxDelay() { SetParam(DelayParam{}); }

    // Values outside their ranges are reported and clamped; the delay is held to the maximum. False for a
    // started effect without enough work memory.
    bool SetParam(const DelayParam& param);
};

} // namespace mw::snd
