/*
 * Fills, flips and scales weight arrays and looks values up on a polyline; a ramp or triangle
 * profile can pass through OneMinusArray in place and then serve LerpArray as its weights.
 */
#include "game2/model/WeightProfiles.h"

void LerpArray(int32_t count, float* out, float start, const float* weights, float end)
{
    const float span = end - start;
    for (int32_t i = 0; i < count; ++i)
        out[i] = start + span * weights[i];
}

void OneMinusArray(int32_t count, float* values)
{
    for (int32_t i = 0; i < count; ++i)
        values[i] = 1.0f - values[i];
}

void FillRampWeights(int32_t count, float* values)
{
    // A single value would divide by count - 1 = 0.
    if (count == 1) {
        values[0] = 1.0f;
        return;
    }
    const float last = float(count - 1);
    for (int32_t i = 0; i < count; ++i)
        values[i] = float(i) / last;
}

void FillTriangleWeights(int32_t count, float* values)
{
    if (count == 1) {
        values[0] = 1.0f;
        return;
    }
    const float last = float(count - 1);
    const float half = last / 2.0f;
    // Five values give 0, 0.5, 1, 0.5, 0. An even count has no middle element and stays below 1:
    // four give 0, 2/3, 2/3, 0.
    for (int32_t i = 0; i < count; ++i)
        values[i] = float(i) < half ? float(i) / half : (last - float(i)) / half;
}

float PiecewiseLinear(int32_t count, const float* keys, float x, const float* values)
{
    if (count <= 0)
        return 0.0f;
    for (int32_t i = 1; i < count; ++i) {
        if (!(keys[i] >= x))
            continue;
        float t;
        // With ascending keys this holds only at i = 1, for x at or below the first key.
        if (keys[i - 1] >= x)
            t = 0.0f;
        else if (x >= keys[i])
            t = 1.0f;
        else
            t = (x - keys[i - 1]) / (keys[i] - keys[i - 1]);
        return values[i - 1] + (values[i] - values[i - 1]) * t;
    }
    return values[count - 1];
}
