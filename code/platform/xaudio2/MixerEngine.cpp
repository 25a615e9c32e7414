/*
 * Checks the arguments of XAudio2 calls and turns the accepted ones into work for one AudioMixer,
 * which the engine owns and its voices point to. Settings travel as a MixerCommand through Post,
 * buffers as a MixerBufferEntry through Submit, and state comes back through the counters
 * MixerSource publishes. A mastering voice has to exist before a source voice can be created,
 * because the source takes its output rate and channel count from it. Voices are freed through
 * DestroyVoice, which hands the work to the mixer or the engine, while the engine frees itself on
 * its last Release.
 */
#include "platform/xaudio2/MixerEngine.h"

#include <cmath>
#include <cstring>

#include "platform/xaudio2/OfflineAudio.h"

namespace {

// A null chain and a chain with no effects both mean that there is nothing to run, so callers may
// pass either.
bool IsEmptyChain(const XAUDIO2_EFFECT_CHAIN* chain)
{
    return chain == nullptr || chain->EffectCount == 0;
}

// Limits the magnitude, so negative levels, which invert the phase, pass. The finite check refuses
// NaN and infinities before they can reach the mix, where one bad factor would spoil the summed
// bus for the other voices too.
bool IsLevel(float value)
{
    return std::isfinite(value) && std::fabs(value) <= XAUDIO2_MAX_VOLUME_LEVEL;
}

// The source formats the mixer reads: whole frames of 16-bit integers or 32-bit floats, one or two
// channels, with consistent derived fields.
bool ReadSourceFormat(const WAVEFORMATEX& wave, MixerSourceFormat* format)
{
    // Bytes per sample of one channel. The tag and the bit depth must agree, so 8-bit PCM or
    // 64-bit float ends in the refusal below.
    uint32_t bytes;
    if (wave.wFormatTag == WAVE_FORMAT_PCM && wave.wBitsPerSample == 16)
        bytes = 2;
    else if (wave.wFormatTag == WAVE_FORMAT_IEEE_FLOAT && wave.wBitsPerSample == 32)
        bytes = 4;
    else
        return false;
    if (wave.nChannels < 1 || wave.nChannels > XAUDIO2_MAX_SOURCE_CHANNELS)
        return false;
    if (wave.nSamplesPerSec < XAUDIO2_MIN_SAMPLE_RATE || wave.nSamplesPerSec > XAUDIO2_MAX_SAMPLE_RATE)
        return false;
    // The derived fields have to match exactly, since later code computes frame sizes from
    // channels and sample type alone. Stereo 16-bit at 48000 Hz needs a block of 2 * 2 = 4 bytes
    // and 4 * 48000 = 192000 bytes per second.
    if (wave.nBlockAlign != bytes * wave.nChannels || wave.nAvgBytesPerSec != wave.nBlockAlign * wave.nSamplesPerSec ||
        wave.cbSize != 0)
        return false;
    // The result is written after the last check, so a refused format leaves it untouched.
    format->channels = wave.nChannels;
    format->sampleRate = wave.nSamplesPerSec;
    format->isFloat = bytes == 4;
    return true;
}

} // namespace

// ---- source voice

MixerSourceVoice::MixerSourceVoice(AudioMixer* mixer, IXAudio2Voice* master, const MixerSourceFormat& format,
                                   UINT32 flags, float maxRatio)
    : MixerSource(format, mixer->MasterSampleRate(), mixer->MasterChannels(), maxRatio,
                  (flags & XAUDIO2_VOICE_USEFILTER) != 0),
      mixer(mixer), master(master), flags(flags)
{
    // The base class has already loaded the same default matrix for the pass; this copy lets
    // GetOutputMatrix answer correctly before any SetOutputMatrix.
    DefaultMatrix(format.channels, mixer->MasterChannels(), levels);
}

void MixerSourceVoice::GetVoiceDetails(XAUDIO2_VOICE_DETAILS* details)
{
    details->CreationFlags = flags;
    details->ActiveFlags = flags;
    details->InputChannels = Format().channels;
    details->InputSampleRate = Format().sampleRate;
}

