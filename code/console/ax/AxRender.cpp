// One output frame from the running voices: each is decoded from its samples (DSP-ADPCM, PCM16 or PCM8),
// resampled by its 16.16 step, shaped by its envelope and added into the bus accumulators by its mixer
// control; the buses are then summed with the master and aux return volumes, halved (6 dB of headroom for
// every source) and clamped. Integer fixed point throughout, 0x8000 the unity of every volume; nothing is
// allocated. The kernels are specialised by format and by whether the step is exactly 1.0, and each
// listed mixer control has its own mixing loop.
#include <cstring>

#include "console/ax/AxSampleMemory.h"
#include "console/ax/AxSystem.h"

namespace {

constexpr uint32_t kFrame = AxSystem::kFrameSamples;

uint32_t Join(uint16_t high, uint16_t low)
{
    return uint32_t(high) << 16 | low;
}

int16_t Clamp16(int64_t value)
{
    return int16_t(value < -32768 ? -32768 : value > 32767 ? 32767 : value);
}

// The low 16 bits, as the voice output keeps them: a volume above unity wraps instead of saturating.
int16_t Low16(int32_t value)
{
    return int16_t(uint16_t(uint32_t(value)));
}

// What a voice's frame works on, loaded from its mixer block and stored back at the end.
struct Decoder {
    AxVoiceRecord* record;
    uint32_t loopAddress;
    uint32_t current;
    uint32_t end;
    bool loops;
    uint16_t predictorScale;
    int32_t scale;
    int32_t c1;
    int32_t c2;
    int16_t history1;
    int16_t history2;

    explicit Decoder(AxVoiceRecord* voice) : record(voice)
    {
        const AxParamBlock& block = voice->mixerBlock;
        loopAddress = Join(block.address.loopAddressHigh, block.address.loopAddressLow);
        current = Join(block.address.currentAddressHigh, block.address.currentAddressLow);
        end = Join(block.address.endAddressHigh, block.address.endAddressLow);
        loops = block.address.loopFlag == 1;
        SetPredictorScale(block.adpcm.predictorScale);
        history1 = block.adpcm.history1;
        history2 = block.adpcm.history2;
    }

    void SetPredictorScale(uint16_t word)
    {
        predictorScale = word;
        scale = 1 << (word & 0xF);
        const uint32_t pair = (word >> 4) & 7;
        c1 = record->mixerBlock.adpcm.coefficients[pair * 2];
        c2 = record->mixerBlock.adpcm.coefficients[pair * 2 + 1];
    }

    void Push(int16_t sample)
    {
        history2 = history1;
        history1 = sample;
    }

    // Past the end: back to the loop address, or ended. True when the voice goes on.
    bool PassEnd()
    {
        if (current <= end)
            return true;
        if (loops) {
            current = loopAddress;
            return true;
        }
        record->ended = 1;
        return false;
    }

