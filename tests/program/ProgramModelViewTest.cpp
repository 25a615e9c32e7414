// The model view in the program: the game's init clears the light table (every light unassigned) and the
// view frustum, and each tick builds the frustum from the render layer's camera (eye at the origin looking
// down -z, far plane 65536) and updates the lights, so points ahead are in view and points behind or past
// the far plane are culled. The init also fills the vertex-animation waves, which every tick advances.
#include "ProgramRun.h"
#include "game2/model/Lighting.h"
#include "game2/model/VertexAnim.h"
#include "game2/model/ViewFrustum.h"
#include "game2/system/main/GameMain.h"
#include "support/engine/FakeGame.h"

namespace {

using ProgramModelView = ProgramRun;

std::vector<std::string> ProbeView()
{
    std::vector<std::string> lines;
    int unassigned = 0;
    for (const LightEntry& entry : Lighting::GetState().entries)
        unassigned += entry.lightId == -1 && entry.lightBit == -1 ? 1 : 0;
    lines.push_back("unassigned-lights " + std::to_string(unassigned));
    const FrustumPlane* planes = ViewFrustum::Current();
    const struct {
        const char* name;
        Vec3 point;
    } points[] = {{"ahead", {0, 0, -10}}, {"behind", {0, 0, 10}}, {"past-far", {0, 0, -70000}}, {"aside", {50, 0, -10}}};
    for (const auto& p : points)
        lines.push_back(std::string("culled-") + p.name + " " +
                        (ViewFrustum::SphereOutside(planes, p.point, 0.5f) ? "yes" : "no"));
    // The game's init filled the vertex-animation waves at 80 degrees a second, and each tick moved them.
    const VertexAnim::Wave& wave = VertexAnim::Waves()[0];
    const bool inRange = wave.speed >= 0.85f * 1.3962634f && wave.speed < 1.15f * 1.3962634f;
    lines.push_back(std::string("wave-speed ") + (inRange ? "in-range" : "out"));
    lines.push_back(std::string("wave-moved ") + (wave.phase > 0.0f ? "yes" : "no"));
    return lines;
}

TEST_F(ProgramModelView, EachTickBuildsTheViewFrustumFromTheCameraAndMovesTheVertexWaves)
{
    ASSERT_EQ(Wait(StartWithHooks(3, FakeGameHooks(folder.Path("report.txt"), GameMainHooks(), ProbeView))), 0);
    const std::string report = folder.Read("report.txt");
    EXPECT_EQ(ReportOne(report, "unassigned-lights"), "20") << report;
    EXPECT_EQ(ReportOne(report, "culled-ahead"), "no");
    EXPECT_EQ(ReportOne(report, "culled-behind"), "yes");
    EXPECT_EQ(ReportOne(report, "culled-past-far"), "yes");
    EXPECT_EQ(ReportOne(report, "culled-aside"), "yes") << "45 degrees high at 4:3 or wider is under 50 at 10";
    EXPECT_EQ(ReportOne(report, "wave-speed"), "in-range");
    EXPECT_EQ(ReportOne(report, "wave-moved"), "yes");
}

} // namespace