// Accepts an empty chain as a request that changes nothing, and refuses one with effects.
HRESULT MixerSourceVoice::SetEffectChain(const XAUDIO2_EFFECT_CHAIN* chain)
{
    return IsEmptyChain(chain) ? S_OK : XAUDIO2_E_INVALID_CALL;
}

// Works just for a voice created with XAUDIO2_VOICE_USEFILTER and for the low-pass type. Changes
// cannot be deferred to a later commit: here as in the other setters, an operation set other than
// XAUDIO2_COMMIT_NOW is refused.
HRESULT MixerSourceVoice::SetFilterParameters(const XAUDIO2_FILTER_PARAMETERS* parameters, UINT32 operationSet)
{
    if (operationSet != XAUDIO2_COMMIT_NOW || !UsesFilter())
        return XAUDIO2_E_INVALID_CALL;
    if (parameters == nullptr || parameters->Type != LowPassFilter)
        return E_INVALIDARG;
    // The comparisons are false for NaN.
    if (!(parameters->Frequency >= 0.0f && parameters->Frequency <= XAUDIO2_MAX_FILTER_FREQUENCY) ||
        !(parameters->OneOverQ > 0.0f && parameters->OneOverQ <= XAUDIO2_MAX_FILTER_ONEOVERQ))
        return E_INVALIDARG;
    MixerCommand command = {};
    command.op = MixerOp::SetFilter;
    command.source = this;
    command.filter.frequency = parameters->Frequency;
    command.filter.oneOverQ = parameters->OneOverQ;
    mixer->Post(command);
    return S_OK;
}

// Shared tail of the calls that need at most one number. The caller has validated the value, and
// S_OK means the command was posted, not that a pass has already acted on it.
HRESULT MixerSourceVoice::PostValue(MixerOp op, float value)
{
    MixerCommand command = {};
    command.op = op;
    command.source = this;
    command.value = value;
    mixer->Post(command);
    return S_OK;
}

HRESULT MixerSourceVoice::SetVolume(float volume, UINT32 operationSet)
{
    if (operationSet != XAUDIO2_COMMIT_NOW)
        return XAUDIO2_E_INVALID_CALL;
    if (!IsLevel(volume))
        return E_INVALIDARG;
    return PostValue(MixerOp::SetVolume, volume);
}

// Takes one row per output with one level per source channel. For stereo into two outputs the
// order is left to left, right to left, left to right, right to right.
HRESULT MixerSourceVoice::SetOutputMatrix(IXAudio2Voice* destination, UINT32 sourceChannels,
                                          UINT32 destinationChannels, const float* levelMatrix, UINT32 operationSet)
{
    if (operationSet != XAUDIO2_COMMIT_NOW)
        return XAUDIO2_E_INVALID_CALL;
    if (!IsMaster(destination) || levelMatrix == nullptr || sourceChannels != Format().channels ||
        destinationChannels != mixer->MasterChannels())
        return E_INVALIDARG;
    const uint32_t count = sourceChannels * destinationChannels;
    // All levels are checked before anything is stored, so a refused matrix leaves both the voice
    // and the reported levels as they were.
    for (uint32_t i = 0; i < count; i++)
        if (!IsLevel(levelMatrix[i]))
            return E_INVALIDARG;
    // Zeroed first because ApplyMatrix reads kMaxOutputs rows, while the copy below fills just the
    // rows the master has; the remaining outputs stay silent.
    MixerCommand command = {};
    command.op = MixerOp::SetMatrix;
    command.source = this;
    std::memcpy(command.matrix, levelMatrix, count * sizeof(float));
    // Kept on the caller's side so that GetOutputMatrix returns the new levels at once, without
    // reading state that belongs to the pass.
    std::memcpy(levels, levelMatrix, count * sizeof(float));
    mixer->Post(command);
    return S_OK;
}

