// The blade's effect objects: the beam and trail made for each blade, the auras, the beam colour, and the
// vacuum waves with their hits on grunts.
#include <gtest/gtest.h>

#include <cmath>

#include "game2/model/BoneEffectManager.h"
#include "game2/model/ModelNode.h"
#include "game2/player/PlayerThinkFixture.h"
#include "support/Gct0Writer.h"
#include "support/game2/FakeEffectMaker.h"
#include "support/game2/FakeGameSoundSlots.h"
#include "support/game2/FakeMainPorts.h"
#include "support/ravav/RslWriter.h"

namespace {

// The effects the maker hands out are all one shared object, effects.effect, so a test reads the
// latest settings there and a state set on it holds for all of them.
class PlayerBladeEffects : public PlayerThinkFixture {
protected:
    // The records are charged so that a blade can be lit. The left blade in slot 8 has no LASER
    // node, unlike the right one. The trace is cleared last, which keeps the setup out of the
    // exact comparisons of its text.
    PlayerBladeEffects() : effects(trace)
    {
        SetGameSoundSlots(&sound);
        for (int32_t i = 0; i < 4; ++i)
            player.batteries[i] = {i, 1000, 1000, 1.0f, 0, {}};
        blade = BuildModel({NodeAt("LASERB", 0, 0, 0), NodeAt("LASERT", 0, 10, 0), Gm2Node("LASER")});
        player.equipSlots[0].model = blade;
        player.equipSlots[8].model = BuildModel({NodeAt("LASERB", 0, 0, 0), NodeAt("LASERT", 0, 10, 0)});
        Equip(0);
        trace.calls.clear();
    }
    // The beams, trails and waves go first, while the blade models they were made for are still in
    // their slots and the effect maker still exists. The motion file pointer is dropped because it
    // may point into listBytes, which is destroyed after this body.
    ~PlayerBladeEffects() override
    {
        player.KillBladeEffects();
        player.ReleaseVacuumWaves();
        player.equipSlots[0].model = player.equipSlots[8].model = nullptr;
        player.setMotionFile = nullptr;
        SetGameSoundSlots(nullptr);
        manager->playerCharacter = 0;
    }
    void Equip(int32_t type) { player.equipSlots[0].itemCode = type; }
    // The set's list with the trail's image beside its motions.
    void SetListWithTexture()
    {
        RslWriter list;
        list.Item("TEXTURE", Gct0Writer().Build());
        listBytes = list.Build(false);
        player.setMotionFile = listBytes.data();
        player.setMotionLength = uint32_t(listBytes.size());
    }
    int32_t Plays(int32_t id) const { return sound.CountOf(id); }

