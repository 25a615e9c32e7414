// The sun: its set-up per stage, the probes that tell whether it is covered, the fade and the glare.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game2/stage/StageSun.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/render/GcRenderState.h"
#include "support/Gct0Writer.h"
#include "support/game2/FakeStageSunProbe.h"
#include "support/ravav/RslWriter.h"

namespace {

constexpr float kTick = 1.0f / 60.0f;

// A stage list with a "lensFlare" table (or another name) holding the images named.
class SunStageList {
public:
    SunStageList(const char* tableName, std::initializer_list<const char*> images)
    {
        RslWriter flare;
        for (const char* name : images)
            flare.Item(name, Gct0Writer().Build());
        RslWriter top;
        top.Item("MODEL", Bytes(16, 1));
        top.Table(tableName, flare);
        bytes_ = top.Build(true);
        words_.reset(new uint32_t[bytes_.size() / 4 + 1]());
        memcpy(words_.get(), bytes_.data(), bytes_.size());
        table = RslTable::Open(words_.get(), uint32_t(bytes_.size()));
    }
    RslTable* table;

private:
    Bytes bytes_;
    std::unique_ptr<uint32_t[]> words_;
};

class StageSunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = GcRender;
        StageSun::SetProbe(&probe);
        // A view-projection that maps world x, y, z to screen x, y, depth divided by 10000, w 1.
        Mtx44& m = GcRender.viewProjection;
        m = Mtx44{};
        m.m[0][0] = m.m[1][1] = m.m[2][2] = 0.0001f;
        m.m[3][3] = 1.0f;
    }
    void TearDown() override
    {
        StageSun::SetProbe(nullptr);
        GcRender = saved;
    }
    // A sun at base (1000, 2000, -5000) on screen at (0.1, 0.2) in front, as stage 19's but moved.
    void SunAt(float x, float y, float z) { sun.basePosition = {x, y, z}; }
    // One frame: the probe is drawn over the painted frame, then one tick's visibility update.
    void Frame(uint8_t green)
    {
        probe.framePixel[1] = green;
        sun.DrawOcclusionProbe(nullptr);
        sun.UpdateVisibility(kTick);
    }

    GcRenderState saved{};
    FakeStageSunProbe probe;
    StageSun sun;
};


TEST_F(StageSunTest, OnlyTheSevenSunStagesWithALensFlareTableHaveASun)
{
    const struct {
        int32_t stage;
        const char* table;
        bool enabled;
        Vec3 position;
    } cases[] = {
        {72, "lensFlare", true, {-3555.6963f, 2704.9724f, 2460.9045f}},
        {72, "LENSFLARE_X", false, {}},
        {19, "lensFlare", true, {530, 710, -220}},
        {20, "lensFlare", true, {-1850, 6000, 5500}},
        {25, "lensFlare", true, {-3400, 200, 1700}},
        {40, "lensFlare", true, {-130, 430, 4050}},
        {51, "lensFlare", true, {-1412.33f, 332.211f, -2745.01f}},
        {57, "lensFlare", true, {-650, 500, 90}},
        {18, "lensFlare", false, {}},
    };
    for (const auto& c : cases) {
        SunStageList list(c.table, {"sunSTG0302.BIN"});
        sun.fade = 0.5f;
        sun.Setup(c.stage, list.table);
        EXPECT_EQ(sun.enabled, c.enabled ? 1 : 0) << c.stage << " " << c.table;
        EXPECT_EQ(sun.basePosition.x, c.position.x) << c.stage;
        EXPECT_EQ(sun.basePosition.y, c.position.y) << c.stage;
        EXPECT_EQ(sun.basePosition.z, c.position.z) << c.stage;
        EXPECT_EQ(sun.fade, 0.0f) << c.stage;
    }
    sun.Setup(72, nullptr);
    EXPECT_FALSE(sun.enabled);
}

