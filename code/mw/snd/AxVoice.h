#pragma once
// The middleware's handle on one voice of the audio voice engine. It turns wave addresses and formats,
// sample rates and pitches, volumes, mixes and filters into the engine voice's pending parameter groups,
// and reads back where the engine is playing. Most setters collect their change bits in the handle's own
// pending word, which Sync hands to the engine once per sound frame; the address group, the run state and
// immediate mix updates go into the engine voice's change word at once.
//
// Every operation takes the engine's recursive lock and does nothing while the handle has no engine
// voice. Engine addresses count in units of the format: 16-bit words for PCM16, bytes for PCM8, nibbles
// for DSP-ADPCM (whose 8-byte frames hold a header byte and 14 samples).
#include <cstdint>

#include "console/ax/AxVoiceHeader.h"
#include "mw/ut/LinkList.h"

namespace mw::snd {

enum SampleFormat : uint32_t { kSampleFormatPcm16 = 1, kSampleFormatPcm8 = 2, kSampleFormatDspAdpcm = 3 };

// DSP-ADPCM decoding state of a wave: coefficients, gain, the first frame's predictor/scale and history.
struct AdpcmParam {
    uint16_t coefficients[16];
    uint16_t gain;
    uint16_t predictorScale;
    uint16_t history1;
    uint16_t history2;
};

// The state the decoder takes at the loop start.
struct AdpcmLoopParam {
    uint16_t predictorScale;
    uint16_t history1;
    uint16_t history2;
};

class AxVoice {
public:
    // Mix volumes in the handle's order.
    enum MixChannel {
        kMainLeft, kMainRight, kMainSurround,
        kAuxALeft, kAuxARight, kAuxASurround,
        kAuxBLeft, kAuxBRight, kAuxBSurround,
        kAuxCLeft, kAuxCRight, kAuxCSurround,
        kMixChannelCount
    };
    static constexpr uint32_t kRampFrameSamples = 160;

    AxVoice();

    // Takes an engine voice ("vpb" is reported for none): the pending bits are cleared and the next
    // volume set also sets the starting volume.
    void SetVoice(AxVoiceHeader* voice);
    AxVoiceHeader* GetVoice() const { return voice; }
    // Forgets the engine voice (the owner gave it back).
    void ClearVoice();

    // Format conversions; a format other than 1, 2 and 3 reports "Invalid format\n" and gives 0.
    static uint16_t GetAxFormat(uint32_t format);
    static uint32_t GetSampleByByte(uint32_t bytes, uint32_t format);
    // The engine address of a sample of a wave at base. A base whose top bit differs from the sample
    // memory's is reported: its nibble addresses would lose it.
    static uint32_t GetDspAddressBySample(const void* base, uint32_t sample, uint32_t format);
    static uint32_t GetSampleByDspAddress(const void* base, uint32_t address, uint32_t format);

    // The wave it plays; the previous mix is cleared and the next mix taken whole.
    void Setup(const void* waveAddress, uint32_t format, uint32_t sampleRate);
    const void* GetWaveAddress() const { return waveAddress; }
    // The wave the address reads relate to, when a stream moves its data.
    void SetWaveAddress(const void* address) { waveAddress = address; }
    uint32_t GetFormat() const { return format; }
    void Run();
    void Stop();
    bool IsRunning() const;
    void SetPriority(uint32_t priority);
    void SetVoiceType(uint16_t type);
    // Coefficient set by the resampling ratio rate x pitch / 32000: 0 above 4/3, 1 above 1, else 2.
    void SetSrcType(float pitch);
    // The step of the ratio; initial sets the whole converter group with its history cleared.
    void SetSrc(float pitch, bool initial);

