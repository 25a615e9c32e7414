// The beam blade: how fast it fades in and out, which frames of its history it draws, its three looks (glow
// shells of a blade mesh, sparkles over a mesh, sprites between two nodes), its flicker under cut-scenes
// and the player's hold of the world.
#include <gtest/gtest.h>

#include "game2/effect/EffectClasses.h"
#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/NamedNodeModels.h"
#include "game2/effect/SwordLaser.h"
#include "game2/model/ModelNode.h"
#include "game2/system/actors/ActorManagerFixture.h"
#include "platform/crt/CrtRand.h"
#include "support/game2/FakeGameLinks.h"

namespace {

constexpr uint32_t kLaserTriangles = 0x90;

// A standard block without flicker (its minimum and maximum 0), so that sizes are exact.
SwordLaserValues Steady()
{
    // The block is copied, so the standard parameters shared by the other tests stay unchanged.
    SwordLaserParams block = SwordLaserStandardParams;
    block.values[2] = block.values[3] = 0;
    return SwordLaserValues::FromParams(block);
}

// The models belong to the fixture and outlive the test body. Each test kills its blade before
// returning, so no blade is left pointing at a destroyed node.
class SwordLaserTest : public EffectDrawFixture {
protected:
    // A count of zero or less runs nothing, which the fade test relies on when it asks for frames
    // - 2 with a single frame.
    static void Step(SwordLaser* laser, int times)
    {
        for (int i = 0; i < times; ++i)
            laser->Update();
    }

    // Averages the four corners of one sprite, which gives its position whatever its size or
    // rotation. The index must be that of the sprite's first vertex, a multiple of four.
    static Vec3 Centre(const GcBegun& begun, uint32_t first)
    {
        Vec3 sum = {0, 0, 0};
        for (uint32_t i = first; i < first + 4; ++i) {
            const Vec3 p = ReadVertex(begun, i, 1).position;
            sum = {sum.x + p.x / 4, sum.y + p.y / 4, sum.z + p.z / 4};
        }
        return sum;
    }

