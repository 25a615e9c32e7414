// The program's owners of the player's parts: the sounds at the player over the game's sound layer, the
// stage music and blade hum after a revival, the actor manager's no-damage bit, the reel's flags, the
// other characters' combo state, what the player camera reads of the player and its bike, and the combat
// control's parts and the pin effect.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game2/camera/GameCameraPlayerParts.h"
#include "game2/player/Bike.h"
#include "game2/player/GamePlayerCombatParts.h"
#include "game2/player/GamePlayerHitWorld.h"
#include "game2/player/GamePlayerParts.h"
#include "game2/player/GamePlayerThinkParts.h"
#include "game2/player/PlayerThinkFixture.h"
#include "game2/player/SecondPlayer.h"
#include "game2/player/ThirdPlayer.h"
#include "game2/sound/StageMusic.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/task/TaskManager.h"
#include "support/game2/FakeActorModelServices.h"
#include "support/game2/FakeEffectMaker.h"
#include "support/game2/FakeEnemy.h"
#include "support/game2/FakeGameSoundSlots.h"
#include "support/game2/FakeInterfaceServices.h"
#include "support/game2/FakePlayerHitWorld.h"

namespace {

// Runs the real adapters between the player and the rest of the game against fakes, and checks
// what each asks for and what it writes back into the player. The sound tests come first and use
// this fixture, which puts a fake sound layer in the program-wide slot and keeps the stage music's
// state to restore it. Later tests cover hit rules, character combos, the camera's view, event
// holds and head look, then the combat control's parts. Some adapters are called directly; others
// are first installed through a setter, because the player's own method reaches them that way.
// Whatever a test installs or lends to the player has to be taken away before it is destroyed.
class PlayerOnSoundLayer : public PlayerThinkFixture {
protected:
    PlayerOnSoundLayer()
    {
        savedMusic = StageMusic();
        SetGameSoundSlots(&sound);
        player.position = {1.0f, 2.0f, 3.0f};
    }
    ~PlayerOnSoundLayer() override
    {
        // The destructor's body runs before the members are destroyed, so the layer is unhooked
        // while the fake still exists.
        SetGameSoundSlots(nullptr);
        StageMusic() = savedMusic;
    }

