#pragma once
// Weight profiles over plain float arrays, for blending values along chains and strips. A count of 0 or
// less does nothing (and a lookup over no keys gives 0).
#include <cstdint>

// out[i] = start + (end - start) weights[i].
void LerpArray(int32_t count, float* out, float start, const float* weights, float end);
// values[i] = 1 - values[i].
void OneMinusArray(int32_t count, float* values);
// 0 to 1 evenly: values[i] = i / (count - 1); a single value is 1.
void FillRampWeights(int32_t count, float* values);
// 0 up to 1 in the middle and back to 0: with h = (count - 1) / 2, values[i] = i / h below h, else
// (count - 1 - i) / h; a single value is 1.
void FillTriangleWeights(int32_t count, float* values);
// The value at x of the polyline through (keys[i], values[i]), keys ascending: values[0] below the first
// key, the last value above the last key.
float PiecewiseLinear(int32_t count, const float* keys, float x, const float* values);