// On a wrong destination or channel count the caller's array is left unwritten, and there is no
// return value to tell it so.
void MixerSourceVoice::GetOutputMatrix(IXAudio2Voice* destination, UINT32 sourceChannels,
                                       UINT32 destinationChannels, float* levelMatrix)
{
    if (!IsMaster(destination) || levelMatrix == nullptr || sourceChannels != Format().channels ||
        destinationChannels != mixer->MasterChannels())
        return;
    std::memcpy(levelMatrix, levels, sourceChannels * destinationChannels * sizeof(float));
}

void MixerSourceVoice::DestroyVoice()
{
    // Frees this object, now or once the device thread has let it go.
    mixer->DestroySource(this);
}

HRESULT MixerSourceVoice::Start(UINT32 startFlags, UINT32 operationSet)
{
    if (startFlags != 0 || operationSet != XAUDIO2_COMMIT_NOW)
        return XAUDIO2_E_INVALID_CALL;
    // The number is a filler: starting, stopping and flushing take no value.
    return PostValue(MixerOp::Start, 0.0f);
}

HRESULT MixerSourceVoice::Stop(UINT32 stopFlags, UINT32 operationSet)
{
    if (stopFlags != 0 || operationSet != XAUDIO2_COMMIT_NOW)
        return XAUDIO2_E_INVALID_CALL;
    return PostValue(MixerOp::Stop, 0.0f);
}

// Queues the whole of a buffer, with no partial play range, looping or flags. The entry keeps the
// caller's pointer instead of a copy and the pass reads from it later, so the memory must stay
// valid and unchanged until the buffer has left the queue.
HRESULT MixerSourceVoice::SubmitSourceBuffer(const XAUDIO2_BUFFER* buffer)
{
    if (buffer == nullptr || buffer->pAudioData == nullptr || buffer->Flags != 0 || buffer->AudioBytes == 0 ||
        buffer->AudioBytes > XAUDIO2_MAX_BUFFER_BYTES || buffer->AudioBytes % BytesPerFrame() != 0)
        return E_INVALIDARG;
    if (buffer->PlayBegin != 0 || buffer->PlayLength != 0 || buffer->LoopBegin != 0 || buffer->LoopLength != 0 ||
        buffer->LoopCount != 0)
        return E_INVALIDARG;
    // Bytes become whole frames, which the remainder check above guarantees: 4096 bytes of 16-bit
    // stereo at 4 bytes a frame are 1024 frames.
    MixerBufferEntry entry = {buffer->pAudioData, buffer->AudioBytes / BytesPerFrame(), buffer->pContext};
    return mixer->Submit(this, entry);
}

HRESULT MixerSourceVoice::FlushSourceBuffers()
{
    return PostValue(MixerOp::Flush, 0.0f);
}

// Reads three separate atomics, so the values need not belong to one instant: a buffer may be
// counted as queued before a pass has published its context. The flags are ignored and the sample
// count is filled in regardless.
void MixerSourceVoice::GetState(XAUDIO2_VOICE_STATE* state, UINT32)
{
    state->pCurrentBufferContext = CurrentContext();
    state->BuffersQueued = BuffersQueued();
    state->SamplesPlayed = SamplesPlayed();
}

HRESULT MixerSourceVoice::SetFrequencyRatio(float ratio, UINT32 operationSet)
{
    if (operationSet != XAUDIO2_COMMIT_NOW)
        return XAUDIO2_E_INVALID_CALL;
    // NaN has to be refused here, as both clamping comparisons below are false for it and would
    // let it through.
    if (std::isnan(ratio))
        return E_INVALIDARG;
    // Unlike a volume, a ratio out of range is clamped and still succeeds. A voice created with a
    // largest ratio of 2 that is asked for 4 plays at 2.
    if (ratio < XAUDIO2_MIN_FREQ_RATIO)
        ratio = XAUDIO2_MIN_FREQ_RATIO;
    if (ratio > MaxRatio())
        ratio = MaxRatio();
    return PostValue(MixerOp::SetRatio, ratio);
}

// ---- mastering voice

void MixerMasteringVoice::GetVoiceDetails(XAUDIO2_VOICE_DETAILS* details)
{
    details->CreationFlags = 0;
    details->ActiveFlags = 0;
    details->InputChannels = mixer->MasterChannels();
    details->InputSampleRate = mixer->MasterSampleRate();
}

