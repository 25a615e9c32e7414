#include "console/ax/AxVoice.h"

#include <climits>

#include "console/ax/AxSystem.h"

namespace {

AxVoiceCallback soundVoiceCallback = nullptr;

// Truncation towards zero; a value no 32-bit integer holds (or a NaN) gives INT32_MIN, as the processor's
// own conversion does, instead of leaving the result undefined.
int32_t TruncateToInt(float value)
{
    return value > -2147483904.0f && value < 2147483648.0f ? int32_t(value) : INT32_MIN;
}

// Holds the voice-list lock for one operation.
class VoiceListGuard {
public:
    explicit VoiceListGuard(AxSystem* engine) : engine(engine) { engine->LockVoiceLists(); }
    ~VoiceListGuard() { engine->UnlockVoiceLists(); }
    VoiceListGuard(const VoiceListGuard&) = delete;
    VoiceListGuard& operator=(const VoiceListGuard&) = delete;

private:
    AxSystem* engine;
};

} // namespace

void AxVoiceSetState(AxVoiceBlock* voice, uint16_t state)
{
    if (voice->params.state != state) {
        voice->params.state = state;
        voice->changeFlags |= kAxChangeState;
    }
}

void AxVoiceSetType(AxVoiceBlock* voice, uint16_t type)
{
    if (voice->params.type != type) {
        voice->params.type = type;
        voice->changeFlags |= kAxChangeType;
    }
}

void AxVoiceSetMix(AxVoiceBlock* voice, const AxPbMix* mix)
{
    voice->params.mix = *mix;
    voice->changeFlags |= kAxChangeMix;
}

void AxVoiceSetEnvelope(AxVoiceBlock* voice, const AxPbEnvelope* envelope)
{
    if (voice->params.envelopeLevel != envelope->level) {
        voice->params.envelopeLevel = envelope->level;
        voice->changeFlags |= kAxChangeEnvelopeLevel;
    }
    if (voice->params.envelopeStep != envelope->step) {
        voice->params.envelopeStep = envelope->step;
        voice->changeFlags |= kAxChangeEnvelopeStep;
    }
}

void AxVoiceSetAddress(AxVoiceBlock* voice, const AxPbAddress* address)
{
    voice->params.address = *address;
    voice->changeFlags |= kAxChangeAddress;
}

void AxVoiceSetAdpcm(AxVoiceBlock* voice, const AxPbAdpcm* adpcm)
{
    voice->params.adpcm = *adpcm;
    voice->changeFlags |= kAxChangeAdpcm;
}

void AxVoiceSetSrc(AxVoiceBlock* voice, const AxPbSrc* src)
{
    voice->params.src = *src;
    voice->changeFlags |= kAxChangeSrc;
}

void AxVoiceSetSrcRatio(AxVoiceBlock* voice, float ratio)
{
    int32_t whole = TruncateToInt(ratio);
    auto integer = uint16_t(whole);
    auto fraction = uint16_t(TruncateToInt((ratio - float(whole)) * 32768.0f));
    AxPbSrc& src = voice->params.src;
    if (src.ratioInteger != integer || src.ratioFraction != fraction) {
        src.ratioInteger = integer;
        src.ratioFraction = fraction;
        voice->changeFlags |= kAxChangeSrcRatio;
    }
}

void AxVoiceSetAdpcmLoop(AxVoiceBlock* voice, const AxPbAdpcmLoop* loop)
{
    AxPbAdpcmLoop& stored = voice->params.adpcmLoop;
    if (stored.predictorScale != loop->predictorScale || stored.history1 != loop->history1
        || stored.history2 != loop->history2) {
        stored = *loop;
        voice->changeFlags |= kAxChangeAdpcmLoop;
    }
}

void AxVoiceSetLowPass(AxVoiceBlock* voice, const AxPbLowPass* lowPass)
{
    AxPbLowPass& stored = voice->params.lowPass;
    bool firstPair = stored.on != lowPass->on || stored.history != lowPass->history;
    bool coefficients = stored.coefficientA != lowPass->coefficientA || stored.coefficientB != lowPass->coefficientB;
    if (!firstPair && !coefficients)
        return;
    stored = *lowPass;
    if (firstPair)
        voice->changeFlags |= kAxChangeLowPass;
    if (coefficients)
        voice->changeFlags |= kAxChangeLowPassCoefs;
}

void AxVoiceSetLowPassCoefs(AxVoiceBlock* voice, uint16_t coefficientA, uint16_t coefficientB)
{
    AxPbLowPass& stored = voice->params.lowPass;
    if (stored.coefficientA != coefficientA || stored.coefficientB != coefficientB) {
        stored.coefficientA = coefficientA;
        stored.coefficientB = coefficientB;
        voice->changeFlags |= kAxChangeLowPassCoefs;
    }
}

void AxRegisterVoiceCallback(AxVoiceCallback callback)
{
    soundVoiceCallback = callback;
}

AxVoiceBlock* AxVoiceAcquire(uint32_t priority, uint32_t userValue)
{
    if (priority > kAxHighestPriority)
        return nullptr;
    AxSystem* engine = AxSystem::Instance();
    VoiceListGuard guard(engine);
    for (uint32_t i = 0; i < priority; ++i) {
        AxListNode* list = &engine->lists[i];
        if (AxSystem::ListIsEmpty(list))
            continue;
        // The first voice of a list is the one longest in it.
        auto* voice = reinterpret_cast<AxVoiceBlock*>(list->next);
        if (i > 0 && voice->callback != nullptr)
            voice->callback(voice);
        voice->params.state = 0;
        voice->userValue = userValue;
        voice->callback = soundVoiceCallback;
        AxSystem::UnlinkVoice(&voice->links);
        voice->priority = priority;
        engine->LinkVoice(voice);
        return voice;
    }
    return nullptr;
}

void AxVoiceSetPriority(AxVoiceBlock* voice, uint32_t priority)
{
    if (priority > kAxHighestPriority)
        return;
    AxSystem* engine = AxSystem::Instance();
    VoiceListGuard guard(engine);
    if (voice->priority == priority)
        return;
    AxSystem::UnlinkVoice(&voice->links);
    voice->priority = priority;
    engine->LinkVoice(voice);
}

void AxVoiceFree(AxVoiceBlock* voice)
{
    AxSystem* engine = AxSystem::Instance();
    VoiceListGuard guard(engine);
    if (voice->priority != 0)
        engine->FreeVoice(&engine->voices[voice->index]);
}