    void StoreBack()
    {
        AxParamBlock& mixer = record->mixerBlock;
        AxParamBlock& pending = record->header.pending;
        mixer.address.currentAddressHigh = pending.address.currentAddressHigh = uint16_t(current >> 16);
        mixer.address.currentAddressLow = pending.address.currentAddressLow = uint16_t(current);
        // The predictor and scale of the ADPCM frame being played: the next frame goes on inside it.
        mixer.adpcm.predictorScale = predictorScale;
        mixer.adpcm.history1 = history1;
        mixer.adpcm.history2 = history2;
    }
};

struct AdpcmFetch {
    static int16_t Fetch(Decoder& d)
    {
        const uint8_t byte = *AxSampleByte(AxNibbleToByteAddress(d.current));
        const int32_t nibble = int32_t((d.current & 1) == 0 ? byte >> 4 : byte & 0xF);
        const int32_t signedNibble = nibble >= 8 ? nibble - 16 : nibble;
        const int64_t predicted = (int64_t(d.c1) * d.history1 + int64_t(d.c2) * d.history2 + 1024) >> 11;
        const int16_t x = Clamp16(predicted + int64_t(signedNibble) * d.scale);
        d.Push(x);
        ++d.current;
        if (d.current > d.end) {
            if (!d.loops) {
                d.record->ended = 1;
                return x;
            }
            const AxPbAdpcmLoop& loop = d.record->mixerBlock.adpcmLoop;
            d.current = d.loopAddress;
            d.SetPredictorScale(loop.predictorScale);
            d.history1 = loop.history1;
            d.history2 = loop.history2;
        }
        // The start of an 8-byte frame: its header byte, then 14 samples.
        if ((d.current & 15) == 0) {
            d.SetPredictorScale(*AxSampleByte(AxNibbleToByteAddress(d.current)));
            d.current += 2;
        }
        return x;
    }
};

struct Pcm16Fetch {
    static int16_t Fetch(Decoder& d)
    {
        const uint8_t* bytes = AxSampleByte(d.current << 1);
        const int16_t x = int16_t(uint16_t(bytes[0] << 8 | bytes[1]));
        d.Push(x);
        ++d.current;
        d.PassEnd();
        return x;
    }
};

struct Pcm8Fetch {
    static int16_t Fetch(Decoder& d)
    {
        const uint8_t b = *AxSampleByte(d.current);
        // 0x7F gives 0x7F7F and 0x80 gives 0x8080: the byte repeated, as full scale.
        const int16_t x = int16_t(uint16_t(b << 8 | b));
        d.Push(x);
        ++d.current;
        d.PassEnd();
        return x;
    }
};

// The samples of one voice's frame into out; the count written (160 unless the voice ended).
template <typename Format, bool UnitStep>
uint32_t Decode(AxVoiceRecord* record, int16_t* out)
{
    Decoder d(record);
    AxParamBlock& block = record->mixerBlock;
    uint16_t volume = block.envelopeLevel;
    const int16_t delta = block.envelopeStep;
    const uint32_t step = Join(block.src.ratioInteger, block.src.ratioFraction);
    uint64_t fraction = block.src.currentFraction;
    uint32_t n = 0;
    for (; n < kFrame && record->ended == 0; ++n) {
        int32_t x;
        if (UnitStep) {
            x = Format::Fetch(d);
        } else {
            // Linear between the two newest source samples, weighted toward the newest by the fraction;
            // the position's output is taken before the source advances.
            x = int32_t((int64_t(d.history1) * int64_t(fraction) + int64_t(d.history2) * int64_t(0x10000 - fraction))
                        >> 16);
        }
        out[n] = Low16((int32_t(volume) * x) >> 15);
        volume = uint16_t(volume + delta);
        if (!UnitStep) {
            fraction += step;
            for (uint64_t due = fraction >> 16; due != 0 && record->ended == 0; --due)
                Format::Fetch(d);
            fraction &= 0xFFFF;
        }
    }
    d.StoreBack();
    block.envelopeLevel = record->header.pending.envelopeLevel = volume;
    block.src.currentFraction = uint16_t(fraction);
    return n;
}

template <typename Format>
uint32_t DecodeFormat(AxVoiceRecord* record, int16_t* out)
{
    const AxPbSrc& src = record->mixerBlock.src;
    return Join(src.ratioInteger, src.ratioFraction) == 0x10000 ? Decode<Format, true>(record, out)
                                                               : Decode<Format, false>(record, out);
}

// Mix targets, in the order of their {volume, delta} pairs in the mix group.
enum Target : uint32_t {
    kMainL = 1 << 0,
    kMainR = 1 << 1,
    kAuxAL = 1 << 2,
    kAuxAR = 1 << 3,
    kAuxBL = 1 << 4,
    kAuxBR = 1 << 5,
};

using Accumulators = int32_t (*)[AxSystem::kChannelCount][kFrame];

int32_t* TargetAccumulator(Accumulators buses, uint32_t target)
{
    switch (target) {
    case 0:
        return buses[AxSystem::kMain][AxSystem::kLeft];
    case 1:
        return buses[AxSystem::kMain][AxSystem::kRight];
    case 2:
        return buses[AxSystem::kAuxA][AxSystem::kLeft];
    case 3:
        return buses[AxSystem::kAuxA][AxSystem::kRight];
    case 4:
        return buses[AxSystem::kAuxB][AxSystem::kLeft];
    default:
        return buses[AxSystem::kAuxB][AxSystem::kRight];
    }
}

// Accumulators add without a signed overflow: many loud voices wrap as the hardware's adders do.
void Add(int32_t& accumulator, int64_t term)
{
    accumulator = int32_t(uint32_t(accumulator) + uint32_t(int32_t(term)));
}

// The voice's n samples into each target; a ramped target's volume for sample k is v + k x delta, and its
// final volume's low 16 bits go back into both mix groups.
template <uint32_t Targets, uint32_t Ramped>
void Mix(AxVoiceRecord* record, const int16_t* samples, uint32_t n, Accumulators buses)
{
    AxPbMix& mix = record->mixerBlock.mix;
    for (uint32_t target = 0; target < 6; ++target) {
        if ((Targets & (1u << target)) == 0)
            continue;
        int32_t* accumulator = TargetAccumulator(buses, target);
        const int32_t volume = mix.words[target * 2];
        if ((Ramped & (1u << target)) == 0) {
            for (uint32_t k = 0; k < n; ++k)
                Add(accumulator[k], (volume * samples[k]) >> 15);
            continue;
        }
        const int32_t delta = int16_t(mix.words[target * 2 + 1]);
        for (uint32_t k = 0; k < n; ++k)
            Add(accumulator[k], (int64_t(volume + int32_t(k) * delta) * samples[k]) >> 15);
        const auto final = uint16_t(uint32_t(volume + int32_t(n) * delta));
        mix.words[target * 2] = record->header.pending.mix.words[target * 2] = final;
    }
}

constexpr uint32_t kSix = kMainL | kMainR | kAuxAL | kAuxAR | kAuxBL | kAuxBR;

void MixByControl(AxVoiceRecord* record, const int16_t* samples, uint32_t n, Accumulators buses)
{
    switch (record->mixerBlock.mixerControl) {
    case 0x0:
        return;
    case 0x1:
        return Mix<kMainL, 0>(record, samples, n, buses);
    case 0x2:
        return Mix<kMainR, 0>(record, samples, n, buses);
    case 0x7:
        return Mix<kMainL | kMainR, kMainL | kMainR>(record, samples, n, buses);
    case 0x10001:
        return Mix<kMainL | kAuxAL, 0>(record, samples, n, buses);
    case 0x20002:
        return Mix<kMainR | kAuxAR, 0>(record, samples, n, buses);
    case 0x200001:
        return Mix<kMainL | kAuxBL, 0>(record, samples, n, buses);
    case 0x210001:
        return Mix<kMainL | kAuxAL | kAuxBL, 0>(record, samples, n, buses);
    case 0x400002:
        return Mix<kMainR | kAuxBR, 0>(record, samples, n, buses);
    case 0x420002:
        return Mix<kMainR | kAuxAR | kAuxBR, 0>(record, samples, n, buses);
    case 0x600003:
        return Mix<kMainL | kMainR | kAuxBL | kAuxBR, 0>(record, samples, n, buses);
    case 0x630003:
        return Mix<kSix, 0>(record, samples, n, buses);
    case 0x630007:
        return Mix<kSix, kMainL | kMainR>(record, samples, n, buses);
    case 0xE70007:
        return Mix<kSix, kSix>(record, samples, n, buses);
    default:
        // The surround, aux C, remote and ramp bits of unlisted combinations have no effect.
        return Mix<kMainL | kMainR, 0>(record, samples, n, buses);
    }
}

} // namespace