HRESULT MixerMasteringVoice::SetEffectChain(const XAUDIO2_EFFECT_CHAIN* chain)
{
    return IsEmptyChain(chain) ? S_OK : XAUDIO2_E_INVALID_CALL;
}

// The mastering path has no filter, so any request is refused.
HRESULT MixerMasteringVoice::SetFilterParameters(const XAUDIO2_FILTER_PARAMETERS*, UINT32)
{
    return XAUDIO2_E_INVALID_CALL;
}

HRESULT MixerMasteringVoice::SetVolume(float volume, UINT32 operationSet)
{
    if (operationSet != XAUDIO2_COMMIT_NOW)
        return XAUDIO2_E_INVALID_CALL;
    if (!IsLevel(volume))
        return E_INVALIDARG;
    MixerCommand command = {};
    command.op = MixerOp::SetMasterVolume;
    command.value = volume;
    mixer->Post(command);
    return S_OK;
}

HRESULT MixerMasteringVoice::SetOutputMatrix(IXAudio2Voice*, UINT32, UINT32, const float*, UINT32)
{
    // The mastering voice has no destination voice; its fold onto the device is fixed.
    return XAUDIO2_E_INVALID_CALL;
}

// Leaves the caller's array untouched, as there is no matrix to report.
void MixerMasteringVoice::GetOutputMatrix(IXAudio2Voice*, UINT32, UINT32, float*) {}

// The engine deletes this object during the call, so nothing here may use a member after it
// returns.
void MixerMasteringVoice::DestroyVoice()
{
    engine->DestroyMaster();
}

// ---- engine

MixerEngine::~MixerEngine()
{
    // The mastering voice is closed while the mixer member is still alive; members are destroyed
    // after this body ends.
    DestroyMaster();
}

