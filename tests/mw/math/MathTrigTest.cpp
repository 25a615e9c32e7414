/*
 * Checks sine and cosine functions that take the table row for the angle's whole part and add the
 * fraction times that row's delta. Angles count 256 to a turn and may lie far outside one turn;
 * infinity and NaN are reported and give NaN.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "mw/math/MathHelpers.h"
#include "mw/math/MathTrig.h"
#include "support/mw/PanicCapture.h"

namespace {

using namespace mw::math;

TEST(MathTrig, TableSinesAndCosinesInterpolateTheirRowAndCarryTheAnglesSign)
{
    const SinCosEntry& one = SinCosTableEntry(1);
    EXPECT_FLOAT_EQ(one.sine, 0.024541f);
    EXPECT_FLOAT_EQ(one.cosine, 0.999699f);
    EXPECT_FLOAT_EQ(one.sineDelta, 0.024526f);
    EXPECT_FLOAT_EQ(one.cosineDelta, -0.000903f);

    struct Case {
        float angle, sine, cosine;
    };
    // 64.5 takes row 64 and half of its deltas. At -64 the sine changes sign and the cosine does
    // not. Floats near 1e20 are multiples of 2^43, so that angle is a whole number of turns and
    // must act like 0.
    const Case cases[] = {
        {0.0f, 0.0f, 1.0f},
        {64.0f, 1.0f, 0.0f},
        {-64.0f, -1.0f, 0.0f},
        {64.5f, 1.0f + 0.5f * -0.000301f, 0.5f * -0.024541f},
        {128.0f, 0.0f, -1.0f},
        {65536.0f, 0.0f, 1.0f},            // 256 turns
        {65536.0f + 64.0f, 1.0f, 0.0f},
        {1.0e20f, 0.0f, 1.0f}, // a multiple of 256 turns far beyond a float's spacing of a turn
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(SinFIdx(c.angle), c.sine) << c.angle;
        EXPECT_NEAR(CosFIdx(c.angle), c.cosine, 1e-7f) << c.angle;
        float s, k;
        SinCosFIdx(&s, &k, c.angle);
        // The combined function must agree exactly with the single ones, not just within a
        // tolerance.
        EXPECT_EQ(s, SinFIdx(c.angle));
        EXPECT_EQ(k, CosFIdx(c.angle));
    }
    EXPECT_FLOAT_EQ(AtanFIdx(1.0f), 32.0f) << "an eighth of a turn";
}

TEST(MathTrig, ANonFiniteAngleIsReportedAndGivesNaN)
{
    PanicCapture capture;
    EXPECT_TRUE(std::isnan(SinFIdx(INFINITY)));
    EXPECT_TRUE(std::isnan(CosFIdx(std::nanf(""))));
    ASSERT_EQ(capture.Reports().size(), 2u);
    EXPECT_NE(capture.Reports()[0].find("MW:Floating Point Value Error(inf)\nfidx is infinite or nan."),
        std::string::npos);
}

} // namespace