void AxSystem::RenderFrame(AxBufferSpan* output)
{
    memset(accumulators, 0, sizeof(accumulators));
    for (AxVoiceRecord& record : voices) {
        if (record.header.priority == 0 || record.mixerBlock.state != 1)
            continue;
        uint32_t n;
        switch (record.mixerBlock.address.format) {
        case kAxFormatAdpcm:
            n = DecodeFormat<AdpcmFetch>(&record, voiceSamples);
            break;
        case kAxFormatPcm16:
            n = DecodeFormat<Pcm16Fetch>(&record, voiceSamples);
            break;
        case kAxFormatPcm8:
            n = DecodeFormat<Pcm8Fetch>(&record, voiceSamples);
            break;
        default:
            // No owner sets another format; such a voice stays silent and is not taken for ended.
            continue;
        }
        if (n > 0)
            MixByControl(&record, voiceSamples, n, accumulators);
        if (n < kFrameSamples) {
            if (record.header.dropCallback != nullptr)
                record.header.dropCallback(&record.header);
            LockVoiceLists();
            FreeVoice(&record);
            UnlockVoiceLists();
        }
    }

    auto* out = reinterpret_cast<int16_t*>(output->data);
    const int64_t main = masterVolume;
    const int64_t returnA = aux[kAuxA].returnVolume;
    const int64_t returnB = aux[kAuxB].returnVolume;
    const int64_t returnC = aux[kAuxC].returnVolume;
    for (uint32_t channel = kLeft; channel <= kRight; ++channel) {
        const int32_t* a = accumulators[kAuxA][channel];
        const int32_t* b = accumulators[kAuxB][channel];
        const int32_t* c = accumulators[kAuxC][channel];
        const int32_t* m = accumulators[kMain][channel];
        for (uint32_t i = 0; i < kFrameSamples; ++i) {
            const int64_t sum = ((a[i] * returnA) >> 15) + ((m[i] * main) >> 15) + ((b[i] * returnB) >> 15)
                                + ((c[i] * returnC) >> 15);
            const int16_t sample = Clamp16(sum >> 1);
            memcpy(out + i * 2 + channel, &sample, sizeof sample);
        }
    }
    output->length = kFrameBytes;
}
