#pragma once
// The middleware's warning switches: one word of masks, all on at start. A warning is reported only when
// its mask is on.
#include <cstdint>

namespace mw::snd {

enum DebugWarningFlag : int32_t {
    kDebugWarningAll = 0,
    kDebugWarningNotEnoughSeqSound = 1,
    kDebugWarningNotEnoughStrmSound = 2,
    kDebugWarningNotEnoughWaveSound = 3,
    kDebugWarningNotEnoughSeqTrack = 4,
    kDebugWarningNotEnoughStrmChannel = 5,
};
enum DebugSoundType : int32_t { kDebugSoundTypeSeq = 0, kDebugSoundTypeStrm = 1, kDebugSoundTypeWave = 2 };

class Debug {
public:
    static void SetWarningFlag(DebugWarningFlag type, bool enable);
    // True when every bit of the type's mask is on (false for a type without one).
    static bool GetWarningFlag(DebugWarningFlag type);
    // "seq", "strm", "wave"; "" after a report for any other.
    static const char* GetSoundTypeString(DebugSoundType type);
    // The warning of an instance shortage of the type (1, 2, 3); 1 after a report for any other.
    static DebugWarningFlag GetWarningTypeOfSound(DebugSoundType type);
};

} // namespace mw::snd
