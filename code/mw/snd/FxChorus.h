#pragma once
// The chorus effect of an aux bus: its parameter record as given and the clamped working copy.
#include "mw/snd/FxBase.h"

namespace mw::snd {

class FxChorus : public FxBase {
public:
    struct ChorusParam {
        float delayTime = 10.0f; // milliseconds
        float depth = 0.5f;
        float rate = 1.0f; // Hz
        float feedback = 0.0f;
        float outGain = 1.0f;
    };

    FxChorus() { SetParam(ChorusParam{}); }

    // Values outside their ranges are reported and clamped. False for a started effect without enough
    // work memory.
    bool SetParam(const ChorusParam& param);
    const ChorusParam& GetParam() const { return stored; }
    const ChorusParam& GetWorkingParam() const { return working; }

private:
    ChorusParam stored;
    ChorusParam working;
};

} // namespace mw::snd
