// What the pest job draws in play: the heads-up power cells and the time turning red, the stuck markers,
// the trap's cloud by its cells, and the wide rooms scrolling under a fixed heads-up bar.
#include <cmath>

#include "PestJobFixture.h"

namespace {

class PestJobScreens : public PestJobFixture {
protected:
    // One drawn frame of the job, its quads only.
    void DrawFrame()
    {
        draw.ClearRecords();
        job->Draw();
    }
    // The quads of a sheet whose cell (u, v, w, h) in pixels is the one given.
    int CountCells(GameTexture* sheet, float u, float v, float w, float h) const
    {
        int n = 0;
        for (const FakeGameDraw2D::Quad& quad : draw.quads) {
            if (quad.texture != sheet)
                continue;
            const float tw = float(sheet->width), th = float(sheet->height);
            n += std::fabs(quad.uv[0] * tw - u) < 0.01f && std::fabs(quad.uv[1] * th - v) < 0.01f &&
                         std::fabs((quad.uv[2] - quad.uv[0]) * tw - w) < 0.01f &&
                         std::fabs((quad.uv[3] - quad.uv[1]) * th - h) < 0.01f
                     ? 1
                     : 0;
        }
        return n;
    }
};

TEST_F(PestJobScreens, ThePowerCellsLightByPowerAndTheTimeTurnsRedAtTenSeconds)
{
    Build(0);
    ToPlay();
    for (float power : {20.0f, 40.0f, 60.0f}) {
        Hero().power = power;
        DrawFrame();
        const int lit = int(power / 20.0f);
        EXPECT_EQ(CountCells(job->info, 0, 0, 9, 7), lit) << power;
        EXPECT_EQ(CountCells(job->info, 9, 0, 9, 7), 3 - lit) << power;
    }
    // The time's digits sit at job x 206 to 237 of the bar's second line.
    auto timeColours = [&] {
        std::vector<uint32_t> colours;
        for (const FakeGameDraw2D::Quad& quad : draw.quads)
            if (quad.texture == job->fontTexture && quad.corners[0][0] >= 238.0f && quad.corners[0][0] < 270.0f &&
                quad.corners[0][1] >= 27.0f && quad.corners[0][1] < 34.0f)
                colours.push_back(quad.colour);
        return colours;
    };
    job->timeLeft = 6000.0f * 11;
    DrawFrame();
    ASSERT_FALSE(timeColours().empty());
    for (uint32_t colour : timeColours())
        EXPECT_EQ(colour, 0xFFFFFFFFu);
    // Red from the moment 0:10 shows.
    job->timeLeft = 6000.0f * 11 - 1.0f;
    DrawFrame();
    ASSERT_FALSE(timeColours().empty());
    for (uint32_t colour : timeColours())
        EXPECT_EQ(colour, 0xFF0000FFu);
}

TEST_F(PestJobScreens, StuckPestsWearTheirMarkerAndACloudOfStageTwoIsItsFourCorners)
{
    Build(2);
    ToPlay();
    // Everything within the shown part of the room.
    for (PestJobPest* pest : Pests())
        pest->x = 40.0f, pest->y = 120.0f;
    PestJobPest* giant = nullptr;
    PestJobPest* small = nullptr;
    for (PestJobPest* pest : Pests())
        (pest->species == PestJobPest::kGiantScorpion ? giant : small) = pest;
    ASSERT_NE(giant, nullptr);
    giant->Stick(false);
    small->Stick(false);
    giant->frame = small->frame = 0.0f;
    PestTrap& trap = job->traps[0];
    trap.active = 1;
    trap.sizeStage = 2;
    trap.x = 104, trap.y = 104, trap.width = trap.height = 32;
    DrawFrame();
    EXPECT_EQ(CountCells(job->background, 0, 192, 24, 16), 1) << "the giant's marker";
    EXPECT_EQ(CountCells(job->background, 0, 160, 16, 16), 1) << "the small pest's marker";
    int cloud = 0;
    for (float u : {0.0f, 32.0f, 96.0f, 128.0f})
        cloud += CountCells(job->background, u, 224, 16, 16);
    EXPECT_EQ(cloud, 4);
    for (float u : {16.0f, 48.0f, 64.0f, 80.0f, 112.0f})
        EXPECT_EQ(CountCells(job->background, u, 224, 16, 16), 0) << u;
}

TEST_F(PestJobScreens, TheWideRoomsScrollUnderAFixedHeadsUpBar)
{
    for (int32_t level : {0, 2}) {
        SCOPED_TRACE(level);
        Build(level);
        ToPlay();
        Shield();
        Hero().x = 200.0f, Hero().y = 168.0f;
        Step();
        const float scroll = level == 2 ? -56.0f : 0.0f;
        EXPECT_EQ(job->Room().scrollX, scroll);
        Hero().blinkCounter = 0;
        DrawFrame();
        // The left wall moves with the room; the bar does not.
        bool wall = false;
        for (const FakeGameDraw2D::Quad& quad : draw.quads)
            wall |= quad.texture == job->background && quad.corners[0][0] == 32.0f + scroll &&
                    quad.corners[0][1] == 48.0f;
        EXPECT_TRUE(wall);
        bool bar = false;
        for (const FakeGameDraw2D::Fill& fill : draw.fills)
            bar |= fill.x0 == 32.0f && fill.y0 == 8.0f && fill.x1 == 288.0f && fill.y1 == 40.0f;
        EXPECT_TRUE(bar);
        bool hero = false;
        for (const FakeGameDraw2D::Quad& quad : draw.quads)
            hero |= quad.texture == Hero().sheets.walk && quad.corners[0][0] == scroll + 32.0f + Hero().x;
        EXPECT_TRUE(hero);
    }
}

} // namespace
