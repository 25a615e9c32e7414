/*
 * Drives one XAudio2 source voice and tracks the buffers it plays. Records travel through three
 * queues in order: pending until SubmitPending hands them to XAudio2, submitted while it may still
 * read them, and returned once it is done. Update moves them along and applies changed parameters,
 * so it has to be called regularly; the other methods act on the source voice directly and fail
 * without one.
 */
#include "engine/audio/XAudio2Voice.h"

#include "engine/audio/AudioEffect.h"
#include "engine/audio/XAudio2Device.h"

bool XAudio2Voice::Init(AudioDevice* owner, const AudioFormat& format)
{
    // Null when the owner is another kind of device, which the next check refuses.
    device = dynamic_cast<XAudio2Device*>(owner);
    if (!device || !device->Engine() || !IsPlayableAudioFormat(format))
        return false;
    const uint32_t bytes = AudioSampleBytes(format.sampleType);
    WAVEFORMATEX wave;
    wave.wFormatTag = format.sampleType == kAudioSampleFloat32 ? WAVE_FORMAT_IEEE_FLOAT : WAVE_FORMAT_PCM;
    wave.nChannels = WORD(format.channels);
    wave.nSamplesPerSec = format.sampleRate;
    // 16-bit stereo at 48000 Hz gives 2 x 48000 x 2 = 192000 bytes a second and a block alignment
    // of 4.
    wave.nAvgBytesPerSec = bytes * format.sampleRate * format.channels;
    wave.nBlockAlign = WORD(bytes * format.channels);
    wave.wBitsPerSample = WORD(8 * bytes);
    wave.cbSize = 0;
    IXAudio2SourceVoice* created = nullptr;
    // SetFilter depends on the filter flag given here, and 2.0 is the highest frequency ratio the
    // voice will reach.
    HRESULT hr = device->Engine()->CreateSourceVoice(&created, &wave, XAUDIO2_VOICE_USEFILTER, 2.0f, nullptr,
                                                     nullptr, nullptr);
    if (hr < 0 || created == nullptr)
        return false;
    source = created;
    sourceChannels = format.channels;
    return true;
}

void XAudio2Voice::Release()
{
    if (source) {
        source->DestroyVoice();
        source = nullptr;
    }
}

// Needs a source voice; the callers check for it. A record leaves pending only after XAudio2
// accepted it, so a failed one stays in front for the next try. XAudio2 does not copy the samples:
// the record's data must stay valid until it is returned.
bool XAudio2Voice::SubmitPending()
{
    while (AxBufferSpan* record = pending.Front()) {
        XAUDIO2_BUFFER buffer = {};
        buffer.AudioBytes = record->length;
        buffer.pAudioData = record->data;
        if (source->SubmitSourceBuffer(&buffer) < 0)
            return false;
        submitted.PushBack(pending.PopFront());
    }
    return true;
}

bool XAudio2Voice::Update()
{
    if (!source)
        return false;
    if (dirty) {
        ApplyParameters();
        dirty = false;
    }
    if (!SubmitPending())
        return false;
    XAUDIO2_VOICE_STATE voiceState;
    source->GetState(&voiceState, 0);
    // Buffers finish in the order they were submitted, so the surplus is at the front: with 5
    // submitted and 3 still queued, the first 2 are returned.
    while (submitted.Count() > voiceState.BuffersQueued)
        returned.PushBack(submitted.PopFront());
    source->GetState(&voiceState, 0);
    samplesPlayed = voiceState.SamplesPlayed;
    return true;
}

bool XAudio2Voice::Start()
{
    if (!source || !SubmitPending())
        return false;
    if (source->Start(0, XAUDIO2_COMMIT_NOW) < 0)
        return false;
    state = kAudioVoicePlaying;
    return true;
}

bool XAudio2Voice::Stop()
{
    if (!source || source->Stop(0, XAUDIO2_COMMIT_NOW) < 0)
        return false;
    // Flushing after the stop also drops the buffer that was playing. The records stay in
    // submitted until an Update sees the queue shrink and returns them.
    source->FlushSourceBuffers();
    state = kAudioVoiceStopped;
    return true;
}

// Unlike Stop, keeps the queued buffers, so Start goes on from the same place.
bool XAudio2Voice::Pause()
{
    if (!source || source->Stop(0, XAUDIO2_COMMIT_NOW) < 0)
        return false;
    state = kAudioVoicePaused;
    return true;
}

int32_t XAudio2Voice::SetEffect(AudioEffect* effect)
{
    if (effect)
        return AudioVoice::SetEffect(effect);
    return source ? source->SetEffectChain(nullptr) : XAUDIO2_E_INVALID_CALL;
}

int32_t XAudio2Voice::SetOutputMatrix(const float* g, uint32_t outputChannels)
{
    if (!source)
        return XAUDIO2_E_INVALID_CALL;
    // Rows in the mastering voice's order; the gains come in speaker order, whose side and back pairs
    // are swapped against it.
    const float rowGain[kMasterRows] = {g[0], g[1], g[2], g[3], g[6], g[7], g[4], g[5]};
    if (sourceChannels == 1) {
        for (uint32_t d = 0; d < kMasterRows; d++)
            outputMatrix[d] = rowGain[d];
    } else if (sourceChannels == 2) {
        const bool keepSidesApart = params.mode == kAudioModeDirect || params.mode == kAudioModePan;
        // Which source channels feed row d when the sides are kept apart: left-hand rows take the left
        // channel, right-hand rows the right one, centre and low frequency both.
        static constexpr bool kLeft[kMasterRows] = {true, false, true, true, true, false, true, false};
        static constexpr bool kRight[kMasterRows] = {false, true, true, true, false, true, false, true};
        for (uint32_t d = 0; d < kMasterRows; d++) {
            // XAudio2 wants the coefficient for source s and output row d at index channels x d +
            // s. With the sides apart, row 4 puts g[6] at index 8 for the left channel and 0 at
            // index 9 for the right.
            outputMatrix[2 * d] = (!keepSidesApart || kLeft[d]) ? rowGain[d] : 0.0f;
            outputMatrix[2 * d + 1] = (!keepSidesApart || kRight[d]) ? rowGain[d] : 0.0f;
        }
    }
    // The null destination stands for the voice's single output, the mastering voice.
    return source->SetOutputMatrix(nullptr, sourceChannels, outputChannels, outputMatrix, XAUDIO2_COMMIT_NOW);
}

int32_t XAudio2Voice::SetFrequencyRatio(float ratio)
{
    if (!source)
        return XAUDIO2_E_INVALID_CALL;
    return source->SetFrequencyRatio(ratio, XAUDIO2_COMMIT_NOW);
}

int32_t XAudio2Voice::SetFilter(float value)
{
    if (!source)
        return XAUDIO2_E_INVALID_CALL;
    // The value is XAudio2's normalised cutoff coefficient, not a frequency in Hz; the 1.0 is the
    // reciprocal of the filter's Q.
    XAUDIO2_FILTER_PARAMETERS parameters = {LowPassFilter, value, 1.0f};
    return source->SetFilterParameters(&parameters, XAUDIO2_COMMIT_NOW);
}
