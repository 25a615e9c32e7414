// The slot reel's bonus modes: which pending reel bonus starts when, what every start and end does, and the
// music ducked under the mode's own.
#include <gtest/gtest.h>

#include <algorithm>

#include "game2/player/PlayerThinkFixture.h"
#include "game2/sound/StageMusic.h"
#include "game2/system/ui/SlotReel.h"
#include "game2/system/util/GameRandom.h"
#include "game2/system/task/TaskManager.h"
#include "game2/ui/hud/HudSlotReel.h"
#include "support/game2/FakeEffectMaker.h"
#include "support/game2/FakeGameSoundSlots.h"
#include "support/game2/FakeInterfaceServices.h"
#include "support/game2/RecordingTask.h"

namespace {

// Starts and ends the player's bonus modes and checks the state left on the player, the thinking
// manager, the reel and the sound slots. The first fixture puts a fake reel behind the interface
// services: Pay() raises its kinds, StartSlotReelBonus() takes one, EndDarkSideMode() ends it, and
// RunningMode() and Played() read the result. The second fixture registers a real SlotReel
// instead, so timing and flag bits come from the reel itself. Sound slots, stage music and the
// charge prompt are global, so both fixtures have to put back what they change.
class PlayerBonusMode : public PlayerThinkFixture {
protected:
    PlayerBonusMode() : reel(trace), effects(trace)
    {
        SetGameSoundSlots(&sound);
        effects.makes = true;
        // A charge of 40 out of 1000 leaves room for a start's refill to show.
        for (int32_t i = 0; i < 4; ++i)
            player.batteries[i] = {i, 40, 1000, 1.0f, 0, {}};
        player.equipSlots[0].itemCode = 0;
        player.bladeDrawn = 1;
        savedMusic = StageMusic();
    }
    // The music state and chargePromptAllowed outlive the player, so a test that stops in the
    // middle of a mode would otherwise hand its ducked music and blocked prompt to the next one.
    ~PlayerBonusMode() override
    {
        StageMusic() = savedMusic;
        SetGameSoundSlots(nullptr);
        Player::chargePromptAllowed = 1;
        manager->instantFinishTimer = 0;
    }
    // The reel reports the kinds of mask and the display's pending byte is set.
    void Pay(uint32_t mask)
    {
        reel.bonusFlags = mask;
        reel.bonusPending = true;
    }
    // Gives the reel kind of the first mode flag found set, or -1 for none. Two modes at once
    // would show only the lower number, so a test for overlap has to read the flags themselves.
    int32_t RunningMode() const
    {
        if (player.instantFinishMode != 0)
            return 0;
        if (player.waveMode != 0)
            return 1;
        if (player.quickComboMode != 0)
            return 2;
        if (player.tigerMode != 0)
            return 3;
        if (player.shockWaveMode != 0)
            return 4;
        return -1;
    }
    bool Played(int32_t id) const
    {
        // The trailing space ends the number: without it, a search for music 43 would also match a
        // "play 439" line.
        const std::string line = "play " + std::to_string(id) + " ";
        return std::any_of(sound.calls.begin(), sound.calls.end(),
                           [&line](const std::string& call) { return call.rfind(line, 0) == 0; });
    }

