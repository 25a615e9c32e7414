// The screen effects as the program installs them: the player's one speed blur (started, changed in place,
// stopped, made again once killed), its bonus tints as film noise that fades out on End, the stage's
// shutter with the set-up's times, the registry's create functions and the scripts' event packages.
#include <gtest/gtest.h>

#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/EffectShutter.h"
#include "game2/effect/FilmNoise.h"
#include "game2/effect/Flash.h"
#include "game2/effect/Money.h"
#include "game2/effect/ScreenEffectsInstall.h"
#include "game2/effect/SpeedBlur.h"
#include "game2/effect/SpriteImage.h"
#include "game2/system/main/GamePorts.h"
#include "game2/system/script/ScriptInstance.h"
#include "game2/system/task/TaskRegistry.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "support/Gct0Writer.h"
#include "support/ravav/RslWriter.h"

namespace {

// Exercises the objects that connect the player, the stage and the scripts to the screen effects,
// first on their own and then through InstallScreenEffects. The effects are tasks that can be
// killed from elsewhere, so the tests check that a killed blur or noise is no longer handed out.
// The installation writes to global ports and registry records, which the last test puts back by
// hand.
class ScreenEffectsInstallTest : public EffectDrawFixture {};

TEST_F(ScreenEffectsInstallTest, ThePlayersBlurIsStartedOnceChangedInPlaceStoppedAndMadeAgainAfterAKill)
{
    GamePlayerScreenEffects effects;
    EXPECT_EQ(effects.Blur(), nullptr);
    effects.SetSpeedBlur(0.0f, 0.0f, 0, 0);
    EXPECT_EQ(effects.Blur(), nullptr) << "switching off makes nothing";

    effects.SetSpeedBlur(1.0f, 10.0f, 3000, 1);
    auto* blur = static_cast<SpeedBlur*>(effects.Blur());
    ASSERT_NE(blur, nullptr);
    EXPECT_EQ(blur->classIndex, SpeedBlur::kClassIndex);
    EXPECT_TRUE(blur->IsOn());
    EXPECT_EQ(blur->skipFrame, 1);
    // Cleared by hand so that a second start, which would set it to 1 again, shows up in the check
    // after the next call.
    blur->skipFrame = 0;
    effects.SetSpeedBlur(0.2f, 4.0f, 2000, 20);
    EXPECT_EQ(effects.Blur(), blur);
    EXPECT_EQ(blur->skipFrame, 0) << "a running blur is not restarted";
    EXPECT_EQ(blur->strength, 0.2f);
    EXPECT_EQ(blur->offset, 4.0f);
    EXPECT_EQ(blur->passes, 20);
    // Switching off keeps the task: the same blur is switched on again two steps below, and that
    // counts as a new start.
    effects.SetSpeedBlur(0.0f, 0.0f, 0, 0);
    EXPECT_FALSE(blur->IsOn());
    effects.SetSpeedBlur(3.0f, 8.0f, 100, 1);
    EXPECT_TRUE(blur->IsOn());
    EXPECT_EQ(blur->skipFrame, 1) << "switched on again: started";

    // Once the blur is killed, Blur() gives null and the next SetSpeedBlur has to make another.
    blur->Kill();
    EXPECT_EQ(effects.Blur(), nullptr);
    effects.SetSpeedBlur(1.0f, 10.0f, 0, 1);
    blur = static_cast<SpeedBlur*>(effects.Blur());
    ASSERT_NE(blur, nullptr);
    EXPECT_TRUE(blur->IsOn());
    // An active blur that is killed is dying until the flush, and not used either.
    TaskManager::Flush();
    blur->Kill();
    EXPECT_EQ(effects.Blur(), nullptr);
}

TEST_F(ScreenEffectsInstallTest, ABonusTintIsFilmNoiseOfThatColourThatFadesOutOnEnd)
{
    GamePlayerScreenEffects effects;
    // The colour's top byte is the alpha and moves to the end: 0x2800FF80 is stored as 00, FF, 80,
    // 28.
    auto* tint = static_cast<FilmNoiseTint*>(effects.CreateScreenTint(0x2800FF80u));
    ASSERT_NE(tint, nullptr);
    auto* noise = static_cast<FilmNoise*>(tint->Noise());
    ASSERT_NE(noise, nullptr);
    EXPECT_EQ(noise->classIndex, FilmNoise::kClassIndex);
    EXPECT_EQ(noise->tint[0], 0x00);
    EXPECT_EQ(noise->tint[1], 0xFF);
    EXPECT_EQ(noise->tint[2], 0x80);
    EXPECT_EQ(noise->tint[3], 0x28);
    tint->End();
    // End only starts the fade; the noise is still there to be read and is killed by the test
    // itself.
    EXPECT_EQ(noise->fadeState, FilmNoise::kFadingOut);
    // A tint whose noise a cut-scene killed ends without touching it.
    noise->Kill();
    auto* second = static_cast<FilmNoiseTint*>(effects.CreateScreenTint(0xFF000000u));
    // The noise dies while the tint object lives on, so the tint must report null after the flush
    // and not an old pointer.
    second->Noise()->Kill();
    TaskManager::Flush();
    EXPECT_EQ(second->Noise(), nullptr);
    // There is nothing to compare here; the call just has to return with no noise to fade.
    second->End();
}

TEST_F(ScreenEffectsInstallTest, TheStageShutterTakesTheSetUpsTimesAndTheRegistryMakesTheClasses)
{
    GameStageTasks tasks;
    auto* shutter = static_cast<EffectShutter*>(tasks.CreateShutter(6, 7));
    EXPECT_EQ(shutter->classIndex, EffectShutter::kClassIndex);
    EXPECT_EQ(shutter->openTime, 6);
    EXPECT_EQ(shutter->closeTime, 7);
    EXPECT_EQ(shutter->shutterState, EffectShutter::kOpen);
    shutter->Kill();
    // The count is static and shared by all money effects, so it is saved and put back around the
    // check.
    const int32_t count = Money::effectCount;
    tasks.SetMoneyShareCount(50);
    EXPECT_EQ(Money::effectCount, 50);
    Money::effectCount = count;

    // Kept so that the four create functions can be restored at the end of the test.
    const TaskCreate saved[4] = {TaskRegistry[25].create, TaskRegistry[41].create, TaskRegistry[57].create,
                                 TaskRegistry[58].create};
    InstallScreenEffects();
    for (const int32_t index : {25, 41, 57, 58}) {
        ASSERT_NE(TaskRegistry[index].create, nullptr) << index;
        Task* made = TaskRegistry[index].create();
        // A created task must carry the index of the record that made it.
        EXPECT_EQ(made->classIndex, index);
        made->Kill();
    }
    auto* flash = static_cast<Flash*>(TaskRegistry[25].create());
    EXPECT_EQ(flash->fadeInFrames, 20);
    EXPECT_EQ(flash->quad.GetAlpha(), 1.0f);
    flash->Kill();

    // The sprite images read the resource list of the script whose command runs now.
    Gct0Writer image;
    image.width = 4;
    image.height = 2;
    RslWriter sprites;
    // The image has no name inside the SPRITE table, so the sprite is loaded by its number, 0.
    sprites.Unnamed(image.Build());
    RslWriter root;
    root.Table("SPRITE", sprites);
    Bytes list = root.Build(true);
    ScriptInstance* script = ScriptInstance::FindById(ScriptInstance::Create());
    ASSERT_NE(script, nullptr);
    script->resources = RslTable::Open(list.data(), uint32_t(list.size()));
    const int32_t savedScript = CurrentScriptId;
    SpriteImage sprite;
    // The package is looked up by the id of the current script at the time of each Load, so
    // changing this id is enough to switch lists.
    CurrentScriptId = script->Id();
    sprite.Load(0);
    EXPECT_EQ(sprite.texture->width, 4) << "the running script's list";
    CurrentScriptId = script->Id() + 1;
    // The same sprite is loaded again, so this also shows that a failed lookup empties the texture
    // and does not leave the 4-wide image in it.
    sprite.Load(0);
    EXPECT_EQ(sprite.texture->width, 0) << "no script of that id: no package";
    CurrentScriptId = savedScript;
    // The table lies in this test's own buffer, so the script lets go of it before the scripts are
    // deleted.
    script->resources = nullptr;
    ScriptInstance::DeleteAll();
    SetEventPackageSource(nullptr);

    TaskRegistry[25].create = saved[0];
    TaskRegistry[41].create = saved[1];
    TaskRegistry[57].create = saved[2];
    TaskRegistry[58].create = saved[3];
    // These ports are global and outlive the test, so they are cleared for the tests that follow.
    ActorPortSet.stageTasks = nullptr;
    GamePortSet.effects = nullptr;
    SetScreenEffectMaker(nullptr);
}

} // namespace
