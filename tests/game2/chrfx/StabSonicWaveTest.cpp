// The stab flash and the sonic wave: the stab's eight growing draws of its 20-square fan (shortened by a
// larger frame delta) placed through its matrix, and the wave's 17-update life (9 at a frame delta of 2,
// none while the world is held), its cone of twenty 14-point fans sampling the screen copy, and a stage
// without the wave's table.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "ProjectileFixture.h"
#include "console/mtx/Mtx34.h"
#include "game2/chrfx/SonicWave.h"
#include "game2/chrfx/Stab.h"
#include "game2/model/GameUtility.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

using SonicWaves = ProjectileFixture;

class StabFlash : public ProjectileFixture {
protected:
    // Runs tick after tick until the task is gone; the x of the first corner of every draw.
    static std::vector<float> StabDrawnCorners(Stab* stab)
    {
        const TaskHandle handle(stab);
        std::vector<float> corners;
        for (int tick = 0; tick < 20 && handle.IsValid(); ++tick) {
            const size_t before = Begun().size();
            RunTick();
            if (Begun().size() > before) {
                EXPECT_EQ(Begun().size(), before + 1) << "one primitive a draw";
                EXPECT_EQ(Begun().back().count, 80u) << "20 squares of 4";
                corners.push_back(ReadVertex(Begun().back(), 0, 1).position.x);
            }
        }
        EXPECT_FALSE(handle.IsValid());
        return corners;
    }
};

TEST_F(StabFlash, TheFanIsDrawnEightTimesGrowingFromFiveEighthsToOneAndAHalf)
{
    UseEffectImages({"stab-a.BIN", "stab-b.BIN"});
    Mtx34 placement;
    Mtx34SetIdentity(&placement);
    const struct {
        int32_t frames;
        std::vector<float> scales;
    } cases[] = {{1, {0.625f, 0.75f, 0.875f, 1.0f, 1.125f, 1.25f, 1.375f, 1.5f}},
                 {2, {0.75f, 1.0f, 1.25f, 1.5f}}};
    for (const auto& c : cases) {
        SetFrameStep(c.frames);
        Stab* stab = Stab::Create({9, 9, 9}, {1, 2, 3}, placement);
        ASSERT_NE(stab, nullptr);
        stab->SetColor();
        EXPECT_EQ(stab->textures[0].height, 4u) << "item 0 of the table";
        EXPECT_EQ(stab->textures[1].height, 8u) << "item 1 of the table";
        const std::vector<float> corners = StabDrawnCorners(stab);
        ASSERT_EQ(corners.size(), c.scales.size()) << c.frames;
        for (size_t i = 0; i < corners.size(); ++i)
            EXPECT_NEAR(corners[i], 1.0f - 9.0f * c.scales[i], 1e-4f) << c.frames << " draw " << i;
        const EffectVertexRead v = ReadVertex(Begun().back(), 0, 1);
        EXPECT_EQ(v.colour[0], 255);
        EXPECT_EQ(v.colour[1], 55);
        EXPECT_EQ(v.colour[2], 176);
        EXPECT_EQ(v.colour[3], 64);
        Begun().clear();
    }
    SetFrameStep(9);
    EXPECT_EQ(Stab::Create({0, 0, 0}, {0, 0, 0}, placement), nullptr) << "a step past the whole burst ends it at once";
}

TEST_F(StabFlash, SquaresTurnAboutTheZAxisOfThePlacementWhichCarriesItsTranslation)
{
    Mtx34 placement;
    Mtx34MakeAxisRotation(&placement, 'X', kHalfPi);
    placement.m[0][3] = 10.0f;
    Stab* stab = Active(Stab::Create({0, 0, 0}, {0, 0, 5}, placement));
    // Seven frames left: scale 0.625, so the squares reach 9 x 0.625 out.
    const float h = 9.0f * 0.625f;
    stab->Draw();
    ASSERT_EQ(Begun().size(), 1u);
    const auto corner = [&](uint32_t square, uint32_t c) { return ReadVertex(Begun()[0], square * 4 + c, 1).position; };
    // Square 0 lies in the placement's X-Z plane: (-h, 0, h) turned a quarter about X is (-h, -h, 0).
    EXPECT_NEAR(corner(0, 0).x, 10.0f - h, 1e-4f);
    EXPECT_NEAR(corner(0, 0).y, -h, 1e-4f);
    EXPECT_NEAR(corner(0, 0).z, 5.0f, 1e-4f);
    // Square 10 is a quarter turn about Z: (-h, 0, h) becomes (0, -h, h) before the placement.
    EXPECT_NEAR(corner(10, 0).x, 10.0f, 1e-4f);
    EXPECT_NEAR(corner(10, 0).y, -h, 1e-4f);
    EXPECT_NEAR(corner(10, 0).z, 5.0f - h, 1e-4f);
    const EffectVertexRead first = ReadVertex(Begun()[0], 0, 1);
    EXPECT_FLOAT_EQ(first.uv[0][0], 1.0f);
    EXPECT_FLOAT_EQ(first.uv[0][1], 0.0f);
    stab->Kill();
}

