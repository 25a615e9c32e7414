#pragma once
// Key states: the walkers that turn a GA2 key list into a value over time. A key state follows one list
// segment by segment (a segment runs from one key to the next, the last key of a block continuing into the
// first key of the next block) and writes the value of its segment at the current time into a bound output.
// A vector key state walks three consecutive lists in step, the timing and block layout taken from the
// first. Times are hundredths of a frame.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/motion/MotionData.h"

// How a key state writes its value.
enum AnimOutputKind : uint8_t {
    kAnimOutputNone = 0,     // the value stays in the state
    kAnimOutputFloat = 1,
    kAnimOutputAngle = 2,    // reduced by whole turns once at or beyond +-pi
    kAnimOutputByte = 3,     // 1 when the value is not 0
    kAnimOutputColour = 4,   // trunc(value x 128) held to 0..255
    kAnimOutputInt = 5,      // trunc(value)
    kAnimOutputCallback = 6, // callback(&value, output)
    kAnimOutputVector = 7,   // three floats (vector states only)
    kAnimOutputAngles = 8,   // three reduced angles (vector states only)
};

using AnimOutputCallback = void (*)(const float* value, void* output);

// Key-state flags.
enum : uint8_t {
    kAnimKeyEnded = 0x01,
    kAnimKeyDisabled = 0x02,
    kAnimKeySegment = 0x04,  // a segment is loaded
    kAnimKeyFresh = 0x10,    // a block is loaded but none of its segments was read
    kAnimKeyMute = 0x20,     // evaluate without writing the output
    kAnimKeyQuaternion = 0x40, // vector rotations: 200-hundredth segments turn along the shorter arc
};

constexpr uint8_t kAnimNoKind = 0xFF;

// How the 16-bit keys of a block scale: value, duration, fixed step of "LinearS16WK", incoming and outgoing
// slopes. All 0 for float blocks.
struct AnimKeyScale {
    float value;
    float duration;
    float fixedStep;
    float incomingSlope;
    float outgoingSlope;

    static AnimKeyScale Of(const MotionKeyBlock& block);
};

// One list's view of the walk: its block at the walk's block index, the keys that start and end the
// segment, and the segment's values. A component whose list lacks the block or the key holds its values.
struct AnimKeyComponent {
    const MotionKeyList* list;
    const MotionKeyBlock* block;
    const uint8_t* cursor;      // the walk's key in this list's block, null past its keys
    const uint8_t* key;         // the key that ends the segment
    const uint8_t* previousKey; // the key that starts it
    AnimKeyScale blockScale;    // of the block loaded last
    AnimKeyScale scale;         // of the key that ends the segment
    AnimKeyScale previousScale; // of the key that starts it
    uint8_t kind;               // of the key that ends the segment
    uint8_t previousKind;       // of the key that starts it: selects the evaluation
    float value;
    float p0, p1, m0, m1;
};

// The walk shared by scalar and vector states over count components (1 or 3).
class AnimKeyWalk {
public:
    // Clears kinds, indices, segment values and the ended, disabled and segment bits, marks the state
    // fresh, sets the time, loads the first block and evaluates with a step of 0. A state without a list
    // is marked ended.
    void Reset(float time);
    // Advances by step and writes the output (unless muted); nothing while ended or disabled.
    void Step(float step);
    // Sets the ended bit and clears the segment bit; a state without a list is left alone.
    void MarkEnded();
    bool HasList() const { return components[0].list != nullptr; }

    // The time the list(s) last: what a channel set's end time is built from.
    float ListDuration() const;

    uint8_t flags;
    uint8_t componentCount;
    uint16_t keyIndex;
    uint16_t keyCount;
    uint16_t blockIndex;
    float t;            // time inside the segment
    float duration;     // T, the segment's length
    float nextDuration; // the stored duration of the key that ends the segment
    AnimKeyComponent components[3];

protected:
    void Attach(MotionKeyList* const* lists, uint8_t count);
    // Called after each segment set-up that succeeded.
    virtual void OnSegment() {}
    // Evaluates component values itself instead of the plain rule; false to take the plain rule.
    virtual bool EvaluateSpecial() { return false; }
    virtual void Write() const = 0;
    ~AnimKeyWalk() = default;

private:
    void LoadBlock(uint16_t index);
    bool SetUpSegment();
    void Evaluate();
};

// One scalar channel.
class AnimKeyState final : public AnimKeyWalk {
public:
    void Init(MotionKeyList* list, uint8_t outputKind, void* output, AnimOutputCallback callback);
    uint16_t Channel() const;

    uint8_t outputKind;
    void* output;
    AnimOutputCallback callback;

private:
    void OnSegment() override;
    bool EvaluateSpecial() override;
    void Write() const override;
};

// Three channels walked in step: a translation (output kind 7) or a rotation (kind 8). A rotation state in
// quaternion mode (flag bit 6, chosen by its channel set per step) also keeps each key's rotation as a
// quaternion of Rz Ry Rx and turns segments of exactly 200 along the shorter arc between them.
class AnimVectorKeyState final : public AnimKeyWalk {
public:
    // lists points at three consecutive entries of a channel table's key-list array (null entries hold).
    void Init(MotionKeyList* const* lists, uint8_t outputKind, float* output);

    uint8_t outputKind;
    float* output;
    Quat startRotation;
    Quat endRotation;

private:
    void OnSegment() override;
    bool EvaluateSpecial() override;
    void Write() const override;
};

// The value of the output kinds that reduce: v - 2pi trunc(v / 2pi) once |v| >= pi.
float ReduceAnimAngle(float v);
// trunc(v x 128) held to 0..255.
uint8_t AnimColourByte(float v);
