#pragma once
// The per-voice records of the emulated audio voice engine: the parameter block whose groups the sound
// system sets, and the voice block that the sound system holds as its voice and that the engine's priority
// lists run through. One bit of the voice's change-flag word marks each group that changed since the
// engine last took it over.
#include <cstdint>

// Bits of AxVoiceBlock::changeFlags.
enum AxChangeFlag : uint32_t {
    kAxChangeState = 0x4,
    kAxChangeType = 0x8,
    kAxChangeMix = 0x10,
    kAxChangeEnvelopeLevel = 0x100,
    kAxChangeEnvelopeStep = 0x200,
    kAxChangeAddress = 0x400,
    kAxChangeAdpcm = 0x8000,
    kAxChangeSrc = 0x10000,
    kAxChangeSrcRatio = 0x20000,
    kAxChangeAdpcmLoop = 0x40000,
    kAxChangeLowPass = 0x80000,
    kAxChangeLowPassCoefs = 0x100000,
};

// {volume, delta} pairs of the buses, 24 words.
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
};

static_assert(sizeof(AxPbMix) == 48 && sizeof(AxPbAddress) == 16 && sizeof(AxPbAdpcm) == 40
                  && sizeof(AxPbSrc) == 14 && sizeof(AxPbAdpcmLoop) == 6 && sizeof(AxPbLowPass) == 8,
              "group sizes of the parameter block");

struct AxVoiceBlock;
// Called with the voice when the engine takes it away from its owner.
using AxVoiceCallback = void (*)(AxVoiceBlock* voice);

// A node of a circular doubly linked priority list; a list's sentinel is a bare node.
struct AxListNode {
    AxListNode* next;
    AxListNode* previous;
};

struct AxVoiceBlock {
    AxListNode links; // first, so a list node of a voice is the voice
    uint32_t spare;
    uint32_t priority; // the list holding the voice: 0 free, 1 to 31 in use
    AxVoiceCallback callback;
    uint32_t userValue;
    uint32_t index; // 0 to 95, the voice's record in the engine
    uint32_t changeFlags;
    AxParamBlock params;
};