    // Loop end below the start offset parks the voice on the zero buffer, not looping. A wave whose top
    // address bit is not sample memory's is reported and parked the same way; the loop and end setters
    // report it and change nothing.
    void SetAddr(bool loop, const void* waveAddress, uint32_t startOffset, uint32_t loopStart, uint32_t loopEnd);
    void SetLoopStart(const void* waveAddress, uint32_t sample);
    void SetLoopEnd(const void* waveAddress, uint32_t sample);
    void EnableLoop();
    // Plays to the sample before `samples` and ends there (its loop leads to the zero buffer).
    void StopAtPoint(const void* waveAddress, uint32_t samples);
    uint32_t GetCurrentAddress() const;
    uint32_t GetLoopAddress() const;
    uint32_t GetEndAddress() const;
    // A wave is set and the engine plays inside the zero buffer.
    bool IsPlayFinished() const;
    uint32_t GetCurrentPlayingSample() const;
    bool IsDataAddress(const void* begin, const void* end) const;
    bool IsCurrentAddressCovered(const void* begin, const void* end) const;

    // DSP-ADPCM takes the parameters; PCM16 and PCM8 get their unity gain (0x800, 0x100) and no
    // coefficients, so every format sets the decoder group.
    void SetAdpcm(const AdpcmParam* param);
    void SetAdpcmLoop(const AdpcmLoopParam* param);

    // Target volume; the first call after SetVoice also sets the starting volume. The float form scales
    // by 0x7FFF.
    void SetVolume(uint16_t target, uint16_t initial);
    void SetVolume(float target, float initial);
    // The 12 mix volumes ramped from the previous ones over one frame; true when any changed.
    bool SetMix(const uint16_t volumes[kMixChannelCount]);
    // The engine's 12 {volume, delta} pairs with the mixer-control word they call for.
    void SetVoiceMix(const AxPbMix& mix, bool immediate);
    // After the frame's mix: volume and mix land on what the ramps reached, with no step.
    void FinishRamps();
    // Once per sound frame: this frame's volume ramp, then the pending bits to the engine.
    void Sync();

    // Cutoff in hertz; 16000 and above switches the low-pass group off.
    void SetLpf(uint16_t frequency);
    // Remote-speaker filter 0..127; 0 switches it off.
    void SetBiquad(uint8_t filter);
    void SetRemoteFilterLpf(uint16_t coefficientA, uint16_t coefficientB);
    void SetRemote(bool on);
    // Remote mix words; a remote mixer-control bit per non-zero word.
    void SetRemoteMix(const uint16_t words[16]);
    void SetBiquadGroup(const AxPbBiquad& biquad);
    void SetBiquadCoefs(const int16_t coefficients[5]);
    void SetRemoteSrc(const uint16_t words[5]);
    // The time-difference group on with its shifts and targets cleared / the two targets only.
    void SetTimeDifference();
    void SetTimeDifferenceTargets(uint16_t left, uint16_t right);

    // The engine's callback when it takes the voice away: the handle forgets it, is marked dropped and
    // joins the dropped list of the AX-voice manager. The voice's user context is the handle.
    static void DropCallback(AxVoiceHeader* voice);
    bool IsDropped() const { return dropped; }

    // The owner's callback (status codes of the voices) and the AX-voice manager's list link.
    void (*callback)(AxVoice* voice, uint32_t status, void* data) = nullptr;
    void* callbackData = nullptr;
    ut::LinkListNode link;
    bool dropped = false;

private:
    void SetAddressWord(uint16_t* high, uint16_t* low, uint32_t address);

    // Packed so that the AX-voice pool's records stay within 72 bytes.
    bool firstVolume = false;
    bool firstMix = false;
    uint8_t format = 0;
    AxVoiceHeader* voice = nullptr;
    uint32_t pendingBits = 0;
    const void* waveAddress = nullptr;
    uint32_t sampleRate = 0;
    uint16_t previousVolume = 0x8000;
    int16_t previousDelta = 0;
    uint16_t targetVolume = 0x8000;
    uint16_t previousMix[kMixChannelCount] = {};
};

} // namespace mw::snd
