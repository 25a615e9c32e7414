/*
 * Fills the sine table entry by entry and rotates vectors about y with its look-ups, so
 * BuildSinTable must run before the first rotation.
 */
#include "libsrc2/ravav/geom/SinTable.h"

#include "engine/core/MathWrappers.h"

float SinTable[2048];

float SinTableEntryValue(int32_t i)
{
    const float turnAngle = float(i) * 6.2831855f;
    const float x = turnAngle * 0.000244140625f;
    return float(SinD(double(x)));
}

void BuildSinTable()
{
    for (int i = 0; i < 2048; ++i)
        SinTable[i] = SinTableEntryValue(i);
}

void Vec3RotateY(Vec3& v, float angle)
{
    const float s = SinTableSin(angle);
    const float c = SinTableCos(angle);
    // Both results need the old x and z, hence the temporaries.
    const float x = v.x * c + v.z * s;
    const float z = v.z * c - v.x * s;
    v.x = x;
    v.z = z;
}
