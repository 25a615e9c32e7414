/*
 * Walks key lists segment by segment and writes the interpolated value to a bound output. Init
 * stores the output and calls Attach, which ends in Reset; Reset loads the first block and steps
 * by 0, so a value is there at once. Step moves the time, has SetUpSegment turn the old end key
 * into the new start key until the time fits the segment, then evaluates and writes. The scalar
 * and vector states add their own rules through OnSegment and EvaluateSpecial. Component 0 sets
 * the timing for all components.
 */
#include "game2/motion/AnimKeyState.h"

#include <cmath>
#include <cstring>

#include "console/mtx/Mtx34.h"
#include "console/mtx/Quaternion.h"
#include "game2/model/GameQuaternion.h"
#include "game2/model/GameUtility.h"
#include "game2/model/NodeMatrixBlend.h"
#include "game2/motion/CameraCutRules.h"
#include "game2/system/util/GameScalar.h"

namespace {

constexpr float kAngleHoldSlope = 0.001963495f; // pi / 1600 per hundredth
constexpr float kQuaternionSegment = 200.0f;

// Copying the bytes means the key needs no float alignment; field counts in units of 4 bytes.
float ReadF32(const uint8_t* key, int field)
{
    float v;
    memcpy(&v, key + 4 * field, 4);
    return v;
}

float ReadS16(const uint8_t* key, int field)
{
    int16_t v;
    memcpy(&v, key + 2 * field, 2);
    return float(v);
}

// Relies on the order of the kind numbers: kinds up to kKeyFlat hold 32-bit floats, the later ones
// up to kKeySplineS16 hold 16-bit integers.
bool IsFloatKind(uint8_t kind)
{
    return kind <= kKeyFlat;
}

bool IsLinearKind(uint8_t kind)
{
    return kind == kKeyLinear || kind == kKeyLinearS16 || kind == kKeyLinearS16WK;
}

const uint8_t* FirstKey(const MotionKeyBlock* block)
{
    return reinterpret_cast<const uint8_t*>(block + 1);
}

// The stored duration of a key of a block of kind 0 to 6.
float KeyDuration(uint8_t kind, const AnimKeyScale& scale, const uint8_t* key)
{
    if (IsFloatKind(kind))
        return ReadF32(key, 1);
    // Keys of this kind carry no duration of their own; the block's scale byte gives one step for
    // all of them.
    if (kind == kKeyLinearS16WK)
        return scale.fixedStep;
    return ReadS16(key, 1) * scale.duration;
}

float KeyValue(uint8_t kind, const AnimKeyScale& scale, const uint8_t* key)
{
    return IsFloatKind(kind) ? ReadF32(key, 0) : ReadS16(key, 0) * scale.value;
}

// Sum of the durations of the first count keys of a block (kind 0 to 6).
float BlockDuration(const MotionKeyBlock& block, uint32_t count)
{
    const AnimKeyScale scale = AnimKeyScale::Of(block);
    if (block.kind == kKeyLinearS16WK)
        return float(count) * scale.fixedStep;
    float sum = 0.0f;
    const uint32_t size = MotionKeyBytes(block.kind);
    for (uint32_t k = 0; k < count; ++k)
        sum += KeyDuration(block.kind, scale, FirstKey(&block) + k * size);
    return sum;
}

// Cubic Hermite curve: u = 0 gives p0 and u = 1 gives p1. The slopes are per hundredth of a frame,
// so length turns them into slopes over the whole segment. With both slopes 0, going from 0 to 10
// passes 5 at u = 0.5.
float Hermite(float u, float p0, float p1, float m0, float m1, float length)
{
    const float u2 = u * u;
    const float u3 = u2 * u;
    const float h00 = 2.0f * u3 - 3.0f * u2 + 1.0f;
    const float h01 = 3.0f * u2 - 2.0f * u3;
    const float h10 = u3 - 2.0f * u2 + u;
    const float h11 = u3 - u2;
    return h00 * p0 + h01 * p1 + length * h10 * m0 + length * h11 * m1;
}

Quat RotationQuaternion(float x, float y, float z)
{
    Mtx34 m;
    // Zero translation and unit scale leave a pure rotation for the quaternion conversion.
    Mtx34MakeEulerSRT(m, x, y, z, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    Quat q;
    QuaternionFromMtx34(&q, &m);
    return q;
}

// The angles (x, y, z) of Rz Ry Rx, y from asin within +-pi/2.
void RotationAngles(const Quat& q, float out[3])
{
    Mtx34 m;
    Mtx34FromQuaternion(&m, &q);
    float s = -m.m[2][0];
    // Rounding can push the matrix element slightly beyond 1, where asin would return NaN.
    s = s > 1.0f ? 1.0f : (s < -1.0f ? -1.0f : s);
    out[0] = std::atan2(m.m[2][1], m.m[2][2]);
    out[1] = std::asin(s);
    out[2] = std::atan2(m.m[1][0], m.m[0][0]);
}

} // namespace

// The scale byte holds two 4-bit fields. For kKeyLinearS16 a byte of 0x24 gives a value scale of
// 1/16 and a duration scale of 1/4, so a raw value of 320 reads as 20. For kKeyLinearS16WK the
// same byte gives the value scale 1/16 and a fixed step of 200.
AnimKeyScale AnimKeyScale::Of(const MotionKeyBlock& block)
{
    AnimKeyScale scale{};
    const int low = block.scale & 0x0F;
    const int high = block.scale >> 4;
    switch (block.kind) {
    case kKeyLinearS16:
        scale.value = std::ldexp(1.0f, -low);
        scale.duration = std::ldexp(1.0f, -high);
        break;
    case kKeyLinearS16WK:
        scale.value = std::ldexp(1.0f, -low);
        scale.fixedStep = float(high * 100);
        break;
    case kKeySplineS16: {
        // The four exponent bytes follow the last key, so their address depends on keyCount.
        const uint8_t* exponents = FirstKey(&block) + uint32_t(block.keyCount) * MotionKeyBytes(kKeySplineS16);
        scale.value = std::ldexp(1.0f, -exponents[0]);
        scale.duration = std::ldexp(1.0f, -exponents[1]);
        scale.incomingSlope = std::ldexp(1.0f, -exponents[2]);
        scale.outgoingSlope = std::ldexp(1.0f, -exponents[3]);
        break;
    }
    default: break;
    }
    return scale;
}

float ReduceAnimAngle(float v)
{
    if (std::fabs(v) < kPi)
        return v;
    return v - kTwoPi * std::trunc(v / kTwoPi);
}

uint8_t AnimColourByte(float v)
{
    const float scaled = v * 128.0f;
    // The negated test also sends NaN to 0. An input of 0.5 gives 64, 1.0 gives 128, and 1.9921875
    // or more gives 255.
    if (!(scaled >= 0.0f))
        return 0;
    if (scaled >= 255.0f)
        return 255;
    return uint8_t(TruncToInt32(scaled));
}

void AnimKeyWalk::Attach(MotionKeyList* const* lists, uint8_t count)
{
    memset(components, 0, sizeof(components));
    componentCount = count;
    for (uint8_t c = 0; c < count; ++c) {
        // The array ends at its first null entry: nothing past it is read.
        if (lists[c] == nullptr)
            break;
        components[c].list = lists[c];
    }
    // This also drops the mute and quaternion bits, which Reset on its own keeps.
    flags = 0;
    Reset(0.0f);
}

void AnimKeyWalk::LoadBlock(uint16_t index)
{
    for (uint8_t c = 0; c < componentCount; ++c) {
        AnimKeyComponent& comp = components[c];
        // An index past the last block gives null. In component 0 that ends the walk; in another
        // component it means the value is held.
        comp.block = comp.list != nullptr && index < comp.list->blockCount ? comp.list->blocks[index] : nullptr;
        if (comp.block != nullptr)
            comp.blockScale = AnimKeyScale::Of(*comp.block);
    }
}

void AnimKeyWalk::Reset(float time)
{
    flags = uint8_t((flags & ~(kAnimKeyEnded | kAnimKeyDisabled | kAnimKeySegment)) | kAnimKeyFresh);
    keyIndex = keyCount = blockIndex = 0;
    duration = nextDuration = 0.0f;
    for (uint8_t c = 0; c < componentCount; ++c) {
        AnimKeyComponent& comp = components[c];
        comp.kind = comp.previousKind = kAnimNoKind;
        comp.block = nullptr;
        comp.cursor = comp.key = comp.previousKey = nullptr;
        comp.p0 = comp.p1 = comp.m0 = comp.m1 = 0.0f;
        comp.blockScale = comp.scale = comp.previousScale = AnimKeyScale{};
    }
    // The time must be set before Step(0), which then walks forward to the segment holding it:
    // with segments of 200, a time of 450 ends in the third with t at 50.
    t = time;
    if (!HasList()) {
        flags |= kAnimKeyEnded;
        return;
    }
    LoadBlock(0);
    Step(0.0f);
}

void AnimKeyWalk::MarkEnded()
{
    if (!HasList())
        return;
    // The last value stays in the components, and Step does nothing more until a Reset.
    flags = uint8_t((flags | kAnimKeyEnded) & ~kAnimKeySegment);
}

// Makes the old end key the start of the new segment and reads the key at the cursor as its end.
// Each old value has to be moved before its field is overwritten.
bool AnimKeyWalk::SetUpSegment()
{
    // A block of an unknown kind, or one without keys, ends the list.
    if (components[0].kind > kKeySplineS16 || components[0].cursor == nullptr)
        return false;
    // A key stores the time from itself to the next key, so the duration read with the previous
    // key is the length of this segment. It is 0 on the pass that reads the first key.
    duration = nextDuration;
    for (uint8_t c = 0; c < componentCount; ++c) {
        AnimKeyComponent& comp = components[c];
        comp.previousScale = comp.scale;
        comp.p0 = comp.p1;
        comp.previousKey = comp.key;
        comp.key = comp.cursor;
        if (comp.key == nullptr) {
            // This list has no key here: it holds its value.
            comp.previousKind = kAnimNoKind;
            continue;
        }
        comp.scale = comp.blockScale;
        comp.p1 = KeyValue(comp.kind, comp.scale, comp.key);
        // Durations stored in the other lists are not used for the walk.
        if (c == 0)
            nextDuration = KeyDuration(comp.kind, comp.scale, comp.key);
        // Slope per hundredth: from 0 to 10 over 200 it is 0.05. A zero length gives 0 instead of
        // a division by zero.
        const float chord = duration != 0.0f ? (comp.p1 - comp.p0) / duration : 0.0f;
        const uint8_t startKind = comp.previousKey != nullptr ? comp.previousKind : kAnimNoKind;
        // The start key's kind decides the curve, so a linear start runs straight to the end key
        // and needs no end slope.
        if (IsLinearKind(startKind)) {
            comp.m0 = chord;
            continue;
        }
        // Spline keys hold the incoming slope in field 2 and the outgoing one in field 3. A
        // segment leaves on its start key's outgoing slope and arrives on its end key's incoming
        // one.
        if (startKind == kKeySpline)
            comp.m0 = ReadF32(comp.previousKey, 3);
        else if (startKind == kKeySplineS16)
            comp.m0 = ReadS16(comp.previousKey, 3) * comp.previousScale.outgoingSlope;
        else if (startKind == kKeyFlat)
            comp.m0 = 0.0f;
        else
            continue;
        if (comp.kind == kKeySpline)
            comp.m1 = ReadF32(comp.key, 2);
        else if (comp.kind == kKeySplineS16)
            comp.m1 = ReadS16(comp.key, 2) * comp.scale.incomingSlope;
        else if (IsLinearKind(comp.kind))
            comp.m1 = chord;
        else if (comp.kind == kKeyFlat)
            comp.m1 = 0.0f;
    }
    OnSegment();
    return true;
}

void AnimKeyWalk::Step(float step)
{
    if ((flags & (kAnimKeyEnded | kAnimKeyDisabled)) != 0)
        return;
    t += step;
    for (;;) {
        bool ended = false;
        // After a reset the first pass only reads the first key and leaves the segment bit clear,
        // so the loop goes round again for the second key. In a later block the first key already
        // closes the segment from the block before, so the bit is set at once.
        while ((flags & kAnimKeySegment) == 0) {
            const bool fresh = (flags & kAnimKeyFresh) != 0;
            if (!fresh && keyIndex + 1 < keyCount) {
                ++keyIndex;
                for (uint8_t c = 0; c < componentCount; ++c) {
                    AnimKeyComponent& comp = components[c];
                    // Every list follows component 0's key index; one with fewer keys gets a null
                    // cursor and holds its value.
                    comp.cursor = comp.block != nullptr && comp.kind <= kKeySplineS16 && keyIndex < comp.block->keyCount
                                      ? FirstKey(comp.block) + keyIndex * MotionKeyBytes(comp.kind)
                                      : nullptr;
                    comp.previousKind = comp.kind;
                }
                if (!SetUpSegment())
                    break;
                flags |= kAnimKeySegment;
                continue;
            }
            if (!fresh) {
                if (blockIndex >= components[0].list->blockCount) {
                    flags |= kAnimKeyEnded;
                    ended = true;
                    break;
                }
                // Stepping one past the last block makes LoadBlock give null, which takes the
                // ending path below.
                ++blockIndex;
                LoadBlock(blockIndex);
            }
            bool ok = false;
            if (components[0].block != nullptr) {
                keyCount = components[0].block->keyCount;
                keyIndex = 0;
                for (uint8_t c = 0; c < componentCount; ++c) {
                    AnimKeyComponent& comp = components[c];
                    comp.previousKind = comp.kind;
                    comp.kind = comp.block != nullptr ? comp.block->kind : kAnimNoKind;
                    comp.cursor = comp.block != nullptr && comp.kind <= kKeySplineS16 && comp.block->keyCount > 0
                                      ? FirstKey(comp.block)
                                      : nullptr;
                }
                if (!fresh)
                    flags |= kAnimKeySegment;
                ok = SetUpSegment();
            }
            flags &= uint8_t(~kAnimKeyFresh);
            if (!ok) {
                // When the blocks run out, setting t to the segment's length makes linear and
                // spline curves finish on their end key, however far the step overshot.
                t = duration;
                flags = uint8_t((flags | kAnimKeyEnded) & ~kAnimKeySegment);
                ended = true;
                break;
            }
        }
        if (ended || (flags & kAnimKeySegment) == 0 || t < duration)
            break;
        flags &= uint8_t(~kAnimKeySegment);
        // The excess carries over: t = 250 in a segment of 200 goes on at 50 in the next. One
        // large step can cross several keys, and zero-length segments are passed at once.
        t -= duration;
    }
    Evaluate();
    // A list that never gave a key (no blocks, or an unknown kind first) has no value to write.
    if ((flags & kAnimKeyMute) == 0 && components[0].key != nullptr)
        Write();
}

void AnimKeyWalk::Evaluate()
{
    if (EvaluateSpecial())
        return;
    for (uint8_t c = 0; c < componentCount; ++c) {
        AnimKeyComponent& comp = components[c];
        switch (comp.previousKind) {
        case kKeySpline:
        case kKeyFlat:
        case kKeySplineS16:
            // Checking for a zero duration first keeps t / duration from dividing by zero, and a
            // time past the end stays on p1 instead of running on along the cubic.
            comp.value = duration == 0.0f || t >= duration
                             ? comp.p1
                             : Hermite(t / duration, comp.p0, comp.p1, comp.m0, comp.m1, duration);
            break;
        case kKeyLinear:
        case kKeyLinearS16:
        case kKeyLinearS16WK: comp.value = comp.m0 * t + comp.p0; break;
        case kKeyStep: comp.value = comp.p0; break;
        default:
            // A list that ends on its first key holds that key rather than a value it never had.
            if (comp.previousKey == nullptr && comp.key != nullptr)
                comp.value = comp.p1;
            break;
        }
    }
}

// A scalar list counts the stored duration of each key, the last one of a block included, except
// that a kKeyLinearS16WK block counts one step fewer than its keys: 5 keys with a step of 200 give
// 800. Walks of three lists leave out each block's last key. An unknown kind makes a scalar list
// return 0, while a vector walk skips that block.
float AnimKeyWalk::ListDuration() const
{
    const MotionKeyList* list = components[0].list;
    if (list == nullptr)
        return 0.0f;
    float sum = 0.0f;
    for (uint32_t b = 0; b < list->blockCount; ++b) {
        const MotionKeyBlock& block = *list->blocks[b];
        if (componentCount == 1) {
            if (block.kind > kKeySplineS16)
                return 0.0f;
            sum += block.kind == kKeyLinearS16WK ? BlockDuration(block, block.keyCount > 0 ? block.keyCount - 1u : 0u)
                                                 : BlockDuration(block, block.keyCount);
        } else if (block.keyCount >= 2 && block.kind <= kKeySplineS16) {
            sum += BlockDuration(block, block.keyCount - 1u);
        }
    }
    return sum;
}

void AnimKeyState::Init(MotionKeyList* list, uint8_t kind, void* target, AnimOutputCallback function)
{
    outputKind = kind;
    output = target;
    callback = function;
    // Attach already evaluates and writes once, so the output fields above must be set before it.
    Attach(&list, 1);
}

uint16_t AnimKeyState::Channel() const
{
    return components[0].list != nullptr ? components[0].list->channel : 0;
}

void AnimKeyState::OnSegment()
{
    const uint16_t channel = Channel();
    // SetUpSegment fills the slopes before calling this, so m0 belongs to the new segment.
    if (channel >= 256 && channel <= 265)
        DetectCameraCut(*this, channel, components[0].m0);
}

bool AnimKeyState::EvaluateSpecial()
{
    // Over 200 hundredths the limit comes to about 0.3927 radians, or 22.5 degrees: a turn from 0
    // to 0.5 stays at 0 for the whole segment, while one from 0 to 0.3 is interpolated. The hold
    // does not apply while AngleHoldLifted returns true.
    const AnimKeyComponent& comp = components[0];
    // A rotation that turns faster than pi per 1600 hundredths over a 200-long linear segment holds its
    // start: the data marks turns it wants as cuts that way.
    if (outputKind != kAnimOutputAngle || !IsLinearKind(comp.previousKind) || duration != 200.0f ||
        std::fabs(comp.m0) < kAngleHoldSlope || AngleHoldLifted())
        return false;
    components[0].value = comp.p0;
    return true;
}

void AnimKeyState::Write() const
{
    // Without an output the value can still be read from component 0.
    if (output == nullptr)
        return;
    const float value = components[0].value;
    switch (outputKind) {
    case kAnimOutputFloat: *static_cast<float*>(output) = value; break;
    case kAnimOutputAngle: *static_cast<float*>(output) = ReduceAnimAngle(value); break;
    case kAnimOutputByte: *static_cast<uint8_t*>(output) = value != 0.0f ? 1 : 0; break;
    case kAnimOutputColour: *static_cast<uint8_t*>(output) = AnimColourByte(value); break;
    case kAnimOutputInt: *static_cast<int32_t*>(output) = TruncToInt32(value); break;
    case kAnimOutputCallback:
        if (callback != nullptr)
            callback(&components[0].value, output);
        break;
    default: break;
    }
}

void AnimVectorKeyState::Init(MotionKeyList* const* lists, uint8_t kind, float* target)
{
    outputKind = kind;
    output = target;
    // Attach sets up the first segments and so calls OnSegment, which reads endRotation; the
    // identity has to be in place before that.
    startRotation = endRotation = Quat{0.0f, 0.0f, 0.0f, 1.0f};
    Attach(lists, 3);
}

void AnimVectorKeyState::OnSegment()
{
    if (outputKind != kAnimOutputAngles)
        return;
    // The pass that reads the first key puts its rotation in endRotation, and the next segment
    // then starts from it. This runs whether or not the quaternion bit is set, so the bit can
    // change between steps without leaving stale rotations.
    startRotation = endRotation;
    endRotation = RotationQuaternion(components[0].p1, components[1].p1, components[2].p1);
}

bool AnimVectorKeyState::EvaluateSpecial()
{
    // The kind test also rejects kAnimNoKind, so a segment without a start key takes the plain
    // rule. The exact length of 200 rules out a zero divisor below.
    if (outputKind != kAnimOutputAngles || (flags & kAnimKeyQuaternion) == 0 ||
        duration != kQuaternionSegment || components[0].previousKind > kKeySplineS16)
        return false;
    const Quat q = QuatBlendShortArc(startRotation, endRotation, t / duration);
    float angles[3];
    RotationAngles(q, angles);
    // The three angles describe one rotation, so they are replaced together.
    for (int c = 0; c < 3; ++c)
        components[c].value = angles[c];
    return true;
}

void AnimVectorKeyState::Write() const
{
    if (output == nullptr)
        return;
    for (int c = 0; c < 3; ++c)
        output[c] = outputKind == kAnimOutputAngles ? ReduceAnimAngle(components[c].value) : components[c].value;
}
