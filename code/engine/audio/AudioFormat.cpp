/*
 * Tests a format against the limits on playable sound and sizes one sample.
 */
#include "engine/audio/AudioFormat.h"

bool IsPlayableAudioFormat(const AudioFormat& format)
{
    return format.channels >= 1 && format.channels <= 2 && format.sampleRate >= 8000 && format.sampleRate <= 48000 &&
           (format.sampleType == kAudioSampleInt16 || format.sampleType == kAudioSampleFloat32);
}

uint32_t AudioSampleBytes(uint32_t sampleType)
{
    // Any type but float counts as 16-bit.
    return sampleType == kAudioSampleFloat32 ? 4 : 2;
}
