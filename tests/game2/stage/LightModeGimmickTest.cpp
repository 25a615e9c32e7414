// The boss hall's light mode: it waits for the stage's load, keeps the normal look, shows the red look
// while the mode asks for it and gives the kept look back; the boss on foot asks for red while its charge
// lasts.
#include <gtest/gtest.h>

#include <memory>

#include "game2/boss/JPYBoss.h"
#include "game2/chrfx/BKTame.h"
#include "game2/model/Gm2Fixture.h"
#include "game2/model/Lighting.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/stage/LightModeGimmick.h"
#include "game2/stage/StageDrawLights.h"
#include "game2/stage/StageManager.h"
#include "game2/stage/StageObject.h"
#include "game2/system/task/TaskManager.h"
#include "libsrc2/ravav/render/GcRenderFixture.h"
#include "support/game2/BossHarness.h"

namespace light_mode_test {
namespace {

// Checks the light mode on a hall built from two one-node models, one as the stage model and one
// as the far bloom model, with the look held in the shared StageManager and light table. SetMode
// only asks for a look; Update applies it, and not before the load is done. The second half runs a
// real boss, which sets the mode of the current stage gimmick from its charge effect.
class LightModeModel {
public:
    LightModeModel()
    {
        // The model is made from the image's memory, so the image is a member and goes only after
        // the destructor has released the model.
        Gm2Writer writer;
        writer.roots.push_back(Gm2Node("HALL"));
        image = std::make_unique<Gm2Image>(writer.Build(false));
        model = Model::CreateFromImage(image->data(), image->size(), 1, true, false, nullptr, 0);
    }
    ~LightModeModel()
    {
        if (model != nullptr)
            Model::Release(model);
    }
    // Packs the root node's four colour bytes with the first on top, so an untinted model reads
    // 0xFFFFFFFF.
    uint32_t Colour() const
    {
        const uint8_t* c = model->firstRoot->colour;
        return uint32_t(c[0]) << 24 | uint32_t(c[1]) << 16 | uint32_t(c[2]) << 8 | c[3];
    }

    std::unique_ptr<Gm2Image> image;
    Model* model = nullptr;
};

class LightModeHall : public GcRenderFixture {
protected:
    // Gives every part of the look a known value, so a part that is not restored shows up. The
    // load step starts at nothing loaded, which the waiting case needs.
    void SetUp() override
    {
        GcRenderFixture::SetUp();
        stage = &StageManager::GetInstance();
        stage->loadStep = kLoadNothing;
        stage->stage.stageModel = hallModel.model;
        stage->farBloomModel = skyModel.model;
        LightEntry& first = StageLights().lights[0];
        first.enabled = 1;
        first.intensity = 0.75f;
        for (int i = 0; i < 4; ++i) {
            first.colour[i] = kNormalLight[i];
            stage->stageColour[i] = kNormalColour[i];
        }
        stage->sun.enabled = 1;
        stage->colourFlash.persistentTint = 0;
    }
    void TearDown() override
    {
        // The models belong to the fixture, so the manager lets go of them before its own
        // teardown. The light is reset because the table is shared with other tests.
        stage->stage.stageModel = nullptr;
        stage->farBloomModel = nullptr;
        StageLights().lights[0] = LightEntry{};
        stage->Teardown();
        GcRenderFixture::TearDown();
    }
    // Compares every part of the look at once. The intensity must stay 0.75 in each mode, since
    // only the light's colour is switched.
    void ExpectLook(const uint8_t (&light)[4], uint32_t models, const uint8_t (&colour)[4], uint8_t sun, uint8_t tint)
    {
        const LightEntry& first = StageLights().lights[0];
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(first.colour[i], light[i]) << "light byte " << i;
            EXPECT_EQ(stage->stageColour[i], colour[i]) << "stage colour byte " << i;
        }
        EXPECT_FLOAT_EQ(first.intensity, 0.75f) << "the rest of the light is kept";
        EXPECT_EQ(hallModel.Colour(), models);
        EXPECT_EQ(skyModel.Colour(), models);
        EXPECT_EQ(stage->sun.enabled, sun);
        EXPECT_EQ(stage->colourFlash.persistentTint, tint);
        EXPECT_EQ(stage->colourFlash.baseColour, LightModeGimmick::kFlashBase);
    }

