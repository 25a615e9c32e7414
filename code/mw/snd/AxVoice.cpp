/*
 * Drives one engine voice by editing its pending parameter record and marking which groups
 * changed. Most setters collect their marks in pendingBits, and Sync works out the volume ramp and
 * then moves them into the voice's sync word; Run, Stop, SetAddr and FinishRamps mark the sync
 * word directly. Setup has to come before the calls that take addresses or decoder state, because
 * they read the stored format and sample rate. Each method that touches the record holds the
 * engine's recursive lock, so methods may call one another, and does nothing while no voice is
 * attached.
 */
#include "mw/snd/AxVoice.h"

#include <cstdlib>
#include <cstring>

#include "console/ax/AxSampleMemory.h"
#include "console/ax/AxSystem.h"
#include "mw/db/DbCheck.h"
#include "mw/snd/AxLock.h"
#include "mw/snd/AxManager.h"
#include "mw/snd/SoundStages.h"
#include "mw/snd/Util.h"

namespace mw::snd {

namespace {

// Mixer-control bits of each bus: left, right, their ramp, surround, its ramp.
constexpr uint32_t kCtrlLeft = 0x1, kCtrlRight = 0x2, kCtrlLrRamp = 0x4, kCtrlSurround = 0x8, kCtrlSRamp = 0x10;
// Each bus has a five-bit field: main in bits 0 to 4, A from 16, B from 21, C from 26. A ramped
// right channel on B is 0x6 << 21.
constexpr uint32_t kBusShift[4] = {0, 16, 21, 26}; // main, A, B, C

// The engine's pair of each of the handle's mix channels (main L, R, A L, A R, B L, B R, C L, C R, then the
// four surrounds).
constexpr int kEnginePair[AxVoice::kMixChannelCount] = {0, 1, 8, 2, 3, 9, 4, 5, 10, 6, 7, 11};

void ReportInvalidFormat()
{
    db::ReportPanic(__FILE__, __LINE__, "Invalid format\n");
}

// Keeps the low 32 bits, the width in which all the address arithmetic below is done.
uint32_t AddressOf(const void* p)
{
    return uint32_t(reinterpret_cast<uintptr_t>(p));
}

// Whether a wave lies on the side of 2 GB that all sample memory shares; reported when not. The engine
// puts the shared top bit back into nibble addresses, so a wave elsewhere would be read from another
// address on the audio thread: such a wave is never handed to the engine.
bool OnSampleMemorySide(const void* wave)
{
    const bool side = (AddressOf(wave) & 0x80000000u) == g_AXMemMostSignificantBit;
    MW_ASSERT_TEXT_AT(MW_HERE, side, "((uintptr_t)baseAddress & 0x80000000) == g_AXMemMostSignificantBit");
    return side;
}

} // namespace

AxVoice::AxVoice() = default;

static_assert(sizeof(AxVoice) <= 72);

// Attaches an engine voice and forgets what was collected for an earlier one, so old marks never
// reach the new record. A null voice is reported and the present one is kept. The next SetVolume
// supplies the real starting level.
void AxVoice::SetVoice(AxVoiceHeader* vpb)
{
    if (!MW_NOT_NULL(vpb))
        return;
    AxLock lock;
    voice = vpb;
    pendingBits = 0;
    firstVolume = true;
    previousVolume = 0x8000;
    previousDelta = 0;
}

// Only the voice and its waiting marks go; the wave, format and rate from Setup remain.
void AxVoice::ClearVoice()
{
    AxLock lock;
    voice = nullptr;
    pendingBits = 0;
}

uint16_t AxVoice::GetAxFormat(uint32_t format)
{
    switch (format) {
    case kSampleFormatPcm16: return kAxFormatPcm16;
    case kSampleFormatPcm8: return kAxFormatPcm8;
    case kSampleFormatDspAdpcm: return kAxFormatAdpcm;
    default: ReportInvalidFormat(); return 0;
    }
}

// An ADPCM frame is 8 bytes: one header byte, then 14 samples of 4 bits. 20 bytes are two full
// frames (28 samples) and 4 bytes more, which hold 4 * 2 - 2 = 6, so 34. A lone header byte gives
// 0.
uint32_t AxVoice::GetSampleByByte(uint32_t bytes, uint32_t format)
{
    switch (format) {
    case kSampleFormatPcm16: return bytes / 2;
    case kSampleFormatPcm8: return bytes;
    case kSampleFormatDspAdpcm: return bytes / 8 * 14 + (bytes % 8 != 0 ? bytes % 8 * 2 - 2 : 0);
    default: ReportInvalidFormat(); return 0;
    }
}

// The unit of the address follows the format: 16-bit words for PCM16, bytes for PCM8, nibbles for
// ADPCM. A base on the wrong side is reported, but the address is still computed.
uint32_t AxVoice::GetDspAddressBySample(const void* base, uint32_t sample, uint32_t format)
{
    const uint32_t baseAddress = AddressOf(base);
    MW_ASSERT_TEXT_AT(MW_HERE, (baseAddress & 0x80000000u) == g_AXMemMostSignificantBit,
        "((uintptr_t)baseAddress & 0x80000000) == g_AXMemMostSignificantBit");
    switch (format) {
    case kSampleFormatPcm16: return baseAddress / 2 + sample;
    case kSampleFormatPcm8: return baseAddress + sample;
    // Each frame is 16 nibbles, two of them header, so every frame begun adds 2. Sample 0 lies at
    // nibble 2 from the base, sample 14 at 18 and sample 30 at 36.
    case kSampleFormatDspAdpcm: return (sample / 14 + baseAddress + 1) * 2 + sample;
    default: ReportInvalidFormat(); return 0;
    }
}

// The inverse of GetDspAddressBySample; base and format must be those the address was made with.
uint32_t AxVoice::GetSampleByDspAddress(const void* base, uint32_t address, uint32_t format)
{
    const uint32_t baseAddress = AddressOf(base);
    switch (format) {
    case kSampleFormatPcm16: return address - baseAddress / 2;
    case kSampleFormatPcm8: return address - baseAddress;
    case kSampleFormatDspAdpcm: {
        // Doubling the base may wrap in 32 bits, but the address was made with the same wrap, so
        // the difference holds. 36 nibbles in gives 4 + 2 * 14 - 2 = sample 30.
        const uint32_t n = address - baseAddress * 2;
        return n % 16 + n / 16 * 14 - 2;
    }
    default: ReportInvalidFormat(); return 0;
    }
}

// Stores what later calls convert with and resets the mix history; the voice's record is not
// touched, so no voice is needed yet.
void AxVoice::Setup(const void* wave, uint32_t sampleFormat, uint32_t rate)
{
    AxLock lock;
    waveAddress = wave;
    // Kept in a byte; a code beyond it stays invalid rather than aliasing a valid one.
    format = uint8_t(sampleFormat <= 0xFF ? sampleFormat : 0);
    sampleRate = rate;
    memset(previousMix, 0, sizeof previousMix);
    // Makes the next SetMix start at its volumes instead of ramping up from the zeros above.
    firstMix = true;
}

// The state change goes straight into the sync word and so does not wait for Sync. A voice already
// running is not marked again.
void AxVoice::Run()
{
    AxLock lock;
    if (voice == nullptr || voice->pending.state == 1)
        return;
    voice->pending.state = 1;
    voice->syncWord |= kAxChangeState;
}

void AxVoice::Stop()
{
    AxLock lock;
    if (voice == nullptr || voice->pending.state == 0)
        return;
    voice->pending.state = 0;
    voice->syncWord |= kAxChangeState;
}

bool AxVoice::IsRunning() const
{
    AxLock lock;
    return voice != nullptr && voice->pending.state == 1;
}

void AxVoice::SetPriority(uint32_t priority)
{
    AxLock lock;
    AxSystem* engine = AxSystem::Instance();
    if (voice != nullptr && engine != nullptr)
        engine->SetVoicePriority(voice, priority);
}

void AxVoice::SetVoiceType(uint16_t type)
{
    AxLock lock;
    if (voice == nullptr)
        return;
    voice->pending.type = type;
    pendingBits |= kAxChangeType;
}

// Picks the coefficient set from the source samples consumed per output sample at 32000 Hz. At
// pitch 1, a rate of 48000 gives 1.5 and set 0, 40000 gives 1.25 and set 1, and 32000 gives
// exactly 1 and set 2.
void AxVoice::SetSrcType(float pitch)
{
    AxLock lock;
    if (voice == nullptr)
        return;
    const float ratio = float(sampleRate) * pitch / 32000.0f;
    voice->pending.sourceSelect = 0;
    voice->pending.coefficientSelect = ratio > 4.0f / 3.0f ? 0 : ratio > 1.0f ? 1 : 2;
    pendingBits |= kAxChangeSourceSelect;
}

// Sets the resampling step as a 16.16 number. The initial form rewrites the whole group and so
// clears its other fields; the later form changes only the ratio, leaving the resampler's state
// alone while the voice plays.
void AxVoice::SetSrc(float pitch, bool initial)
{
    AxLock lock;
    if (voice == nullptr)
        return;
    float ratio = float(sampleRate) * pitch / 32000.0f;
    if (initial) {
        // The comparisons are arranged so that a NaN ratio ends as 0; the upper limit keeps the
        // conversion to 32 bits in range.
        ratio = ratio >= 0.0f ? (ratio <= 65535.0f ? ratio : 65535.0f) : 0.0f;
        // A ratio of 1.5 becomes 0x18000: integer part 1, fraction 0x8000.
        const uint32_t step = uint32_t(ratio * 65536.0f);
        AxPbSrc& src = voice->pending.src;
        src = AxPbSrc{};
        src.ratioInteger = uint16_t(step >> 16);
        src.ratioFraction = uint16_t(step);
        // The whole group carries the ratio with it, so a waiting ratio-only mark is dropped.
        pendingBits = (pendingBits | kAxChangeSrc) & ~uint32_t(kAxChangeSrcRatio);
        return;
    }
    // The step of a ratio beyond the 16.16 range (or not a number) is pinned to it rather than undefined.
    const float scaled = ratio * 65536.0f;
    const uint32_t step = scaled >= 0.0f ? (scaled < 4294967040.0f ? uint32_t(scaled) : 0xFFFFFF00u) : 0;
    voice->pending.src.ratioInteger = uint16_t(step >> 16);
    voice->pending.src.ratioFraction = uint16_t(step);
    // If the whole group is still waiting for Sync, the new ratio travels with it and needs no
    // mark of its own.
    if ((pendingBits & kAxChangeSrc) == 0)
        pendingBits |= kAxChangeSrcRatio;
}

void AxVoice::SetAddressWord(uint16_t* high, uint16_t* low, uint32_t address)
{
    *high = uint16_t(address >> 16);
    *low = uint16_t(address);
}

// Sets start, loop and end addresses together. Offsets are in samples and loopEnd is one past the
// last sample played. The change is marked in the sync word at once, not at the next Sync.
void AxVoice::SetAddr(bool loop, const void* wave, uint32_t startOffset, uint32_t loopStart, uint32_t loopEnd)
{
    AxLock lock;
    if (voice == nullptr)
        return;
    uint32_t loopAddress;
    uint32_t currentAddress;
    uint32_t endAddress;
    uint16_t loopFlag = loop ? 1 : 0;
    // A wave away from sample memory plays silence, as one whose end lies before its start.
    if (loopEnd < startOffset || !OnSampleMemorySide(wave)) {
        const void* zero = AxManager::GetInstance().GetZeroBufferAddress();
        // One sample of the zero buffer, not looped, stands in for the wave.
        loopAddress = currentAddress = GetDspAddressBySample(zero, 0, format);
        endAddress = GetDspAddressBySample(zero, 1, format);
        loopFlag = 0;
    } else {
        // Without a loop the loop address points into the zero buffer, which is where
        // IsPlayFinished looks for a voice that has passed its end.
        loopAddress = loop ? GetDspAddressBySample(wave, loopStart, format)
                           : GetDspAddressBySample(AxManager::GetInstance().GetZeroBufferAddress(), 0, format);
        currentAddress = GetDspAddressBySample(wave, startOffset, format);
        // The engine's end address names the last sample itself, so a loopEnd of 1000 gives the
        // address of sample 999.
        endAddress = GetDspAddressBySample(wave, loopEnd - 1, format);
    }
    AxPbAddress& a = voice->pending.address;
    a.loopFlag = loopFlag;
    a.format = GetAxFormat(format);
    SetAddressWord(&a.loopAddressHigh, &a.loopAddressLow, loopAddress);
    SetAddressWord(&a.endAddressHigh, &a.endAddressLow, endAddress);
    SetAddressWord(&a.currentAddressHigh, &a.currentAddressLow, currentAddress);
    voice->syncWord |= kAxChangeAddress;
}

// Moves only the loop address; whether the voice loops is left to the loop flag.
void AxVoice::SetLoopStart(const void* wave, uint32_t sample)
{
    AxLock lock;
    if (voice == nullptr || !OnSampleMemorySide(wave))
        return;
    AxPbAddress& a = voice->pending.address;
    SetAddressWord(&a.loopAddressHigh, &a.loopAddressLow, GetDspAddressBySample(wave, sample, format));
    pendingBits |= kAxChangeLoopAddress;
}

// As in SetAddr, sample is one past the last one played, so it must be at least 1.
void AxVoice::SetLoopEnd(const void* wave, uint32_t sample)
{
    AxLock lock;
    if (voice == nullptr || !OnSampleMemorySide(wave))
        return;
    AxPbAddress& a = voice->pending.address;
    SetAddressWord(&a.endAddressHigh, &a.endAddressLow, GetDspAddressBySample(wave, sample - 1, format));
    pendingBits |= kAxChangeEndAddress;
}

// Sets the flag only. A voice started without a loop still has its loop address in the zero
// buffer, so SetLoopStart is needed as well for the wave to repeat.
void AxVoice::EnableLoop()
{
    AxLock lock;
    if (voice == nullptr)
        return;
    voice->pending.address.loopFlag = 1;
    pendingBits |= kAxChangeLoopFlag;
}

// Lets the voice play up to the given sample count and then pass into the zero buffer, where
// IsPlayFinished recognises it. Loop address, end address and flag are marked together so that one
// Sync delivers all three.
void AxVoice::StopAtPoint(const void* wave, uint32_t samples)
{
    AxLock lock;
    if (voice == nullptr || !OnSampleMemorySide(wave))
        return;
    AxPbAddress& a = voice->pending.address;
    const void* zero = AxManager::GetInstance().GetZeroBufferAddress();
    SetAddressWord(&a.loopAddressHigh, &a.loopAddressLow, GetDspAddressBySample(zero, 0, format));
    SetAddressWord(&a.endAddressHigh, &a.endAddressLow, GetDspAddressBySample(wave, samples - 1, format));
    a.loopFlag = 0;
    pendingBits |= kAxChangeLoopAddress | kAxChangeEndAddress | kAxChangeLoopFlag;
}

// Put together from the two halves in the pending record, in the format's address unit; 0 when
// there is no voice.
uint32_t AxVoice::GetCurrentAddress() const
{
    AxLock lock;
    if (voice == nullptr)
        return 0;
    const AxPbAddress& a = voice->pending.address;
    return uint32_t(a.currentAddressHigh) << 16 | a.currentAddressLow;
}

uint32_t AxVoice::GetLoopAddress() const
{
    AxLock lock;
    if (voice == nullptr)
        return 0;
    const AxPbAddress& a = voice->pending.address;
    return uint32_t(a.loopAddressHigh) << 16 | a.loopAddressLow;
}

uint32_t AxVoice::GetEndAddress() const
{
    AxLock lock;
    if (voice == nullptr)
        return 0;
    const AxPbAddress& a = voice->pending.address;
    return uint32_t(a.endAddressHigh) << 16 | a.endAddressLow;
}

// A voice counts as finished once its current address lies in the zero buffer. Before Setup has
// named a wave the answer is false.
bool AxVoice::IsPlayFinished() const
{
    AxLock lock;
    if (waveAddress == nullptr)
        return false;
    const void* zero = AxManager::GetInstance().GetZeroBufferAddress();
    const uint32_t z = GetDspAddressBySample(zero, 0, format);
    // The 256 bytes of the zero buffer in the format's address unit: 128 words, 256 bytes or 512
    // nibbles.
    const uint32_t span = format == kSampleFormatPcm16 ? 128 : format == kSampleFormatPcm8 ? 256 : 512;
    const uint32_t current = GetCurrentAddress();
    return current >= z && current - z < span;
}

uint32_t AxVoice::GetCurrentPlayingSample() const
{
    AxLock lock;
    if (voice == nullptr || waveAddress == nullptr)
        return 0;
    // Tested first because an address in the zero buffer has no meaning relative to the wave. The
    // end address names the last sample, so a finished wave of 1000 samples yields 999 + 1.
    if (IsPlayFinished())
        return GetSampleByDspAddress(waveAddress, GetEndAddress(), format) + 1;
    return GetSampleByDspAddress(waveAddress, GetCurrentAddress(), format);
}

// Tests where the wave given to Setup begins, not where the voice is playing; both ends are
// included.
bool AxVoice::IsDataAddress(const void* begin, const void* end) const
{
    return begin <= waveAddress && waveAddress <= end;
}

// Turns the byte range into engine addresses in the voice's format and compares the playing
// address with them, both ends included. begin is taken as sample 0, so for ADPCM it has to be the
// start of a frame.
bool AxVoice::IsCurrentAddressCovered(const void* begin, const void* end) const
{
    AxLock lock;
    const uint32_t bytes = AddressOf(end) - AddressOf(begin);
    const uint32_t first = GetDspAddressBySample(begin, 0, format);
    const uint32_t last = GetDspAddressBySample(begin, GetSampleByByte(bytes, format), format);
    const uint32_t current = GetCurrentAddress();
    return first <= current && current <= last;
}

// Loads the decoder state for the format. ADPCM needs the caller's parameters; the PCM formats
// ignore them and use a fixed gain.
void AxVoice::SetAdpcm(const AdpcmParam* param)
{
    AxLock lock;
    if (voice == nullptr)
        return;
    AxPbAdpcm& adpcm = voice->pending.adpcm;
    // Cleared first, so the PCM formats are left with zero coefficients and history.
    adpcm = AxPbAdpcm{};
    switch (format) {
    case kSampleFormatDspAdpcm:
        // Returning here leaves the change unmarked: the group is cleared in the record but not
        // announced by this call.
        if (!MW_NOT_NULL(param))
            return;
        for (int i = 0; i < 16; ++i)
            adpcm.coefficients[i] = int16_t(param->coefficients[i]);
        adpcm.gain = param->gain;
        adpcm.predictorScale = param->predictorScale;
        adpcm.history1 = int16_t(param->history1);
        adpcm.history2 = int16_t(param->history2);
        break;
    case kSampleFormatPcm16:
        adpcm.gain = 0x800;
        break;
    case kSampleFormatPcm8:
        adpcm.gain = 0x100;
        break;
    default:
        ReportInvalidFormat();
        break;
    }
    pendingBits |= kAxChangeAdpcm;
}

// The decoder state to take up at the loop point. Only ADPCM has any; for other formats a cleared
// group is written and marked.
void AxVoice::SetAdpcmLoop(const AdpcmLoopParam* param)
{
    AxLock lock;
    if (voice == nullptr)
        return;
    AxPbAdpcmLoop& loop = voice->pending.adpcmLoop;
    loop = AxPbAdpcmLoop{};
    if (format == kSampleFormatDspAdpcm) {
        if (!MW_NOT_NULL(param))
            return;
        loop.predictorScale = param->predictorScale;
        loop.history1 = int16_t(param->history1);
        loop.history2 = int16_t(param->history2);
    }
    pendingBits |= kAxChangeAdpcmLoop;
}

// Only records the target; Sync turns it into a ramp. initial counts once, on the first call after
// SetVoice, and is ignored from then on.
void AxVoice::SetVolume(uint16_t target, uint16_t initial)
{
    AxLock lock;
    if (voice == nullptr)
        return;
    if (firstVolume) {
        previousVolume = initial;
        firstVolume = false;
    }
    targetVolume = target;
}

void AxVoice::SetVolume(float target, float initial)
{
    auto scale = [](float v) {
        const float scaled = v * 32767.0f;
        // 1.0 becomes 32767 and 0.5 becomes 16383. Negative and NaN volumes become 0, and the
        // upper limit keeps the conversion within 16 bits.
        return uint16_t(scaled >= 0.0f ? (scaled <= 65535.0f ? scaled : 65535.0f) : 0.0f);
    };
    SetVolume(scale(target), scale(initial));
}

// Builds a ramp for each channel from where the last one ended towards the new volume. The result
// tells whether any channel differed from that level; false also means there is no voice.
bool AxVoice::SetMix(const uint16_t volumes[kMixChannelCount])
{
    AxLock lock;
    if (voice == nullptr)
        return false;
    // A first mix, or one for a voice that is not running, has nothing audible to ramp from: the
    // history is set to the new volumes, so every step is 0 and the result is false.
    if (firstMix || voice->pending.state != 1) {
        memcpy(previousMix, volumes, sizeof previousMix);
        firstMix = false;
    }
    bool changed = false;
    AxPbMix mix = {};
    for (int i = 0; i < kMixChannelCount; ++i) {
        const int32_t now = volumes[i];
        const int32_t before = previousMix[i];
        changed = changed || now != before;
        const int32_t delta = now == before ? 0 : (now - before) / int32_t(kRampFrameSamples);
        // Each pair holds a start volume and a step per sample. Channel 2 maps to pair 8, words 16
        // and 17, which SetVoiceMix reads as the main bus's surround.
        mix.words[2 * kEnginePair[i]] = uint16_t(before);
        mix.words[2 * kEnginePair[i] + 1] = uint16_t(delta);
        // Remembers where the ramp really ends. With N samples per frame, going from 0 to 5 * N +
        // 3 gives step 5 and stores 5 * N, leaving the last 3 to a later call. A target of 0 or a
        // step of 0 stores the target itself.
        previousMix[i] = now != 0 && delta != 0 ? uint16_t(before + delta * int32_t(kRampFrameSamples)) : uint16_t(now);
    }
    SetVoiceMix(mix, false);
    return changed;
}

// Derives the mixer-control bits from the volumes and stores both, so the two cannot disagree.
// immediate marks the sync word now; otherwise the change waits for Sync.
void AxVoice::SetVoiceMix(const AxPbMix& mix, bool immediate)
{
    AxLock lock;
    if (voice == nullptr)
        return;
    uint32_t control = 0;
    // Pairs in the engine's order, by bus: main, A, B, C for left and right, then the surrounds.
    for (int bus = 0; bus < 4; ++bus) {
        const uint16_t* left = &mix.words[4 * bus];
        const uint16_t* surround = &mix.words[16 + 2 * bus];
        uint32_t bits = 0;
        if (left[0] != 0)
            bits |= kCtrlLeft;
        // A step also switches the channel on, since a ramp rising from silence has a start volume
        // of 0. On bus A, left start 0 with step 5 gives 0x5 << 16.
        if (left[1] != 0)
            bits |= kCtrlLeft | kCtrlLrRamp;
        if (left[2] != 0)
            bits |= kCtrlRight;
        if (left[3] != 0)
            bits |= kCtrlRight | kCtrlLrRamp;
        if (surround[0] != 0)
            bits |= kCtrlSurround;
        if (surround[1] != 0)
            bits |= kCtrlSurround | kCtrlSRamp;
        control |= bits << kBusShift[bus];
    }
    voice->pending.mix = mix;
    voice->pending.mixerControl = control;
    if (immediate)
        voice->syncWord |= kAxChangeMix | kAxChangeMixerControl;
    else
        pendingBits |= kAxChangeMix | kAxChangeMixerControl;
}

// Puts the volume and the mix at the end points of their ramps with all steps at 0, marked in the
// sync word at once, so that the voice holds its level instead of ramping on.
void AxVoice::FinishRamps()
{
    AxLock lock;
    if (voice == nullptr)
        return;
    const int32_t step = voice->pending.envelopeStep;
    // previousVolume is the level at which the ramp began, so the distance travelled in a frame is
    // added here.
    previousVolume = uint16_t(int32_t(previousVolume) + step * int32_t(kRampFrameSamples));
    previousDelta = 0;
    voice->pending.envelopeLevel = previousVolume;
    voice->pending.envelopeStep = 0;
    voice->syncWord |= kAxChangeEnvelopeLevel;
    AxPbMix mix = {};
    for (int i = 0; i < kMixChannelCount; ++i)
        mix.words[2 * kEnginePair[i]] = previousMix[i];
    SetVoiceMix(mix, true);
}

// Computes this frame's volume ramp and hands over all collected changes. Settings made since the
// last call reach the sync word together here.
void AxVoice::Sync()
{
    AxLock lock;
    if (voice == nullptr)
        return;
    const int32_t p = previousVolume;
    const int32_t t = targetVolume;
    const int32_t n = int32_t(kRampFrameSamples);
    voice->pending.envelopeLevel = uint16_t(p);
    const int32_t d = int16_t((t - p) / n);
    const int32_t a = d == 0 ? -1 : 1;
    // The division cuts towards zero, so d may stop short of the target. The one-unit step a
    // replaces it when it lands at least as near.
    int32_t delta = abs(t - (p + n * a)) <= abs(t - (p + n * d)) ? a : d;
    // Shortens the step so that the ramp ends within 0 to 0x7FFF.
    if (p + n * delta < 0)
        delta = -p / n;
    else if (p + n * delta > 0x7FFF)
        delta = (0x7FFF - p) / n;
    // With no step now or before, the level is set to the target itself, which closes a remainder
    // too small for a whole step.
    if (delta == 0 && previousDelta == 0)
        voice->pending.envelopeLevel = uint16_t(t);
    voice->pending.envelopeStep = int16_t(delta);
    // Level and step are both written on every call and go out under the level mark, so the step
    // mark is not used.
    pendingBits = (pendingBits | kAxChangeEnvelopeLevel) & ~uint32_t(kAxChangeEnvelopeStep);
    previousVolume = voice->pending.envelopeLevel;
    previousDelta = int16_t(delta);
    voice->syncWord |= pendingBits;
    pendingBits = 0;
}

void AxVoice::SetLpf(uint16_t frequency)
{
    AxLock lock;
    if (voice == nullptr)
        return;
    AxPbLowPass& lowPass = voice->pending.lowPass;
    // From 16000 up the filter is switched off and its other fields are left as they are.
    if (frequency >= 16000) {
        lowPass.on = 0;
        pendingBits |= kAxChangeLowPass;
    } else if (lowPass.on != 0) {
        lowPass.coefficientA = frequency;
        lowPass.coefficientB = frequency;
        pendingBits |= kAxChangeLowPassCoefs;
    } else {
        lowPass = AxPbLowPass{1, 0, 0, 0};
        pendingBits |= kAxChangeLowPass;
    }
}

// Filter 0 clears the group and so turns the filter off; any other number has its five
// coefficients fetched from Util.
void AxVoice::SetBiquad(uint8_t filter)
{
    AxLock lock;
    if (voice == nullptr)
        return;
    AxPbBiquad& group = voice->pending.remoteFilter;
    if (filter == 0) {
        group = AxPbBiquad{};
        pendingBits |= kAxChangeRemoteFilter;
        return;
    }
    uint16_t c[5];
    Util::GetRemoteFilterCoefs(filter, &c[0], &c[1], &c[2], &c[3], &c[4]);
    // Coming from another state, the whole group is rewritten with a clean history. When the
    // biquad already runs, only the coefficients change and the history is kept.
    if (group.on != 2) {
        group = AxPbBiquad{};
        group.on = 2;
        pendingBits |= kAxChangeRemoteFilter;
    } else {
        pendingBits |= kAxChangeRemoteFilterBiquad;
    }
    for (int i = 0; i < 5; ++i)
        group.coefficients[i] = int16_t(c[i]);
}

// These words belong to the group SetBiquad uses, which clears them whenever it rewrites the whole
// group. The on field is not changed here.
void AxVoice::SetRemoteFilterLpf(uint16_t coefficientA, uint16_t coefficientB)
{
    AxLock lock;
    if (voice == nullptr)
        return;
    // Words 2 and 3 of the group.
    voice->pending.remoteFilter.history[1] = int16_t(coefficientA);
    voice->pending.remoteFilter.history[2] = int16_t(coefficientB);
    pendingBits |= kAxChangeRemoteFilterLowPass;
}

void AxVoice::SetRemote(bool on)
{
    AxLock lock;
    if (voice == nullptr)
        return;
    voice->pending.remoteFlag = on ? 1 : 0;
    pendingBits |= kAxChangeRemoteFlag;
}

// Control bit i is set when word i is non-zero, so words 0 and 3 alone give 0x9.
void AxVoice::SetRemoteMix(const uint16_t words[16])
{
    AxLock lock;
    if (voice == nullptr)
        return;
    uint16_t control = 0;
    for (int i = 0; i < 16; ++i) {
        voice->pending.remoteMix[i] = words[i];
        if (words[i] != 0)
            control |= uint16_t(1u << i);
    }
    voice->pending.remoteMixerControl = control;
    pendingBits |= kAxChangeRemoteMix | kAxChangeRemoteMixerControl;
}

// Replaces the whole filter group, its history included; SetBiquadCoefs changes the coefficients
// alone and lets the history run on.
void AxVoice::SetBiquadGroup(const AxPbBiquad& biquad)
{
    AxLock lock;
    if (voice == nullptr)
        return;
    voice->pending.biquad = biquad;
    pendingBits |= kAxChangeBiquad;
}

void AxVoice::SetBiquadCoefs(const int16_t coefficients[5])
{
    AxLock lock;
    if (voice == nullptr)
        return;
    memcpy(voice->pending.biquad.coefficients, coefficients, sizeof voice->pending.biquad.coefficients);
    pendingBits |= kAxChangeBiquadCoefs;
}

void AxVoice::SetRemoteSrc(const uint16_t words[5])
{
    AxLock lock;
    if (voice == nullptr)
        return;
    memcpy(voice->pending.remoteSrc, words, sizeof voice->pending.remoteSrc);
    pendingBits |= kAxChangeRemoteSrc;
}

void AxVoice::SetTimeDifference()
{
    AxLock lock;
    if (voice == nullptr)
        return;
    uint16_t* group = voice->pending.timeDifference;
    memset(group, 0, sizeof voice->pending.timeDifference);
    group[0] = 1;
    // The targets were just cleared with the rest of the group, so a waiting mark for them is
    // dropped.
    pendingBits = (pendingBits | kAxChangeTimeDifference) & ~uint32_t(kAxChangeTimeDifferenceTargets);
}

void AxVoice::SetTimeDifferenceTargets(uint16_t left, uint16_t right)
{
    AxLock lock;
    if (voice == nullptr)
        return;
    voice->pending.timeDifference[5] = left;
    voice->pending.timeDifference[6] = right;
    // While the whole group is waiting, the targets written above go out with it.
    if ((pendingBits & kAxChangeTimeDifference) == 0)
        pendingBits |= kAxChangeTimeDifferenceTargets;
}

// Called with the voice's header when the engine takes the voice away; userContext must hold the
// address of the owning handle. The handle lets go of the voice before the stage is told, so calls
// made on it from there find no voice.
void AxVoice::DropCallback(AxVoiceHeader* header)
{
    auto* handle = reinterpret_cast<AxVoice*>(uintptr_t(header->userContext));
    if (!MW_NOT_NULL_TEXT_AT(MW_HERE, handle, "voice"))
        return;
    AxLock lock;
    handle->voice = nullptr;
    handle->pendingBits = 0;
    handle->dropped = true;
    if (SoundVoiceStage* voices = SoundVoiceStage::Get())
        voices->MarkAxVoiceDropped(handle);
}

} // namespace mw::snd