TEST_F(StageSunTest, SetUpFillsTheNineFlareElements)
{
    const struct {
        float size, factor;
        uint8_t colour[3];
    } rows[] = {
        {480, 0, {255, 255, 255}},  {24.0f, 0.2f, {150, 70, 150}}, {33.6f, 0.58f, {130, 60, 130}},
        {72.0f, 0.9f, {80, 255, 80}}, {81.6f, 0.3f, {50, 50, 50}},   {62.4f, 0.45f, {50, 50, 100}},
        {96.0f, 0.65f, {80, 80, 80}}, {144.0f, 0.8f, {80, 80, 80}},  {38.4f, 0.975f, {50, 50, 50}},
    };
    // Stage 72 lacks the hexagon image: only the sun element gets a texture.
    SunStageList list("lensFlare", {"SUN_HALO_GS01.bin"});
    sun.Setup(72, list.table);
    ASSERT_EQ(sun.flares.count, 9);
    ASSERT_EQ(sun.flares.capacity, 9);
    for (int32_t i = 0; i < 9; ++i) {
        const FlareElement& e = sun.flares.storage[i];
        EXPECT_FLOAT_EQ(e.size, rows[i].size) << i;
        EXPECT_FLOAT_EQ(e.positionFactor, rows[i].factor) << i;
        for (int32_t c = 0; c < 3; ++c)
            EXPECT_EQ(e.colour[c], rows[i].colour[c]) << i << " colour " << c;
        EXPECT_EQ(e.texture.image != nullptr, i == 0) << i;
    }

    // Three stages tint elements 2 and 3 otherwise, and bind the hexagon to the rest.
    SunStageList other("lensFlare", {"sunSTG0402.BIN", "hexagon_gs01.BIN"});
    sun.Setup(25, other.table);
    ASSERT_EQ(sun.flares.count, 9);
    EXPECT_EQ(sun.flares.storage[2].colour[0], 50);
    EXPECT_EQ(sun.flares.storage[2].colour[1], 90);
    EXPECT_EQ(sun.flares.storage[3].colour[0], 125);
    EXPECT_EQ(sun.flares.storage[3].colour[2], 55);
    EXPECT_EQ(sun.flares.storage[4].colour[0], 50);
    for (int32_t i = 0; i < 9; ++i)
        EXPECT_NE(sun.flares.storage[i].texture.image, nullptr) << i;

    // A stage without a sun keeps the elements (they are not drawn).
    sun.Setup(3, other.table);
    EXPECT_FALSE(sun.enabled);
    EXPECT_EQ(sun.flares.count, 9);
    sun.Release();
    EXPECT_EQ(sun.flares.count, 0);
    EXPECT_EQ(sun.flares.storage, nullptr);
}

TEST_F(StageSunTest, AProbeIsReadTwoTicksAfterTheFrameThatWroteIt)
{
    SunStageList list("lensFlare", {});
    sun.Setup(19, list.table);
    SunAt(1000, 2000, -5000);
    probe.framePixel[1] = 200;
    sun.DrawOcclusionProbe(nullptr);
    EXPECT_EQ(probe.copies[1], 1);
    EXPECT_FLOAT_EQ(probe.lastX, (0.5f + 0.05f) * 640.0f);
    EXPECT_FLOAT_EQ(probe.lastY, (0.5f - 0.1f) * 480.0f);
    // The first update reads probe 0, which nothing wrote: not visible.
    EXPECT_EQ(sun.UpdateVisibility(kTick), 1);
    EXPECT_EQ(probe.reads[0], 0);
    EXPECT_EQ(sun.fade, 0.0f);
    // The second reads the probe written above.
    EXPECT_EQ(sun.UpdateVisibility(kTick), 0);
    EXPECT_EQ(probe.reads[1], 1);
    EXPECT_FLOAT_EQ(sun.fade, kTick / 0.25f);
    // Read once: the next time that probe is current it is no longer pending.
    sun.UpdateVisibility(kTick);
    sun.UpdateVisibility(kTick);
    EXPECT_EQ(probe.reads[1], 1);
}

TEST_F(StageSunTest, TheSunCountsAsVisibleWhenThePixelsGreenIsAbove32)
{
    for (const auto& [green, visible] : {std::pair<uint8_t, bool>{32, false}, {33, true}, {0, false}, {255, true}}) {
        SunStageList list("lensFlare", {});
        sun.Setup(19, list.table);
        SunAt(1000, 2000, -5000);
        Frame(green);
        Frame(green);
        EXPECT_EQ(sun.fade > 0.0f, visible) << int(green);
    }
}

