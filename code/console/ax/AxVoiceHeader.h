#pragma once
// The per-voice records of the emulated audio voice engine: the parameter block, of which each voice has
// two (the pending block that its owner writes under the engine's recursive lock, and the mixer's own copy
// that only the engine's thread touches), and the voice header that the owner holds as its voice and that
// the engine's priority lists run through. One bit of the header's sync word marks each group of the
// pending block that changed since the engine last took it over.
#include <cstdint>

// Bits of AxVoiceHeader::syncWord. The biquad, remote sample-rate conversion and remote filter groups are
// never taken over: their bits stay set once an owner sets them.
enum AxChangeFlag : uint32_t {
    kAxChangeSourceSelect = 0x1,
    kAxChangeMixerControl = 0x2,
    kAxChangeState = 0x4,
    kAxChangeType = 0x8,
    kAxChangeMix = 0x10,
    kAxChangeTimeDifference = 0x20,
    kAxChangeTimeDifferenceTargets = 0x40,
    kAxChangeEnvelopeLevel = 0x100, // the whole envelope: level and delta
    kAxChangeEnvelopeStep = 0x200,
    kAxChangeAddress = 0x400,
    kAxChangeLoopFlag = 0x800,
    kAxChangeLoopAddress = 0x1000,
    kAxChangeEndAddress = 0x2000,
    kAxChangeCurrentAddress = 0x4000,
    kAxChangeAdpcm = 0x8000,
    kAxChangeSrc = 0x10000,
    kAxChangeSrcRatio = 0x20000,
    kAxChangeAdpcmLoop = 0x40000,
    kAxChangeLowPass = 0x80000,
    kAxChangeLowPassCoefs = 0x100000,
    kAxChangeBiquad = 0x200000,
    kAxChangeBiquadCoefs = 0x400000,
    kAxChangeRemoteFlag = 0x800000,
    kAxChangeRemoteMixerControl = 0x1000000,
    kAxChangeRemoteMix = 0x2000000,
    kAxChangeRemoteSrc = 0x8000000,
    kAxChangeRemoteFilter = 0x10000000,
    kAxChangeRemoteFilterLowPass = 0x20000000,
    kAxChangeRemoteFilterBiquad = 0x40000000,
};

// Sample formats of the address group.
constexpr uint16_t kAxFormatAdpcm = 0;
constexpr uint16_t kAxFormatPcm16 = 10;
constexpr uint16_t kAxFormatPcm8 = 25;

// {volume, delta} pairs of the buses, 24 words: main left, main right, aux A left, aux A right, aux B left,
// aux B right (the mixed six), then aux C left and right and the four surrounds.
struct AxPbMix {
    uint16_t words[24];
};
struct AxPbEnvelope {
    uint16_t level;
    int16_t step;
};

// Each address as its high and low 16 bits.
struct AxPbAddress {
    uint16_t loopFlag;
    uint16_t format;
    uint16_t loopAddressHigh;
    uint16_t loopAddressLow;
    uint16_t endAddressHigh;
    uint16_t endAddressLow;
    uint16_t currentAddressHigh;
    uint16_t currentAddressLow;
};

struct AxPbAdpcm {
    int16_t coefficients[16];
    uint16_t gain;
    uint16_t predictorScale;
    int16_t history1;
    int16_t history2;
};

// The sample-rate converter: the step's integer part and fraction, then the converter's running state.
struct AxPbSrc {
    uint16_t ratioInteger;
    uint16_t ratioFraction;
    uint16_t currentFraction;
    int16_t lastSamples[4];
};

struct AxPbAdpcmLoop {
    uint16_t predictorScale;
    int16_t history1;
    int16_t history2;
};

// The first pair (switch and history), then the two coefficients.
struct AxPbLowPass {
    uint16_t on;
    int16_t history;
    uint16_t coefficientA;
    uint16_t coefficientB;
};

// On flag and four history words, then the five coefficients b0, b1, b2, a1, a2.
struct AxPbBiquad {
    uint16_t on;
    int16_t history[4];
    int16_t coefficients[5];
};

struct AxParamBlock {
    uint16_t sourceSelect;
    uint16_t coefficientSelect;
    uint32_t mixerControl;
    uint16_t state; // 1 running, 0 stopped
    uint16_t type;
    AxPbMix mix;
    uint16_t timeDifference[7];
    uint16_t envelopeLevel;
    int16_t envelopeStep;
    AxPbAddress address;
    AxPbAdpcm adpcm;
    AxPbSrc src;
    AxPbAdpcmLoop adpcmLoop;
    AxPbLowPass lowPass;
    AxPbBiquad biquad;
    uint16_t remoteFlag;
    uint16_t remoteMixerControl;
    uint16_t remoteMix[16];
    uint16_t remoteSrc[5];
    AxPbBiquad remoteFilter; // on flag 0 off, 2 biquad; a low-pass keeps its two coefficients in words 2 and 3
};

static_assert(sizeof(AxPbMix) == 48 && sizeof(AxPbAddress) == 16 && sizeof(AxPbAdpcm) == 40
                  && sizeof(AxPbSrc) == 14 && sizeof(AxPbAdpcmLoop) == 6 && sizeof(AxPbLowPass) == 8,
              "group sizes of the parameter block");
static_assert(sizeof(AxParamBlock) == 248, "the parameter block's 124 words");

struct AxVoiceHeader;
// Called with the voice when the engine takes it away from its owner, and when it ends.
using AxVoiceCallback = void (*)(AxVoiceHeader* voice);

// A node of a circular doubly linked priority list; a list's sentinel is a bare node.
struct AxListNode {
    AxListNode* next;
    AxListNode* previous;
};

struct AxVoiceHeader {
    AxListNode links; // first, so a list node of a voice is the voice
    uint32_t priority; // the list holding the voice: 0 free, 1 to 31 in use
    AxVoiceCallback dropCallback;
    uint32_t userContext;
    uint32_t index; // 0 to 95, the voice's record in the engine
    uint32_t syncWord;
    AxParamBlock pending;
};
