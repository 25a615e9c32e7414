// The armed turret's lasers over the started render layer: two additive red lines from its eyes to its
// aim point, the rings shown, and alpha blending back in place after them.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "game2/enemy/simple/GunTurret.h"
#include "game2/model/Gm2Fixture.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcRenderFixture.h"
#include "support/engine/GxPrimitiveRecorder.h"

namespace {

// What is known when a primitive begins. The vertices member is the write position at that moment,
// not a copy: the vertex data arrives after the observer has run, so it may be read only once
// DrawLasers has returned.
struct LaserBegun {
    uint32_t primitive;
    uint16_t count;
    int32_t blendPreset;
    const uint8_t* vertices;
};

// The observer lambda captures nothing, so it reaches its list through this function. The list
// outlives a single test, which is why SetUp clears it.
std::vector<LaserBegun>& LaserDraws()
{
    static std::vector<LaserBegun> draws;
    return draws;
}

class GunTurretLaserTest : public GcRenderFixture {
protected:
    // The render layer is started before the model is created, and the observer is installed last,
    // so the list holds nothing but what the test itself draws.
    void SetUp() override
    {
        GcRenderFixture::SetUp();
        Gm2Writer writer;
        Gm2Writer::Node root = Gm2Node("ROOT");
        // EYE_R comes first at x 2 and EYE_L second at x -2, both 6 high; the test expects its two
        // lines in the same order.
        for (auto [name, x] : {std::pair{"EYE_R", 2.0f}, {"EYE_L", -2.0f}}) {
            Gm2Writer::Node eye = Gm2Node(name);
            eye.translation[0] = x;
            eye.translation[1] = 6.0f;
            root.children.push_back(eye);
        }
        root.children.push_back(Gm2Node("RING_R"));
        root.children.push_back(Gm2Node("RING_L"));
        writer.roots = {root};
        // The image is a member so that the bytes behind the model remain until after TearDown has
        // released it.
        image = std::make_unique<Gm2Image>(writer.Build(false));
        turret = std::make_unique<GunTurret>();
        turret->model = Model::CreateFromImage(image->data(), image->size(), 1, true, false, nullptr, 0);
        ASSERT_NE(turret->model, nullptr);
        LaserDraws().clear();
        GxSetBeginObserver([](uint32_t primitive, uint32_t, uint16_t count) {
            LaserDraws().push_back({primitive, count, GcRender.blendPreset, GxWritePointer()});
        });
    }
    // This undoes SetUp in reverse: the observer goes first, then the model and the turret, and
    // the render layer last.
    void TearDown() override
    {
        GxSetBeginObserver(nullptr);
        Model::Release(turret->model);
        turret->model = nullptr;
        turret.reset();
        GcRenderFixture::TearDown();
    }

    std::unique_ptr<Gm2Image> image;
    std::unique_ptr<GunTurret> turret;
};

TEST_F(GunTurretLaserTest, AnArmedTurretDrawsTwoAdditiveRedLinesToItsAimPointThenBlendsNormallyAgain)
{
    // Armed state and aim point are set by hand, so drawing is tested without running Think.
    turret->armed = 1;
    turret->aimPoint = {0.0f, 0.0f, 62.0f};
    turret->DrawLasers();
    ASSERT_EQ(LaserDraws().size(), 2u);
    const float eyeX[2] = {2.0f, -2.0f};
    for (int i = 0; i < 2; ++i) {
        const LaserBegun& line = LaserDraws()[size_t(i)];
        EXPECT_EQ(line.count, 2);
        EXPECT_EQ(line.blendPreset, 0) << "additive: (1, 4, 1, 15)";
        float from[3], to[3];
        uint32_t colour;
        // A vertex takes 16 bytes, 12 for the position and 4 for the colour, so the second
        // position starts at offset 16.
        std::memcpy(from, line.vertices, 12);
        std::memcpy(&colour, line.vertices + 12, 4);
        std::memcpy(to, line.vertices + 16, 12);
        EXPECT_EQ(from[0], eyeX[i]);
        EXPECT_EQ(from[1], 6.0f);
        EXPECT_EQ(to[2], 62.0f);
        // The colour's bytes lie in the buffer in the reverse of the host's order, so the word is
        // swapped before it is compared; the positions are read as they stand.
        EXPECT_EQ(__builtin_bswap32(colour), GunTurret::kLaserColour);
    }
    // The preset stored with a line is the one in force when it began, while this is the one left
    // for whatever is drawn next.
    EXPECT_EQ(GcRender.blendPreset, 3) << "alpha blending after: (1, 4, 5, 15)";
    EXPECT_EQ(turret->model->FindNodeByName("RING_R")->visible, 1);
    EXPECT_EQ(turret->model->FindNodeByName("RING_L")->visible, 1);

    // Records accumulate across calls, so the two earlier lines must be cleared before an empty
    // list can prove anything.
    LaserDraws().clear();
    turret->armed = 0;
    turret->DrawLasers();
    EXPECT_TRUE(LaserDraws().empty()) << "no lasers while resting";
    EXPECT_EQ(turret->model->FindNodeByName("RING_R")->visible, 0);
}

} // namespace
