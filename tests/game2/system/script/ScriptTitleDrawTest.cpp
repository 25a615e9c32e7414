// The instance's title image drawn as a 2D sprite.
#include "ScriptRuntimeFixture.h"
#include "libsrc2/ravav/render/GcDrawFixture.h"
#include "libsrc2/ravav/render/GcRenderState.h"

namespace {

using ScriptTitleDraw = ScriptRuntimeOver<GcDrawFixture>;

} // namespace

TEST_F(ScriptTitleDraw, TheTitleDrawsInItsOwnSizeSeventyLeftOfItsPositionAndNothingWithoutOne)
{
    ScriptInstance* instance = ScriptInstance::FindById(ScriptInstance::Create());
    ASSERT_NE(instance, nullptr);
    // With the correction at 0 the expected corners are plain sums of position and size.
    GcRender.aspectCorrection = 0;
    instance->title.width = 64;
    instance->title.height = 16;
    instance->titleX = 100.0f;
    instance->titleY = 40.0f;
    instance->DrawTitle();
    EXPECT_TRUE(Begun().empty()) << "no title image: nothing drawn";

    // The size and position set above were not enough to draw; this flag decides.
    instance->titlePresent = true;
    instance->DrawTitle();
    ASSERT_EQ(Begun().size(), 1u);
    const GcVertex topLeft = VertexOf(Begun()[0], 0, true);
    const GcVertex bottomRight = VertexOf(Begun()[0], 2, true);
    // The left edge is 100 - 70 = 30 and the right edge 30 + 64 = 94; vertically the image runs
    // from 40 to 40 + 16 = 56.
    EXPECT_EQ(topLeft.x, 30.0f);
    EXPECT_EQ(topLeft.y, 40.0f);
    EXPECT_EQ(bottomRight.x, 94.0f);
    EXPECT_EQ(bottomRight.y, 56.0f);
    EXPECT_EQ(topLeft.colour, 0xFFFFFFFFu);
    EXPECT_EQ(GcRender.projectionMode, 1);
    EXPECT_EQ(GcRender.boundTextures[0], &instance->title);
    // The flag was set by hand with no image loaded, so it is taken back before teardown.
    instance->titlePresent = false;
}