    FakeGameSoundSlots sound;
    StageMusicState savedMusic;
};

using GamePlayerSounds = PlayerOnSoundLayer;

TEST_F(GamePlayerSounds, PlayAtThePlayerAndKeepTheirHandlesAsThePlayerKeepsThem)
{
    GamePlayerParts parts;
    parts.PlaySound(player, 540);
    GamePlayerThinkParts think;
    const int32_t loop = think.StartLoopSound(player, 850);
    think.PlayChargeLoopSound(player, 425, 1.3f);
    ASSERT_EQ(sound.slots.size(), 3u);
    // The checks walk the slots in the order of the three plays: 540, then the loop 850, then the
    // charge sound 425.
    auto it = sound.slots.begin();
    EXPECT_EQ(it->second.sound, 540);
    EXPECT_TRUE(it->second.positioned);
    EXPECT_EQ(it->second.position.z, 3.0f) << "at the player";
    EXPECT_EQ(uint32_t(loop), (++it)->first) << "the loop's handle as the player keeps it";
    EXPECT_EQ((++it)->second.sound, 425);
    EXPECT_FLOAT_EQ(it->second.pitch, 1.3f);
    // The charge loop is the one that must also set a pitch and an output line, so both are read
    // from its slot.
    EXPECT_EQ(it->second.outputLine, 1);

    // Without a free slot (or a sound layer) no handle: the player's -1.
    sound.full = true;
    // With every slot taken the play fails, and the failure must reach the player as -1, its mark
    // for no sound.
    EXPECT_EQ(think.StartLoopSound(player, 850), -1);
    SetGameSoundSlots(nullptr);
    // A one-shot sound returns no handle, so all that is asked here is that the call gets through
    // without a layer.
    parts.PlaySound(player, 540);
    EXPECT_EQ(think.StartLoopSound(player, 850), -1);
}

TEST_F(GamePlayerSounds, ARevivalBringsTheMusicAndTheBladeHumBack)
{
    GamePlayerThinkParts think;
    const uint32_t hum = sound.Play3D(857, 0, 0.0f, 0.0f, 0.0f);
    // The hum starts at 0.1, away from the player's 0.8, so the volume read at the end shows that
    // the revival set it again.
    sound.SetVolume(hum, 0, 0.1f);
    player.bladeHumSound = int32_t(hum);
    player.bladeHumVolume = 0.8f;
    GamePlayerHitWorld world;
    // Pitch, volume and time are three different values, so a mix-up in the order of the arguments
    // would show in the targets below.
    world.FadeMusic(0.5f, 0.2f, 3000);
    EXPECT_EQ(StageMusic().pitch.target, 0.5f) << "the dying fade";
    EXPECT_EQ(StageMusic().volume.target, 0.2f);
    EXPECT_EQ(StageMusic().volume.counter, 3000);
    // One call undoes both sides of dying: pitch and volume of the music head back to 1, and the
    // hum returns to the volume the player keeps for it.
    think.RestoreAfterRevival(player);
    EXPECT_EQ(StageMusic().pitch.target, 1.0f);
    EXPECT_EQ(StageMusic().volume.target, 1.0f);
    EXPECT_FLOAT_EQ(sound.slots[hum].volume, 0.8f);

    const uint32_t music = PlayStageBgm(7);
    // Stopping also sets the music's handle to 0, its mark for none. A stale handle would
    // otherwise still name the removed slot.
    world.StopStageMusic();
    EXPECT_EQ(sound.slots.count(music), 0u) << "stopped at once";
    EXPECT_EQ(StageMusic().handle, 0u);
}

TEST_F(GamePlayerSounds, ABladeStrikingAWallThrowsASparkInItsColourFlashesALightAndSounds)
{
    FakeEffectMaker effects(trace);
    GamePlayerThinkParts think;
    // The blade's colour (red in its top byte) becomes the burst's word (red in the low byte) at alpha 160;
    // the light takes the blade colour as it stands.
    struct Case {
        int32_t blade; // the equipped blade's item code picks the set
        uint32_t colour;
        const char* pop;
    };
    // 0xFA1E1440 holds red FA, green 1E and blue 14; with alpha 160 (A0) in front and the colours
    // reversed it becomes a0141efa. The first colour has equal red and blue, so only the second
    // row can show a wrong order.
    const Case cases[] = {{0, 0x5AFF5A40u, "pop a05aff5a 10 10 10"}, {2, 0xFA1E1440u, "pop a0141efa 10 10 10"}};
    const int32_t saved = player.equipSlots[0].itemCode;
    for (const Case& c : cases) {
        player.equipSlots[0].itemCode = c.blade;
        // The trace, the slots and the flash time are emptied for each row, so the second blade
        // cannot pass on what the first one left behind.
        trace.calls.clear();
        sound.slots.clear();
        manager->flashLeft = 0;
        think.StrikeBladeSpark(player, {4.0f, 5.0f, 6.0f});
        EXPECT_EQ(trace.Text(), c.pop) << c.blade;
        EXPECT_EQ(manager->flashColour, c.colour) << c.blade;
        EXPECT_EQ(manager->flashRange, 10.0f);
        EXPECT_EQ(manager->flashLeft, 1920);
        ASSERT_EQ(sound.slots.size(), 1u);
        EXPECT_EQ(sound.slots.begin()->second.sound, 852);
        EXPECT_EQ(sound.slots.begin()->second.position.z, 6.0f) << "at the point struck, not at the player";
    }
    player.equipSlots[0].itemCode = saved;
}

TEST_F(GamePlayerSounds, TheElectricStunsEndStopsItsSound)
{
    GamePlayerThinkParts think;
    player.stunSound = int32_t(sound.Play3D(1758, 0, 0.0f, 0.0f, 0.0f));
    think.StopStunEffects(player);
    EXPECT_TRUE(sound.slots.empty());
    // The handle goes back to -1 after the stop, which is what makes the second call below
    // harmless.
    EXPECT_EQ(player.stunSound, -1);
    think.StopStunEffects(player);
    EXPECT_EQ(player.stunSound, -1) << "nothing left to stop";
}

TEST_F(GamePlayerSounds, StoppingTheWeaponEndsTheChargeHumsAndTheCounterCharge)
{
    GamePlayerThinkParts think;
    // StopWeaponEffects belongs to the player and reaches the sounds through the installed parts,
    // so calling think directly would not test that path. The parts are removed again before think
    // goes out of scope.
    SetPlayerThinkParts(&think);
    player.chargeSounds[0] = int32_t(sound.Play3D(744, 0, 0.0f, 0.0f, 0.0f));
    player.chargeSounds[1] = int32_t(sound.Play3D(680, 0, 0.0f, 0.0f, 0.0f));
    // The counter charge is not a sound, but it must end along with the charge hums; 6000 units
    // are one second.
    player.counterCharge = 6000;
    player.StopWeaponEffects();
    SetPlayerThinkParts(nullptr);
    EXPECT_TRUE(sound.slots.empty()) << "the charge-hold and the charge-complete sounds stopped";
    EXPECT_EQ(player.chargeSounds[0], -1);
    EXPECT_EQ(player.chargeSounds[1], -1);
    EXPECT_EQ(player.counterCharge, 0);
}

using GamePlayerWorld = PlayerThinkFixture;

TEST_F(GamePlayerWorld, DamageIsOffWhileBitOneOfTheManagersBattleEventBitsIsSet)
{
    GamePlayerHitWorld world;
    // The comma sets the flags before the question is asked. 0xFFFFFFFD has every bit except bit
    // 1, so no other bit may switch damage off; in the next loop, 3 shows that bit 0 does not get
    // in the way.
    for (const uint32_t bits : {0u, 1u, 4u, 0xFFFFFFFDu})
        EXPECT_FALSE((manager->flags = bits, world.IsDamageOff())) << bits;
    for (const uint32_t bits : {2u, 3u, 0xFFFFFFFFu})
        EXPECT_TRUE((manager->flags = bits, world.IsDamageOff())) << bits;
    // The flags are cleared so that the last row's full set of bits does not carry over into the
    // rest of the test.
    manager->flags = 0;

    FakeInterfaceServices reel(trace);
    // A bonus kind is the number of its bit: kind 4 is 1 << 4, or 16. Asking for kind 0 shows that
    // the flags are tested bit by bit and not merely for being nonzero.
    reel.bonusFlags = 1u << 4;
    EXPECT_TRUE(world.IsSlotReelBonusActive(4));
    EXPECT_FALSE(world.IsSlotReelBonusActive(0));
    EXPECT_FALSE(world.IsSlotReelBonusActive(5)) << "no such kind";
    EXPECT_FALSE(world.IsSlotReelBonusActive(-1));
}

using GameSecondCharacterParts = PlayerFixtureOn<ActorModelFixture, SecondPlayer>;

TEST_F(GameSecondCharacterParts, TheComboResetClearsTheAirFlagsAndTheSpecialIsTheAirCombo)
{
    GamePlayerCombatParts combat;
    player.airFlags[SecondPlayer::kSlashSeen] = 1;
    player.airFlags[SecondPlayer::kThrown] = 1;
    // The reset clears the slash flag but must leave the thrown flag set. Clearing that one too
    // would forget a projectile that was already thrown.
    combat.ResetCharacterCombo(player);
    EXPECT_EQ(player.airFlags[SecondPlayer::kSlashSeen], 0);
    EXPECT_EQ(player.airFlags[SecondPlayer::kThrown], 1) << "the projectile's flag is its own";
    player.counterCharge = 6000;
    // The combo reset and the counter are separate calls, so the charge is set after the reset to
    // show that this one clears it.
    combat.ClearCharacterCounter(player);
    EXPECT_EQ(player.counterCharge, 0);

    // The special is recognised by the player's current motion id alone; no other state is changed
    // between the two questions.
    player.motionId = 753; // the air combo's first slash
    EXPECT_TRUE(combat.IsCharacterSpecialRunning(player));
    player.motionId = 0;
    EXPECT_FALSE(combat.IsCharacterSpecialRunning(player));

    // The camera sees the character's effect slots busy while one holds a projectile.
    GameCameraPlayerParts camera;
    EXPECT_FALSE(camera.EffectSlotsBusy(player));
    // The pointer only has to be non-null for the slot to count as busy. It does not point at a
    // real effect, so it is taken out again before the player is destroyed.
    player.effectSlots[5].shot = reinterpret_cast<ShotEffect*>(&player);
    EXPECT_TRUE(camera.EffectSlotsBusy(player));
    player.effectSlots[5].shot = nullptr;
}

using GameThirdCharacterParts = PlayerFixtureOn<ActorModelFixture, ThirdPlayer>;

TEST_F(GameThirdCharacterParts, ABlowStartsTheChainOfDodgesOver)
{
    GamePlayerHitWorld world;
    // Two dodges have been counted already; a blow sets the count to 0, so the next dodge is again
    // the first of its chain.
    player.dodgeCount = 2;
    world.ResetThirdCharacterSpecial(player);
    EXPECT_EQ(player.dodgeCount, 0);
}

using GamePlayerCamera = PlayerThinkFixture;

TEST_F(GamePlayerCamera, TheCameraReadsTheHoldBytesTheSteerGateAndTheBikesRoll)
{
    GameCameraPlayerParts camera;
    EXPECT_FALSE(camera.CameraHeld(player));
    player.controlBytes[3] = 1;
    EXPECT_TRUE(camera.CameraHeld(player)) << "the events' camera hold";
    // Each hold is cleared before the other is set, which shows that either one is enough to hold
    // the camera.
    player.controlBytes[3] = 0;
    player.eventHold = 1;
    EXPECT_TRUE(camera.CameraHeld(player));
    player.eventHold = 0;
    EXPECT_FALSE(camera.LockOnSteer(player));
    player.lockOnSteer = 1;
    EXPECT_TRUE(camera.LockOnSteer(player));
    EXPECT_FALSE(camera.EffectSlotsBusy(player)) << "the hero has no such slots";

    CameraBikeRoll roll{};
    // Without a bike the call returns false. With a bike but no model it returns true with
    // navelFound false, so a caller must check both before using the navel matrix.
    EXPECT_FALSE(camera.BikeRoll(player, &roll)) << "no bike";
    auto bike = std::make_unique<Bike>(0.0f, 0.0f, 0.0f, 0.0f);
    bike->steerInput = 0.5f;
    bike->throttle = 0.75f;
    // The player only borrows this bike, which belongs to the unique_ptr. The pointer is cleared
    // at the end of the test so that the player does not go on to use or release it.
    player.bike = bike.get();
    ASSERT_TRUE(camera.BikeRoll(player, &roll));
    EXPECT_EQ(roll.steerInput, 0.5f);
    EXPECT_EQ(roll.throttle, 0.75f);
    EXPECT_FALSE(roll.navelFound) << "no model";
    bike->model = BuildModel({NodeAt("navel", 1.0f, 2.0f, 3.0f)});
    ASSERT_TRUE(camera.BikeRoll(player, &roll));
    EXPECT_TRUE(roll.navelFound);
    // The node stands at x = 1 and the matrix gives -1: the camera's view of the bike has the sign
    // of x turned round.
    EXPECT_EQ(roll.navel.m[3][0], -1.0f) << "in the camera's negated coordinates";
    // The model is taken off first, so the bike's destructor finds none to release.
    bike->model = nullptr;
    player.bike = nullptr;
}

TEST_F(GamePlayerCamera, AnEventHoldLetsTheBikesDropObjectGoAndItsEndTurnsThePlayerToTheBike)
{
    GamePlayerThinkParts think;
    // Both edges of a hold are sent without a bike, since events can hold a player who has none.
    think.OnEventHold(player, true);
    think.OnEventHold(player, false);
    EXPECT_EQ(player.bike, nullptr) << "nothing to do without a bike";

    auto bike = std::make_unique<Bike>(0.0f, 0.0f, 0.0f, 0.0f);
    // The drop object lives on the stack. Letting it go means marking it done and forgetting the
    // pointer, not deleting it.
    BikeDropObject drop;
    bike->dropObject = &drop;
    // The bike is 10 away along x and level in z, so the yaw towards it is atan2(10, 0), a quarter
    // turn or 1.5707964. A yaw of 0 looks along +z.
    bike->position = {player.position.x + 10.0f, player.position.y, player.position.z};
    player.bike = bike.get();
    player.rotation.y = 0.0f;
    think.OnEventHold(player, true);
    EXPECT_EQ(drop.done, 1);
    EXPECT_EQ(bike->dropObject, nullptr) << "forgotten";
    EXPECT_EQ(player.rotation.y, 0.0f) << "the hold's start does not turn the player";
    think.OnEventHold(player, false);
    EXPECT_NEAR(player.rotation.y, 1.5707964f, 1e-5f) << "facing the bike along +x";
    player.bike = nullptr;
}

TEST_F(GamePlayerCamera, TheHeadLooksOnlyInPlayWithControlAndTheModelsLookFollowsThePoint)
{
    GamePlayerThinkParts think;
    // Asked before the task is created, because the answer has to be no, not a crash, when there
    // is no MAIN task to read a mode from.
    EXPECT_FALSE(think.IsHeadLookAllowed(player)) << "no MAIN task";
    YbGameTask* const saved = MainTask::current;
    auto* main = static_cast<YbGameTask*>(CreateYbGameTask());
    ASSERT_NE(main, nullptr);
    struct Case {
        int32_t mode;
        uint8_t control;
        bool allowed;
    };
    // Both conditions are needed: play mode without control fails, and so does control in either
    // of the other modes.
    const Case cases[] = {{YbGameTask::kModePlay, 1, true},
                          {YbGameTask::kModePlay, 0, false},
                          {YbGameTask::kModeFrontEnd, 1, false},
                          {YbGameTask::kModeBoot, 1, false}};
    for (const Case& c : cases) {
        main->mode = c.mode;
        player.controlOn = c.control;
        EXPECT_EQ(think.IsHeadLookAllowed(player), c.allowed) << "mode " << c.mode << " control " << int(c.control);
    }
    // The task is killed and flushed out first, and only then is the earlier current task put
    // back, so the pointer is not left on the dead one.
    main->Kill();
    TaskManager::Flush();
    MainTask::current = saved;

    FakeActorModelServices services(trace);
    trace.calls.clear();
    const Vec3 point = {1.0f, 2.0f, 3.0f};
    // A point switches the look on and then aims it; null only switches it off, with no aim after
    // it. That is why the trace holds two switches but a single aim.
    think.SetHeadLook(player, &point);
    think.SetHeadLook(player, nullptr);
    EXPECT_EQ(trace.Text(), "bone-switch 1 1 bone-aim 1 2 3 bone-switch 0 0");
}

} // namespace

