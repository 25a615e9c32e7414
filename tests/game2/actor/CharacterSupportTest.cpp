// Small character support pieces: the class name table, the ground shade follower and the easing record.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/app/DeferredCallQueue.h"
#include "game2/actor/CharacterClassTable.h"
#include "game2/actor/GroundShadeFollower.h"
#include "game2/model/Gm2Fixture.h"
#include "game2/model/Model.h"
#include "game2/stage/SurfaceAttr.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/util/EaseRecord.h"

namespace {

// Looks up class names, eases a unit value and carries the ground's shade to a model's brightness,
// three pieces that do not use each other. The shade tests run on a real model built from an
// in-memory image and read the result from its first root, where 256 stands for a shade of 1. The
// follower remembers its model and its current shade between calls, so the steps of the longer
// test depend on their order.
TEST(CharacterClassTable, NamesAreFoundByTheEntrysPrefixAndEverythingElseGetsTheFirst)
{
    EXPECT_STREQ(CharacterClassTable::Find("ENA001").name, "ENA001");
    EXPECT_STREQ(CharacterClassTable::Find("ENA001_B").name, "ENA001") << "a prefix match";
    EXPECT_EQ(CharacterClassTable::Find("ENA001").length, 6) << "measured on the first lookup";
    // The asked name must hold the whole entry name, so the shorter ENA does not match although
    // ENA001 begins with it.
    EXPECT_STREQ(CharacterClassTable::Find("ENA").name, "ENA001") << "no match: the first entry";
    EXPECT_STREQ(CharacterClassTable::Find(nullptr).name, "ENA001");
}

TEST(EaseRecord, EasesInsideTheUnitIntervalOnly)
{
    const float cases[][2] = {{0.5f, 0.5f}, {1.0f, 1.0f}, {1.5f, 1.5f}, {0.0f, 0.0f}, {-0.25f, -0.25f}};
    for (const auto& c : cases)
        EXPECT_NEAR(EaseRecord{c[0]}.EaseInOut(), c[1], 1e-6f) << c[0];
    // This is the cosine ease (1 - cos(pi x t)) / 2: for 0.25 it gives (1 - 0.7071068) / 2. Values
    // outside 0 to 1 come back unchanged, as the cases above show.
    EXPECT_NEAR(EaseRecord{0.25f}.EaseInOut(), 0.14644662f, 1e-6f);
}

class GroundShade : public testing::Test {
protected:
    GroundShade()
    {
        // GameFrame is global, so the frame length is set here rather than taken from whatever ran
        // before.
        GameFrame.secondsPerFrame = 1.0f / 60.0f;
        GameFrame.framesAsFloat = 1.0f;
        Gm2Writer writer;
        writer.materials = {Gm2Material("M")};
        writer.roots = {Gm2Node("ROOT")};
        image = std::make_unique<Gm2Image>(writer.Build(false));
        model = Model::CreateFromImage(image->data(), image->size(), 0, true, false, nullptr, 0);
    }
    ~GroundShade() override
    {
        // The destructor's body runs before the members are destroyed, so the image the model was
        // made from still exists here.
        if (model != nullptr)
            Model::Release(model);
    }
    uint16_t Brightness() const { return model->firstRoot->brightness; }

    DeferredCallQueue deferred;
    std::unique_ptr<Gm2Image> image;
    Model* model = nullptr;
    GroundShadeFollower follower;
};

TEST_F(GroundShade, ASnapTakesTheShadeAtOnceAndAStepEasesTowardIt)
{
    ASSERT_NE(model, nullptr);
    SurfaceAttr half;
    half.scale = 0.5f;
    follower.Update(model, half, true);
    EXPECT_EQ(Brightness(), 128);
    EXPECT_EQ(follower.model, model);

    SurfaceAttr plain; // shade 1
    follower.Update(model, plain, false);
    EXPECT_GT(Brightness(), 128);
    EXPECT_LT(Brightness(), 256) << "one step of the damped pair, not all the way";
    for (int i = 0; i < 600; ++i)
        follower.Update(model, plain, false);
    EXPECT_EQ(Brightness(), 256) << "settled at shade 1: exactly 1";

    // 7 matches no shade used here, so it shows whether the follower writes again.
    model->SetBrightness(7);
    follower.Update(model, plain, false);
    EXPECT_EQ(Brightness(), 7) << "the same model, settled: nothing is written";

    follower.UpdateFromGround(model, "S3ZZZZZZTRAILING", true);
    // 0.3 x 256 = 76.8, cut to 76. The null name in the next call leaves that value alone even
    // with a snap.
    EXPECT_EQ(Brightness(), 76) << "S3: 0.3 from the first 8 characters";
    follower.UpdateFromGround(model, nullptr, true);
    EXPECT_EQ(Brightness(), 76);
}

TEST_F(GroundShade, TheBrightnessFactorIsTruncatedToEightEightFixedPoint)
{
    ASSERT_NE(model, nullptr);
    // 0.999 x 256 = 255.7 tells truncation from rounding, which would give 256. Factors above 1
    // are not capped: 1.5 gives 384.
    const struct {
        float brightness;
        uint16_t factor;
    } cases[] = {{0.999f, 255}, {0.5f, 128}, {0.0f, 0}, {1.5f, 384}};
    for (const auto& c : cases) {
        follower.brightness = c.brightness;
        follower.ApplyBrightnessFactor(*model);
        EXPECT_EQ(Brightness(), c.factor) << c.brightness;
    }
    EXPECT_EQ(follower.model, nullptr) << "applying is not an update: no model is remembered";
}

} // namespace
