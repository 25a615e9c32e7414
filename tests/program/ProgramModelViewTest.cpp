// The model view in the program: the game's init clears the light table (every light unassigned) and the
// view frustum, and each tick builds the frustum from the render layer's camera (eye at the origin looking
// down -z, far plane 65536) and updates the lights, so points ahead are in view and points behind or past
// the far plane are culled. The init also fills the vertex-animation waves, which every tick advances.
// A model that gets its type makes its bone effect manager, which its matrix update runs.
#include "ProgramRun.h"
#include "game2/model/BoneControllerSet.h"
#include "game2/model/Lighting.h"
#include "game2/model/Model.h"
#include "game2/model/VertexAnim.h"
#include "game2/model/ViewFrustum.h"
#include "game2/system/main/GameMain.h"
#include "support/Gm2Writer.h"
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

    Gm2Writer writer;
    writer.materials.resize(1);
    writer.materials[0].name = "M";
    writer.roots.resize(1);
    writer.roots[0].name = "ROOT";
    const Bytes bytes = writer.Build(false);
    std::vector<Vec4> image(bytes.size() / sizeof(Vec4) + 1); // a loaded file's 16-byte alignment
    memcpy(image.data(), bytes.data(), bytes.size());
    Model* model = Model::CreateFromImage(reinterpret_cast<ModelData*>(image.data()), uint32_t(bytes.size()), 1, true,
                                          false, nullptr, 0);
    if (model != nullptr) {
        model->SetModelType("SKE01");
        lines.push_back(std::string("bone-manager ") + (model->boneEffects != nullptr ? "made" : "none"));
        model->slots[0].speed = 2.0f;
        model->SetPosition(1.0f, 0.0f, 0.0f); // a moved root makes the matrix update run the bones
        model->UpdateMatrices(nullptr, true);
        lines.push_back("bone-step-frames " + std::to_string(int(DynamicsSteps.dynamicsStep * 60.0f + 0.5f)));
        Model::Release(model);
    }
    return lines;
}

TEST_F(ProgramModelView, EachTickBuildsTheViewFrustumFromTheCameraAndMovesTheVertexWavesAndModelsRunTheirBoneEffects)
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
    EXPECT_EQ(ReportOne(report, "bone-manager"), "made");
    EXPECT_EQ(ReportOne(report, "bone-step-frames"), "2") << "the manager stepped at the model's motion speed";
}

} // namespace
