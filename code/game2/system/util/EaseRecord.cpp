/*
 * Eases a value along a half cosine: 0.25 gives about 0.146.
 */
#include "game2/system/util/EaseRecord.h"

#include "engine/core/MathWrappers.h"

float EaseRecord::EaseInOut() const
{
    const float x = value;
    if (x > 0.0f && x < 1.0f)
        return 0.5f - 0.5f * CosF(3.1415927f * x);
    return x;
}