    FakeInterfaceServices reel;
    FakeEffectMaker effects;
    FakeGameSoundSlots sound;
    StageMusicState savedMusic;
};

TEST_F(PlayerBonusMode, PendingReelKindsAreTakenInTheOrderZeroOneThreeFourOneAtATime)
{
    struct Case {
        uint32_t reelKinds;
        int32_t started; // -1 none
    };
    // Each mask drops the kind that won before it, but bit 2 stays set throughout. 0b11100
    // therefore starts 3, not 2, and 0b00100 alone starts nothing and leaves the request pending.
    for (const Case c : {Case{0b11111, 0}, Case{0b11110, 1}, Case{0b11100, 3}, Case{0b10100, 4}, Case{0b00100, -1}}) {
        player.EndDarkSideMode();
        player.mainState = 4;
        Pay(c.reelKinds);
        player.StartSlotReelBonus();
        EXPECT_EQ(RunningMode(), c.started) << "reel kinds " << c.reelKinds;
        EXPECT_EQ(reel.bonusPending, c.started == -1) << "the pending byte goes with the bonus taken";
    }

    // Two bonuses: the second waits for the first mode to end, then the reel pays it again.
    player.EndDarkSideMode();
    Pay(0b10001);
    player.StartSlotReelBonus();
    ASSERT_EQ(RunningMode(), 0);
    // Only the pending byte is raised again; the mask still comes from the one Pay() above, so
    // kind 4 must survive there until mode 0 has ended.
    reel.bonusPending = true;
    player.StartSlotReelBonus();
    EXPECT_EQ(RunningMode(), 0) << "a running mode holds the next";
    EXPECT_EQ(player.waveMode + player.shockWaveMode, 0);
    trace.calls.clear();
    player.EndDarkSideMode();
    EXPECT_EQ(trace.Count("bonus-clear 0"), 1) << "the ended mode's reel kind";
    EXPECT_EQ(reel.bonusFlags, 0b10000u);
    // Nothing has raised the pending byte since the refused start, so that refusal must have kept
    // the request.
    player.StartSlotReelBonus();
    EXPECT_EQ(RunningMode(), 4);
}

TEST_F(PlayerBonusMode, ABonusWaitsWhileTheBladeIsSheathedOrAThrowPlays)
{
    Pay(0b00001);
    player.bladeDrawn = 0;
    player.StartSlotReelBonus();
    EXPECT_EQ(RunningMode(), -1);
    EXPECT_TRUE(reel.bonusPending);
    player.bladeDrawn = 1;
    // With the blade out again, the motion alone can hold the bonus back. The request from the
    // single Pay() has to last through both refusals.
    player.PlayMotion(93, false, 0, true, 1.0f); // a throw
    player.StartSlotReelBonus();
    EXPECT_EQ(RunningMode(), -1);
    player.PlayMotion(0, true, 0, true, 1.0f);
    player.StartSlotReelBonus();
    EXPECT_EQ(RunningMode(), 0);
}

TEST_F(PlayerBonusMode, ABonusTakenMidComboLeavesTheCombo)
{
    RecordingActor* enemy = Join("ZAK", 3);
    // Motion 229 does not hold a bonus back as the throw's 93 does, so the start itself must clear
    // the queued slash and the target.
    player.PlayMotion(229, false, 0, true, 1.0f);
    player.slashQueued = 1;
    player.attackTarget = enemy;
    Pay(0b00010);
    player.StartSlotReelBonus();
    ASSERT_EQ(RunningMode(), 1);
    EXPECT_EQ(player.slashQueued, 0) << "a queued slash would play on into the mode";
    EXPECT_EQ(player.attackTarget, nullptr);
}

TEST_F(PlayerBonusMode, EveryStartTintsFillsAndPutsOutTheFireAndEveryEndUndoesIt)
{
    struct Case {
        int32_t mode;
        const char* tint;
        int32_t timer;
        int32_t music;
    };
    TaskManager::Init();
    TaskLog log;
    auto* fire = new RecordingTask(18, "FIRE", &log);
    const TaskHandle fireHandle(fire);
    for (const Case c : {Case{0, "screen-tint 50202020", 120000, 43}, Case{1, "screen-tint 2800ff00", 120000, 44},
                         Case{2, "screen-tint 28ff0000", 120000, 45}, Case{4, "screen-tint 280000ff", 30800, 42}}) {
        trace.calls.clear();
        // Played() searches the whole call list, so sounds left from the previous pass would
        // satisfy this pass's checks.
        sound.calls.clear();
        // A start only raises the kill request, and no flush runs inside the loop, so the same
        // task can burn again once the flag is reset.
        fire->killRequest = 0;
        player.fireEffect = fire;
        player.fireStrength = 2.0f;
        player.batteries[0].charge = 40;
        player.gauge = 0.25f;
        // The reel never hands out kind 2, so the quick combo is started directly.
        if (c.mode == 2) {
            player.StartQuickComboMode();
        } else {
            Pay(1u << c.mode);
            player.StartSlotReelBonus();
        }
        ASSERT_EQ(RunningMode(), c.mode);
        EXPECT_EQ(trace.Count(c.tint), 1) << c.mode;
        EXPECT_EQ(player.bonusModeTimer, c.timer) << c.mode;
        EXPECT_EQ(fire->killRequest, 1) << "a burning player is put out, mode " << c.mode;
        EXPECT_EQ(player.fireEffect, nullptr) << c.mode;
        EXPECT_EQ(player.fireStrength, 0.0f) << c.mode;
        EXPECT_EQ(player.GetBatteryCharge(-1), 1000);
        EXPECT_EQ(player.gauge, 1.0f);
        EXPECT_EQ(Player::chargePromptAllowed, 0);
        EXPECT_TRUE(Played(525));
        EXPECT_TRUE(Played(c.music)) << c.mode;
        EXPECT_EQ(player.GetBonusTimer(), c.timer);
        // The common timer runs in each of these modes, while the wave timer and the manager's
        // timer answer only for their own. Mode 4, for example, reads 30800, 0 and 0.
        EXPECT_EQ(player.GetWaveTimer(), c.mode == 1 ? c.timer : 0);
        EXPECT_EQ(manager->instantFinishTimer, c.mode == 0 ? c.timer : 0);

        trace.calls.clear();
        player.EndDarkSideMode();
        EXPECT_EQ(RunningMode(), -1);
        EXPECT_EQ(trace.Count("tint-end"), 1);
        EXPECT_EQ(player.bonusTint, nullptr);
        EXPECT_EQ(player.bonusModeTimer, 0);
        // The gauge is emptied, not put back to the 0.25 it held before the start.
        EXPECT_EQ(player.gauge, 0.0f);
        EXPECT_EQ(player.bonusBgmHandle, -1);
        EXPECT_EQ(Player::chargePromptAllowed, 1);
        EXPECT_EQ(manager->instantFinishTimer, 0);
        EXPECT_TRUE(Played(548));
    }
    // The task holds the address of the local log, so it must be gone before the log leaves scope.
    fireHandle.Kill();
    TaskManager::Flush();
}

TEST_F(PlayerBonusMode, TheQuickComboLightsTheAurasAndZoomsAndItsEndTakesThemBack)
{
    player.equipSlots[0].model = BuildModel({NodeAt("LASERT", 1, 10, 2)});
    player.CreateBladeAura(0);
    trace.calls.clear();
    player.StartQuickComboMode();
    EXPECT_EQ(trace.Count("aura-charged 1"), 1);
    EXPECT_EQ(trace.Count("aura-rekindle"), 1);
    EXPECT_FLOAT_EQ(effects.effect.tip.y, 10.0f) << "lit again from the blade's tip";
    EXPECT_EQ(trace.Count("aura-shown 1"), 1);
    EXPECT_EQ(trace.Count("aura-active 1"), 1);
    EXPECT_EQ(player.cameraZoom.target, -20.0f);
    EXPECT_EQ(player.cameraZoom.duration, 3000u);
    EXPECT_EQ(player.counterCharge, 6000);
    EXPECT_TRUE(Played(439));
    trace.calls.clear();
    player.EndDarkSideMode();
    // The blade is still drawn, so its aura starts anew and stays shown; only the charged and
    // active states are taken back.
    EXPECT_EQ(trace.Count("aura-start"), 1);
    EXPECT_EQ(trace.Count("aura-shown 1"), 1);
    EXPECT_EQ(trace.Count("aura-active 0"), 1);
    EXPECT_EQ(trace.Count("aura-charged 0"), 1);
    EXPECT_EQ(player.cameraZoom.target, 0.0f);
    EXPECT_EQ(player.cameraZoom.duration, 6000u);
    EXPECT_EQ(player.counterCharge, 0);
    EXPECT_EQ(trace.Count("bonus-clear 2"), 0) << "the quick combo is not the reel's";
    player.KillBladeAura(0);
    player.equipSlots[0].model = nullptr;
}

TEST_F(PlayerBonusMode, TheStageMusicDucksUnderTheBonusMusicAndComesBackToItsVolume)
{
    const uint32_t stage = PlayStageBgm(7);
    // A volume other than full tells a true restore from a plain reset to 1.
    sound.SetVolume(stage, 0, 0.75f);
    player.PlayBonusMusic(44);
    ASSERT_NE(player.bonusBgmHandle, -1);
    EXPECT_EQ(player.pitchedSound, int32_t(stage));
    EXPECT_EQ(player.savedBgmVolume, 0.75f);
    EXPECT_EQ(StageMusic().volume.target, 0.0f);
    EXPECT_EQ(StageMusic().volume.counter, 6000);
    const int32_t first = player.bonusBgmHandle;
    // The player keeps a single bonus handle; a second music would overwrite it and leave nothing
    // to stop the first by.
    player.PlayBonusMusic(45);
    EXPECT_EQ(player.bonusBgmHandle, first) << "one bonus music at a time";
    EXPECT_FALSE(Played(45));

    player.StopBonusMusic();
    // The stop is the last sound call, so the stage music's return is left to its volume fade, not
    // set on the slot at once.
    EXPECT_EQ(sound.calls.back(), "stop " + std::to_string(uint32_t(first)) + " fade 6000");
    EXPECT_EQ(player.bonusBgmHandle, -1);
    EXPECT_EQ(StageMusic().volume.target, 0.75f);
    EXPECT_EQ(StageMusic().volume.counter, 6000);
}

} // namespace

