// The player's post-move update and its time scale: the lit blade's slow gain and the dark blade, the
// completion of a held charge, the bonus clock, the weapon hidden through a grab, the hit-node spark, the
// sequence hand-over, the beam colour and the vacuum waves, and the slow motion of grabs and throws.
#include <gtest/gtest.h>

#include "game2/player/AttackData.h"
#include "game2/player/PlayerThinkFixture.h"
#include "game2/system/task/TaskRegistry.h"
#include "game2/system/ui/ScreenCaptureFade.h"
#include "support/game2/FakeCameraShake.h"
#include "support/game2/FakeEffectMaker.h"
#include "support/game2/FakeGameDraw2D.h"
#include "support/game2/FakeGameSoundSlots.h"

namespace {

class PlayerAfterMove : public PlayerThinkFixture {
protected:
    PlayerAfterMove() : effects(trace)
    {
        SetGameSoundSlots(&sound);
        // Set motions long enough for the grab windows.
        longMotion = Load(14000);
        for (int32_t i = 0; i < Player::kSetMotionCapacity; ++i)
            player.setMotions[i] = longMotion;
        for (int32_t i = 0; i < 4; ++i)
            player.batteries[i] = {i, 500, 1000, 1.0f, 0, {}};
        player.flags |= kActorVisible;
    }
    ~PlayerAfterMove() override
    {
        SetGameSoundSlots(nullptr);
        SetEffectMaker(nullptr);
        manager->playerCharacter = 0;
        manager->sequence = {};
        manager->slowMotionLength = manager->slowMotionLeft = manager->slowMotionKind = 0;
    }
    void Play(int32_t motion, float time = 0.0f)
    {
        player.PlayMotion(motion, false, 0, true, 1.0f);
        MotionAt(time);
    }
    // Drawn and lit in the battle stance with the blade of a motion set.
    void DrawnAndLit(int32_t set)
    {
        player.equipSlots[0].itemCode = set;
        player.mainState = 4;
        player.bladeDrawn = 1;
        player.bladeLit = 1;
        player.flags |= kActorWeaponsVisible;
        player.SetBladeLit(true);
    }
    int32_t Plays(int32_t id) const
    {
        int32_t n = 0;
        for (const auto& [handle, slot] : sound.slots)
            n += slot.sound == id ? 1 : 0;
        return n;
    }

