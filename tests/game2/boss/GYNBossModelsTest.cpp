// The two-mode boss's model set as its load builds it from its resource list: the two bodies, the three
// transformation models hung on the boombox body, the two low models; the body, motion-name prefix and low
// model exchanged with the mode through the transformation; and the first release step freeing the idle
// body and the transformation models.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "game2/boss/GYNBoss.h"
#include "game2/model/Gm2Fixture.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "support/ByteImage.h"
#include "support/game2/BossHarness.h"
#include "support/ravav/RslWriter.h"

namespace gyn_models {

RslWriter GynNested()
{
    RslWriter table;
    table.stringTable = false;
    return table;
}

Bytes GynModelImage(std::initializer_list<const char*> nodes)
{
    Gm2Writer writer;
    writer.roots.push_back(Gm2Node("ROOT"));
    for (const char* node : nodes)
        writer.roots.push_back(Gm2Node(node));
    return writer.Build(true);
}

Bytes GynMotionImage()
{
    Ga2Writer w;
    w.length = 3000;
    w.roots = {KeyedTrack("ROOT", {Ga2Writer::List{0, {KeyBlock(kKeyLinear, 0, 2, {0, 100, 100, 100})}}}, 3000)};
    return w.Build(false);
}

class GynModels : public BossHarness {
protected:
    // The stage's character resources: entry 25 is the boss's list, the ones before it are placeholders.
    GynModels()
    {
        RslWriter bodies = GynNested();
        bodies.Item("GYNBOX.GM2", GynModelImage({"Wpn_R", "Wpn_L1", "Wpn_L2", "WPN_R", "WPN_L"}));
        bodies.Item("GYNHAND.GM2", GynModelImage({"HAND"}));
        RslWriter weapons = GynNested();
        weapons.Item("GYNW0.GM2", GynModelImage({"W"}));
        weapons.Item("GYNW1.GM2", GynModelImage({"RCT_L", "RCT_R"}));
        RslWriter changes = GynNested();
        for (const char* name : {"GYNC0.GM2", "GYNC1.GM2", "GYNC2.GM2"})
            changes.Item(name, GynModelImage({"C"}));
        RslWriter lows = GynNested();
        lows.Item("GYNL0.GM2", GynModelImage({"L"}));
        lows.Item("GYNL1.GM2", GynModelImage({"L"}));
        RslWriter motions = GynNested();
        for (int32_t n = 0; n < 80; ++n) {
            char name[16];
            std::snprintf(name, sizeof name, "GYNM%03d.GA2", int(n));
            motions.Item(name, GynMotionImage());
        }
        RslWriter own;
        own.Table("MODEL", bodies);
        own.Table("WEAPON", weapons);
        own.Table("MODECHANGE_MODEL", changes);
        own.Table("LOWMODEL", lows);
        own.Table("MOTION", motions);
        RslWriter characters = GynNested();
        for (int32_t n = 0; n < GYNBoss::kKind; ++n)
            characters.Item("NPC" + std::to_string(n), Bytes(8, 0));
        characters.Item("NPC25", own.Build(true));
        RslWriter list;
        list.Table("NPCRSL", characters);
        listBytes = std::make_unique<AlignedImage>(list.Build(true));
        stage.rslList = RslTable::Open(listBytes->data(), listBytes->size);
        stage.fromRsl = true;
    }

    // The boss loaded from the list; the test releases it.
    std::unique_ptr<GYNBoss> Loaded()
    {
        auto boss = std::make_unique<GYNBoss>();
        boss->typeId = GYNBoss::kKind;
        EXPECT_TRUE(boss->LoadResources());
        return boss;
    }

    // The three release calls, the actor's models freed on the way as the actor manager lets them.
    static void Release(GYNBoss& boss)
    {
        boss.finished = 1;
        for (int call = 0; call < 5 && !boss.Unload(); ++call) {
        }
    }

    static bool Shown(Model* model) { return model->firstRoot->visible != 0; }