HRESULT MixerEngine::QueryInterface(REFIID riid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IXAudio2) {
        // The reference belongs to whoever receives the pointer and has to be given back with
        // Release.
        AddRef();
        *object = static_cast<IXAudio2*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG MixerEngine::AddRef()
{
    return references.fetch_add(1) + 1;
}

ULONG MixerEngine::Release()
{
    // The decision uses the value returned by the atomic subtraction, not a second read, so
    // exactly one of several releasing threads sees zero and deletes the engine.
    ULONG after = references.fetch_sub(1) - 1;
    if (after == 0)
        delete this;
    return after;
}

// Clears the result before the other checks, so a failing call leaves null there. Callbacks, send
// lists and effects are not supported, and neither is a source voice without a mastering voice.
HRESULT MixerEngine::CreateSourceVoice(IXAudio2SourceVoice** ppSourceVoice, const WAVEFORMATEX* pSourceFormat,
                                       UINT32 Flags, float MaxFrequencyRatio, IXAudio2VoiceCallback* pCallback,
                                       const XAUDIO2_VOICE_SENDS* pSendList, const XAUDIO2_EFFECT_CHAIN* pEffectChain)
{
    if (ppSourceVoice == nullptr || pSourceFormat == nullptr)
        return E_POINTER;
    *ppSourceVoice = nullptr;
    if (pCallback != nullptr || pSendList != nullptr || !IsEmptyChain(pEffectChain) || master == nullptr)
        return XAUDIO2_E_INVALID_CALL;
    // Written as a negated range so that a NaN ratio, for which both comparisons are false, is
    // refused as well.
    if ((Flags & ~XAUDIO2_VOICE_USEFILTER) != 0 ||
        !(MaxFrequencyRatio >= XAUDIO2_MIN_FREQ_RATIO && MaxFrequencyRatio <= XAUDIO2_MAX_FREQ_RATIO))
        return E_INVALIDARG;
    MixerSourceFormat format;
    if (!ReadSourceFormat(*pSourceFormat, &format))
        return E_INVALIDARG;
    auto* voice = new MixerSourceVoice(&mixer, master, format, Flags, MaxFrequencyRatio);
    HRESULT hr = mixer.AddSource(voice);
    // A voice the mixer did not take is still owned here, so it is deleted directly instead of
    // through DestroyVoice.
    if (hr < 0) {
        delete voice;
        return hr;
    }
    *ppSourceVoice = voice;
    return S_OK;
}

HRESULT MixerEngine::CreateMasteringVoice(IXAudio2MasteringVoice** ppMasteringVoice, UINT32 InputChannels,
                                          UINT32 InputSampleRate, UINT32 Flags, LPCWSTR szDeviceId,
                                          const XAUDIO2_EFFECT_CHAIN* pEffectChain, AUDIO_STREAM_CATEGORY)
{
    if (ppMasteringVoice == nullptr)
        return E_POINTER;
    *ppMasteringVoice = nullptr;
    // One mastering voice at a time: a second is refused until the first has been destroyed.
    if (master != nullptr || !IsEmptyChain(pEffectChain))
        return XAUDIO2_E_INVALID_CALL;
    // Only the default device exists here.
    if (Flags != 0 || szDeviceId != nullptr || InputChannels > XAUDIO2_MAX_AUDIO_CHANNELS)
        return E_INVALIDARG;
    if (InputSampleRate != XAUDIO2_DEFAULT_SAMPLERATE &&
        (InputSampleRate < XAUDIO2_MIN_SAMPLE_RATE || InputSampleRate > XAUDIO2_MAX_SAMPLE_RATE))
        return E_INVALIDARG;
    // The default markers are replaced by real numbers before the mixer sees them, so
    // GetVoiceDetails reports actual values.
    uint32_t channels = InputChannels == XAUDIO2_DEFAULT_CHANNELS ? AudioMixer::kDefaultChannels : InputChannels;
    uint32_t rate = InputSampleRate == XAUDIO2_DEFAULT_SAMPLERATE ? AudioMixer::kDefaultSampleRate : InputSampleRate;
    // The voice object is created after the mixer has opened, so on failure master stays null and
    // the call can be tried again.
    HRESULT hr = mixer.OpenMaster(channels, rate);
    if (hr < 0)
        return hr;
    master = new MixerMasteringVoice(this, &mixer);
    *ppMasteringVoice = master;
    return S_OK;
}

HRESULT MixerEngine::StartEngine()
{
    mixer.StartEngine();
    return S_OK;
}

void MixerEngine::StopEngine()
{
    mixer.StopEngine();
}

void MixerEngine::DestroyMaster()
{
    if (master == nullptr)
        return;
    // The mixer is closed before the voice is deleted and the pointer cleared. A null master makes
    // a repeated call harmless, which the destructor relies on when the voice was destroyed
    // earlier.
    mixer.CloseMaster();
    delete master;
    master = nullptr;
}

// ---- creation

HRESULT XAudio2Create(IXAudio2** ppXAudio2, UINT32 Flags, XAUDIO2_PROCESSOR)
{
    if (ppXAudio2 == nullptr)
        return E_POINTER;
    *ppXAudio2 = nullptr;
    if (Flags != 0)
        return E_INVALIDARG;
    // The device object is created here, but it is not opened until a mastering voice asks for it.
    return CreateAudioEngine(std::unique_ptr<AudioOutput>(CreateSdlAudioOutput()), ppXAudio2);
}

// Takes ownership of the output, so it is freed even when the engine pointer is null.
HRESULT CreateAudioEngine(std::unique_ptr<AudioOutput> output, IXAudio2** engine)
{
    if (engine == nullptr)
        return E_POINTER;
    *engine = new MixerEngine(std::move(output));
    return S_OK;
}

HRESULT CreateOfflineAudioEngine(IXAudio2** engine)
{
    return CreateAudioEngine(nullptr, engine);
}

// The cast is unchecked, so the engine has to be a MixerEngine and not another implementation of
// IXAudio2.
void RenderOfflineAudio(IXAudio2* engine, float* stereo, uint32_t frames)
{
    static_cast<MixerEngine*>(engine)->Mixer().RenderOffline(stereo, frames);
}