    FakeGameSoundSlots sound;
    FakeEffectMaker effects;
    FakeCameraShake shakes;
    Motion* longMotion = nullptr;
};

TEST_F(PlayerAfterMove, TheLitBladeGainsChargeWhenItsTimerRunsOutAndMotionSetOneNeverDoes)
{
    struct Case {
        int32_t set;
        int32_t restart; // the timer after a gain
    };
    for (const Case c : {Case{0, 18000}, Case{2, 18000}, Case{3, 4500}}) {
        DrawnAndLit(c.set);
        Play(0);
        player.batteryTickTimer = 150;
        const int32_t before = player.GetBatteryCharge(-1);
        player.UpdateAfterMove();
        EXPECT_EQ(player.batteryTickTimer, 50) << "set " << c.set;
        player.UpdateAfterMove();
        player.UpdateAfterMove();
        EXPECT_EQ(player.GetBatteryCharge(-1), before + 1) << "set " << c.set;
        EXPECT_EQ(player.batteryTickTimer, c.restart) << "set " << c.set;
        EXPECT_NE(player.flags & kActorBladeEffectsVisible, 0u) << "set " << c.set;
    }

    DrawnAndLit(1);
    player.batteryTickTimer = 150;
    const int32_t before = player.GetBatteryCharge(-1);
    for (int i = 0; i < 50; ++i)
        player.UpdateAfterMove();
    EXPECT_EQ(player.batteryTickTimer, 150);
    EXPECT_EQ(player.GetBatteryCharge(-1), before);
}

TEST_F(PlayerAfterMove, AHeldGainStillRestartsTheTimer)
{
    DrawnAndLit(0);
    struct Hold {
        const char* why;
        void (*apply)(Player&);
        void (*undo)(Player&);
    };
    const Hold holds[] = {
        {"scripts", [](Player& p) { p.noAutoBatteryGain = 1; }, [](Player& p) { p.noAutoBatteryGain = 0; }},
        {"no control", [](Player& p) { p.controlOn = 0; }, [](Player& p) { p.controlOn = 1; }},
    };
    for (const Hold& hold : holds) {
        hold.apply(player);
        player.batteryTickTimer = 0;
        const int32_t before = player.GetBatteryCharge(-1);
        player.UpdateAfterMove();
        EXPECT_EQ(player.GetBatteryCharge(-1), before) << hold.why;
        EXPECT_EQ(player.batteryTickTimer, 18000) << hold.why;
        hold.undo(player);
    }
    Play(Set(162));
    player.batteryTickTimer = 0;
    const int32_t before = player.GetBatteryCharge(-1);
    player.UpdateAfterMove();
    EXPECT_EQ(player.GetBatteryCharge(-1), before) << "generic 162";
}

TEST_F(PlayerAfterMove, OutsideTheDrawnStatesTheBladeGoesDarkUnlessDyingOrInMotions34To42)
{
    struct Case {
        int32_t state;
        int32_t motion;
        uint8_t dead;
        bool staysLit;
    };
    const Case cases[] = {
        {0, 0, 0, false}, {0, 34, 0, true}, {0, 42, 0, true}, {0, 43, 0, false},
        {13, 0, 0, true}, {0, 0, 1, true},  {7, 0, 0, false},
    };
    for (const Case& c : cases) {
        DrawnAndLit(0);
        player.mainState = c.state;
        player.savedMainState = 0;
        player.controlBytes[1] = c.dead;
        Play(c.motion);
        player.UpdateAfterMove();
        EXPECT_EQ((player.flags & kActorBladeEffectsVisible) != 0, c.staysLit)
            << "state " << c.state << " motion " << c.motion << " dead " << int(c.dead);
    }
    player.controlBytes[1] = 0;
    // Dodging from the stance (state 7) keeps the blade while the saved state was drawn.
    DrawnAndLit(0);
    player.mainState = 7;
    player.savedMainState = 4;
    Play(0);
    player.UpdateAfterMove();
    EXPECT_NE(player.flags & kActorBladeEffectsVisible, 0u);
}

TEST_F(PlayerAfterMove, AHeldChargeCompletesOnceWhenItsTimerRunsOut)
{
    DrawnAndLit(0);
    Play(Set(148));
    player.chargeTimer = 150;
    player.UpdateAfterMove();
    EXPECT_EQ(player.chargeTimer, 50);
    EXPECT_EQ(player.counterCharge, 0);
    ASSERT_EQ(shakes.starts.size(), 1u) << "the hero's hold shakes the camera once";
    EXPECT_EQ(shakes.starts[0].first, 8);
    EXPECT_FLOAT_EQ(shakes.starts[0].second, 3.0f);

    player.UpdateAfterMove();
    EXPECT_EQ(player.chargeTimer, 0);
    EXPECT_EQ(player.chargeCompleted, 1);
    EXPECT_EQ(player.counterCharge, 6000);
    EXPECT_EQ(Plays(478), 1);
    EXPECT_EQ(player.slowMotionTime, 1900) << "the completed charge's blur record, run for its first frame";
    EXPECT_EQ(player.blurSteps, 20);

    player.UpdateAfterMove();
    EXPECT_EQ(Plays(478), 1) << "a ready charge does not complete again";
    EXPECT_EQ(shakes.starts.size(), 1u);

    // An empty blade holds nothing.
    player.counterCharge = 0;
    player.chargeTimer = 50;
    player.SetBatteryCharge(0, -1);
    player.UpdateAfterMove();
    EXPECT_EQ(player.counterCharge, 0);
    EXPECT_EQ(player.chargeTimer, 50);
}

TEST_F(PlayerAfterMove, TheSecondCharactersCompletedChargeSoundBecomesTheSecondChargeSoundAndRamps)
{
    manager->playerCharacter = 1;
    DrawnAndLit(0);
    Play(Set(148));
    player.chargeTimer = 0;
    player.UpdateAfterMove();
    ASSERT_EQ(Plays(680), 1);
    ASSERT_NE(player.chargeSounds[1], -1);
    EXPECT_EQ(sound.slots.at(uint32_t(player.chargeSounds[1])).sound, 680);
    EXPECT_TRUE(shakes.starts.empty()) << "only the hero's hold shakes";
    // The next frames move the sound along its ramp, up from 0.5 toward 2.0.
    player.UpdateAfterMove();
    EXPECT_FLOAT_EQ(sound.slots.at(uint32_t(player.chargeSounds[1])).pitch, 0.5f);
    player.UpdateAfterMove();
    const float pitch = sound.slots.at(uint32_t(player.chargeSounds[1])).pitch;
    EXPECT_GT(pitch, 0.5f);
    EXPECT_LT(pitch, 2.0f);
}

TEST_F(PlayerAfterMove, TheBonusClockRunsOutAndEndsTheModeButStandsStillInTheMenu)
{
    player.waveMode = 1;
    player.bonusModeTimer = 200;
    player.mainState = 6;
    player.UpdateAfterMove();
    EXPECT_EQ(player.bonusModeTimer, 200);
    player.mainState = 0;
    player.UpdateAfterMove();
    EXPECT_EQ(player.bonusModeTimer, 100);
    EXPECT_EQ(player.waveMode, 1);
    player.UpdateAfterMove();
    EXPECT_EQ(player.bonusModeTimer, 0);
    EXPECT_EQ(player.waveMode, 0);
    EXPECT_EQ(Plays(548), 1) << "the mode's end sound";
}

TEST_F(PlayerAfterMove, TheWeaponIsHiddenThroughTheGrabWindowOfItsMotionSet)
{
    struct Case {
        int32_t set, generic;
        float time;
        bool shown;
    };
    const Case cases[] = {
        {0, 225, 700, true},   {0, 225, 800, false},  {0, 225, 8400, true},
        {3, 225, 900, true},   {3, 225, 8700, false}, {3, 225, 8800, true},
        {1, 227, 999, true},   {1, 227, 1000, false}, {2, 227, 10000, true},
    };
    for (const Case& c : cases) {
        DrawnAndLit(c.set);
        Play(player.GetSetMotionNumber(c.generic), c.time);
        player.UpdateAfterMove();
        EXPECT_EQ((player.flags & kActorWeaponsVisible) != 0, c.shown)
            << "set " << c.set << " generic " << c.generic << " at " << c.time;
    }
    // The follow-up motion gives a hidden weapon back from its own time on.
    DrawnAndLit(0);
    player.SetWeaponVisible(false);
    Play(Set(226), 5500);
    player.UpdateAfterMove();
    EXPECT_EQ(player.flags & kActorWeaponsVisible, 0u);
    MotionAt(5600);
    player.UpdateAfterMove();
    EXPECT_NE(player.flags & kActorWeaponsVisible, 0u);
}

TEST_F(PlayerAfterMove, TheSparkRequestIsConsumedWithOrWithoutAHitNode)
{
    player.sparkRequest = 1;
    player.UpdateAfterMove();
    EXPECT_EQ(player.sparkRequest, 0) << "no blade at all";
    EXPECT_TRUE(shakes.starts.empty());

    player.equipSlots[0].model = BuildModel({NodeAt("LASERT", 0, 10, 0)});
    player.sparkRequest = 1;
    player.UpdateAfterMove();
    EXPECT_EQ(player.sparkRequest, 0) << "a blade without \"HITPOS\"";
    EXPECT_TRUE(shakes.starts.empty());

    player.equipSlots[0].model = BuildModel({NodeAt("LASERT", 0, 10, 0), NodeAt("HITPOS", 1, 5, 2)});
    player.sparkRequest = 1;
    player.UpdateAfterMove();
    EXPECT_EQ(player.sparkRequest, 0);
    EXPECT_EQ(trace.Count("hit-spark"), 1);
    EXPECT_EQ(manager->flashLeft, 900);
    EXPECT_FLOAT_EQ(manager->flashRange, 27.0f);
    ASSERT_EQ(shakes.starts.size(), 1u);
    EXPECT_EQ(shakes.starts[0].first, 3);
    player.equipSlots[0].model = nullptr;
}

TEST_F(PlayerAfterMove, TheBladeTipRecordFollowsTheRightBladesTipNode)
{
    Model* blade = BuildModel({NodeAt("LASERT", 1, 10, 2)});
    player.equipSlots[0].model = blade;
    player.UpdateAfterMove();
    EXPECT_FLOAT_EQ(player.laserTip.y, 10.0f);
    EXPECT_FLOAT_EQ(g_playerBladeTip.z, 2.0f);
    blade->SetPosition(0.0f, 5.0f, 0.0f);
    blade->UpdateMatrices(nullptr, true);
    player.UpdateAfterMove();
    EXPECT_FLOAT_EQ(player.laserTipPrevious.y, 10.0f);
    EXPECT_FLOAT_EQ(player.laserTip.y, 15.0f);
    player.equipSlots[0].model = nullptr;
    g_playerBladeTip = {};
}

TEST_F(PlayerAfterMove, EachFrameTheBeamTakesItsSetsColourAndAWaveMotionThrowsItsWaveOnTime)
{
    SetEffectMaker(&effects);
    player.equipSlots[0].model = BuildModel({NodeAt("LASERB", 0, 0, 0), NodeAt("LASERT", 0, 10, 0)});
    player.equipSlots[0].itemCode = 1;
    player.CreateBladeEffects(0);
    effects.effect.colour = 0;
    player.UpdateAfterMove();
    EXPECT_EQ(effects.effect.colour, 0x5A5AFF40u);

    Play(112, 1500.0f);
    player.UpdateAfterMove();
    EXPECT_EQ(trace.Count("vacuum-wave"), 0) << "before its throw time";
    MotionAt(1600.0f);
    player.UpdateAfterMove();
    player.UpdateAfterMove();
    EXPECT_EQ(trace.Count("vacuum-wave"), 1) << "once per motion";

    player.KillBladeEffects();
    player.ReleaseVacuumWaves();
    player.equipSlots[0].model = nullptr;
}

TEST_F(PlayerAfterMove, Motion111PlaysItsSoundOnceWhenArmed)
{
    Play(111, 4700);
    player.motion111Sound[0] = 1;
    player.UpdateAfterMove();
    EXPECT_EQ(Plays(851), 0);
    MotionAt(4800);
    player.UpdateAfterMove();
    player.UpdateAfterMove();
    EXPECT_EQ(Plays(851), 1);
    Play(0);
    player.UpdateAfterMove();
    EXPECT_EQ(player.motion111Sound[0], 0) << "leaving the motion disarms it";
    EXPECT_EQ(player.motion111Sound[1], 0);
}

TEST_F(PlayerAfterMove, ASequenceInStateTwoHandsTheCameraBackAndStateFourKeepsTheCameraAlone)
{
    manager->sequence = {4, 0, 4800};
    player.rotation.y = 2.0f;
    player.UpdateAfterMove();
    EXPECT_EQ(manager->sequence.state, 4);
    EXPECT_FLOAT_EQ(player.yawSnapshot, 0.0f) << "no hand-over while the sequence holds the camera";

    manager->sequence = {2, 0, 4800};
    player.sequenceFlag = 1;
    player.UpdateAfterMove();
    EXPECT_EQ(manager->sequence.state, 3);
    EXPECT_EQ(manager->sequence.time, 4800);
    EXPECT_EQ(player.sequenceFlag, 0);
    EXPECT_FLOAT_EQ(player.yawSnapshot, player.rotation.y);
    EXPECT_FLOAT_EQ(player.cameraRelativeAngle, 0.0f) << "the fixture's camera looks along +z";

    // Handed back once: the next frames only take the snapshots.
    manager->sequence.time = 0;
    player.UpdateAfterMove();
    EXPECT_EQ(manager->sequence.state, 3);
    EXPECT_EQ(manager->sequence.time, 0);
}

TEST_F(PlayerAfterMove, EveryFrameCountsAndRechargesTheOwnedBlades)
{
    player.AddItemToLocker(2);
    player.SetBatteryCharge(0, 2);
    player.batteryFrame = 7;
    player.UpdateAfterMove();
    EXPECT_EQ(player.batteryFrame, 8u);
    EXPECT_EQ(player.GetBatteryCharge(2), 2) << "empty gets 1, and the eighth frame one more";
    player.UpdateAfterMove();
    EXPECT_EQ(player.GetBatteryCharge(2), 2);
}

TEST_F(PlayerAfterMove, ARunningCaptureFadeIsSteppedUntilThePlayerHasControlAgain)
{
    FakeGameDraw2D draw;
    ASSERT_TRUE(player.StartCaptureFade(1000));
    int32_t frames = 0;
    while (player.controlOn == 0 && frames < 40) {
        player.UpdateAfterMove();
        if (player.captureFade != nullptr)
            ScreenCaptureFade::DrawCallback(player.captureFade);
        ++frames;
    }
    EXPECT_EQ(player.controlOn, 1);
    EXPECT_LT(frames, 40);
    EXPECT_EQ(player.captureFade, nullptr);
}

TEST_F(PlayerAfterMove, AFireBurnsOnlyOnceItsRampIsFullAndKillsThePlayerAtNoLife)
{
    effects.task = new Task(kTaskClassBlackPlane);
    player.SetOnFire(1.0f);
    player.SetOnFire(1.0f);
    EXPECT_EQ(trace.Count("model-fire"), 1) << "one fire at a time";
    player.life = 0.06f;
    for (int i = 0; i < 300; ++i)
        player.UpdateAfterMove();
    EXPECT_EQ(player.fireTimer, 30000);
    EXPECT_FLOAT_EQ(player.life, 0.06f) << "the ramp fills before anything burns";

    // Not in the menu.
    player.mainState = 6;
    player.UpdateAfterMove();
    EXPECT_FLOAT_EQ(player.life, 0.06f);
    player.mainState = 0;
    player.UpdateAfterMove();
    EXPECT_FLOAT_EQ(player.life, 0.035f);
    EXPECT_EQ(player.fireClock, 100);
    EXPECT_EQ(player.controlBytes[1], 0);
    player.UpdateAfterMove();
    player.UpdateAfterMove();
    EXPECT_LE(player.life, 0.0f);
    EXPECT_NE(player.controlBytes[1], 0) << "dead";
    player.fireEffect = nullptr;
}

class PlayerTimeScale : public PlayerAfterMove {};

TEST_F(PlayerTimeScale, AGrabSlowsTheGameOncePerGrab)
{
    Play(Set(225), 1300);
    player.UpdateTimeScale();
    EXPECT_EQ(manager->slowMotionLeft, 0);
    MotionAt(1400);
    player.UpdateTimeScale();
    EXPECT_EQ(manager->slowMotionLength, 2400);
    EXPECT_EQ(manager->slowMotionLeft, 2400);
    manager->slowMotionLeft = manager->slowMotionLength = 0;
    player.UpdateTimeScale();
    EXPECT_EQ(manager->slowMotionLeft, 0) << "once per grab";
    // Another grab may slow again.
    Play(0);
    player.UpdateTimeScale();
    Play(Set(227), 600);
    player.UpdateTimeScale();
    EXPECT_EQ(manager->slowMotionLeft, 2400);
}

TEST_F(PlayerTimeScale, AThrowSlowsThePlayerAndItsEnemyThenCatchesUp)
{
    RecordingActor* enemy = Join("enemy", 3);
    player.grabbedActor = enemy;
    Play(95);
    player.UpdateTimeScale();
    EXPECT_FLOAT_EQ(player.motionSpeedFactor, 0.025f);
    EXPECT_FLOAT_EQ(enemy->motionSpeedFactor, 0.025f);
    EXPECT_EQ(player.throwSlowTimer, 1599);
    EXPECT_EQ(player.slowMotionTime, 5598);
    EXPECT_EQ(Plays(535), 1);
    EXPECT_FLOAT_EQ(player.MotionSpeed(), 0.025f) << "the manager reads the scale";

    for (int i = 0; i < 16; ++i)
        player.UpdateTimeScale();
    EXPECT_EQ(player.throwSlowTimer, 0);
    player.UpdateTimeScale();
    EXPECT_FLOAT_EQ(player.motionSpeedFactor, 1.2f);
    EXPECT_FLOAT_EQ(enemy->motionSpeedFactor, 1.2f);
    EXPECT_EQ(Plays(535), 1) << "slowed once per throw";

    // Not while the grapple runs, nor in the tiger's state.
    Play(96);
    player.grappleActive = 1;
    player.UpdateTimeScale();
    EXPECT_EQ(player.throwSlowTimer, 0);
    player.grappleActive = 0;
    player.mainState = 8;
    player.UpdateTimeScale();
    EXPECT_EQ(player.throwSlowTimer, 0);
    player.mainState = 0;
    player.UpdateTimeScale();
    EXPECT_EQ(player.throwSlowTimer, 1599);
    player.grabbedActor = nullptr;
}

TEST_F(PlayerTimeScale, AFinishingBlowSlowsOnceJustBeforeItsHitAndThenRunsOn)
{
    player.bladeDrawn = 1;
    player.equipSlots[0].itemCode = 0; // motion set 0
    Play(239);
    const float end = player.GetAttackData(239).activeEnd * AttackTable::kFrameScale;
    ASSERT_GT(end, 300.0f);
    MotionAt(end - 400.0f);
    player.UpdateTimeScale();
    EXPECT_EQ(player.finisherPrimed, 0) << "not ready before 300 units ahead of the hit";
    MotionAt(end - 300.0f);
    player.UpdateTimeScale();
    EXPECT_EQ(player.finisherPrimed, 1);
    EXPECT_EQ(Plays(465), 1);
    EXPECT_FLOAT_EQ(player.motionSpeedFactor, 1.0f);

    player.UpdateTimeScale();
    EXPECT_FLOAT_EQ(player.motionSpeedFactor, 0.02f);
    EXPECT_FLOAT_EQ(player.MotionSpeed(), 0.02f);
    EXPECT_EQ(player.finisherSlowTimer, 5000);
    EXPECT_EQ(Plays(888), 1) << "motion set 0's slow-down sound";
    EXPECT_FLOAT_EQ(player.cameraZoom.target, 12.0f);
    EXPECT_EQ(player.slowMotionTime, 5000);

    int32_t frames = 0;
    while (player.finisherDone == 0 && frames < 100) {
        player.UpdateTimeScale();
        ++frames;
    }
    EXPECT_EQ(frames, 50) << "the slow-down lasts its 5000 units";
    EXPECT_FLOAT_EQ(player.motionSpeedFactor, 1.0f);
    player.UpdateTimeScale();
    EXPECT_EQ(Plays(888), 1) << "once per blow";

    // Holding an enemy, the blow runs at full speed; leaving the blow forgets it.
    Play(0);
    player.UpdateTimeScale();
    EXPECT_EQ(player.finisherPrimed, 0);
    Play(239, end - 300.0f);
    player.holdingEnemy = 1;
    player.motionSpeedFactor = 0.5f;
    player.UpdateTimeScale();
    EXPECT_FLOAT_EQ(player.motionSpeedFactor, 1.0f);
    EXPECT_EQ(player.finisherPrimed, 0);
    player.holdingEnemy = 0;
}

} // namespace
