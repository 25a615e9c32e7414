// The sonic-wave object's waves on the render layer: one camera-facing quad per effect point, white with a
// flickering alpha, turning 1.5 degrees a frame, drawn without fog; the fog and alpha blending come back
// after them.
#include <gtest/gtest.h>

#include <cmath>

#include "game2/enemy/simple/SonicWaveObject.h"
#include "game2/model/Gm2Fixture.h"
#include "game2/model/Model.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "libsrc2/ravav/render/GcDrawFixture.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderState.h"

namespace {

// Drawing goes through the recorder of GcDrawFixture. SetUp puts the sine table, the camera and a
// one-node model in place, the test calls DrawWaves itself without a Think, and the quads are read
// back through Begun and VertexOf.
class SonicWaveDraw : public GcDrawFixture {
protected:
    void SetUp() override
    {
        GcDrawFixture::SetUp();
        BuildSinTable();
        const Vec3 eye = {0, 0, 50}, target = {0, 0, 0};
        GcSetCamera(&eye, &target, nullptr);
        Gm2Writer writer;
        Gm2Writer::Node point = Gm2Node("WAVE0");
        point.translation[1] = 5.0f;
        writer.roots = {Gm2Node("ROOT", {point})};
        // A member rather than a local, so the bytes the model was made from are still there when
        // TearDown releases it.
        image = std::make_unique<Gm2Image>(writer.Build(false));
        model = Model::CreateFromImage(image->data(), image->size(), 3, true, false, nullptr, 0);
        ASSERT_NE(model, nullptr);
        model->UpdateMatrices(nullptr, true);
    }
    void TearDown() override
    {
        Model::Release(model);
        GcDrawFixture::TearDown();
    }

    std::unique_ptr<Gm2Image> image;
    Model* model = nullptr;
};

TEST_F(SonicWaveDraw, EachPointShowsAWhiteFlickeringQuadTurningOneAndAHalfDegreesAFrameWithoutFog)
{
    GcEnableFog(true);
    GcSetFog(2, 100.0f, 900.0f, 0x405060ffu);
    // Preset 0 differs from the 3 expected after DrawWaves, so a draw that leaves the blending
    // alone is noticed.
    GcSetBlendPreset(0);
    SonicWaveObject waves;
    waves.model = model;
    ASSERT_TRUE(waves.wavePoints.Resize(1, "SVOBND"));
    waves.wavePoints[0] = model->FindNodeByName("WAVE0");
    waves.pointsFound = 1;

    float edgeAngle[2] = {};
    for (int frame = 0; frame < 2; ++frame) {
        // Emptied each frame, so that index 0 is this frame's quad.
        Begun().clear();
        waves.frameCounter = 10 + frame;
        waves.DrawWaves();
        ASSERT_EQ(Begun().size(), 1u) << "one quad for the one point";
        const GcBegun& quad = Begun()[0];
        ASSERT_GE(quad.count, 4u);
        const GcVertex a = VertexOf(quad, 0, true);
        const GcVertex b = VertexOf(quad, 1, true);
        // Alpha sits in the low byte, so the shift leaves the three colour bytes.
        EXPECT_EQ(a.colour >> 8, 0xFFFFFFu) << "white";
        EXPECT_GE(a.colour & 0xFFu, 50u);
        EXPECT_LE(a.colour & 0xFFu, 100u);
        EXPECT_NEAR((a.y + b.y) * 0.5f, 5.0f, 3.0f) << "at the point";
        // The camera looks straight along z, so the angle of one edge in x and y is the quad's
        // turn.
        edgeAngle[frame] = std::atan2(b.y - a.y, b.x - a.x);
        EXPECT_EQ(GcRender.fogOn, 1) << "the fog is back after the waves";
        EXPECT_EQ(GcRender.blendPreset, 3) << "alpha blending after the waves";
    }
    // atan2 jumps between pi and -pi. The remainder folds the difference back, so that -6.257
    // becomes 0.026, which is 1.5 degrees in radians.
    const float turned = std::remainder(edgeAngle[1] - edgeAngle[0], 2.0f * 3.1415927f);
    EXPECT_NEAR(std::fabs(turned), 1.5f * 3.1415927f / 180.0f, 1e-3f);
    uint32_t type = 0, colour = 0;
    float start = 0.0f, end = 0.0f;
    GcGetFog(&type, &start, &end, &colour);
    EXPECT_EQ(type, 2u);
    EXPECT_FLOAT_EQ(start, 100.0f);
    EXPECT_FLOAT_EQ(end, 900.0f);
    EXPECT_EQ(colour, 0x405060ffu);
    // The fixture releases the model in TearDown, so the object lets go of it first.
    waves.model = nullptr;
    GcEnableFog(false);
}

} // namespace
