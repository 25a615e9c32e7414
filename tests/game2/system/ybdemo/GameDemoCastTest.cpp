#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "game2/system/ybdemo/DemoCostume.h"
#include "game2/system/ybdemo/DemoModel.h"
#include "game2/system/ybdemo/GameDemoCast.h"
#include "support/CallTrace.h"
#include "support/game2/FakeDemoScene.h"

namespace {

TEST(GameDemoCast, AModelWhoseImageDoesNotBuildIsLeftOutOfTheList)
{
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
    std::unique_ptr<DemoObject> made(ProgramDemoCast().CreateCostume(nullptr, costume));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->kind, kDemoCostume);
    EXPECT_STREQ(made->name, "KEL");
    EXPECT_EQ(static_cast<DemoCostume*>(made.get())->costume[0], 3);
    ProgramDemoCast().SetModelFog(made.get(), 5, 1.0f, 2.0f, 0); // not a model: ignored
}

} // namespace
