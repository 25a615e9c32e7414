#include "console/ax/AxVoice.h"

#include <climits>

#include "console/ax/AxSystem.h"

namespace {

// Truncation towards zero; a value no 32-bit integer holds (or a NaN) gives INT32_MIN, as the processor's
// own conversion does, instead of leaving the result undefined.
int32_t TruncateToInt(float value)
{
    return value > -2147483904.0f && value < 2147483648.0f ? int32_t(value) : INT32_MIN;
}

} // namespace

void AxVoiceSetState(AxVoiceHeader* voice, uint16_t state)
{
    if (voice->pending.state != state) {
        voice->pending.state = state;
        voice->syncWord |= kAxChangeState;
    }
}

void AxVoiceSetType(AxVoiceHeader* voice, uint16_t type)
{
    if (voice->pending.type != type) {
        voice->pending.type = type;
        voice->syncWord |= kAxChangeType;
    }
}

void AxVoiceSetMix(AxVoiceHeader* voice, const AxPbMix* mix)
{
    voice->pending.mix = *mix;
    voice->syncWord |= kAxChangeMix;
}

void AxVoiceSetEnvelope(AxVoiceHeader* voice, const AxPbEnvelope* envelope)
{
    if (voice->pending.envelopeLevel != envelope->level) {
        voice->pending.envelopeLevel = envelope->level;
        voice->syncWord |= kAxChangeEnvelopeLevel;
    }
    if (voice->pending.envelopeStep != envelope->step) {
        voice->pending.envelopeStep = envelope->step;
        voice->syncWord |= kAxChangeEnvelopeStep;
    }
}

void AxVoiceSetAddress(AxVoiceHeader* voice, const AxPbAddress* address)
{
    voice->pending.address = *address;
    voice->syncWord |= kAxChangeAddress;
}

void AxVoiceSetAdpcm(AxVoiceHeader* voice, const AxPbAdpcm* adpcm)
{
    voice->pending.adpcm = *adpcm;
    voice->syncWord |= kAxChangeAdpcm;
}

void AxVoiceSetSrc(AxVoiceHeader* voice, const AxPbSrc* src)
{
    voice->pending.src = *src;
    voice->syncWord |= kAxChangeSrc;
}

void AxVoiceSetSrcRatio(AxVoiceHeader* voice, float ratio)
{
    int32_t whole = TruncateToInt(ratio);
    auto integer = uint16_t(whole);
    auto fraction = uint16_t(TruncateToInt((ratio - float(whole)) * 32768.0f));
    AxPbSrc& src = voice->pending.src;
    if (src.ratioInteger != integer || src.ratioFraction != fraction) {
        src.ratioInteger = integer;
        src.ratioFraction = fraction;
        voice->syncWord |= kAxChangeSrcRatio;
    }
}

void AxVoiceSetAdpcmLoop(AxVoiceHeader* voice, const AxPbAdpcmLoop* loop)
{
    AxPbAdpcmLoop& stored = voice->pending.adpcmLoop;
    if (stored.predictorScale != loop->predictorScale || stored.history1 != loop->history1
        || stored.history2 != loop->history2) {
        stored = *loop;
        voice->syncWord |= kAxChangeAdpcmLoop;
    }
}

void AxVoiceSetLowPass(AxVoiceHeader* voice, const AxPbLowPass* lowPass)
{
    AxPbLowPass& stored = voice->pending.lowPass;
    bool firstPair = stored.on != lowPass->on || stored.history != lowPass->history;
    bool coefficients = stored.coefficientA != lowPass->coefficientA || stored.coefficientB != lowPass->coefficientB;
    if (!firstPair && !coefficients)
        return;
    stored = *lowPass;
    if (firstPair)
        voice->syncWord |= kAxChangeLowPass;
    if (coefficients)
        voice->syncWord |= kAxChangeLowPassCoefs;
}

void AxVoiceSetLowPassCoefs(AxVoiceHeader* voice, uint16_t coefficientA, uint16_t coefficientB)
{
    AxPbLowPass& stored = voice->pending.lowPass;
    if (stored.coefficientA != coefficientA || stored.coefficientB != coefficientB) {
        stored.coefficientA = coefficientA;
        stored.coefficientB = coefficientB;
        voice->syncWord |= kAxChangeLowPassCoefs;
    }
}

void AxRegisterVoiceCallback(AxVoiceCallback callback)
{
    AxSystem::RegisterVoiceCallback(callback);
}

AxVoiceHeader* AxVoiceAcquire(uint32_t priority, uint32_t userContext)
{
    return AxSystem::Instance()->AcquireVoice(priority, userContext);
}

void AxVoiceSetPriority(AxVoiceHeader* voice, uint32_t priority)
{
    AxSystem::Instance()->SetVoicePriority(voice, priority);
}

void AxVoiceFree(AxVoiceHeader* voice)
{
    AxSystem::Instance()->ReleaseVoice(voice);
}
