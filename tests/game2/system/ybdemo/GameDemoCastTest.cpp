#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "game2/player/PlayerThinkFixture.h"
#include "game2/system/ybdemo/DemoCostume.h"
#include "game2/system/ybdemo/DemoScene.h"
#include "game2/system/ybdemo/DemoModel.h"
#include "game2/system/ybdemo/GameDemoCast.h"
#include "support/CallTrace.h"
#include "support/game2/FakeDemoScene.h"

namespace {

TEST(GameDemoCast, AModelWhoseImageDoesNotBuildIsLeftOutOfTheList)
{
    // Four bytes are no model image. The failed model must also not stay behind in the object
    // list, which is checked through First.
    uint8_t image[4] = {1, 2, 3, 4};
    DemoModelSource source{};
    source.name = "HERO";
    source.modelImage = image;
    source.modelSize = sizeof image;
    EXPECT_EQ(ProgramDemoCast().CreateModel(source), nullptr);
    EXPECT_EQ(DemoObject::First(), nullptr);
}

TEST(GameDemoCast, TheTaskFogAndTheCostumeReachTheirObjects)
{
    CallTrace trace;
    FakeDemoScene scene(trace);
    DemoModel model("SKY01", nullptr, 0, nullptr, nullptr, nullptr, scene);
    ProgramDemoCast().SetModelFog(&model, 5, 10.0f, 900.0f, 0x102030FFu);
    EXPECT_EQ(model.fogOverride, 1);
    EXPECT_EQ(model.fogType, 5);
    EXPECT_EQ(model.fogStart, 10.0f);
    EXPECT_EQ(model.fogEnd, 900.0f);
    EXPECT_EQ(model.fogColour, 0x102030FFu);

    const int32_t costume[7] = {3, 0, 0, 0, 0, 0, 0};
    // The cast returns a bare pointer, and the test takes ownership so that the costume is deleted
    // at the end.
    std::unique_ptr<DemoObject> made(ProgramDemoCast().CreateCostume(nullptr, costume));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->kind, kDemoCostume);
    EXPECT_STREQ(made->name, "KEL");
    EXPECT_EQ(static_cast<DemoCostume*>(made.get())->costume[0], 3);
    ProgramDemoCast().SetModelFog(made.get(), 5, 1.0f, 2.0f, 0); // not a model: ignored
}

using GameDemoCastCostume = PlayerThinkFixture;

TEST_F(GameDemoCastCostume, TheCostumeNamesTheCutSceneFilesOfThePiecesThePlayerWears)
{
    // A jacket (letter 2) of model 3 and costume 7, and gloves (letter 1) of model 4 and costume 27.
    player.equipSlots[2].itemCode = 30 | 2 << 10 | 3 << 16 | 7 << 20;
    // Model 4 becomes G14 in the model file, and costume 27 is padded to 0027 in the texture file.
    player.equipSlots[1].itemCode = 13 | 1 << 10 | 4 << 16 | 27 << 20;
    DemoCostumePlayer* costume = ProgramDemoScene().CostumePlayer();
    ASSERT_NE(costume, nullptr) << "the player lives";
    EXPECT_EQ(costume->PartModelName(2), "DEMO/KELJ13.GM2");
    EXPECT_EQ(costume->PartTextureName(2), "CHR/KELJ0007.BIN");
    EXPECT_EQ(costume->PartModelName(1), "DEMO/KELG14.GM2");
    EXPECT_EQ(costume->PartTextureName(1), "CHR/KELG0027.BIN");
}

} // namespace
