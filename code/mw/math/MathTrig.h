#pragma once
// Table-driven sine and cosine of angles in table units (256 per full turn, so 64 is a right angle):
// one lookup and one multiply-add per value, from a 256-entry table whose values are rounded to six
// decimal places. An infinite or NaN angle is reported and goes on as given (the results are NaN).
// The arc tangent, exponential and logarithm of the same library are the table-driven helpers of
// MathHelpers.h (AtanFIdx, FastExp, FastLn).
namespace mw::math {

constexpr float kTableAnglePerRadian = 256.0f / 6.2831855f;
constexpr float kRadianPerTableAngle = 0.024543693f;

float SinFIdx(float angle);
float CosFIdx(float angle);
void SinCosFIdx(float* sine, float* cosine, float angle);

// One row of the table: the values at i and their differences to the values at i + 1.
struct SinCosEntry {
    float sine, cosine, sineDelta, cosineDelta;
};
const SinCosEntry& SinCosTableEntry(int index);

} // namespace mw::math
