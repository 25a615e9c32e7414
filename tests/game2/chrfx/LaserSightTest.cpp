// The laser sight: made with its hum silent at the aim; the intensity rises 5 a frame to 70 while on and
// falls 5 a frame while off, a switch off without keep flashing it to 255 first (51 updates to dark); the
// hum's volume follows; the line runs on ten times start-to-aim with nothing in the way, stops at a stage
// hit whatever the extension, and is not drawn at intensity 0.
#include <gtest/gtest.h>

#include "ProjectileFixture.h"
#include "console/gx/GxStateBlock.h"
#include "game2/chrfx/LaserSight.h"

namespace {

class LaserSights : public ProjectileFixture {
protected:
    void SetUp() override
    {
        ProjectileFixture::SetUp();
        UseEffectImages({"searchlight.BIN"});
    }
    // A stage with one sphere of the characters' stage collision, which the line tests see.
    static std::unique_ptr<ProjectileStage> SightStage(const std::vector<GclfWriter::Node>& spheres)
    {
        auto stage =
            std::make_unique<ProjectileStage>(std::vector<ProjectileStage::Table>{{"EFFECT", {}}}, spheres);
        stage->model.SetGroupMask(32);
        return stage;
    }
    // Updates until the sight is dark (at most limit).
    static int UpdatesToDark(LaserSight* sight, int limit)
    {
        int n = 0;
        while (!sight->IsDark() && n < limit) {
            sight->Update();
            ++n;
        }
        return n;
    }
};

TEST_F(LaserSights, SwitchingOffFlashesToFullUnlessKeptAndTheHumFollowsTheIntensity)
{
    const struct {
        bool keep;
        int firstAfterOff;
        int updatesToDark;
    } cases[] = {{false, 250, 51}, {true, 65, 14}};
    for (const auto& c : cases) {
        LaserSight* sight = Active(LaserSight::Create());
        ASSERT_NE(sight->hum, 0u);
        EXPECT_FLOAT_EQ(sounds.SlotVolume(sight->hum), 0.0f) << "the hum starts silent";
        EXPECT_TRUE(sight->IsDark());
        sight->SetOn(true, false);
        EXPECT_EQ(sight->intensity, 0) << "switching on only stores the switch";
        for (int n = 1; n <= 20; ++n) {
            sight->Update();
            EXPECT_EQ(sight->intensity, n * 5 > 70 ? 70 : n * 5) << n;
        }
        EXPECT_FLOAT_EQ(sounds.SlotVolume(sight->hum), 1.0f);
        sight->SetOn(false, c.keep);
        EXPECT_EQ(sight->intensity, c.keep ? 70 : 255);
        EXPECT_FALSE(sight->IsDark());
        sight->Update();
        EXPECT_EQ(sight->intensity, c.firstAfterOff);
        EXPECT_EQ(UpdatesToDark(sight, 100) + 1, c.updatesToDark) << c.keep;
        EXPECT_TRUE(sight->IsDark());
        EXPECT_FLOAT_EQ(sounds.SlotVolume(sight->hum), 0.0f) << "the hum lives on at volume 0";
        sight->SetOn(false, false);
        EXPECT_EQ(sight->intensity, 0) << "off while off flashes nothing";
        Begun().clear();
        sight->Draw();
        EXPECT_TRUE(Begun().empty()) << "nothing drawn at intensity 0";
        sight->Kill();
        TaskManager::Flush();
        TaskManager::Flush();
    }
    EXPECT_EQ(SoundCalls("play 2021 at").size(), 2u);
}

TEST_F(LaserSights, TheLineRunsTenTimesOnWithNothingInTheWayAndStopsAtAStageHit)
{
    auto stage = SightStage({ScriptedStage::Sphere("POST", {0, 0, 50}, 5.0f)});
    LaserSight* sight = Active(LaserSight::Create());
    sight->SetOn(true, false);
    const struct {
        Vec3 aim;
        uint8_t extend;
        float endZ;
        float endX;
    } cases[] = {
        {{10, 0, 0}, 1, 0.0f, 100.0f},  // past the post: ten times on
        {{10, 0, 0}, 0, 0.0f, 10.0f},   // not extended: the aim point
        {{0, 0, 100}, 1, 45.0f, 0.0f},  // the post stops it
        {{0, 0, 100}, 0, 45.0f, 0.0f},  // whatever the extension
    };
    for (const auto& c : cases) {
        sight->start = {0, 0, 0};
        sight->aim = c.aim;
        sight->extend = c.extend;
        for (int n = 0; n < 14; ++n)
            sight->Update();
        Begun().clear();
        sight->Draw();
        ASSERT_EQ(Begun().size(), 4u) << "three lines and the glow";
        const uint32_t alphas[3] = {70, 17, 10};
        const int lines[3] = {0, 1, 3};
        for (int l = 0; l < 3; ++l) {
            const GcBegun& line = Begun()[size_t(lines[l])];
            ASSERT_EQ(line.count, 2u);
            const GcVertex from = VertexOf(line, 0, false), to = VertexOf(line, 1, false);
            EXPECT_EQ(to.colour, 0xFF000000u | alphas[l]) << l;
            EXPECT_FLOAT_EQ(from.z, 0.0f);
            EXPECT_NEAR(to.x, c.endX, 1e-3f) << l;
            EXPECT_NEAR(to.z, c.endZ, 1e-2f) << l;
        }
        EXPECT_EQ(Begun()[2].count, 4u) << "the glow's billboard";
        EXPECT_EQ(GxState().vertex.lineWidth, 8) << "the width goes back";
    }
    EXPECT_FALSE(SoundCalls("position 0,0,100").empty()) << "the hum follows the aim, not the hit";
    sight->Kill();
}

} // namespace