    FakeEffectMaker effects;
    FakeGameSoundSlots sound;
    Model* blade = nullptr;
    Bytes listBytes;
};

TEST_F(PlayerBladeEffects, EachBladeGetsItsBeamAndItsTexturedTrailOnce)
{
    SetListWithTexture();
    // The same model, which has a LASER node, serves all four types. Only types 0 and 3 pass that
    // node to the beam, so the type and not the model makes the choice.
    const struct {
        int32_t type;
        const char* beam;
        const char* texture;
    } cases[] = {{0, "laser-attach LASERT LASERB LASER", "trail-texture 1"},
                 {1, "laser-attach LASERT LASERB", "trail-texture 1"},
                 {2, "laser-attach LASERT LASERB", "trail-texture 1"},
                 {3, "laser-attach LASERT LASERB LASER", "trail-texture 1"}};
    for (const auto& c : cases) {
        // Creation skips what already exists, so the previous pass's beam and trail have to go
        // first.
        player.KillBladeEffects();
        Equip(c.type);
        trace.calls.clear();
        // The shared effect still carries the last pass's flags, so they are cleared to show what
        // this creation sets.
        effects.effect.trailFlags = 0;
        player.CreateBladeEffects(0);
        EXPECT_EQ(trace.Count(c.beam), 1) << c.type << ": " << trace.Text();
        EXPECT_EQ(trace.Count(c.texture), 1) << c.type;
        EXPECT_EQ(effects.effect.trailFlags, SwordTrailEffect::kRollingHistory)
            << "the image fades the textured trail, which neither fades along its length nor erases its tail";
        EXPECT_EQ(effects.effect.colour, 0xFFFFFFFFu) << "a white trail";
        EXPECT_EQ(effects.effect.alpha, 255);
        // Despite its name, bladeTrails holds the beam and bladeTracks holds the trail; the tests
        // without a beam below find only the first one null.
        EXPECT_NE(player.bladeTrails[0], nullptr);
        EXPECT_NE(player.bladeTracks[0], nullptr);
    }
    EXPECT_NE(player.trailTexture.image, nullptr) << "bound to the list's image";

    trace.calls.clear();
    player.CreateBladeEffects(0);
    EXPECT_EQ(trace.Text(), "") << "both are there already";

    // The left blade's effects sit at index 1, and a new beam starts dark.
    player.bladeDrawn = 1;
    player.SetBladeLit(true);
    // The light has to be on before the left effects are made, or finding it off afterwards would
    // prove nothing.
    ASSERT_NE(player.flags & kActorBladeEffectsVisible, 0u);
    player.CreateBladeEffects(8);
    EXPECT_NE(player.bladeTrails[1], nullptr);
    EXPECT_NE(player.bladeTracks[1], nullptr);
    EXPECT_EQ(player.flags & kActorBladeEffectsVisible, 0u);
}

TEST_F(PlayerBladeEffects, TheSecondCharacterHasNoBeamAndAMissingImageOrSetFourLeavesTheTrailPlain)
{
    // The untextured look: the trail fades in along its length and erases its old end.
    const uint16_t plainLook = SwordTrailEffect::kRollingHistory | SwordTrailEffect::kAlphaGradient |
                               SwordTrailEffect::kTailErase;
    manager->playerCharacter = 1; // motion set 4
    // The image is in the list all the same, so the trail is left plain because of the motion set
    // and not because the image is missing.
    SetListWithTexture();
    effects.effect.trailFlags = 0;
    player.CreateBladeEffects(0);
    EXPECT_EQ(trace.Count("sword-laser"), 0);
    EXPECT_EQ(player.bladeTrails[0], nullptr);
    EXPECT_EQ(trace.Count("trail-texture 0"), 1) << "set 4 draws its trail untextured";
    EXPECT_EQ(player.trailTexture.image, nullptr);
    EXPECT_EQ(effects.effect.trailFlags, plainLook);

    manager->playerCharacter = 0;
    player.KillBladeEffects();
    RslWriter list; // a set list without an image
    // An entry is present, but under another name, so the search by name finds no TEXTURE.
    list.Item("OTHER", Bytes(80, 0));
    listBytes = list.Build(false);
    player.setMotionFile = listBytes.data();
    player.setMotionLength = uint32_t(listBytes.size());
    trace.calls.clear();
    effects.effect.trailFlags = 0;
    player.CreateBladeEffects(0);
    EXPECT_EQ(trace.Count("trail-texture 0"), 1);
    EXPECT_EQ(effects.effect.trailFlags, plainLook) << "a missing image keeps the untextured look, not a solid sheet";

    // A blade model without both ends gets a trail but no beam.
    player.KillBladeEffects();
    // Only the tip node is left. A beam needs both LASERT and LASERB, while the trail is made even
    // so.
    player.equipSlots[0].model = BuildModel({NodeAt("LASERT", 0, 10, 0)});
    trace.calls.clear();
    player.CreateBladeEffects(0);
    EXPECT_EQ(player.bladeTrails[0], nullptr);
    EXPECT_NE(player.bladeTracks[0], nullptr);
}

TEST_F(PlayerBladeEffects, ARestoredRecordEndsTheBladeEffectsBeforeItLetsTheBladeModelsGo)
{
    Equip(3); // two blades, each with its beam and trail
    player.CreateBladeEffects(0);
    player.CreateBladeEffects(8);
    ASSERT_NE(player.bladeTracks[0], nullptr);
    ASSERT_NE(player.bladeTracks[1], nullptr);
    PlayerRecord record{};
    // The record is taken while both blades are equipped and is then given back to the same
    // player, so the restore meets live effects on both hands.
    player.StorePersistent(false, &record);
    // The restore releases both blade models itself.
    std::erase(models, player.equipSlots[0].model);
    std::erase(models, player.equipSlots[8].model);
    player.RestorePersistent(record);
    EXPECT_EQ(player.equipSlots[0].model, nullptr);
    EXPECT_EQ(player.equipSlots[8].model, nullptr);
    for (int32_t hand = 0; hand < 2; ++hand) {
        EXPECT_EQ(player.bladeTrails[hand], nullptr) << "no beam is left on a released blade, hand " << hand;
        EXPECT_EQ(player.bladeTracks[hand], nullptr) << "no trail is left on a released blade, hand " << hand;
    }
}

TEST_F(PlayerBladeEffects, ARestoredRecordNamesItsBladeAsTheLastAndGivesBackTheLoadedBladesSoundGroupLeavingTheLoaderFree)
{
    FakeSoundGroups groups(trace);
    // With this set, a release leaves the fake loader busy until a reload follows. The busy check
    // below therefore passes for state 2 only if the restore also reloads.
    groups.releaseKeepsBusy = true;
    MainPortSet.soundGroups = &groups;
    PlayerRecord record{};
    player.StorePersistent(false, &record);
    record.equipSlots[0].itemCode = 2;
    // A group whose load has not finished (state 1) stays; a loaded one (state 2) goes with its blade.
    for (int32_t state : {1, 2}) {
        // The first pass lets the blade go, so the second needs a new one to release. Slot 8 stays
        // empty in that pass.
        if (player.equipSlots[0].model == nullptr)
            player.equipSlots[0].model = BuildModel({NodeAt("LASERB", 0, 0, 0), NodeAt("LASERT", 0, 10, 0)});
        std::erase(models, player.equipSlots[0].model);
        std::erase(models, player.equipSlots[8].model);
        player.bladeSoundState = state;
        player.bladeSoundGroup = 12;
        // Set to a type other than the record's 2, so that the value checked after the restore
        // cannot be a leftover.
        player.lastBladeType = 0;
        trace.calls.clear();
        player.RestorePersistent(record);
        EXPECT_EQ(player.lastBladeType, 2) << state;
        // In state 1 the group is neither released nor reloaded and the state stays 1. In state 2
        // both happen once and the state returns to 0.
        EXPECT_EQ(trace.Count("sound-release 12"), state == 2 ? 1 : 0) << state;
        EXPECT_EQ(trace.Count("sound-reload"), state == 2 ? 1 : 0) << state;
        // A release left pending would hold the stage's unload, which waits for the loader, for good.
        EXPECT_FALSE(groups.IsLoadBusy()) << state;
        EXPECT_EQ(player.bladeSoundState, state == 2 ? 0 : state);
    }
    // The port is a global and groups is local to this test, so the pointer must not outlive it.
    MainPortSet.soundGroups = nullptr;
}

TEST_F(PlayerBladeEffects, AurasFollowTheBladesAndTheWeaponsStopAndTheSecondCharacterHasItsOwnEffect)
{
    player.CreateBladeAura(0);
    // Blade type 0 gives motion set 0, so this call for the left hand leaves no trace and makes no
    // aura.
    player.CreateBladeAura(8);
    EXPECT_EQ(trace.Text(), "blade-aura aura-start aura-shown 1") << "a left aura only for motion set 3";
    EXPECT_NE(player.bladeAuras[0], nullptr);
    EXPECT_EQ(player.bladeAuras[1], nullptr);

    Equip(3);
    trace.calls.clear();
    player.CreateBladeAura(8);
    EXPECT_EQ(trace.Text(), "blade-aura aura-start aura-shown 1");
    trace.calls.clear();
    // The right aura from the start of the test is still there. Only the start and the showing
    // appear in the trace, without a new blade-aura.
    player.CreateBladeAura(0);
    EXPECT_EQ(trace.Text(), "aura-start aura-shown 1") << "an aura there is started again, not made again";

    trace.calls.clear();
    player.StopWeaponEffects();
    EXPECT_EQ(trace.Count("aura-stop"), 2);
    EXPECT_EQ(trace.Count("aura-active 0"), 2);

    // The second character's blade shows its "flash_ef" subtree instead.
    manager->playerCharacter = 1;
    player.equipSlots[0].model = BuildModel({NodeAt("LASERT", 0, 10, 0), NodeAt("flash_ef", 0, 5, 0)});
    ModelNode* flash = player.equipSlots[0].model->FindNodeByName("flash_ef");
    // The subtree is hidden beforehand, so the 1s read after the call must come from
    // CreateBladeAura.
    ModelNode::SetVisible(flash, false, false, false);
    ModelNode::SetEnabled(flash, false, false, false);
    trace.calls.clear();
    player.CreateBladeAura(0);
    // The two kills are the left and right auras of the first character, which must not stay on
    // when the other kind of effect takes over.
    EXPECT_EQ(trace.Text(), "effect-kill effect-kill");
    EXPECT_EQ(player.bladeAuras[0], nullptr);
    EXPECT_EQ(player.bladeAuras[1], nullptr);
    EXPECT_EQ(flash->visible, 1);
    EXPECT_EQ(flash->enabled, 1);
    // The setter returns the node it changed, or null when the blade has none, so a caller can
    // tell whether there was anything to show.
    EXPECT_EQ(player.SetBladeFlashVisible(false), flash);
    EXPECT_EQ(flash->visible + flash->enabled, 0);
    player.equipSlots[0].model = BuildModel({NodeAt("LASERT", 0, 10, 0)});
    EXPECT_EQ(player.SetBladeFlashVisible(true), nullptr) << "a blade without the node";
}

TEST_F(PlayerBladeEffects, TheBeamColourFollowsTheMotionSetAndTheSetterWritesItWithAlpha64)
{
    player.CreateBladeEffects(0);
    // The colours are packed as red, green, blue and alpha from the high byte down, with 0x40 = 64
    // as the alpha. 0x5AFF5A40 is therefore red 90, green 255 and blue 90. For characters 1 and 2
    // the colour is their own, though the blade is type 0.
    const struct {
        int32_t character, type;
        uint32_t colour;
    } cases[] = {{0, 0, 0x5AFF5A40u}, {0, 1, 0x5A5AFF40u}, {0, 2, 0xFA1E1440u},
                 {0, 3, 0xFF5A5A40u}, {1, 0, 0xC880FF40u}, {2, 0, 0xE632E640u}};
    for (const auto& c : cases) {
        manager->playerCharacter = c.character;
        Equip(c.type);
        const uint32_t colour = player.GetBladeColor();
        EXPECT_EQ(colour, c.colour) << c.character << " " << c.type;
        // Only the three colour bytes are passed. The comparison with the whole value shows that
        // the setter adds the alpha of 64 itself.
        player.SetLaserColor(int32_t(colour >> 24), int32_t(colour >> 16 & 0xFF), int32_t(colour >> 8 & 0xFF));
        EXPECT_EQ(effects.effect.colour, c.colour);
    }
    player.SetLaserLength(2.5f);
    player.SetLaserPulse(true);
    EXPECT_FLOAT_EQ(effects.effect.lengthScale, 2.5f);
    EXPECT_TRUE(effects.effect.pulse);
}

TEST_F(PlayerBladeEffects, AtMostEighteenWavesFlyAndAnEmptyBladeThrowsNone)
{
    player.SetBatteryCharge(0, -1);
    player.ThrowVacuumWave();
    EXPECT_EQ(trace.Count("vacuum-wave"), 0);

    player.SetBatteryCharge(500, -1);
    // One throw more than there are entries. The last one finds no free entry and makes neither a
    // wave nor a sound, so both counts stop at 18.
    for (int i = 0; i < 19; ++i)
        player.ThrowVacuumWave();
    EXPECT_EQ(trace.Count("vacuum-wave"), 18) << "the nineteenth is dropped";
    EXPECT_EQ(player.FindFreeWaveEntry(), -1);
    EXPECT_EQ(Plays(478), 18);

    // Waves that have ended free their entries.
    effects.effect.ended = true;
    player.UpdateVacuumWaves();
    EXPECT_EQ(trace.Count("wave-release"), 18);
    EXPECT_EQ(player.FindFreeWaveEntry(), 0);
}

TEST_F(PlayerBladeEffects, MotionsOneTwelveAndOneThirteenThrowOneWaveEachOnTime)
{
    // Each wave is due at a point of its motion: 1600 for motion 112 and 1400 for 113. The early
    // values lie 100 before that and must give nothing.
    const struct {
        int32_t motion;
        float early, due;
    } cases[] = {{112, 1500.0f, 1600.0f}, {113, 1300.0f, 1400.0f}};
    for (const auto& c : cases) {
        player.ReleaseVacuumWaves();
        player.PlayMotion(c.motion, false, 0, true, 1.0f);
        trace.calls.clear();
        MotionAt(c.early);
        player.UpdateVacuumWaves();
        EXPECT_EQ(trace.Count("vacuum-wave"), 0) << c.motion;
        MotionAt(c.due);
        player.UpdateVacuumWaves();
        // Another update 500 later is still in the same motion and past the due point, so it would
        // throw again if the throw were not remembered.
        MotionAt(c.due + 500.0f);
        player.UpdateVacuumWaves();
        EXPECT_EQ(trace.Count("vacuum-wave"), 1) << c.motion << ": once per motion";
    }
    // Only the hero throws them.
    player.ReleaseVacuumWaves();
    // Motion 0 with an update in between lets motion 112 begin afresh, so only the character can
    // hold its wave back.
    player.PlayMotion(0, false, 0, true, 1.0f);
    player.UpdateVacuumWaves();
    player.PlayMotion(112, false, 0, true, 1.0f);
    manager->playerCharacter = 2;
    trace.calls.clear();
    MotionAt(2000.0f);
    player.UpdateVacuumWaves();
    EXPECT_EQ(trace.Count("vacuum-wave"), 0);
}

TEST_F(PlayerBladeEffects, AWaveCutsDownLiveGruntsNearItsCentreButNotTheHeldOrTheFallen)
{
    RecordingActor* near = Join("NEAR", 5);
    RecordingActor* far = Join("FAR", 5);
    RecordingActor* held = Join("HELD", 5);
    RecordingActor* fallen = Join("FALLEN", 5);
    RecordingActor* boss = Join("BOSS", 20);
    // All five get the same life, state and place, and each of the others then differs from NEAR
    // in one thing: FAR in distance, HELD by the grab, FALLEN by its life state and BOSS by the
    // number it joined with, 20 instead of 5.
    for (RecordingActor* actor : {near, far, held, fallen, boss}) {
        actor->life = 10.0f;
        actor->lifeState = 0;
        actor->position = {0.0f, -10.0f, 0.0f}; // its middle at the wave's centre
    }
    // 7.6 to the side is just outside the wave's reach, while the height stays the same.
    far->position = {7.6f, -10.0f, 0.0f};
    fallen->lifeState = 2;
    player.grabbedActor = held;
    player.waveMode = 1;
    player.ThrowVacuumWave();
    // The wave is put at the origin by hand after the throw, so the distances do not depend on
    // where the blade released it.
    effects.effect.position = {0.0f, 0.0f, 0.0f};
    effects.effect.yaw = 0.0f;
    trace.calls.clear();
    player.UpdateVacuumWaves();
    // The whole trace is compared, so a call on any of the other four actors would fail here too.
    EXPECT_EQ(trace.Text(), "NEAR:damage 12 0 112 160");
    EXPECT_EQ(Plays(479), 1);
    // Both the throw's sound and the hit's are in the slots, so the halving is checked on each.
    for (const auto& [handle, slot] : sound.slots)
        EXPECT_FLOAT_EQ(slot.volume, 0.5f) << slot.sound << ": halved in the wave mode";
    player.grabbedActor = nullptr;
}

TEST_F(PlayerBladeEffects, TheInstantDrawAndSheatheTakeTheGuideDownAndTheAltStanceHidesTheWeapon)
{
    player.DrawWeaponNow(0);
    EXPECT_EQ(trace.Count("guide-shown 0"), 1);
    trace.calls.clear();
    player.SheatheWeaponNow(1);
    EXPECT_EQ(trace.Count("guide-shown 0"), 1) << "also when only the effects and pose change";

    Equip(0);
    player.flags |= kActorWeaponsVisible;
    // The stance clears the visible flag and records in weaponHiddenOnLoad that it did so, and the
    // two are checked together.
    player.StartDrawStanceAlt();
    EXPECT_EQ(player.lastBladeType, 1);
    EXPECT_EQ(player.mainState, 12);
    EXPECT_EQ(player.motionId, 34);
    EXPECT_EQ(player.flags & kActorWeaponsVisible, 0u);
    EXPECT_EQ(player.weaponHiddenOnLoad, 1);
}

TEST_F(PlayerBladeEffects, TheTrailRunsOnlyOnALitBladeAndStretchesPastTheTipInLowSlashes)
{
    player.CreateBladeEffects(0);
    trace.calls.clear();
    player.UpdateBladeTrail(true, 20, 3);
    EXPECT_EQ(trace.Count("trail-start"), 0) << "a dark blade has no trail";
    EXPECT_EQ(player.bladeTrailRunning[0], 0);

    // The flag is set directly, without going through SetBladeLit, because the trail looks only at
    // whether the blade's effects are visible.
    player.flags |= kActorBladeEffectsVisible;
    player.UpdateBladeTrail(true, 20, 3);
    // The repeated call still feeds the trail its points, but must not start it a second time.
    player.UpdateBladeTrail(true, 20, 3);
    EXPECT_EQ(trace.Count("trail-start"), 1) << "started once";
    EXPECT_EQ(player.bladeTrailRunning[0], 1);
    EXPECT_NEAR(effects.effect.tip.y, 10.0f, 1e-4f) << "a high or no slash feeds the tip itself";

    // The base node is at y 0 and the tip at y 10. The low slash, 234, stretches the blade by half
    // to y 15, while the high slash, 229, and motion 0 leave the tip at 10.
    const struct {
        int32_t motion;
        float tipY;
    } cases[] = {{234, 15.0f}, {229, 10.0f}, {0, 10.0f}};
    for (const auto& c : cases) {
        player.PlayMotion(c.motion, false, 0, true, 1.0f);
        player.UpdateBladeTrail(true, 20, 3);
        EXPECT_NEAR(effects.effect.tip.y, c.tipY, 1e-4f) << c.motion;
    }

    // The middle argument becomes the length of the fade. The second call finds the trail no
    // longer running, so the fade is asked for once.
    player.UpdateBladeTrail(false, 7, 3);
    player.UpdateBladeTrail(false, 7, 3);
    EXPECT_EQ(trace.Count("trail-fade 7"), 1);
    EXPECT_EQ(player.bladeTrailRunning[0], 0);

    // Hand 2 is the left blade's trail.
    player.CreateBladeEffects(8);
    // Making the left blade's effects turns the light off, so it is switched on again or the trail
    // would not start.
    player.flags |= kActorBladeEffectsVisible;
    player.UpdateBladeTrail(true, 20, 2);
    EXPECT_EQ(player.bladeTrailRunning[1], 1);
    EXPECT_EQ(player.bladeTrailRunning[0], 0);
}

TEST_F(PlayerBladeEffects, TheBeamLengthensWithAReadyCounterAndInSlashesByTheirClass)
{
    player.CreateBladeEffects(0);
    // For blade 2 the base is 1.7 and the high slash multiplies it by 0.95. A ready counter adds
    // to the base instead: 3000 / 2000 + 1.0 = 2.5 and 6000 / 2000 + 1.7 = 4.7. In the first of
    // these the slash is ignored, as its 0.95 does not appear.
    const struct {
        int32_t type, motion, counter;
        float length;
    } cases[] = {
        {0, 0, 0, 1.0f},    {2, 0, 0, 1.7f},        // outside slashes: the set's base
        {0, 229, 0, 0.95f}, {2, 229, 0, 0.95f * 1.7f}, // a high slash
        {0, 234, 0, 2.0f},                          // a low one
        {0, 229, 3000, 2.5f}, {2, 0, 6000, 4.7f},   // a counter ready: counter / 2000 over the base
    };
    for (const auto& c : cases) {
        Equip(c.type);
        player.counterCharge = c.counter;
        // The table gives motions by their common number, which is turned into the equipped set's
        // own number so that the slash class is recognised. 0 stays 0 and stands for no slash.
        player.motionId = c.motion == 0 ? 0 : player.GetSetMotionNumber(c.motion);
        player.UpdateLaserLength();
        EXPECT_NEAR(effects.effect.lengthScale, c.length, 1e-5f)
            << "blade " << c.type << " motion " << c.motion << " counter " << c.counter;
    }
    player.counterCharge = 0;
}

TEST_F(PlayerBladeEffects, TheGlowNodesWidenInsideTheHitWindowAndNarrowAfterIt)
{
    // The plain node A sits in the same model to show that only the glow nodes are widened.
    Model* weapon = BuildModel({Gm2Node("glowB"), Gm2Node("glowC"), Gm2Node("glowD"), Gm2Node("glowE"), Gm2Node("A")});
    ModelNode* glow = weapon->FindNodeByName("glowC");
    ModelNode* plain = weapon->FindNodeByName("A");
    ASSERT_NE(glow, nullptr);
    player.UpdateBladeGlowNodes(weapon);
    EXPECT_EQ(player.glowRatio, 0.0f) << "without bone effects nothing glows";

    // The glow code returns early for a model without bone effects, so an empty manager is enough
    // to switch it on.
    weapon->boneEffects = new BoneEffectManager();
    player.PlayMotion(229, false, 0, true, 1.0f); // its window ends at frame 5
    MotionAt(200.0f);
    player.UpdateBladeGlowNodes(weapon);
    // One call adds 1/30 to a ramp whose target inside the window is 0.3, so the ratio is 0.0333 /
    // 0.3, about 0.111.
    EXPECT_NEAR(player.glowRatio, (1.0f / 30.0f) / 0.3f, 1e-5f);
    // The ratio is eased with a cosine before it widens the node: 0.111 gives about 0.030, a scale
    // of about 1.06. A ratio of 1 gives the full 1 + 2 = 3.
    const float eased = 0.5f - 0.5f * std::cos(3.14159265f * player.glowRatio);
    EXPECT_NEAR(glow->world.m[0][0], 1.0f + 2.0f * eased, 1e-4f);
    EXPECT_FLOAT_EQ(glow->world.m[1][1], 1.0f) << "one axis only";
    EXPECT_FLOAT_EQ(plain->world.m[0][0], 1.0f);
    for (int i = 0; i < 20; ++i) {
        // The matrices are rebuilt from the pose before each call because the widening is written
        // into the world matrix. Twenty more steps would take the ramp to 0.7, so it is held at
        // 0.3 and the ratio at 1.
        weapon->UpdateMatrices(nullptr, false);
        player.UpdateBladeGlowNodes(weapon);
    }
    EXPECT_FLOAT_EQ(player.glowRatio, 1.0f) << "held at the window's target";
    EXPECT_NEAR(glow->world.m[0][0], 3.0f, 1e-4f) << "widened from the pose, not again and again";

    // Past the window the ramp runs down toward 0 against the larger target.
    MotionAt(1200.0f);
    weapon->UpdateMatrices(nullptr, false);
    player.UpdateBladeGlowNodes(weapon);
    // After the window the ramp starts full at the larger target, 1.5, and one step leaves (1.5 -
    // 0.0333) / 1.5, about 0.978.
    EXPECT_NEAR(player.glowRatio, (1.5f - 1.0f / 30.0f) / 1.5f, 1e-5f) << "from the full ramp, 1/30 a frame";
    // 45 steps of 1/30 make 1.5, enough to empty the ramp after the step already taken, and it
    // must stop at 0.
    for (int i = 0; i < 45; ++i)
        player.UpdateBladeGlowNodes(weapon);
    EXPECT_EQ(player.glowRatio, 0.0f);

    // The manager was made by this test, so it is deleted here, and the pointer is cleared so that
    // the model does not keep a dead one.
    delete weapon->boneEffects;
    weapon->boneEffects = nullptr;
}

TEST_F(PlayerBladeEffects, ThePartModelsAreThoseOfSlotsZeroToSevenAndAnActorDrawnWithOneIsAPart)
{
    EXPECT_TRUE(player.IsPartModel(blade));
    EXPECT_FALSE(player.IsPartModel(player.equipSlots[8].model)) << "the left blade is not among the eight";
    // IsPartModel has one overload for a model and one for an actor, so a bare nullptr would be
    // ambiguous. A null must not match a slot that is empty.
    EXPECT_FALSE(player.IsPartModel(static_cast<const Model*>(nullptr)));
    RecordingActor* part = Join("PART", 1000);
    EXPECT_FALSE(player.IsPartModel(static_cast<const Actor*>(part)));
    part->model = blade;
    EXPECT_TRUE(player.IsPartModel(static_cast<const Actor*>(part)));
    // The blade is still in slot 0 and belongs to the fixture, so the actor lets go of it before
    // the teardown.
    part->model = nullptr;
}

} // namespace
