#include <gtest/gtest.h>

#include "console/mtx/Mtx34.h"
#include "game2/model/Matrix44.h"

namespace {

TEST(Matrix44, FromMtx34TransposesTheRotationAndNegatesTheTranslation)
{
    Mtx34 src;
    Mtx34MakeAxisRotation(&src, 'Y', 0.4f);
    src.m[0][3] = 1.0f;
    src.m[1][3] = -2.0f;
    src.m[2][3] = 3.0f;
    Matrix44 out;
    Matrix44::FromMtx34(out, src);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(out.m[i][j], src.m[j][i]) << i << j;
        EXPECT_EQ(out.m[i][3], 0.0f);
    }
    EXPECT_EQ(out.m[3][0], -1.0f);
    EXPECT_EQ(out.m[3][1], 2.0f);
    EXPECT_EQ(out.m[3][2], -3.0f);
    EXPECT_EQ(out.m[3][3], 1.0f);
}

} // namespace
