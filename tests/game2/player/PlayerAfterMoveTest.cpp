// The player's post-move update and its time scale: the lit blade's slow gain and the dark blade, the
// completion of a held charge, the trails the event track switches and the idle pulse, the shock-wave bonus's
// wave, the auras after a finishing window, the bonus clock, the weapon hidden through a grab, the hit-node
// spark, the sequence hand-over, the beam colour and the vacuum waves, and the slow motion of grabs and
// throws.
#include <gtest/gtest.h>

#include "game2/player/AttackData.h"
#include "game2/player/PlayerThinkFixture.h"
#include "game2/system/task/TaskRegistry.h"
#include "game2/system/ui/ScreenCaptureFade.h"
#include "support/game2/CameraMotionWriter.h"
#include "support/game2/FakeCameraShake.h"
#include "support/game2/FakeEffectMaker.h"
#include "support/game2/FakeEnemyServices.h"
#include "support/game2/FakeGameDraw2D.h"
#include "game2/system/main/GamePorts.h"
#include "game2/system/main/GameSystem.h"
#include "support/CallTrace.h"
#include "support/game2/FakeGameSoundControl.h"
#include "support/game2/FakeGameSoundSlots.h"
#include "support/game2/FakePlayerHitWorld.h"

namespace {

// Each update in these tests takes 100 time units off a running timer, so a timer of 150 reads 50
// after one call and 0 after two. The sounds, effects and camera shakes an update asks for land in
// fakes, and most tests read the result from those fakes or from the trace rather than from drawn
// output.
class PlayerAfterMove : public PlayerThinkFixture {
protected:
    // trace comes from the base fixture, which is built before this class's members, so the effect
    // maker can already write to it.
    PlayerAfterMove() : effects(trace)
    {
        // The slots are registered globally, so the destructor has to take the pointer back before
        // sound is destroyed.
        SetGameSoundSlots(&sound);
        // Set motions long enough for the grab windows.
        longMotion = Load(14000);
        // All set motion slots share one motion, so a test may play the motion of any set without
        // loading it. The latest grab time tested is 10000, which still falls inside its 14000.
        for (int32_t i = 0; i < Player::kSetMotionCapacity; ++i)
            player.setMotions[i] = longMotion;
        // One record for each of the sets 0 to 3 that the tests equip. In the charge calls below,
        // -1 means the blade in hand, while 0 to 3 name a blade directly.
        for (int32_t i = 0; i < 4; ++i)
            player.batteries[i] = {i, 500, 1000, 1.0f, 0, {}};
        player.flags |= kActorVisible;
    }
    // Undoes what reaches beyond the fixture's own members. It runs even when an ASSERT leaves a
    // test body early, so the next test does not start with a second character, a sequence or a
    // slow motion left over.
    ~PlayerAfterMove() override
    {
        SetGameSoundSlots(nullptr);
        SetEffectMaker(nullptr);
        manager->playerCharacter = 0;
        manager->sequence = {};
        manager->slowMotionLength = manager->slowMotionLeft = manager->slowMotionKind = 0;
        manager->instantFinishTimer = 0;
    }
    // Starts the motion and then places it at the given time. No player update runs here, so a
    // test decides itself which frame is the first to see that time.
    void Play(int32_t motion, float time = 0.0f)
    {
        player.PlayMotion(motion, false, 0, true, 1.0f);
        MotionAt(time);
    }
    // Drawn and lit in the battle stance with the blade of a motion set.
    void DrawnAndLit(int32_t set)
    {
        // The item code in slot 0 picks the motion set, so it must be in place before a generic
        // motion number is turned into that set's own number.
        player.equipSlots[0].itemCode = set;
        player.mainState = 4;
        player.bladeDrawn = 1;
        player.bladeLit = 1;
        player.flags |= kActorWeaponsVisible;
        // Called last, once the stance, the drawn state and the weapon flag agree. Tests then read
        // the lit state back from kActorBladeEffectsVisible.
        player.SetBladeLit(true);
    }
    // The body plays motion with its event track (frame-information channel 2) reading value.
    void PlayWithEvent(int32_t motion, float value)
    {
        // Two motions are involved. This call gives the player its motion number, then the model
        // alone is switched to a written motion. Checks on the motion number see the one asked
        // for, while the event is read from the written track.
        Play(motion);
        Ga2Writer w;
        w.length = 6000;
        // The event channel holds one value over the full length, so an update reads the same
        // event wherever the motion stands.
        w.roots = {KeyedTrack("A", {HeldChannel(0, 0.0f, 6000)}, 6000), HeldTrack("FRM_INFO", {{2, value}}, 6000)};
        // The model plays straight from this motion after the function returns, so the fixture
        // keeps it alive in loaded.
        loaded.push_back(std::make_unique<LoadedMotion>(w));
        player.model->PlayMotion(1.0f, loaded.back()->motion, 0, true);
        player.model->SetMotionFrame(0, 0.0f, false);
    }
    // A right blade with its beam's two ends, its beam and trail made (a new beam starts dark).
    Model* BladeWithEffects()
    {
        // The beam's ends lie 10 apart along y. Moving the model moves both, which is how tests
        // make the tip travel.
        Model* blade = BuildModel({NodeAt("LASERB", 0, 0, 0), NodeAt("LASERT", 0, 10, 0)});
        player.equipSlots[0].model = blade;
        player.CreateBladeEffects(0);
        return blade;
    }
    // Counts from the sound slots, so clearing trace.calls leaves the number as it is, while
    // clearing sound.slots starts it again from zero.
    int32_t Plays(int32_t id) const { return sound.CountOf(id); }