TEST_F(StageSunTest, TheFadeRisesAndFallsOverAQuarterSecond)
{
    SunStageList list("lensFlare", {});
    sun.Setup(19, list.table);
    SunAt(1000, 2000, -5000);
    for (int32_t tick = 0; tick < 20; ++tick)
        Frame(255);
    EXPECT_EQ(sun.fade, 1.0f);
    EXPECT_FLOAT_EQ(sun.fadeTime, 0.25f);

    // Behind the camera (depth above 0) nothing is copied; the fade falls to 0 over 0.25 s.
    SunAt(1000, 2000, 5000);
    const int32_t copies = probe.copies[0] + probe.copies[1];
    Frame(255); // reads the probe written before the sun went behind
    EXPECT_EQ(sun.fade, 1.0f);
    for (int32_t tick = 1; tick <= 14; ++tick) {
        Frame(255);
        EXPECT_GT(sun.fade, 0.0f) << tick;
    }
    Frame(255);
    Frame(255);
    EXPECT_EQ(sun.fade, 0.0f);
    EXPECT_EQ(sun.fadeTime, 0.0f);
    EXPECT_EQ(probe.copies[0] + probe.copies[1], copies);

    // Off screen to the side: nothing copied either.
    SunAt(20000, 0, -5000);
    sun.DrawOcclusionProbe(nullptr);
    EXPECT_EQ(probe.copies[0] + probe.copies[1], copies);
}

TEST_F(StageSunTest, TheFarBloomOffsetMovesTheSunForTheProbe)
{
    SunStageList list("lensFlare", {});
    sun.Setup(19, list.table);
    SunAt(20000, 0, -5000); // off screen by itself
    const Vec3 offset{-19000, 0, 0};
    sun.DrawOcclusionProbe(&offset);
    EXPECT_EQ(probe.copies[1], 1);
    EXPECT_FLOAT_EQ(sun.sunPosition.x, 1000.0f);
    EXPECT_FLOAT_EQ(sun.basePosition.x, 20000.0f);
}

TEST_F(StageSunTest, GlareIsStrongestLookingAtTheSun)
{
    const struct {
        float degrees, strength;
    } cases[] = {{0, 0.7f}, {12.5f, 0.475f}, {25, 0.25f}, {90, 0.25f}, {180, 0.25f}};
    for (const auto& c : cases)
        EXPECT_NEAR(StageSun::GlareStrength(c.degrees * 3.14159265f / 180.0f), c.strength, 1e-5f) << c.degrees;

    GcRender.cameraEye = {0, 0, 0};
    GcRender.cameraTarget = {0, 0, 10};
    sun.sunPosition = {0, 0, 500};
    sun.fade = 1.0f;
    EXPECT_FLOAT_EQ(sun.GlareAlpha(), 0.7f * 255.0f);
    sun.fade = 0.5f;
    EXPECT_FLOAT_EQ(sun.GlareAlpha(), 0.7f * 0.5f * 255.0f);
    // The sun at the eye: the view's own axis, so straight ahead.
    sun.sunPosition = {0, 0, 0};
    EXPECT_FLOAT_EQ(sun.GlareAlpha(), 0.7f * 0.5f * 255.0f);
    sun.sunPosition = {500, 0, 0};
    EXPECT_FLOAT_EQ(sun.GlareAlpha(), 0.25f * 0.5f * 255.0f);
}

// A sun holds the probe textures of the probe installed when it was made, from its making until its release,
// and gives them back once; a sun made without a probe holds none.
TEST_F(StageSunTest, ASunHoldsTheProbeTexturesFromItsMakingUntilItsRelease)
{
    EXPECT_EQ(probe.textureHolders, 0) << "the fixture's sun was made before the probe was installed";
    {
        StageSun held;
        EXPECT_EQ(probe.textureHolders, 1);
        held.Release();
        EXPECT_EQ(probe.textureHolders, 0);
    }
    EXPECT_EQ(probe.textureHolders, 0) << "the destructor's release after an explicit one gives nothing back";
    {
        StageSun held;
        EXPECT_EQ(probe.textureHolders, 1);
    }
    EXPECT_EQ(probe.textureHolders, 0) << "released with the sun";
}

} // namespace