    static constexpr uint8_t kNormalLight[4] = {200, 150, 100, 0};
    static constexpr uint8_t kNormalColour[4] = {10, 20, 30, 40};
    static constexpr uint8_t kBlack[4] = {0, 0, 0, 255};
    LightModeModel hallModel, skyModel;
    StageManager* stage = nullptr;
};

TEST_F(LightModeHall, WaitsForTheLoadThenSwitchesBetweenTheKeptLookAndTheRedOne)
{
    LightModeGimmick hall;
    // Red is asked for too early on purpose: the state stays 0 and the sun stays on.
    hall.SetMode(LightModeGimmick::kRed);
    hall.Update();
    EXPECT_EQ(hall.state, 0);
    EXPECT_EQ(stage->sun.enabled, 1) << "nothing before the stage has loaded";

    stage->loadStep = kLoadDone;
    hall.SetMode(LightModeGimmick::kNormal);
    hall.Update();
    ASSERT_EQ(hall.state, 1) << "the look is kept in the frame the load ends and shown from the next";
    hall.Update();
    ExpectLook(kNormalLight, 0xFFFFFFFFu, kNormalColour, 1, 0);

    // A script or the sky may change the look meanwhile: the red mode and the way back do not depend on it.
    stage->stageColour[0] = 99;
    // The first colour byte is now 99, yet the later return to normal must give 10, the value kept
    // when the load ended.
    hall.SetMode(LightModeGimmick::kRed);
    // Cleared first, so the 1 found below shows that this update marked the light table as
    // changed.
    Lighting::GetState().tableChanged = 0;
    hall.Update();
    ExpectLook(LightModeGimmick::kRedLight, LightModeGimmick::kRedModels, kBlack, 0, 1);
    EXPECT_EQ(Lighting::GetState().tableChanged, 1);

    hall.SetMode(LightModeGimmick::kNormal);
    hall.Update();
    ExpectLook(kNormalLight, 0xFFFFFFFFu, kNormalColour, 1, 0);

    hall.SetMode(7);
    // The sun is switched off by hand because the normal mode would turn it on again; 7 is neither
    // mode and must not.
    stage->sun.enabled = 0;
    hall.Update();
    EXPECT_EQ(stage->sun.enabled, 0) << "another mode leaves the look as it is";
}

class LightModeBoss : public BossHarness {};

TEST_F(LightModeBoss, TheBossOnFootTurnsItsHallRedWhileItsChargeLasts)
{
    JPYBoss& boss = Load<JPYBoss>(MakeModel({{"WPN_B", {0.0f, 10.0f, 0.0f}}, {"WPN_T", {0.0f, 30.0f, 0.0f}}}));
    boss.ChangeState(kEnemyRoleHold);
    auto* hall = new LightModeGimmick();
    // The boss finds its hall through this global, so it is set before the first update after the
    // state change.
    CurrentStageGimmick = hall;
    boss.AfterStateUpdate();
    EXPECT_EQ(hall->mode, LightModeGimmick::kNormal);
    boss.StartCharge();
    ASSERT_NE(boss.chargeEffect.Live(), nullptr);
    boss.AfterStateUpdate();
    EXPECT_EQ(hall->mode, LightModeGimmick::kRed);
    boss.chargeEffect.Kill();
    // Kill and flush together end the charge effect, so the next update finds none alive and asks
    // for the normal look.
    TaskManager::Flush();
    boss.AfterStateUpdate();
    EXPECT_EQ(hall->mode, LightModeGimmick::kNormal);
    // Clears the current gimmick, and the hall pointer is not used after this.
    TeardownStageObjects();
    EXPECT_EQ(CurrentStageGimmick, nullptr);

    boss.StartCharge();
    boss.AfterStateUpdate(); // without the hall's gimmick the boss leaves the stage alone
    boss.chargeEffect.Kill();
    TaskManager::Flush();
}

} // namespace
} // namespace light_mode_test
