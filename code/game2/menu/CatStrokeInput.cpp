/*
 * Turns stick readings into a motion frame and a stroke count. Each step that is not held back by
 * a result shifts the last reading into previous, then measures either travel along one axis or
 * the signed angle between the two directions. The measure is summed until it passes the mode's
 * threshold, which counts one stroke and clears the sum.
 */
#include "game2/menu/CatStrokeInput.h"

#include <cmath>

#include "game2/model/VectorAngles.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 2.0f * kPi;
// A stroke along an axis: more than two full stick widths travelled.
constexpr float kLinearStroke = 2.0f;
// A stroke in a circle: more than half a turn.
constexpr float kCircularStroke = kPi;

struct AxisRange {
    float low;
    float high;
};
constexpr AxisRange kAlongXRange = {2000.0f, 11000.0f};
constexpr AxisRange kAlongYRange = {2400.0f, 9600.0f};

float DeadAxis(float value)
{
    return std::fabs(value) < CatStrokeInput::kStickZero ? 0.0f : value;
}

bool IsZero(const Vec4& v)
{
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

void NormaliseInPlace(Vec4& v)
{
    float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length > 0.0f) {
        v.x /= length;
        v.y /= length;
        v.z /= length;
    }
}

} // namespace

// Maps -127..127 linearly onto the range: along x, the centre gives 6500 and 127 gives 11000. The
// y axis is negated, so 127 gives 2400 and -127 gives 9600.
float CatStrokeInput::AxisFrame(int32_t mode, float stickX, float stickY)
{
    const AxisRange& range = mode == kAlongX ? kAlongXRange : kAlongYRange;
    float v = mode == kAlongX ? stickX : -stickY;
    return (v / kStickMax + 1.0f) * 0.5f * (range.high - range.low) + range.low;
}

bool CatStrokeInput::Step(int32_t mode, float stickX, float stickY, bool resultShown, float* frame)
{
    if (resultShown)
        return false;
    previous = current;
    current = {DeadAxis(stickX), DeadAxis(stickY), 0.0f, 0.0f};

    if (mode == kAlongX || mode == kAlongY) {
        *frame = AxisFrame(mode, current.x, current.y);
        float travelled = mode == kAlongX ? previous.x - current.x : previous.y - current.y;
        // A sweep from 127 to -127 adds exactly 2.0, which is not yet above the threshold; the
        // next movement counts the stroke. What lies above the threshold is dropped.
        linearSum += std::fabs(travelled) / kStickMax;
        if (linearSum > kLinearStroke) {
            ++strokes;
            linearSum = 0.0f;
        }
        return true;
    }
    if (mode != kTurnA && mode != kTurnB)
        return false;

    // Only direction matters in the turning modes. A centred stick stays zero, leaves turn at 0
    // and so ends the step below.
    NormaliseInPlace(current);
    NormaliseInPlace(previous);
    float turn = 0.0f;
    if (!IsZero(current) && !IsZero(previous)) {
        turn = Vec3AngleBetween(previous, current);
        // The sign of the cross product's z tells the way round: negative is clockwise with x
        // right and y up, the way kTurnA wants.
        if (previous.x * current.y - previous.y * current.x < 0.0f)
            turn = -turn;
    }
    if (mode == kTurnA) {
        if (!(turn < 0.0f))
            return false;
        turn = -turn;
    } else if (!(turn > 0.0f)) {
        return false;
    }
    circularSum += turn;

    float angle = Vec3AngleBetween(kVec4UnitY, current);
    if (current.x > 0.0f)
        angle = -angle;
    // Both modes give frames that rise along their own way round. Stick up is frame 6000 in kTurnA
    // and 12000 in kTurnB; stick right is 9000 in both.
    float phase = mode == kTurnA ? (kPi - angle) / kTwoPi : -angle / kTwoPi;
    if (phase < 0.0f)
        phase += 1.0f;
    else if (phase >= 1.0f)
        phase -= 1.0f;
    if (mode == kTurnB)
        phase = 1.0f - phase;
    *frame = kTurnFrames * phase;

    if (circularSum > kCircularStroke) {
        ++strokes;
        circularSum = 0.0f;
    }
    return true;
}

// Draw 17 gives 15; with 11 bouts done that becomes 7, and mood 50 halves it to 3.
int32_t CatBoutStrokes(int32_t random, int32_t boutsDone, int32_t mood)
{
    int32_t n = (random < 0 ? 0 : random % 6) + 10;
    if (boutsDone > 10)
        n = static_cast<int32_t>(static_cast<float>(n) * 0.5f);
    return static_cast<int32_t>((1.0f - static_cast<float>(mood) / 50.0f * 0.5f) * static_cast<float>(n));
}
