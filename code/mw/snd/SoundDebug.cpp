/*
 * Keeps the warning switches as bits of one atomic word, so they can be set and tested without a
 * lock, and maps a sound type to its text and its shortage warning.
 */
#include "mw/snd/SoundDebug.h"

#include <atomic>

#include "mw/db/DbCheck.h"

namespace mw::snd {

namespace {

std::atomic<uint32_t> warningFlags{31};

// The enum values are positions, not masks: 3 gives bit 4, and 0 gives all five bits, 31. An
// unknown value gives 0, so SetWarningFlag then changes nothing.
uint32_t MaskOf(DebugWarningFlag type)
{
    switch (type) {
    case kDebugWarningAll: return 31;
    case kDebugWarningNotEnoughSeqSound: return 1;
    case kDebugWarningNotEnoughStrmSound: return 2;
    case kDebugWarningNotEnoughWaveSound: return 4;
    case kDebugWarningNotEnoughSeqTrack: return 8;
    case kDebugWarningNotEnoughStrmChannel: return 16;
    default: return 0;
    }
}

} // namespace

void Debug::SetWarningFlag(DebugWarningFlag type, bool enable)
{
    const uint32_t mask = MaskOf(type);
    if (enable)
        warningFlags.fetch_or(mask);
    else
        warningFlags.fetch_and(~mask);
}

bool Debug::GetWarningFlag(DebugWarningFlag type)
{
    const uint32_t mask = MaskOf(type);
    // Without the zero test an unknown type would answer true, since flags & 0 equals 0.
    return mask != 0 && (warningFlags.load() & mask) == mask;
}

const char* Debug::GetSoundTypeString(DebugSoundType type)
{
    switch (type) {
    case kDebugSoundTypeSeq: return "seq";
    case kDebugSoundTypeStrm: return "strm";
    case kDebugSoundTypeWave: return "wave";
    default: MW_ASSERT(false); return "";
    }
}

DebugWarningFlag Debug::GetWarningTypeOfSound(DebugSoundType type)
{
    switch (type) {
    case kDebugSoundTypeSeq: return kDebugWarningNotEnoughSeqSound;
    case kDebugSoundTypeStrm: return kDebugWarningNotEnoughStrmSound;
    case kDebugSoundTypeWave: return kDebugWarningNotEnoughWaveSound;
    default: MW_ASSERT(false); return kDebugWarningNotEnoughSeqSound;
    }
}

} // namespace mw::snd