namespace {

// The program's own interface services over the heads-up display's reel.
class PlayerReelBonus : public PlayerThinkFixture {
protected:
    PlayerReelBonus()
    {
        SetGameSoundSlots(&sound);
        hudReel.Init(images);
        SetHudSlotReel(&hudReel);
        player.bladeDrawn = 1;
    }
    ~PlayerReelBonus() override
    {
        // The mode ends first because its end still uses the reel and the sound slots unregistered
        // below.
        player.EndDarkSideMode();
        SetHudSlotReel(nullptr);
        SetGameSoundSlots(nullptr);
        Player::chargePromptAllowed = 1;
        manager->instantFinishTimer = 0;
    }

    SlotReel hudReel;
    GameTexture* images[10] = {};
    FakeGameSoundSlots sound;
};

TEST_F(PlayerReelBonus, AGrantedKindPaysOnlyOnceItsBannerHasEndedAndTakingItClearsTheBannersEnd)
{
    // The fixed seed makes the reel's run repeatable.
    GameRandSeed = 7;
    ASSERT_TRUE(hudReel.Start(3, 51)) << "kind 0";
    ASSERT_TRUE(GetInterfaceServices().SlotBonusFlag(0));
    int frames = 0;
    // A bonus is tried before each update, so the loop exits on the frame the banner ends with the
    // bonus still untaken. The limit of 400 keeps a banner that never ends from hanging the test.
    for (; frames < 400 && hudReel.bannerEnded == 0; ++frames) {
        player.StartSlotReelBonus();
        ASSERT_EQ(player.instantFinishMode, 0) << "paid while the reel still showed, frame " << frames;
        hudReel.Update();
    }
    ASSERT_EQ(hudReel.bannerEnded, 1) << "the banner never ended";
    player.StartSlotReelBonus();
    EXPECT_EQ(player.instantFinishMode, 1);
    EXPECT_EQ(hudReel.bannerEnded, 0);
    EXPECT_FALSE(GetInterfaceServices().SlotBonusPending());
}

TEST_F(PlayerReelBonus, TheHomeTownResetClearsTheReelsFourStatusBitsAndPutsTheBikeBackHome)
{
    // Bits 0 to 3 are the bonus flags of kinds 4, 1, 0 and 3; the bit above them is not the town's.
    hudReel.bonusFlags = 0x1Fu;
    // Values away from home, so the reset has to write all of them.
    player.homeTownPosition = {1.0f, 2.0f, 3.0f};
    player.homeTownYaw = 0.5f;
    player.ResetHomeTown();
    // The real reel's bits are not numbered by kind as the fake's mask is: kind 4 sits in bit 0
    // here, and 0x1F less the low four bits leaves 0x10.
    EXPECT_EQ(hudReel.bonusFlags, 0x10u);
    for (int32_t kind : {0, 1, 3, 4})
        EXPECT_FALSE(GetInterfaceServices().SlotBonusFlag(kind)) << kind;
    EXPECT_FLOAT_EQ(player.homeTownPosition.x, 1551.4f);
    EXPECT_FLOAT_EQ(player.homeTownPosition.y, 1.4f);
    EXPECT_FLOAT_EQ(player.homeTownPosition.z, 838.1f);
    EXPECT_FLOAT_EQ(player.homeTownYaw, -1.5f);
}

} // namespace
