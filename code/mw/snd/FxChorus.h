#pragma once
// The chorus effect of an aux bus.
#include "mw/snd/FxBase.h"

namespace mw::snd {

struct ChorusParam {
    float delayTime = 10.0f; // milliseconds
    float depth = 0.5f;
    float rate = 1.0f; // Hz
    float feedback = 0.0f;
    float outGain = 1.0f;
};

class FxChorus : public FxParamEffect<ChorusParam> {
public:
    FxChorus() { SetParam(ChorusParam{}); }

    // Values outside their ranges are reported and clamped. False for a started effect without enough
    // work memory.
    bool SetParam(const ChorusParam& param);
};

} // namespace mw::snd