    FakeGameSoundSlots sound;
    FakeEffectMaker effects;
    FakeCameraShake shakes;
    // Stands in all set motion slots after construction.
    Motion* longMotion = nullptr;
};

// The gain falls on the frame after the timer reaches 0, not on the frame that empties it. From
// 150 the calls give 50, then 0, then one more charge together with the restart value, which is
// why three updates are needed.
TEST_F(PlayerAfterMove, TheLitBladeGainsChargeWhenItsTimerRunsOutAndMotionSetOneNeverDoes)
{
    struct Case {
        int32_t set;
        // At 100 a frame, 18000 means one charge in 180 frames, and set 3's 4500 one in 45, four
        // times as fast.
        int32_t restart; // the timer after a gain
    };
    for (const Case c : {Case{0, 18000}, Case{2, 18000}, Case{3, 4500}}) {
        DrawnAndLit(c.set);
        Play(0);
        player.batteryTickTimer = 150;
        // Read again for each set, since the blade in hand changes with it and each has its own
        // charge.
        const int32_t before = player.GetBatteryCharge(-1);
        player.UpdateAfterMove();
        EXPECT_EQ(player.batteryTickTimer, 50) << "set " << c.set;
        player.UpdateAfterMove();
        player.UpdateAfterMove();
        EXPECT_EQ(player.GetBatteryCharge(-1), before + 1) << "set " << c.set;
        EXPECT_EQ(player.batteryTickTimer, c.restart) << "set " << c.set;
        EXPECT_NE(player.flags & kActorBladeEffectsVisible, 0u) << "set " << c.set;
    }

    // With set 1 the timer itself stands still. Fifty frames would take 5000 units off a running
    // one, far more than the 150 it holds.
    DrawnAndLit(1);
    player.batteryTickTimer = 150;
    const int32_t before = player.GetBatteryCharge(-1);
    for (int i = 0; i < 50; ++i)
        player.UpdateAfterMove();
    EXPECT_EQ(player.batteryTickTimer, 150);
    EXPECT_EQ(player.GetBatteryCharge(-1), before);
}

// Holding back the gain does not hold back the timer. When the hold ends, the blade has to wait
// out a full period and does not gain at once.
TEST_F(PlayerAfterMove, AHeldGainStillRestartsTheTimer)
{
    DrawnAndLit(0);
    struct Hold {
        const char* why;
        // Lambdas that capture nothing convert to plain function pointers, so each hold can carry
        // its own way in and out.
        void (*apply)(Player&);
        void (*undo)(Player&);
    };
    const Hold holds[] = {
        {"scripts", [](Player& p) { p.noAutoBatteryGain = 1; }, [](Player& p) { p.noAutoBatteryGain = 0; }},
        {"no control", [](Player& p) { p.controlOn = 0; }, [](Player& p) { p.controlOn = 1; }},
    };
    for (const Hold& hold : holds) {
        hold.apply(player);
        // A timer already at 0 brings the gain due in the very next update, so one call is enough
        // to show that it was withheld.
        player.batteryTickTimer = 0;
        const int32_t before = player.GetBatteryCharge(-1);
        player.UpdateAfterMove();
        EXPECT_EQ(player.GetBatteryCharge(-1), before) << hold.why;
        EXPECT_EQ(player.batteryTickTimer, 18000) << hold.why;
        // Undone before the next round, so each hold is tested alone.
        hold.undo(player);
    }
    // Both holds are lifted by now, so the motion alone keeps the charge where it was.
    Play(Set(162));
    player.batteryTickTimer = 0;
    const int32_t before = player.GetBatteryCharge(-1);
    player.UpdateAfterMove();
    EXPECT_EQ(player.GetBatteryCharge(-1), before) << "generic 162";
}

// A blade outside the drawn states stays lit for one of three reasons: the dying state 13, the
// dead mark, or a motion from 34 to 42.
TEST_F(PlayerAfterMove, OutsideTheDrawnStatesTheBladeGoesDarkUnlessDyingOrInMotions34To42)
{
    struct Case {
        int32_t state;
        int32_t motion;
        uint8_t dead;
        bool staysLit;
    };
    // Both ends of the motion range count as inside: 34 and 42 stay lit and 43 does not. State 7
    // goes dark here because the state saved before it was not a drawn one.
    const Case cases[] = {
        {0, 0, 0, false}, {0, 34, 0, true}, {0, 42, 0, true}, {0, 43, 0, false},
        {13, 0, 0, true}, {0, 0, 1, true},  {7, 0, 0, false},
    };
    for (const Case& c : cases) {
        DrawnAndLit(0);
        player.mainState = c.state;
        // Kept at 0 so that the exception for state 7, which looks at the saved state, cannot keep
        // a blade lit in this table.
        player.savedMainState = 0;
        // This byte is the dead mark. It keeps the blade lit even in state 0 with motion 0, which
        // otherwise goes dark.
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

// Unlike the slow gain, the charge completes on the same frame its timer reaches 0: 150 gives 50,
// and the next call gives 0 and the completion together.
TEST_F(PlayerAfterMove, AHeldChargeCompletesOnceWhenItsTimerRunsOut)
{
    DrawnAndLit(0);
    player.equipSlots[0].model = BuildModel({NodeAt("LASERT", 0, 10, 0)});
    player.CreateBladeAura(0);
    // The charge timer runs while this hold motion plays.
    Play(Set(148));
    player.chargeTimer = 150;
    player.UpdateAfterMove();
    EXPECT_EQ(player.chargeTimer, 50);
    // The first frame only counts down and shakes the camera. The counter charge stays at 0 until
    // the hold is complete.
    EXPECT_EQ(player.counterCharge, 0);
    ASSERT_EQ(shakes.starts.size(), 1u) << "the hero's hold shakes the camera once";
    EXPECT_EQ(shakes.starts[0].first, 8);
    EXPECT_FLOAT_EQ(shakes.starts[0].second, 3.0f);

    player.UpdateAfterMove();
    EXPECT_EQ(player.chargeTimer, 0);
    EXPECT_EQ(player.chargeCompleted, 1);
    // A ready charge is a counter of 6000. Other tests set this value directly to start from a
    // charged blade.
    EXPECT_EQ(player.counterCharge, 6000);
    EXPECT_EQ(Plays(478), 1);
    // 1900 is 2000 less the 100 units of this frame, so the record is already running in the
    // update that starts it.
    EXPECT_EQ(player.slowMotionTime, 1900) << "the completed charge's blur record, run for its first frame";
    EXPECT_EQ(player.blurSteps, 20);
    EXPECT_EQ(trace.Count("aura-charged 1"), 1) << "the aura shows the ready charge";
    EXPECT_EQ(trace.Count("aura-shown 1"), 2) << "once made, once charged";
    EXPECT_EQ(trace.Count("aura-active 1"), 1);
    EXPECT_EQ(trace.Count("aura-rekindle"), 0);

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
    player.KillBladeAura(0);
    player.equipSlots[0].model = nullptr;
}

// The second character has its own path through the same completion: a node on the blade lights
// up, sound 680 takes a slot of its own, and the camera is left alone.
TEST_F(PlayerAfterMove, TheSecondCharactersCompletedChargeSoundBecomesTheSecondChargeSoundAndRamps)
{
    manager->playerCharacter = 1;
    DrawnAndLit(0);
    player.equipSlots[0].model = BuildModel({NodeAt("LASERT", 0, 10, 0), NodeAt("flash_ef", 0, 5, 0)});
    // Hidden first, so finding the node visible afterwards proves that the update turned it on.
    player.SetBladeFlashVisible(false);
    Play(Set(148));
    // With the timer already at 0, the first update completes the charge.
    player.chargeTimer = 0;
    player.UpdateAfterMove();
    EXPECT_EQ(player.equipSlots[0].model->FindNodeByName("flash_ef")->visible, 1) << "its blade flashes instead";
    ASSERT_EQ(Plays(680), 1);
    // chargeSounds holds a slot number, not a sound number, and -1 means no slot. The slot is what
    // later frames use to change the pitch.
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
    player.equipSlots[0].model = nullptr;
}

// The clock loses 100 a frame outside the menu, which is main state 6. From 200 it reads 100 and
// then 0, and the mode ends on the same frame the clock reaches 0.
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

// The window depends on both the motion set and the generic motion, and the weapon comes back by
// itself once the window has passed.
TEST_F(PlayerAfterMove, TheWeaponIsHiddenThroughTheGrabWindowOfItsMotionSet)
{
    struct Case {
        int32_t set, generic;
        float time;
        bool shown;
    };
    // The times sit close to the window's edges. Set 0 still shows the weapon at 700 and hides it
    // at 800. Set 1 shows it at 999 and hides it at 1000, so the start time belongs to the window.
    // At 8800 set 3 has it back, after hiding it at 8700.
    const Case cases[] = {
        {0, 225, 700, true},   {0, 225, 800, false},  {0, 225, 8400, true},
        {3, 225, 900, true},   {3, 225, 8700, false}, {3, 225, 8800, true},
        {1, 227, 999, true},   {1, 227, 1000, false}, {2, 227, 10000, true},
    };
    for (const Case& c : cases) {
        // Makes the weapon visible again for each case, since the case before may have hidden it.
        DrawnAndLit(c.set);
        // The motion number is looked up after the set is equipped, because the same generic
        // number leads to a different motion in each set.
        Play(player.GetSetMotionNumber(c.generic), c.time);
        player.UpdateAfterMove();
        EXPECT_EQ((player.flags & kActorWeaponsVisible) != 0, c.shown)
            << "set " << c.set << " generic " << c.generic << " at " << c.time;
    }
    // The follow-up motion gives a hidden weapon back from its own time on.
    DrawnAndLit(0);
    // Hidden by hand, as the grab before it would have left it. At 5500 the follow-up leaves it
    // hidden, and by 5600 it is shown again.
    player.SetWeaponVisible(false);
    Play(Set(226), 5500);
    player.UpdateAfterMove();
    EXPECT_EQ(player.flags & kActorWeaponsVisible, 0u);
    MotionAt(5600);
    player.UpdateAfterMove();
    EXPECT_NE(player.flags & kActorWeaponsVisible, 0u);
}

// A request lives for one update whether or not there is a place to put the spark. A request that
// stayed would go off later, on whatever blade came next.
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

    FakePlayerHitWorld world(trace);
    Model* blade = BuildModel({NodeAt("LASERT", 0, 10, 0), NodeAt("HITPOS", 1, 5, 2)});
    player.equipSlots[0].model = blade;
    // An update without a request lets the player take in where the new blade's hit node stands.
    // Without it the next frame would have no true earlier position to compare with and could not
    // tell that the blade stood still.
    player.UpdateAfterMove();
    player.sparkRequest = 1;
    player.UpdateAfterMove();
    EXPECT_EQ(player.sparkRequest, 0);
    EXPECT_EQ(trace.Count("hit-spark"), 1);
    EXPECT_EQ(trace.Count("SpawnPointSpark"), 1);
    EXPECT_FLOAT_EQ(world.pointSparkSize, 2.0f);
    // A spark also lights a flash and shakes the camera, and both are expected from the same
    // request.
    EXPECT_EQ(manager->flashLeft, 900);
    EXPECT_FLOAT_EQ(manager->flashRange, 27.0f);
    ASSERT_EQ(shakes.starts.size(), 1u);
    EXPECT_EQ(shakes.starts[0].first, 3);
    EXPECT_EQ(trace.Count("SpawnHitStreak"), 0) << "the blade stood still";

    // A moving blade adds a streak the way it went.
    blade->SetPosition(0.0f, 0.0f, 4.0f);
    blade->UpdateMatrices(nullptr, true);
    player.sparkRequest = 1;
    player.UpdateAfterMove();
    ASSERT_EQ(trace.Count("SpawnHitStreak"), 1);
    EXPECT_FLOAT_EQ(world.streakDirection.z, 1.0f);
    EXPECT_EQ(world.streakColour, 0xFF007FFFu);
    player.equipSlots[0].model = nullptr;
}

// The tip goes to three places: the player's own record with the value of the frame before, a
// global copy, and the sound control as a screen point. Without a blade nothing is sent to the
// sound control.
TEST_F(PlayerAfterMove, TheBladeTipRecordFollowsTheRightBladesTipNode)
{
    CallTrace soundTrace;
    FakeGameSoundControl control(soundTrace);
    GamePortSet.sound = &control;
    player.UpdateAfterMove();
    EXPECT_TRUE(soundTrace.calls.empty()) << "no blade, no point: " << soundTrace.Text();
    Model* blade = BuildModel({NodeAt("LASERT", 1, 10, 2)});
    player.equipSlots[0].model = blade;
    player.UpdateAfterMove();
    EXPECT_FLOAT_EQ(player.laserTip.y, 10.0f);
    EXPECT_FLOAT_EQ(g_playerBladeTip.z, 2.0f);
    EXPECT_EQ(soundTrace.Text(), "screen-point 1 10 2") << "the screen sounds pan by the tip";
    // The sound control lives on this test's stack, so the global port is emptied before it goes
    // out of scope.
    GamePortSet.sound = nullptr;
    // Raising the blade by 5 puts the tip at 10 + 5 = 15, while the previous record keeps the 10
    // of the last frame.
    blade->SetPosition(0.0f, 5.0f, 0.0f);
    blade->UpdateMatrices(nullptr, true);
    player.UpdateAfterMove();
    EXPECT_FLOAT_EQ(player.laserTipPrevious.y, 10.0f);
    EXPECT_FLOAT_EQ(player.laserTip.y, 15.0f);
    player.equipSlots[0].model = nullptr;
    // The tip copy is a global and would otherwise carry this test's position into the next one.
    g_playerBladeTip = {};
}

// Two per-frame jobs share the blade here: the beam's colour is written again by the update, and a
// wave motion throws one wave when its time comes.
TEST_F(PlayerAfterMove, EachFrameTheBeamTakesItsSetsColourAndAWaveMotionThrowsItsWaveOnTime)
{
    SetEffectMaker(&effects);
    player.equipSlots[0].model = BuildModel({NodeAt("LASERB", 0, 0, 0), NodeAt("LASERT", 0, 10, 0)});
    player.equipSlots[0].itemCode = 1;
    player.CreateBladeEffects(0);
    // Wiped after the effects are made, so the colour found afterwards can come only from the
    // update.
    effects.effect.colour = 0;
    player.UpdateAfterMove();
    EXPECT_EQ(effects.effect.colour, 0x5A5AFF40u);

    Play(112, 1500.0f);
    player.UpdateAfterMove();
    EXPECT_EQ(trace.Count("vacuum-wave"), 0) << "before its throw time";
    // The throw time lies after 1500 and no later than 1600. The second update at the same time
    // must not throw again.
    MotionAt(1600.0f);
    player.UpdateAfterMove();
    player.UpdateAfterMove();
    EXPECT_EQ(trace.Count("vacuum-wave"), 1) << "once per motion";

    player.KillBladeEffects();
    player.ReleaseVacuumWaves();
    player.equipSlots[0].model = nullptr;
}

// The sound needs the arming byte, motion 111 and its time together. That time lies after 4700 and
// no later than 4800, and the second update there stays silent.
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
    // One update in another motion clears both bytes, so the sound has to be armed again before it
    // can play in a later run of the motion.
    Play(0);
    player.UpdateAfterMove();
    EXPECT_EQ(player.motion111Sound[0], 0) << "leaving the motion disarms it";
    EXPECT_EQ(player.motion111Sound[1], 0);
}

// State 2 is the request to hand the camera back, and the update answers it by moving to state 3.
// State 4 stops even the yaw snapshot, which stays at 0 although the player is turned to 2.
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

// Two gains meet in one frame: the empty blade goes from 0 to 1 for being empty, and the frame
// counter reaching 8 adds another. On the ninth frame neither applies and the charge stays at 2.
TEST_F(PlayerAfterMove, EveryFrameCountsAndRechargesTheOwnedBlades)
{
    // Blade 2 is not in hand, so it has to be in the locker to count as owned.
    player.AddItemToLocker(2);
    player.SetBatteryCharge(0, 2);
    player.batteryFrame = 7;
    player.UpdateAfterMove();
    EXPECT_EQ(player.batteryFrame, 8u);
    EXPECT_EQ(player.GetBatteryCharge(2), 2) << "empty gets 1, and the eighth frame one more";
    player.UpdateAfterMove();
    EXPECT_EQ(player.GetBatteryCharge(2), 2);
}

// The fade moves forward through the update and its draw callback together. Nothing draws in a
// test, so the callback is called by hand after each update while the fade exists.
TEST_F(PlayerAfterMove, ARunningCaptureFadeIsSteppedUntilThePlayerHasControlAgain)
{
    FakeGameDraw2D draw;
    ASSERT_TRUE(player.StartCaptureFade(1000));
    int32_t frames = 0;
    // The limit of 40 frames turns a fade that does not finish into a failed check instead of an
    // endless loop.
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

// Burning has two stages. First the fire timer climbs by 100 a frame to 30000, and only after that
// does life fall, by 0.025 a frame.
TEST_F(PlayerAfterMove, AFireBurnsOnlyOnceItsRampIsFullAndKillsThePlayerAtNoLife)
{
    effects.task = new Task(kTaskClassBlackPlane);
    player.SetOnFire(1.0f);
    player.SetOnFire(1.0f);
    EXPECT_EQ(trace.Count("model-fire"), 1) << "one fire at a time";
    player.life = 0.06f;
    // 300 frames at 100 each fill the ramp exactly, so the next frame outside the menu is the
    // first that burns.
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
    // From 0.06 life goes to 0.035, then 0.01, then below 0, so the third burning frame is the one
    // that kills.
    EXPECT_FLOAT_EQ(player.life, 0.035f);
    EXPECT_EQ(player.fireClock, 100);
    EXPECT_EQ(player.controlBytes[1], 0);
    player.UpdateAfterMove();
    player.UpdateAfterMove();
    EXPECT_LE(player.life, 0.0f);
    EXPECT_NE(player.controlBytes[1], 0) << "dead";
    player.fireEffect = nullptr;
}

// The ramp's value drives the blur. It is held while the dying motion plays and starts to fall
// only when that motion has ended.
TEST_F(PlayerAfterMove, WhileDyingTheBlurHoldsUntilTheDyingMotionEndsThenDiesAway)
{
    player.mainState = 13;
    player.deathBlurRamp.Set(1.0f);
    Play(0);
    // The setup may have written to the trace, and the exact counts below are about the updates
    // alone.
    trace.calls.clear();
    player.UpdateAfterMove();
    EXPECT_EQ(trace.Count("blur 0 1"), 1) << "the ramp at full runs the blur";
    EXPECT_EQ(player.speedBlurRunning, 1);

    EndMotion();
    int32_t frames = 0;
    while (player.speedBlurRunning != 0 && frames < 100) {
        player.UpdateAfterMove();
        ++frames;
    }
    // The ramp falls from 1 to 0 over 3000 units, and at 100 a frame that takes 30 updates. The
    // loop's limit of 100 leaves room to see a wrong count.
    EXPECT_EQ(frames, 30) << "lowered to 0 over 3000 once the motion has ended";
    EXPECT_EQ(trace.Count("blur 0 0"), 1);
    EXPECT_FLOAT_EQ(player.deathBlurRamp.value, 0.0f);
}

// A request and a running trail are separate things. trailOn remembers what the event track last
// asked for, while bladeTrailRunning says whether the trail is going this frame.
TEST_F(PlayerAfterMove, TheEventTrackSwitchesEachHandsTrailAndAnEmptyBladeFadesBothWhateverItAsks)
{
    BladeWithEffects();
    DrawnAndLit(0);
    // Switched on beforehand so that the check after the steps can see the trail turn it off.
    effects.effect.pulse = true;
    trace.calls.clear();
    // 1 and 2 switch the right trail, 3 and 4 the left; each request holds until its counterpart, but only a
    // frame that reads one of them keeps the trails running.
    const struct {
        float event;
        uint8_t right, left;       // requested
        uint8_t runRight, runLeft; // running
        int32_t starts, fades;
    } steps[] = {{1, 1, 0, 1, 0, 1, 0}, {3, 1, 1, 1, 1, 1, 0}, {0, 1, 1, 0, 0, 1, 1},
                 {1, 1, 1, 1, 1, 2, 1}, {2, 0, 1, 0, 1, 2, 2}, {4, 0, 0, 0, 0, 2, 2}};
    for (const auto& step : steps) {
        PlayWithEvent(Set(127), step.event);
        player.UpdateAfterMove();
        EXPECT_EQ(player.trailOn[0], step.right) << step.event;
        EXPECT_EQ(player.trailOn[1], step.left) << step.event;
        EXPECT_EQ(player.bladeTrailRunning[0], step.runRight) << step.event;
        EXPECT_EQ(player.bladeTrailRunning[1], step.runLeft) << step.event;
        EXPECT_EQ(trace.Count("trail-start"), step.starts) << step.event;
        EXPECT_EQ(trace.Count("trail-fade 20"), step.fades) << step.event;
    }
    EXPECT_FALSE(effects.effect.pulse) << "a requested trail stops the pulse";

    PlayWithEvent(Set(127), 1);
    player.UpdateAfterMove();
    ASSERT_EQ(player.bladeTrailRunning[0], 1);
    trace.calls.clear();
    // The event track still reads 1, so the request would be renewed this frame if the blade had
    // charge. Being empty wins over it.
    player.SetBatteryCharge(0, -1);
    player.UpdateAfterMove();
    EXPECT_EQ(player.trailOn[0], 0);
    EXPECT_EQ(player.bladeTrailRunning[0], 0);
    EXPECT_EQ(trace.Count("trail-fade 20"), 1) << "an empty blade fades its trail over 20 frames";
    EXPECT_EQ(trace.Count("trail-start"), 0);

    // Outside the drawn states the requests are forgotten.
    player.SetBatteryCharge(500, -1);
    player.UpdateAfterMove();
    ASSERT_EQ(player.trailOn[0], 1);
    player.mainState = 0;
    player.UpdateAfterMove();
    EXPECT_EQ(player.trailOn[0] + player.trailOn[1], 0);
    player.KillBladeEffects();
    player.equipSlots[0].model = nullptr;
}

// A puff needs an event read on this very frame and a player in control. A request that merely
// still stands from an earlier frame gives none.
TEST_F(PlayerAfterMove, EveryTickOfACutShedsAPuffFromEachCuttingBladesTip)
{
    player.OnSpawn();
    EXPECT_EQ(trace.Count("slash-smoke-setup"), 2) << "one per blade";
    BladeWithEffects();
    DrawnAndLit(0);
    // The two tips are far apart, so a puff's position tells which blade it came from.
    player.bladeTip[0] = {1.0f, 2.0f, 3.0f};
    player.leftBladeTip[0] = {7.0f, 8.0f, 9.0f};
    struct Step {
        float event;
        uint8_t control;
        int32_t puffs;
    };
    // 1 cuts with the right blade, 3 adds the left; a held motion (no control) and the frames between
    // requests shed nothing.
    for (const Step& step : {Step{1, 1, 1}, Step{3, 1, 2}, Step{0, 1, 0}, Step{1, 0, 0}}) {
        SCOPED_TRACE(step.event);
        PlayWithEvent(Set(127), step.event);
        player.controlOn = step.control;
        // Cleared for each step, so puffs are counted per frame and not as a total.
        trace.calls.clear();
        player.UpdateAfterMove();
        EXPECT_EQ(trace.Count("slash-smoke 1.5 0.75"), step.puffs);
    }
    player.controlOn = 1;
    // Event 2 withdraws the right blade's request and event 3 then asks for the left alone, so the
    // last puff recorded must be the left one.
    PlayWithEvent(Set(127), 2);
    player.UpdateAfterMove();
    PlayWithEvent(Set(127), 3);
    player.UpdateAfterMove();
    EXPECT_FLOAT_EQ(effects.effect.tip.x, 7.0f) << "the left blade's puff leaves the left tip";
    player.KillBladeEffects();
    player.equipSlots[0].model = nullptr;
}

// 6000 units make a second, so 3000 units of slow motion last 0.5 and the pulse runs 0.5 + 1 =
// 1.5. The second update finds the pulse already started and does not ask for it again.
TEST_F(PlayerAfterMove, ASlowMotionPulsesTheFilmOnceOverItsLengthAndASecond)
{
    manager->slowMotionLeft = manager->slowMotionLength = 3000;
    player.UpdateAfterMove();
    player.UpdateAfterMove();
    EXPECT_EQ(trace.Count("film-pulse 0.6 1.5"), 1);
}

// The instant-finish mode runs the blur by the actor manager's copy of its timer, with no slow motion at all,
// until the mode ends.
TEST_F(PlayerAfterMove, TheInstantFinishModeAloneRunsTheBlurUntilItEnds)
{
    player.StartInstantFinishMode();
    // Both slow motions must be idle here, or the blur could be running because of them and the
    // test would prove nothing about the mode.
    ASSERT_EQ(manager->slowMotionLeft, 0);
    ASSERT_EQ(manager->slowMotion2Left, 0);
    trace.calls.clear();
    player.UpdateAfterMove();
    player.UpdateAfterMove();
    EXPECT_EQ(trace.Count("blur 0 1"), 1) << "started once, at full strength";
    EXPECT_EQ(trace.Count("film-pulse 0.6 1"), 1) << "without slow motion the pulse eases back over a second";
    EXPECT_EQ(player.speedBlurRunning, 1);

    player.EndInstantFinishMode();
    player.UpdateAfterMove();
    EXPECT_EQ(trace.Count("blur 0 0"), 1) << "told to stop with the mode";
    EXPECT_EQ(player.speedBlurRunning, 0);
}

// Some motions keep the trail from running although the event track asks for it. The request
// itself is kept.
TEST_F(PlayerAfterMove, MotionsThatMustLeaveNoTrailHoldItOffAndOnlyAStillBattleIdlePulses)
{
    Model* blade = BladeWithEffects();
    DrawnAndLit(0);
    struct Case {
        const char* what;
        int32_t motion;
        bool control;
    };
    const Case held[] = {{"forced", 126, true},         {"climbing", 28, true},    {"motion 33", 33, true},
                         {"charging", Set(158), true}, {"staggered", Set(155), true}, {"no control", Set(127), false}};
    for (const Case& c : held) {
        PlayWithEvent(Set(127), 1);
        // Only the motion number is replaced. The model still plays the written track with event
        // 1, so the request arrives in a motion that must not show it.
        player.motionId = c.motion;
        player.controlOn = c.control ? 1 : 0;
        player.UpdateAfterMove();
        EXPECT_EQ(player.trailOn[0], 1) << c.what << ": the request stands";
        EXPECT_EQ(player.bladeTrailRunning[0], 0) << c.what;
    }
    player.controlOn = 1;

    // The battle idle pulses while the blade stands still; a moving tip or another motion does not.
    Play(Set(127));
    player.UpdateAfterMove();
    player.UpdateAfterMove();
    EXPECT_TRUE(effects.effect.pulse);
    // The tip moves 2 units, which stops the pulse for that frame. On the next frame the blade is
    // in the same place again, and the pulse returns.
    blade->SetPosition(0.0f, 2.0f, 0.0f);
    blade->UpdateMatrices(nullptr, true);
    player.UpdateAfterMove();
    EXPECT_FALSE(effects.effect.pulse) << "moved 2.0";
    player.UpdateAfterMove();
    EXPECT_TRUE(effects.effect.pulse);
    Play(0);
    player.UpdateAfterMove();
    EXPECT_FALSE(effects.effect.pulse);

    // Away from the battle stance a running trail goes off quickly.
    PlayWithEvent(Set(127), 1);
    player.UpdateAfterMove();
    trace.calls.clear();
    // In state 3 a running trail fades over 4 frames, against the 20 used when it stops in the
    // battle stance.
    player.mainState = 3;
    Play(Set(127));
    player.UpdateAfterMove();
    EXPECT_EQ(trace.Count("trail-fade 4"), 1);

    // A charged slash widens the beam of its running trail.
    player.mainState = 4;
    // The wider beam needs a ready charge, the slash motion and a running trail together.
    player.counterCharge = 6000;
    PlayWithEvent(Set(223), 1);
    player.UpdateAfterMove();
    EXPECT_FLOAT_EQ(effects.effect.widths[0], 1.5f);
    EXPECT_FLOAT_EQ(effects.effect.widths[1], 0.75f);
    player.KillBladeEffects();
    player.equipSlots[0].model = nullptr;
}

// The wave starts once at its time in motion 114. From then on each update tests the actors
// against the wave's sphere until the mode ends, even though the player starts no second wave.
TEST_F(PlayerAfterMove, TheShockWaveCutsDownEveryStandingGruntInsideItsSphereEachFrameUntilTheModeEnds)
{
    RecordingActor* inside = Join("IN", 5);
    RecordingActor* outside = Join("OUT", 5);
    RecordingActor* fallen = Join("FALLEN", 5);
    RecordingActor* boss = Join("BOSS", 20);
    // All four start alike and alive, then one thing is changed for two of them, while the boss
    // differs by its kind. Each actor that is spared is therefore spared for a single reason.
    for (RecordingActor* actor : {inside, outside, fallen, boss}) {
        actor->life = 10.0f;
        actor->lifeState = 0;
        actor->position = {0.0f, 0.0f, 3.4f};
    }
    // With a radius of 3.0, a grunt 3.4 away is still struck and one 3.6 away is not, so the reach
    // goes somewhat beyond the sphere itself.
    outside->position = {3.6f, 0.0f, 0.0f};
    fallen->lifeState = 2;
    effects.effect.radius = 3.0f;
    player.shockWaveMode = 1;
    player.bonusModeTimer = 30800;
    // The motion needs its own length, because the wave's time of 19400 lies past the end of the
    // shared 14000 motion.
    player.motions[114] = Load(24000);
    Play(114, 19300);
    trace.calls.clear();
    player.UpdateAfterMove();
    EXPECT_EQ(player.breathEffect, nullptr) << "before the wave's time";
    MotionAt(19400);
    player.UpdateAfterMove();
    ASSERT_NE(player.breathEffect, nullptr);
    // The whole trace is compared, so this also proves that the other three actors took no damage
    // and that the wave was made before the first hit.
    EXPECT_EQ(trace.Text(), "breath IN:damage 12 0 114 160");

    // A grunt that stands up to the wave is struck again every frame it stays inside; one wave a mode.
    trace.calls.clear();
    inside->life = 10.0f;
    inside->lifeState = 0;
    player.UpdateAfterMove();
    EXPECT_EQ(trace.Text(), "IN:damage 12 0 114 160");

    // Ending the mode disperses the wave and drops the player's pointer to it. The same grunt,
    // standing in the same place, is then left alone.
    player.EndShockWaveMode();
    EXPECT_EQ(player.breathEffect, nullptr);
    EXPECT_EQ(trace.Count("breath-disperse"), 1);
    trace.calls.clear();
    inside->life = 10.0f;
    inside->lifeState = 0;
    player.UpdateAfterMove();
    EXPECT_EQ(trace.Count("IN:damage 12 0 114 160"), 0);
    EXPECT_EQ(trace.Count("breath"), 0);
}

// Both halves turn on the end of an attack's active time. That end is stored in frames, so it is
// multiplied by kFrameScale to compare with motion times.
TEST_F(PlayerAfterMove, PastTheFinishingWindowTheWeaponEffectsStopOrTheReadyAurasDim)
{
    DrawnAndLit(0);
    player.equipSlots[0].model = BuildModel({NodeAt("LASERT", 0, 10, 0)});
    player.CreateBladeAura(0);

    // A charged slash is finish-style: past its window the weapon's effects stop, the charge with them.
    const float slashEnd = player.GetAttackData(Set(223)).activeEnd * AttackTable::kFrameScale;
    player.counterCharge = 6000;
    // Exactly at the end the window still holds. The charge is lost only one step later, at
    // slashEnd + 100.
    Play(Set(223), slashEnd);
    player.UpdateAfterMove();
    EXPECT_EQ(player.counterCharge, 6000) << "not past the window yet";
    MotionAt(slashEnd + 100.0f);
    player.UpdateAfterMove();
    EXPECT_EQ(player.counterCharge, 0);

    // An unanswered finishing blow keeps the charge but dims the auras, unless the quick combo runs.
    const float blowEnd = player.GetAttackData(239).activeEnd * AttackTable::kFrameScale;
    const struct {
        // The first row meets all the conditions for dimming, and each later row breaks just one
        // of them. The charge must survive in all four.
        const char* what;
        int32_t counter;
        float time;
        uint8_t quickCombo;
        int32_t dims;
    } cases[] = {{"ready, past the window", 6000, blowEnd + 100.0f, 0, 1},
                 {"inside the window", 6000, blowEnd, 0, 0},
                 {"no charge ready", 0, blowEnd + 100.0f, 0, 0},
                 {"quick combo", 6000, blowEnd + 100.0f, 1, 0}};
    for (const auto& c : cases) {
        player.counterCharge = c.counter;
        player.quickComboMode = c.quickCombo;
        // The quick combo ends when its clock runs out, so it is given 60000 to outlast the
        // update's own count.
        player.bonusModeTimer = c.quickCombo != 0 ? 60000 : 0;
        Play(239, c.time);
        trace.calls.clear();
        player.UpdateAfterMove();
        EXPECT_EQ(trace.Count("aura-shown 0"), c.dims) << c.what;
        EXPECT_EQ(trace.Count("aura-charged 0"), c.dims) << c.what;
        EXPECT_EQ(player.counterCharge, c.counter) << c.what;
    }
    player.quickComboMode = 0;
    player.bonusModeTimer = 0;
    player.KillBladeAura(0);
    player.equipSlots[0].model = nullptr;
}

// The bound partner decides where the effect goes. Without one the effect is left where it was,
// while the money drops are stepped either way.
TEST_F(PlayerAfterMove, EachFrameStepsTheMoneyDropsAndTheTipEffectFollowsTheBoundPartner)
{
    FakeEnemyServices enemies(trace);
    player.equipSlots[0].model = BuildModel({NodeAt("LASERB", 0, 0, 0), NodeAt("LASERT", 0, 10, 0)});
    RecordingActor* partner = Join("PARTNER", 5);
    player.partnerTipEffect = &effects.effect;
    // A position the partner's tip does not share, so an untouched effect can be told from one
    // that was moved.
    effects.effect.position = {-1.0f, -1.0f, -1.0f};
    player.UpdateAfterMove();
    EXPECT_EQ(trace.Count("money-drops"), 1);
    EXPECT_FLOAT_EQ(effects.effect.position.x, -1.0f) << "no partner bound";

    player.boundPartner = partner;
    Vec3 tip = {};
    // Guards the comparison below, which would say little if the partner's tip lay at zero height.
    partner->GetBladeTipPosition(&tip);
    ASSERT_GT(tip.y, 0.0f);
    player.UpdateAfterMove();
    EXPECT_EQ(trace.Count("money-drops"), 2);
    EXPECT_FLOAT_EQ(effects.effect.position.y, tip.y);
    player.boundPartner = nullptr;
    player.partnerTipEffect = nullptr;
    player.equipSlots[0].model = nullptr;
}

// Shares the setup above under a suite name of its own. These tests call UpdateTimeScale directly,
// without the rest of the post-move update.
class PlayerTimeScale : public PlayerAfterMove {};

// The slow motion begins between 1300 and 1400 of the grab motion and lasts 2400 units. Playing
// another motion for one update makes it available again.
TEST_F(PlayerTimeScale, AGrabSlowsTheGameOncePerGrab)
{
    Play(Set(225), 1300);
    player.UpdateTimeScale();
    EXPECT_EQ(manager->slowMotionLeft, 0);
    MotionAt(1400);
    player.UpdateTimeScale();
    EXPECT_EQ(manager->slowMotionLength, 2400);
    EXPECT_EQ(manager->slowMotionLeft, 2400);
    // Cleared by hand as if the slow motion had run out, so a second start within the same grab
    // would show.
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

// Player and held enemy share one speed through the throw: 0.025 while the timer runs, then 1.2 to
// make up for the lost time.
TEST_F(PlayerTimeScale, AThrowSlowsThePlayerAndItsEnemyThenCatchesUp)
{
    FakeEnemyServices enemies(trace);
    RecordingActor* enemy = Join("enemy", 3);
    player.grabbedActor = enemy;
    Play(95);
    player.UpdateTimeScale();
    EXPECT_FLOAT_EQ(player.motionSpeedFactor, 0.025f);
    EXPECT_FLOAT_EQ(enemy->motionSpeedFactor, 0.025f);
    EXPECT_EQ(player.throwSlowTimer, 1599);
    EXPECT_EQ(player.slowMotionTime, 5598);
    EXPECT_EQ(Plays(535), 1);
    EXPECT_EQ(trace.Count("film-pulse 1 0.26666"), 1) << "the film pulses over the slow-down";
    EXPECT_EQ(trace.Count("clash-voice 5 1"), 1) << "the held grunt cries out in slow motion";
    EXPECT_FLOAT_EQ(player.MotionSpeed(), 0.025f) << "the manager reads the scale";

    // 1599 at 100 a frame leaves 99 after fifteen calls, and the sixteenth brings it to 0. The
    // faster speed comes with the call after that.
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

// The blow passes through three stages: primed 300 units before the end of its active time, slowed
// from the next update on, and done when the slow timer has run out.
TEST_F(PlayerTimeScale, AFinishingBlowSlowsOnceJustBeforeItsHitAndThenRunsOn)
{
    player.bladeDrawn = 1;
    player.equipSlots[0].itemCode = 0; // motion set 0
    Play(239);
    const float end = player.GetAttackData(239).activeEnd * AttackTable::kFrameScale;
    // The test steps back up to 400 units from the end, so a blow with a very early end could not
    // be tested this way.
    ASSERT_GT(end, 300.0f);
    MotionAt(end - 400.0f);
    player.UpdateTimeScale();
    EXPECT_EQ(player.finisherPrimed, 0) << "not ready before 300 units ahead of the hit";
    MotionAt(end - 300.0f);
    player.UpdateTimeScale();
    EXPECT_EQ(player.finisherPrimed, 1);
    EXPECT_EQ(Plays(465), 1);
    // The priming frame still runs at full speed. The slow speed and its sound come one update
    // later.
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
    // 5000 units at 100 a frame are 50 updates, and the last of them also restores full speed.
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
    // Set to a value other than 1 so that the return to full speed can be seen.
    player.motionSpeedFactor = 0.5f;
    player.UpdateTimeScale();
    EXPECT_FLOAT_EQ(player.motionSpeedFactor, 1.0f);
    EXPECT_EQ(player.finisherPrimed, 0);
    player.holdingEnemy = 0;
}

// The answer counts only while the slow-down runs. It marks the blow as a finish, plays its sound
// once and fills the counter charge to 6000.
TEST_F(PlayerTimeScale, TheStickOfThePromptAnswersTheSlowDownHeldOrPushedAgainAndTheBlowLandsAsAFinish)
{
    player.bladeDrawn = 1;
    player.equipSlots[0].itemCode = 0; // motion set 0
    const float end = player.GetAttackData(239).activeEnd * AttackTable::kFrameScale;
    // The prompt was answered to the right (type 2); the stick is still held there, or was let go and is
    // pushed there again two frames into the slow-down.
    for (bool held : {true, false}) {
        player.finisherDirection = 2;
        // Entry 0 stands for a direction being held and entry 1 for a fresh push. Either one
        // matching finisherDirection answers the slow-down.
        pad.directionCode[0] = held ? 2 : 0;
        pad.directionCode[1] = 0;
        player.counterCharge = 0;
        // Restarts the count of sound 466, so both rounds can expect exactly one.
        sound.slots.clear();
        Play(239, end - 300.0f);
        player.UpdateTimeScale();
        ASSERT_EQ(player.finisherPrimed, 1) << held;
        EXPECT_EQ(player.finisherAnswered, 0) << "nothing to answer before the slow-down, " << held;
        EXPECT_FALSE(player.IsFinishStyleMotion()) << held;
        player.UpdateTimeScale();
        ASSERT_FLOAT_EQ(player.motionSpeedFactor, 0.02f) << held;
        if (!held) {
            player.UpdateTimeScale();
            EXPECT_EQ(player.finisherAnswered, 0) << "the stick at rest answers nothing";
            pad.directionCode[1] = 2;
            player.UpdateTimeScale();
        }
        EXPECT_EQ(player.finisherAnswered, 1) << held;
        EXPECT_TRUE(player.IsFinishStyleMotion()) << "the blow lands as a finish, " << held;
        EXPECT_EQ(Plays(466), 1) << held;
        EXPECT_EQ(player.counterCharge, 6000) << held;
        player.UpdateTimeScale();
        EXPECT_EQ(Plays(466), 1) << "answered once, " << held;
        Play(0);
        // One update outside the blow clears the answer. Without it the second round would begin
        // already answered.
        player.UpdateTimeScale();
        EXPECT_EQ(player.finisherAnswered, 0) << "the next blow is answered afresh, " << held;
    }
}

// The flash belongs to the answer, not to the slow-down or the priming, so it must be absent after
// the first update and present after the second.
TEST_F(PlayerTimeScale, TheAnsweredSlowDownFlashesThePlayersWhiteFlash)
{
    player.bladeDrawn = 1;
    player.equipSlots[0].itemCode = 0; // motion set 0
    const float end = player.GetAttackData(239).activeEnd * AttackTable::kFrameScale;
    player.finisherDirection = 2;
    pad.directionCode[0] = 2;
    // These are globals shared with the rest of the game, so they are set to a known state here
    // and the flash is switched off again at the end.
    GameSystem.screenFlash = 0;
    GameSystem.screenFlashColour = 0;
    Play(239, end - 300.0f);
    player.UpdateTimeScale();
    EXPECT_EQ(GameSystem.screenFlash, 0) << "no flash before the answer";
    player.UpdateTimeScale();
    ASSERT_EQ(player.finisherAnswered, 1);
    EXPECT_EQ(GameSystem.screenFlash, 1) << "the game's screen flash at full strength";
    EXPECT_EQ(GameSystem.screenFlashColour, 0xFFFFFFFFu) << "in white";
    EXPECT_EQ(player.flashTimer, 3000) << "which the player's Think fades out";
    GameSystem.screenFlash = 0;
    pad.directionCode[0] = 0;
}

TEST_F(PlayerAfterMove, TheGroundDustTakesTheColourOfTheGroundsKind)
{
    struct Case {
        int32_t ground;
        uint8_t colour[4];
    };
    // Kinds 3 and 12 share a colour, as do 4 and 8. Kind 11 differs from 3 only in its last byte.
    // Kinds 0, 5 and -1 all get the same plain grey, so an unset ground still gives a usable
    // colour.
    const Case cases[] = {{3, {80, 30, 50, 80}},      {12, {80, 30, 50, 80}},   {4, {60, 255, 250, 235}},
                          {8, {60, 255, 250, 235}},   {6, {80, 80, 120, 120}},  {11, {80, 30, 50, 100}},
                          {0, {80, 120, 120, 120}},   {5, {80, 120, 120, 120}}, {-1, {80, 120, 120, 120}}};
    for (const Case& c : cases) {
        player.groundType = c.ground;
        uint8_t out[4] = {};
        player.GetGroundDustColor(out);
        for (int32_t i = 0; i < 4; ++i)
            EXPECT_EQ(out[i], c.colour[i]) << "ground " << c.ground << " byte " << i;
    }
}

} // namespace
