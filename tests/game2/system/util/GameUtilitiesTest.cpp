/*
 * Checks assorted helpers: packed colour arithmetic, eight-byte name keys, decimal text, a
 * profiling probe and the unload latches. The latches and the decimal text live in static storage,
 * so the tests set the latches before use and the text must be read before the next conversion.
 * The probe runs on a manual clock, which makes elapsed time predictable.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "game2/system/util/GameUtilities.h"
#include "support/engine/ManualEngineClock.h"

namespace {

TEST(GameUtilities, PackedColoursScaleAndBlendBytewiseKeepingTheLowBits)
{
    // Each byte is scaled on its own and the fraction is dropped: 255 x 0.5 = 127.5 gives 0x7F.
    EXPECT_EQ(ColorScale(0x80FF4020u, 0.5f), 0x407F2010u) << "(128, 255, 64, 32) x 0.5";
    EXPECT_EQ(ColorScale(0x80FF4020u, 2.0f), 0x00FE8040u) << "products past 255 keep their low 8 bits";
    // The weight belongs to the first colour, so 1 returns the first and 0 the second.
    EXPECT_EQ(ColorLerp(0x11223344u, 0xAABBCCDDu, 1.0f), 0x11223344u);
    EXPECT_EQ(ColorLerp(0x11223344u, 0xAABBCCDDu, 0.0f), 0xAABBCCDDu);
    EXPECT_EQ(ColorLerp(0x00000000u, 0xFF0000C8u, 0.5f), 0x7F000064u);
}

TEST(GameUtilities, NameKeysTakeUpToEightBytesAsTheyStand)
{
    // Copying the bytes gives the expected key in the host's own byte order.
    const auto key = [](const char (&bytes)[9]) {
        uint64_t k;
        memcpy(&k, bytes, 8);
        return k;
    };
    EXPECT_EQ(NameToKey8("COLCAM"), key("COLCAM\0\0"));
    EXPECT_EQ(NameToKey8("colcam"), key("colcam\0\0")) << "no upper-casing";
    EXPECT_EQ(NameToKey8("LONGERNAME"), key("LONGERNA")) << "cut to eight";
    EXPECT_EQ(NameToKey8(""), 0u);
    EXPECT_EQ(NameToKey8(nullptr), 0u);
}

TEST(GameUtilities, DecimalTextSharesOneBuffer)
{
    const char* a = IntToDecimalText(-2147483647 - 1);
    EXPECT_STREQ(a, "-2147483648");
    const char* b = IntToDecimalText(42);
    // Both calls return the same address, so a now reads "42" as well.
    EXPECT_EQ(a, b);
    EXPECT_STREQ(b, "42");
}

TEST(GameUtilities, TheProbeNamesItselfAndMeasuresForward)
{
    ManualEngineClock clock;
    ProfileBegin();
    EXPECT_STREQ(ProfileName(), "GetNealestVisibleNode");
    EXPECT_EQ(ProfileElapsed(), 0.0f) << "no time has passed";
    ManualEngineClock::AdvanceMilliseconds(25);
    EXPECT_NEAR(ProfileElapsed(), 25.0f, 0.01f) << "milliseconds since the probe began";
}

TEST(GameUtilities, UnloadLatchesTakeOneRequestAndTwoPolls)
{
    DemoKelSwordLoad::loaded = 0;
    DemoKelSwordLoad::phase = 0;
    EXPECT_FALSE(DemoKelSwordLoad::RequestUnload()) << "not loaded";
    DemoKelSwordLoad::phase = 100;
    EXPECT_FALSE(DemoKelSwordLoad::RequestUnload()) << "still loading";
    EXPECT_EQ(DemoKelSwordLoad::phase, 100);

    DemoKelSwordLoad::loaded = 1;
    DemoKelSwordLoad::phase = 0;
    EXPECT_TRUE(DemoKelSwordLoad::RequestUnload());
    EXPECT_FALSE(DemoKelSwordLoad::RequestUnload()) << "an unload already runs";
    // The first poll only moves the phase to 200 and reports false; the second clears both fields
    // and reports true.
    EXPECT_FALSE(DemoKelSwordLoad::PollUnload());
    EXPECT_EQ(DemoKelSwordLoad::phase, 200);
    EXPECT_TRUE(DemoKelSwordLoad::PollUnload());
    EXPECT_EQ(DemoKelSwordLoad::loaded, 0);
    EXPECT_EQ(DemoKelSwordLoad::phase, 0);
    EXPECT_TRUE(DemoKelSwordLoad::PollUnload()) << "unloaded answers at once";

    LbsTexture::loaded = 1;
    // The first release unloads at once but still returns false; true means there was nothing left
    // to release.
    EXPECT_FALSE(LbsTexture::Release());
    EXPECT_FALSE(LbsTexture::IsLoaded());
    EXPECT_TRUE(LbsTexture::Release()) << "the second release does nothing";
}

} // namespace
