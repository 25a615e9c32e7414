/*
 * Keeps the listener's view matrix and derives its velocity from each pair of successive matrices,
 * so velocity is distance per SetMatrix call, not per second.
 */
#include "mw/snd/Sound3DListener.h"

#include "mw/db/DbCheck.h"

namespace mw::snd {

namespace {

// The listener's world position seen through the view matrix's rotation: R^T t, one axis per column.
float WorldAxis(const math::MTX34& m, int32_t column)
{
    return m.m[0][3] * m.m[0][column] + m.m[1][3] * m.m[1][column] + m.m[2][3] * m.m[2][column];
}

} // namespace

Sound3DListener::Sound3DListener()
{
    // Until the first SetMatrix, the zero matrix puts every source at distance 0.
    for (auto& row : matrix.m)
        for (float& value : row)
            value = 0.0f;
}

void Sound3DListener::SetMatrix(const math::MTX34& next)
{
    if (resetFlag) {
        resetFlag = false;
    } else {
        // WorldAxis yields the negated position, hence old minus new: with no rotation, moving
        // from x = 2 to x = 5 gives -2 - (-5) = 3.
        velocity.x = WorldAxis(matrix, 0) - WorldAxis(next, 0);
        velocity.y = WorldAxis(matrix, 1) - WorldAxis(next, 1);
        velocity.z = WorldAxis(matrix, 2) - WorldAxis(next, 2);
    }
    // Must come last, since the velocity needs the old matrix.
    matrix = next;
}

void Sound3DListener::SetInteriorSize(float size)
{
    MW_ASSERT_TEXT_AT(MW_HERE, size > 0.0f, "interiorSize > 0.0f");
    interiorSize = size;
}

void Sound3DListener::SetMaxVolumeDistance(float distance)
{
    MW_ASSERT_TEXT_AT(MW_HERE, distance >= 0.0f, "maxVolumeDistance >= 0.0f");
    maxVolumeDistance = distance;
}

void Sound3DListener::SetUnitDistance(float distance)
{
    MW_ASSERT_TEXT_AT(MW_HERE, distance > 0.0f, "unitDistance > 0.0f");
    unitDistance = distance;
}

} // namespace mw::snd
