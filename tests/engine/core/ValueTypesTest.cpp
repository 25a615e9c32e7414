/*
 * Checks colour arithmetic on Float3 and Float4, Float3 equality and the ordering of Bytes8. The
 * inputs are halves, quarters and small integers, which floats hold exactly, so exact comparison
 * is sound.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/ValueTypes.h"

TEST(ValueTypes, SaturateKeepsTheHueAndClampsAlpha)
{
    // The largest component, 2, divides all three: 2, 1, 0.5 becomes 1, 0.5, 0.25. Clamping each
    // one alone would give 1, 1, 0.5 and shift the hue. The dim colour already peaks at 1 and
    // stays as it is.
    Float3 bright{2, 1, 0.5f};
    SaturateColor(bright);
    EXPECT_EQ(bright, (Float3{1, 0.5f, 0.25f}));
    Float3 dim{0.5f, 1, 0.25f};
    SaturateColor(dim);
    EXPECT_EQ(dim, (Float3{0.5f, 1, 0.25f}));

    Float4 colour{2, 1, 0.5f, 1.5f};
    SaturateColor(colour);
    EXPECT_FLOAT_EQ(colour.x, 1);
    EXPECT_FLOAT_EQ(colour.y, 0.5f);
    EXPECT_FLOAT_EQ(colour.w, 1);
    Float4 negative{0.5f, 0.5f, 0.5f, -1};
    SaturateColor(negative);
    EXPECT_FLOAT_EQ(negative.w, 0);
}

TEST(ValueTypes, ColourArithmeticWorksPerComponent)
{
    Float3 c{-0.5f, 0.5f, 1.5f};
    ClampColor(c);
    EXPECT_EQ(c, (Float3{0, 0.5f, 1}));
    // Clamping a Float4 leaves w alone, so 7 survives, unlike in SaturateColor.
    Float4 c4{-0.5f, 0.5f, 1.5f, 7};
    ClampColor(c4);
    EXPECT_FLOAT_EQ(c4.z, 1);
    EXPECT_FLOAT_EQ(c4.w, 7);

    Float3 out;
    MultiplyColor(Float3{1, 2, 3}, Float3{4, 5, 6}, out);
    EXPECT_EQ(out, (Float3{4, 10, 18}));
    SubtractColor(out, Float3{1, 1, 1});
    EXPECT_EQ(out, (Float3{3, 9, 17}));
    AddColor(out, Float3{1, 1, 1});
    ScaleColor(out, 0.5f);
    EXPECT_EQ(out, (Float3{2, 5, 9}));
    // Adding and scaling do include w: (4 + 1) * 2 = 10.
    Float4 sum;
    AddColor(Float4{1, 2, 3, 4}, Float4{1, 1, 1, 1}, sum);
    ScaleColor(sum, 2);
    EXPECT_FLOAT_EQ(sum.w, 10);
}

TEST(ValueTypes, Float3EqualityFailsOnNaN)
{
    Float3 a{1, 2, NAN};
    EXPECT_FALSE(a == a);
    EXPECT_TRUE(a != a);
    Float3 zero{1, 2, 3};
    zero.SetZero();
    EXPECT_EQ(zero, (Float3{0, 0, 0}));
}

TEST(ValueTypes, EightByteValuesOrderByUnsignedBytes)
{
    // The first byte decides, although the second is larger in low. Comparing signed bytes would
    // read 0x80 as -128 and reverse the result, as would loading the bytes as a little-endian
    // integer.
    const Bytes8 low{{0x01, 0xFF, 0, 0, 0, 0, 0, 0}};
    const Bytes8 high{{0x80, 0x00, 0, 0, 0, 0, 0, 0}};
    EXPECT_TRUE(low < high);
    EXPECT_TRUE(low <= high);
    EXPECT_TRUE(high > low);
    EXPECT_TRUE(high >= low);
    EXPECT_TRUE(low >= low);
    EXPECT_FALSE(low > low);
}