// The combat control's parts: the target questions answered by the lock-on code, the blade auras as the two
// charge effects, the heavy combo ender's blur and hit flash, and the pin effect that letting the pinned
// actors go switches off.
namespace game_player_combat_parts {
namespace {

class GameCombatParts : public PlayerThinkFixture {
protected:
    // Effects declared inside a test are already gone when this runs, so the player's pointers to
    // them are stale. They are set to null without being followed, before the player's own
    // destructor can reach them.
    ~GameCombatParts() override
    {
        // The fakes end before the player, which would end its effects.
        player.bladeAuras[0] = player.bladeAuras[1] = nullptr;
        player.afterImage = nullptr;
    }

    // Each enemy is held through its own pointer, so a reference returned earlier stays good when
    // the vector grows.
    FakeEnemy& Enemy(int32_t kind)
    {
        enemies.push_back(std::make_unique<FakeEnemy>("ENM", kind, trace));
        enemies.back()->position = {0.0f, 0.0f, 10.0f};
        return *enemies.back();
    }

    GamePlayerCombatParts combatParts;
    std::vector<std::unique_ptr<FakeEnemy>> enemies;
};

TEST_F(GameCombatParts, ACounterTargetIsAGruntThePlayerMayHitNow)
{
    struct Case {
        int32_t kind;
        bool canBeHit;
        uint8_t noAttack;
        bool counter;
    };
    // Kinds 3 to 15 are the grunts, both ends included; 2 and 16 test the values just outside.
    // Being a grunt is not enough: the enemy must be open to a hit and the player must not have
    // noAttack set.
    const Case cases[] = {
        {5, true, 0, true},   // a standing grunt
        {3, true, 0, true},   // the first grunt kind
        {15, true, 0, true},  // the last grunt kind
        {5, false, 0, false}, // a grunt that may not be hit now
        {5, true, 1, false},  // the player may attack no grunt
        {20, true, 0, false}, // a boss
        {16, true, 0, false}, // past the grunt kinds
        {2, true, 0, false},  // neither grunt nor boss
    };
    for (const Case& c : cases) {
        FakeEnemy& enemy = Enemy(c.kind);
        enemy.canBeHit = c.canBeHit;
        player.noAttack = c.noAttack;
        EXPECT_EQ(combatParts.IsCounterTarget(player, enemy), c.counter)
            << "kind " << c.kind << " hit " << c.canBeHit << " no attack " << int(c.noAttack);
    }
}

TEST_F(GameCombatParts, TheLockOnPointRecordsTheMotionOfTheLastAttackThatHitIt)
{
    EXPECT_EQ(combatParts.LockOnPointMotion(player), -1) << "nothing has hit it";
    player.lockOnPoint.knockback.lastHitId = 87;
    // The answer is read from the lock-on point's own knockback record, and -1 stands for no hit
    // so far.
    EXPECT_EQ(combatParts.LockOnPointMotion(player), 87);
    // Another actor's record is not the lock-on point's.
    player.knockback.lastHitId = 89;
    EXPECT_EQ(combatParts.LockOnPointMotion(player), 87);
}

TEST_F(GameCombatParts, TheChargeEffectsAreTheBladeAurasOnInTheirCounterLookAndOff)
{
    FakeEffect right(trace), left(trace);
    player.bladeAuras[0] = &right;
    player.bladeAuras[1] = &left;
    trace.calls.clear();
    combatParts.SetChargeEffects(player, ChargeLook::On);
    EXPECT_EQ(trace.Text(), "aura-shown 1 aura-active 1 aura-shown 1 aura-active 1");
    trace.calls.clear();
    // Counter changes the look only. It does not show or activate an aura, so the auras must have
    // been switched on before.
    combatParts.SetChargeEffects(player, ChargeLook::Counter);
    EXPECT_EQ(trace.Text(), "aura-charged 1 aura-charged 1") << "shown and active as they were";
    trace.calls.clear();
    combatParts.SetChargeEffects(player, ChargeLook::Off);
    EXPECT_EQ(trace.Text(), "aura-shown 0 aura-active 0 aura-shown 0 aura-active 0");

    // A character with one aura, or none (the second character), changes what it has.
    player.bladeAuras[0] = nullptr;
    trace.calls.clear();
    combatParts.SetChargeEffects(player, ChargeLook::Counter);
    EXPECT_EQ(trace.Text(), "aura-charged 1");
    player.bladeAuras[1] = nullptr;
    trace.calls.clear();
    combatParts.SetChargeEffects(player, ChargeLook::On);
    EXPECT_TRUE(trace.calls.empty()) << trace.Text();
}

TEST_F(GameCombatParts, TheEnderFlashSetsTheBlurRecordAndTheHitFlash)
{
    FakePlayerHitWorld world(trace);
    player.slowMotionTime = 0;
    combatParts.StartEnderFlash(player);
    // 2400 units are 24 frames at 100 units a frame. The time starts from 0 here, so the value
    // comes from this call.
    EXPECT_EQ(player.slowMotionTime, 2400);
    EXPECT_EQ(player.blurStrength, 10.0f);
    EXPECT_EQ(player.blurSize, 20.0f);
    EXPECT_EQ(player.blurSteps, 1) << "one step: no ramp of the size";
    EXPECT_EQ(trace.Count("SetHitFlash"), 1);
}

TEST_F(GameCombatParts, LettingThePinnedActorsGoStopsThePlayersAfterImage)
{
    GamePlayerPinEffect pin;
    pin.Release(player);
    EXPECT_EQ(trace.Count("after-image-stop"), 0) << "a player without one changes nothing";

    FakeEffect afterImage(trace);
    player.afterImage = &afterImage;
    // Release was called directly above; from here the effect is installed, because
    // ReleasePinnedActors finds it only through that setter.
    SetPlayerPinEffect(&pin);
    player.ReleasePinnedActors();
    EXPECT_EQ(trace.Count("after-image-stop"), 1);
    // Uninstalled before pin goes out of scope, so no later call can reach a destroyed object.
    SetPlayerPinEffect(nullptr);
}

} // namespace
} // namespace game_player_combat_parts