    NamedNodeModels models;
};

// The fade takes twice the element's value in frames, and at least one: 5 gives 10 frames, and 0
// still gives 1.
TEST_F(SwordLaserTest, TheFadeTimeSetsTheFramesTheBladeTakesToSwitchOnAndOff)
{
    const struct {
        int32_t element;
        int frames; // spawning runs the first
    } cases[] = {{5, 10}, {10, 20}, {1, 2}, {0, 1}};
    for (const auto& c : cases) {
        SwordLaserParams block = SwordLaserStandardParams;
        block.values[5] = c.element;
        SwordLaser* laser = SwordLaser::Spawn(&block);
        // Together with the frame run by the spawn this stops one short of full. For 10 frames
        // that is 1 + 8 = 9, and the next step completes the fade. With one frame the spawn alone
        // has done it, so neither call steps.
        Step(laser, c.frames - 2);
        if (c.frames >= 2) {
            EXPECT_LT(laser->fade, 1.0f) << c.element;
        }
        Step(laser, c.frames >= 2 ? 1 : 0);
        EXPECT_EQ(laser->fade, 1.0f) << c.element;
        laser->SetOn(false);
        // Switching off runs no frame by itself, so the way down takes the full count of steps
        // here, unlike the way up.
        Step(laser, c.frames - 1);
        EXPECT_GT(laser->fade, 0.0f) << c.element;
        Step(laser, 1);
        EXPECT_EQ(laser->fade, 0.0f) << c.element;
        laser->Kill();
    }
}

TEST_F(SwordLaserTest, HistorySamplesLieFiveFramesApartAndLaterOnesNeedTheirAfterImageByte)
{
    SwordLaser* laser = SwordLaser::Spawn(nullptr);
    int32_t samples[4] = {};
    Step(laser, 3);
    // One entry from the spawn and three from the steps. The second sample would sit at index 5,
    // which four entries do not reach.
    EXPECT_EQ(laser->historyCount, 4);
    EXPECT_EQ(laser->DrawnSamples(samples), 1) << "four entries give one sample";
    Step(laser, 30);
    // By now 34 frames have run, and the history has stopped growing at its capacity.
    EXPECT_EQ(laser->historyCount, SwordLaser::kHistory);
    ASSERT_EQ(laser->DrawnSamples(samples), 4);
    EXPECT_EQ(std::vector<int32_t>(samples, samples + 4), (std::vector<int32_t>{0, 5, 10, 15}));

    laser->ClearAfterImages();
    EXPECT_EQ(laser->DrawnSamples(samples), 1) << "the newest sample is always drawn";

    // Faded out: nothing, unless the blade stopped leaving after-images while older ones still show.
    laser->SetOnImmediate(0);
    // Index 10 is one of the sampled positions, so its byte brings one older sample back. Together
    // with the newest that makes two.
    laser->history[10].afterImages = 1;
    EXPECT_EQ(laser->DrawnSamples(samples), 2);
    // With the newest entry marked too, the blade counts as still leaving after-images, and at
    // fade 0 that draws nothing.
    laser->history[0].afterImages = 1;
    EXPECT_EQ(laser->DrawnSamples(samples), 0);
    laser->Kill();
}

TEST_F(SwordLaserTest, TheBladeMeshLookDrawsEightShellsOfEveryTriangleForEachSample)
{
    // Two triangles in the node's xz plane, the node standing at (10, 0, 0).
    Model* weapon = models.MakeMesh("LASER", {0, 0, 0, 2, 0, 0, 0, 0, 2, 2, 0, 2});
    ASSERT_NE(weapon, nullptr);
    ModelNode* blade = weapon->FindNodeByName("LASER");
    NamedNodeModels::Place(weapon, "LASER", {10, 0, 0});
    SwordLaser* laser = SwordLaser::SpawnConverted(Steady());
    laser->SetBladeModel(blade);
    ASSERT_NE(blade->meshes[0].FindVertexCache(0), nullptr) << "the blade's cache 0 is built";
    // The oldest sample lies at index 15, so the history needs at least 16 entries before all four
    // are drawn.
    Step(laser, 19);
    laser->SetFade(0.5f);
    laser->SetLengthScale(2.0f);
    // The alpha byte is 0 on purpose, so that the 255 read back below can only come from the
    // parameter block.
    laser->SetColour(0x11223300u);
    Begun().clear();
    laser->Draw();
    ASSERT_EQ(Begun().size(), 1u);
    EXPECT_EQ(Begun()[0].primitive, kLaserTriangles);
    EXPECT_EQ(Begun()[0].count, 4u * 2u * 24u) << "4 samples x 2 triangles x 8 shells x 3 corners";

    // Corner 1 lies 2 along x from the node. Doubled, that is 4, and 10 + 4 = 14. Corner 2 lies 2
    // along z, which is multiplied by the fade of 0.5 instead and gives 1.
    const EffectVertexRead corner1 = ReadVertex(Begun()[0], 1, 0);
    EXPECT_FLOAT_EQ(corner1.position.x, 14.0f) << "x widened by the size scale, shell 0 at 100 %";
    const EffectVertexRead corner2 = ReadVertex(Begun()[0], 2, 0);
    EXPECT_FLOAT_EQ(corner2.position.z, 1.0f) << "the third axis grows with the fade level";
    // The shells of one triangle follow each other, three corners apiece, so corner 1 of shell 7
    // is vertex 22. Its x is 10 + 4 x 0.19 = 10.76.
    const EffectVertexRead shell7 = ReadVertex(Begun()[0], 7 * 3 + 1, 0);
    EXPECT_FLOAT_EQ(shell7.position.x, 10.0f + 2.0f * 2.0f * 0.19f) << "the innermost shell at 19 %";
    EXPECT_EQ(std::vector<int>(corner1.colour, corner1.colour + 4), (std::vector<int>{0x11, 0x22, 0x33, 255}))
        << "the colour's alpha is replaced by the block's";

    laser->SetFade(0.0f);
    Begun().clear();
    laser->Draw();
    EXPECT_TRUE(Begun().empty()) << "an unlit blade mesh draws nothing";
    // The blade is detached while its model still exists, so the mesh can be asked afterwards
    // whether the cache has gone.
    laser->SetBladeModel(nullptr);
    EXPECT_EQ(blade->meshes[0].FindVertexCache(0), nullptr) << "the cache is released with the blade";
    laser->Kill();
}

// The two triangles have an area of 2 each, so a density of 1 gives four sparkles, or three when
// the capacity is 3. The last case swaps the second and third corners, which turns the normal to
// -z and leaves nothing to draw.
TEST_F(SwordLaserTest, SparklesSpreadOverTrianglesByAreaAndSkipTrianglesFacingAwayFromThePositiveAxes)
{
    const struct {
        const char* name;
        std::vector<float> positions;
        int32_t capacity;
        uint32_t vertices;
    } cases[] = {
        {"facing +z", {0, 0, 0, 2, 0, 0, 0, 2, 0, 2, 2, 0}, 1000, 4 * 4}, // area 2 each, one per unit
        {"capacity 3", {0, 0, 0, 2, 0, 0, 0, 2, 0, 2, 2, 0}, 3, 3 * 4},
        {"facing -z", {0, 0, 0, 0, 2, 0, 2, 0, 0, 2, 2, 0}, 1000, 0},
    };
    for (const auto& c : cases) {
        Model* model = models.MakeMesh("SPARK", c.positions);
        ASSERT_NE(model, nullptr);
        SwordLaserValues values = Steady();
        values.sparkleDensity = 1.0f;
        values.sparkleCapacity = c.capacity;
        SwordLaser* laser = SwordLaser::SpawnConverted(values);
        laser->SetSparkleModel(model->FindNodeByName("SPARK"));
        Begun().clear();
        laser->Draw();
        // When no sparkle is placed there may be no batch at all, so the list is tested before its
        // first entry is read.
        const uint32_t drawn = Begun().empty() ? 0 : Begun()[0].count;
        EXPECT_EQ(drawn, c.vertices) << c.name;
        for (uint32_t quad = 0; quad < drawn / 4; ++quad) {
            const Vec3 at = Centre(Begun()[0], quad * 4);
            EXPECT_NEAR(at.z, 0.0f, 1e-4f) << c.name << ": sparkles lie on the mesh";
            // The exact points are not fixed, so the test only asks that each sparkle lies within
            // the 2 by 2 square, with a little room for rounding.
            EXPECT_TRUE(at.x >= -1e-4f && at.x <= 2.0001f && at.y >= -1e-4f && at.y <= 2.0001f) << c.name;
        }
        if (drawn != 0) {
            EXPECT_EQ(ReadVertex(Begun()[0], 2, 1).uv[0][0], 1.0f) << "corner 2 is texture (1, 1)";
        }
        laser->Kill();
    }
}

TEST_F(SwordLaserTest, TheNodePairLooksDrawSpritesFromBaseToTip)
{
    // The tip stands 4 units above the base along z, so a sprite's z tells directly how far along
    // the blade it sits.
    Model* weapon = models.Make({{"LASERT", {0, 0, 4}}, {"LASERB", {0, 0, 0}}});
    ASSERT_NE(weapon, nullptr);
    SwordLaser* laser = SwordLaser::SpawnConverted(Steady());
    ASSERT_TRUE(laser->Attach(weapon, "LASERT", "LASERB", nullptr));
    Step(laser, 19);

    // Continuous: 8 sprites per unit of length (80 per 10), from the tip toward the base.
    laser->SetPulse(true);
    Begun().clear();
    laser->Draw();
    ASSERT_EQ(Begun().size(), 1u);
    // A length of 4 at 8 sprites per unit gives 32 sprites of four vertices.
    EXPECT_EQ(Begun()[0].count, 32u * 4u);

    // After-images: fade level x 60 sprites plus one, for each of the four samples; at full fade the last
    // sprite sits on the tip.
    laser->SetPulse(false);
    Begun().clear();
    laser->Draw();
    ASSERT_EQ(Begun().size(), 1u);
    EXPECT_EQ(Begun()[0].count, 4u * 61u * 4u);
    // Sprite 60 is the last of the first sample's 61, counted from the base.
    const Vec3 tip = Centre(Begun()[0], 60 * 4);
    EXPECT_NEAR(tip.z, 4.0f, 1e-4f);

    laser->SetFade(0.5f);
    laser->SetAfterImages(0);
    // Wiping the recorded bytes is what drops the three older samples at once, as no step runs
    // before the draw.
    laser->ClearAfterImages();
    Begun().clear();
    laser->Draw();
    ASSERT_EQ(Begun().size(), 1u);
    EXPECT_EQ(Begun()[0].count, 31u * 4u) << "half faded: half the blade, one sample";
    // The spacing stays that of the whole blade: 0.5 x 60 = 30 intervals of 4 / 60 end at z = 2.
    EXPECT_NEAR(Centre(Begun()[0], 30 * 4).z, 2.0f, 1e-4f);
    laser->Kill();
}

TEST_F(SwordLaserTest, TheFlickerChangesEverySecondFrameAndHoldsWhileACutSceneIsPaused)
{
    // A fixed seed makes the random draws repeatable. A change is only noticed when the value
    // differs, so two equal draws in a row would look like a missed one.
    CrtSrand(3);
    SwordLaser* laser = SwordLaser::Spawn(nullptr);
    std::vector<int> changes;
    for (int frame = 1; frame <= 6; ++frame) {
        const float before = laser->flicker;
        laser->Update();
        if (laser->flicker != before)
            changes.push_back(frame);
    }
    EXPECT_EQ(changes, (std::vector<int>{1, 3, 5})) << "spawning ran the first frame";

    FakeDemo demo(0);
    demo.hasPart = true;
    demo.partState = 11;
    const float still = laser->flicker;
    for (int frame = 0; frame < 6; ++frame)
        laser->Update();
    EXPECT_EQ(laser->flicker, still);
    // One entry from the spawn, six from the first loop and six from the paused one.
    EXPECT_EQ(laser->historyCount, 13) << "the blade itself still moves";
    laser->Kill();
}

// The test needs a player, so this builds on the actor fixture instead of the drawing one, and the
// task manager is set up here before a blade is spawned.
class SwordLaserWithPlayer : public ActorManagerFixture {
protected:
    SwordLaserWithPlayer() { TaskManager::Init(); }
};

// A blade that steps has two history entries, one from the spawn and one from the update. A held
// blade has none, so the hold already applies to the spawn's own frame.
TEST_F(SwordLaserWithPlayer, TheBladeStopsOnlyWhileTheReadyPlayerHoldsTheWorldForItself)
{
    FakeActor* player = BuildPlayer();
    const struct {
        const char* name;
        int32_t mode;
        bool frozen, exempt, ready;
        bool steps;
    } cases[] = {
        {"free", 0, false, false, true, true},
        {"held state", 6, false, false, true, false},
        {"frozen", 0, true, false, true, false},
        {"frozen, effects exempt", 0, true, true, true, true},
        {"equipment not ready", 6, true, false, false, true},
    };
    for (const auto& c : cases) {
        // One player serves all the cases, so each round sets all four fields, and does so before
        // the spawn because that already runs a frame.
        player->mode = c.mode;
        player->worldFrozen = c.frozen;
        player->effectsExempt = c.exempt;
        player->equipmentReady = c.ready;
        SwordLaser* laser = SwordLaser::Spawn(nullptr);
        laser->Update();
        EXPECT_EQ(laser->historyCount, c.steps ? 2 : 0) << c.name;
        laser->Kill();
    }
}

} // namespace