    std::unique_ptr<AlignedImage> listBytes;
};

TEST_F(GynModels, LoadsBothBodiesHangsTheTransformationModelsAndStartsOnTheBoomboxBody)
{
    auto boss = Loaded();
    ASSERT_NE(boss->model, nullptr);
    EXPECT_EQ(boss->mode, GYNBoss::kBoomboxMode);
    EXPECT_EQ(boss->models[GYNBoss::kBoomboxModel], boss->model);
    for (int32_t n = 1; n < GYNBoss::kModels; ++n)
        EXPECT_NE(boss->models[n], nullptr) << n;
    EXPECT_STREQ(boss->name, "GYNBOX");
    EXPECT_EQ(boss->lowModel, boss->models[GYNBoss::kLowFirst]);
    Model* body = boss->model;
    EXPECT_EQ(boss->models[4]->attachedTo, body->FindNodeByName("Wpn_R"));
    EXPECT_EQ(boss->models[3]->attachedTo, body->FindNodeByName("Wpn_L1"));
    EXPECT_EQ(boss->models[2]->attachedTo, boss->models[3]->firstRoot);
    ASSERT_NE(boss->weaponModel2, nullptr);
    EXPECT_EQ(boss->weaponModel2->attachedTo, body->FindNodeByName("Wpn_L2"));
    EXPECT_EQ(body->FindNodeByName("WPN_L")->attachedModel, nullptr) << "the launchers hang on one node only";
    EXPECT_EQ(boss->transformShown, 0);
    for (int32_t n = GYNBoss::kTransformFirst; n < GYNBoss::kLowFirst; ++n)
        EXPECT_FALSE(Shown(boss->models[n])) << n;
    Release(*boss);
}

TEST_F(GynModels, TheChangeToHandModeSwapsBodyPrefixAndLowModelAndShowsTheTransformationOnlyMeanwhile)
{
    auto boss = Loaded();
    Model* boombox = boss->model;
    boss->ChangeState(GYNBoss::kToHand);
    EXPECT_EQ(boss->transformShown, 1);
    for (int32_t n = GYNBoss::kTransformFirst; n < GYNBoss::kLowFirst; ++n)
        EXPECT_TRUE(Shown(boss->models[n])) << n;
    EXPECT_EQ(boss->models[2]->GetCurrentMotion(), boss->GetMotion(72));
    EXPECT_EQ(boss->models[4]->GetCurrentMotion(), boss->GetMotion(74));
    EXPECT_EQ(boss->model, boombox) << "the body changes when its motion has ended";
    // The boss's own step moves the transformation models' motions on and lights them as the body.
    boss->damperOutput = 0.5f;
    boss->UpdateCollisionAndTransform();
    EXPECT_GT(boss->models[2]->GetMotionFrame(0), 0.0f);
    EXPECT_GT(boss->models[4]->GetMotionFrame(0), 0.0f);
    EXPECT_EQ(boss->models[3]->firstRoot->brightness, 128);

    // The change motion has played out.
    boss->model->StopMotion(0, -1);
    boss->gynState_Change2TeModeState.Execute(boss.get());
    EXPECT_EQ(boss->mode, GYNBoss::kHandMode);
    EXPECT_EQ(boss->model, boss->models[GYNBoss::kHandModel]);
    EXPECT_STREQ(boss->name, "GYNHAND");
    EXPECT_EQ(boss->lowModel, boss->models[GYNBoss::kLowFirst + 1]);
    boss->gynState_Change2TeModeState.Execute(boss.get());
    EXPECT_EQ(boss->motionId, 71);
    EXPECT_EQ(boss->transformShown, 0);
    EXPECT_FALSE(Shown(boss->models[GYNBoss::kTransformFirst]));

    // Back to boombox mode: the body returns at once, the transformation shows while its motion plays.
    boss->ChangeState(GYNBoss::kToBoombox);
    EXPECT_EQ(boss->model, boombox);
    EXPECT_STREQ(boss->name, "GYNBOX");
    boss->gynState_Change2RajikaseModeState.Execute(boss.get());
    EXPECT_EQ(boss->transformShown, 1);
    EXPECT_EQ(boss->models[3]->GetCurrentMotion(), boss->GetMotion(77));
    Release(*boss);
}

TEST_F(GynModels, TheFirstReleaseStepFreesTheIdleBodyAndTheTransformationModels)
{
    for (const int32_t mode : {GYNBoss::kBoomboxMode, GYNBoss::kHandMode}) {
        SCOPED_TRACE(mode);
        auto boss = Loaded();
        boss->mode = mode;
        boss->ExchangeModel();
        Model* shown = boss->model;
        EXPECT_FALSE(boss->Unload());
        EXPECT_EQ(boss->models[1 - mode], nullptr) << "the idle body is freed";
        EXPECT_EQ(boss->models[mode], shown) << "the shown one is the actor's to free";
        for (int32_t n = GYNBoss::kTransformFirst; n < GYNBoss::kLowFirst; ++n)
            EXPECT_EQ(boss->models[n], nullptr) << n;
        EXPECT_TRUE(Model::IsLive(shown));
        Release(*boss);
        EXPECT_EQ(boss->models[GYNBoss::kLowFirst], nullptr) << "the low models go with the enemy base";
        EXPECT_EQ(boss->models[GYNBoss::kLowFirst + 1], nullptr);
        EXPECT_EQ(boss->model, nullptr);
    }
}

} // namespace gyn_models
