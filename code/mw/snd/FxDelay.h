#pragma once
// The delay effect of an aux bus: its parameter record as given and the clamped working copy.
#include "mw/snd/FxBase.h"

namespace mw::snd {

class FxDelay : public FxBase {
public:
    static constexpr float DELAY_MIN = 0.04f;
    static constexpr float MAX_DELAY_MIN = 0.04f;

    struct DelayParam {
        float delay = 160.0f; // milliseconds
        float feedback = 0.4f;
        float outGain = 1.0f;
        float maxDelay = 160.0f;
        float lpf = 1.0f;
    };

    FxDelay() { SetParam(DelayParam{}); }

    // Values outside their ranges are reported and clamped; the delay is held to the maximum. False for a
    // started effect without enough work memory.
    bool SetParam(const DelayParam& param);
    const DelayParam& GetParam() const { return stored; }
    const DelayParam& GetWorkingParam() const { return working; }

private:
    DelayParam stored;
    DelayParam working;
};

} // namespace mw::snd