// Updates until the wave kills itself; how many it took (0 when it outlived limit).
int WaveUpdatesToDie(SonicWave* wave, int limit)
{
    for (int i = 1; i <= limit; ++i) {
        wave->Update();
        if (wave->state == kTaskDying)
            return i;
    }
    return 0;
}

TEST_F(SonicWaves, AWaveLivesSeventeenUpdatesNineAtAFrameDeltaOfTwoAndStandsWhileTheWorldIsHeld)
{
    ProjectileStage stage({{"EFFECT_SONICWAVE", {{"wave.BIN", [] {
                                                     Gct0Writer image;
                                                     image.width = 4;
                                                     image.height = 16;
                                                     return image.Build();
                                                 }()}}}},
                          {});
    FakeActor& player = UsePlayer();
    const struct {
        int32_t frames;
        int updates;
    } cases[] = {{1, 17}, {2, 9}};
    for (const auto& c : cases) {
        SetFrameStep(c.frames);
        SonicWave* wave = Active(SonicWave::Create({0, 0, 0}, 0.0f));
        EXPECT_EQ(wave->texture.height, 16u) << "the first image of the wave's table";
        player.worldFrozen = true;
        wave->Update();
        EXPECT_EQ(wave->age, 0) << "a held world stops its ageing";
        player.worldFrozen = false;
        EXPECT_EQ(WaveUpdatesToDie(wave, 40), c.updates) << c.frames;
        TaskManager::Flush();
    }
    // A stage without the table leaves the texture unbound; the wave keeps its timing.
    ProjectileStage bare({}, {});
    SetFrameStep(1);
    SonicWave* plain = Active(SonicWave::Create({0, 0, 0}, 0.0f));
    EXPECT_EQ(plain->texture.textureObject, nullptr);
    EXPECT_EQ(WaveUpdatesToDie(plain, 40), 17);
}

TEST_F(SonicWaves, TwentyFansOfFourteenPointsFormAConeAlongTheHeading)
{
    SonicWave* wave = Active(SonicWave::Create({0, 8, 0}, kHalfPi));
    EXPECT_NEAR(wave->direction.x, 1.0f, 1e-6f);
    EXPECT_NEAR(wave->direction.z, 0.0f, 1e-6f);
    wave->Update();
    wave->Draw();
    ASSERT_EQ(Begun().size(), size_t(SonicWave::kRings));
    for (int32_t i = 0; i < SonicWave::kRings; ++i) {
        const GcBegun& fan = Begun()[i];
        EXPECT_EQ(fan.primitive, 0xA0u);
        EXPECT_EQ(fan.format, 2u);
        ASSERT_EQ(fan.count, 14u);
        const float t = float(i) / 20.0f;
        const EffectVertexRead centre = ReadVertex(fan, 0, 1);
        EXPECT_NEAR(centre.position.x, t * 15.000001f, 1e-4f) << i;
        EXPECT_NEAR(centre.position.y, 8.0f, 1e-5f);
        float x = 0, y = 0, depth = 0;
        GcWorldToScreen(centre.position, &x, &y, &depth);
        EXPECT_NEAR(centre.uv[0][0], x / 854.0f, 1e-6f) << "the centre samples the copy unjittered";
        EXPECT_NEAR(centre.uv[0][1], y / 480.0f, 1e-6f);
        for (uint32_t k = 0; k < 14; ++k) {
            const EffectVertexRead v = ReadVertex(fan, k, 1);
            EXPECT_EQ(v.colour[0], 0x78);
            EXPECT_EQ(v.colour[1], 0xFF);
            EXPECT_EQ(v.colour[3], 0xFF);
            const float r = std::hypot(v.position.y - 8.0f, v.position.z);
            EXPECT_NEAR(r, k == 0 ? 0.0f : t * 12.0f, 1e-4f) << "the rim stands at the ring's radius";
            EXPECT_NEAR(v.position.x, centre.position.x, 1e-4f) << "each disc faces along the heading";
            if (k > 0) {
                GcWorldToScreen(v.position, &x, &y, &depth);
                EXPECT_LE(std::fabs(v.uv[0][0] - x / 854.0f), 0.03f + 1e-6f);
                EXPECT_LE(std::fabs(v.uv[0][1] - y / 480.0f), 0.03f + 1e-6f);
            }
        }
        const EffectVertexRead first = ReadVertex(fan, 1, 1), last = ReadVertex(fan, 13, 1);
        EXPECT_NEAR(first.position.y, 8.0f + t * 12.0f, 1e-4f) << "the rim starts straight up";
        EXPECT_NEAR(last.position.y, first.position.y, 1e-4f) << "and closes on itself";
        EXPECT_NEAR(last.position.z, first.position.z, 1e-4f);
    }
    wave->Kill();
}

} // namespace
