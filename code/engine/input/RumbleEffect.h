#pragma once
// One motor's effect in the rumble player. Envelope times are measured from the effect's start and
// assume attack end <= decay end <= sustain end <= release end. A curve's keys are borrowed: the
// requester keeps them alive while the curve runs.
#include <cstdint>

struct RumbleEffect {
    enum Kind : int32_t { Off = 0, Constant = 1, Envelope = 2, Curve = 3 };
    enum Phase : int32_t { Attack = 0, Decay = 1, Sustain = 2, Release = 3 };

    int32_t kind = Off;
    float elapsed = 0.0f;
    // Constant.
    float level = 0.0f;
    // Envelope.
    float peak = 0.0f;
    float attackEnd = 0.0f;
    float decayEnd = 0.0f;
    float sustainLevel = 0.0f;
    float sustainEnd = 0.0f;
    float releaseEnd = 0.0f;
    int32_t phase = Attack;
    // Curve.
    int32_t keyIndex = 0;
    int32_t keyCount = 0;
    const float* keyTimes = nullptr;
    const float* keyValues = nullptr;
};
