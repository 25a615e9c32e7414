// Forced motions and their end, and the player's own visibility, blade-tip and push-out operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "PlayerMotionFixture.h"
#include "game2/model/ModelNode.h"
#include "game2/motion/Motion.h"
#include "game2/stage/StageManager.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "support/game2/FakeGameSoundSlots.h"
#include "support/game2/LoadedMotion.h"
#include "support/game2/PlayerLoaded.h"
#include "support/game2/RecordingActor.h"

namespace {

// The blade-tip test hangs models in equip slots 0 and 8. The destructor nulls both pointers, and
// as a derived destructor runs before its base's, the fixture below is torn down with those slots
// already empty.
class PlayerEventMotions : public PlayerMotionFixture {
protected:
    PlayerEventMotions() : PlayerMotionFixture(60) {}
    ~PlayerEventMotions() override { hero.equipSlots[0].model = hero.equipSlots[8].model = nullptr; }
};

// Both rounds share one hero and model, so the weights and the mark are set again at the top of
// the loop. They start non-zero because a dropped layer could not be told from a kept one
// otherwise.
TEST_F(PlayerEventMotions, AnImmediateEventMotionDropsTheLayersAndABlendedOneKeepsThem)
{
    Motion* forced = Load();
    // A null motion is refused with false, and the caller has to look at the result to know that
    // nothing was started.
    EXPECT_FALSE(hero.PlayEventMotion(nullptr, true, 0, false, 1.0f));
    // A blend of 1.0 is the immediate switch and 0.2 a gradual one. Motion id, start frame and
    // one-shot marks come out the same for both; only the layer weights differ.
    for (float blend : {1.0f, 0.2f}) {
        hero.model->SetLayerWeight(1, 0.5f);
        hero.model->SetLayerWeight(2, 0.25f);
        hero.oneShotMarks[2] = 1;
        ASSERT_TRUE(hero.PlayEventMotion(forced, false, 3, false, blend)) << blend;
        EXPECT_EQ(hero.motionId, 126);
        EXPECT_EQ(hero.model->GetCurrentMotion(), forced);
        // The start frame is passed in whole frames and stored in units: 3 * 200 = 600.
        EXPECT_FLOAT_EQ(hero.model->slots[0].frame, 600.0f) << "frames of 200 units";
        EXPECT_EQ(hero.oneShotMarks[2], 0);
        const bool immediate = blend == 1.0f;
        EXPECT_FLOAT_EQ(hero.model->GetLayerWeight(1), immediate ? 0.0f : 0.5f) << blend;
        EXPECT_FLOAT_EQ(hero.model->GetLayerWeight(2), immediate ? 0.0f : 0.25f) << blend;
    }
}

// The state to return to is chosen from the saved main state, or from the current one when the
// argument is true. The stance lock overrides both.
TEST_F(PlayerEventMotions, ClearingAForcedMotionReturnsToTheStanceOrToFreeWalking)
{
    struct Case {
        int32_t saved;
        int32_t state;
    };
    // The rows cover the saved states 0 to 13 without a gap. 3, 4, 7, 9 and 12 lead back to state
    // 4, the others to 0, so a state added to either group needs its row changed here.
    const Case cases[] = {{7, 4}, {3, 4}, {4, 4}, {9, 4}, {12, 4}, {0, 0}, {1, 0}, {2, 0},
                          {5, 0}, {6, 0}, {8, 0}, {10, 0}, {11, 0}, {13, 0}};
    for (const Case& c : cases) {
        hero.PlayEventMotion(common[5], true, 0, false, 1.0f);
        // State 6 is written by hand after the motion starts, and the saved state after that, so
        // the result can be traced to savedMainState alone.
        hero.mainState = 6;
        hero.savedMainState = c.saved;
        hero.ClearEventMotion(false);
        EXPECT_EQ(hero.mainState, c.state) << "from " << c.saved;
        // The stance idle depends on the motion set in use, so its number goes through
        // GetSetMotionNumber; the plain idle is 0 and needs no lookup.
        if (c.state == 4)
            EXPECT_EQ(hero.motionId, hero.GetSetMotionNumber(127)) << "the drawn stance's idle, from " << c.saved;
        else
            EXPECT_EQ(hero.motionId, 0) << "the idle, from " << c.saved;
    }

    // Saved state 7 gave state 4 in the table above. With the lock set the same call changes
    // neither state nor motion.
    hero.stanceLock = 1;
    hero.PlayEventMotion(common[5], true, 0, false, 1.0f);
    hero.mainState = 6;
    hero.savedMainState = 7;
    hero.ClearEventMotion(false);
    EXPECT_EQ(hero.mainState, 6) << "a boss's lock keeps the state";
    EXPECT_EQ(hero.motionId, 126) << "and the motion";

    // The saved state is 0, which would lead to state 0, while the current 9 leads to 4. Getting 4
    // therefore shows which one was read, and the 9 is then recorded as both saved and previous
    // state.
    hero.stanceLock = 0;
    hero.mainState = 9;
    hero.savedMainState = 0;
    hero.ClearEventMotion(true);
    EXPECT_EQ(hero.mainState, 4) << "from the current state";
    EXPECT_EQ(hero.savedMainState, 9);
    EXPECT_EQ(hero.previousMainState, 9);
}

TEST_F(PlayerEventMotions, TheHugWalkLoadsItsMotionsOnceAndHandsThemBackWhenItEnds)
{
    // The stage's hug tables: the player's three steps; the hugged character's model and only two of its
    // three steps.
    RslWriter player;
    player.stringTable = false;
    for (const char* name : {"HUG_STAND.ga2", "HUG_WALK.ga2", "HUG_DOWN.ga2"})
        player.Item(name, SmallMotion());
    RslWriter hugged;
    hugged.stringTable = false;
    Gm2Writer model;
    model.roots = {Gm2Node("body")};
    hugged.Item("ESF.GM2", model.Build(false));
    for (const char* name : {"ESF_STAND.ga2", "ESF_WALK.ga2"})
        hugged.Item(name, SmallMotion());
    RslWriter event;
    // The two tables sit one level below EVENT in the stage list, so the hug motions are reached
    // by table name and not by a fixed position.
    event.Table("KELHUG", player).Table("ESFFHUG", hugged);
    RslWriter list;
    list.Table("EVENT", event);
    // The table is opened on the address and size of this local buffer. That is why stageList is
    // set back to null at the end of the test, before the buffer goes out of scope.
    Bytes bytes = list.Build(false);
    stage.stageList = RslTable::Open(bytes.data(), uint32_t(bytes.size()));

    // Starting the walk fills six slots: 0 to 2 with the player's steps and 3 to 5 with the hugged
    // character's. ESF_DOWN is absent from the table, so slot 5 stays null and users of the array
    // must allow for that.
    hero.SetHugWalk(true);
    EXPECT_EQ(hero.hugWalk, 1);
    EXPECT_EQ(hero.hugStep, 0);
    EXPECT_EQ(hero.motionId, 126);
    ASSERT_NE(hero.huggedModel, nullptr);
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(hero.hugMotions[i], nullptr) << i;
    EXPECT_EQ(hero.hugMotions[5], nullptr) << "a missing entry stays empty";
    EXPECT_EQ(hero.model->GetCurrentMotion(), hero.hugMotions[0]);
    // The pointers are copied before the second call. A reload would put other motions in the
    // slots, so equal pointers show that a repeated start keeps what it has.
    Motion* first[6];
    std::copy(std::begin(hero.hugMotions), std::end(hero.hugMotions), first);
    hero.SetHugWalk(true);
    EXPECT_TRUE(std::equal(std::begin(first), std::end(first), std::begin(hero.hugMotions))) << "loaded once";

    // The second argument is both the new hugStep and the index into hugMotions, so step 2 plays
    // the third of the player's motions.
    hero.PlayEventMotionPair(0.1f, 2);
    EXPECT_EQ(hero.hugStep, 2);
    EXPECT_EQ(hero.model->GetCurrentMotion(), hero.hugMotions[2]);
    EXPECT_EQ(hero.model->slots[0].loop, 0) << "putting down does not loop";

    // Ending the walk has to empty the slots as well as the flag, or the next start would find old
    // pointers and skip its load.
    hero.SetHugWalk(false);
    EXPECT_EQ(hero.hugWalk, 0);
    EXPECT_EQ(hero.huggedModel, nullptr);
    for (Motion* motion : hero.hugMotions)
        EXPECT_EQ(motion, nullptr);
    EXPECT_EQ(hero.mainState, 0);
    EXPECT_EQ(hero.motionId, 0);
    stage.stageList = nullptr;
}

// The queue also receives other work during a stage change, so the test measures a reset without a
// hug walk first and subtracts it from one with it.
TEST_F(PlayerEventMotions, AStageChangeEndsTheHugWalkAndHandsItsSixMotionsToTheReleaseQueue)
{
    RslWriter player;
    player.stringTable = false;
    for (const char* name : {"HUG_STAND.ga2", "HUG_WALK.ga2", "HUG_DOWN.ga2"})
        player.Item(name, SmallMotion());
    RslWriter hugged;
    hugged.stringTable = false;
    Gm2Writer model;
    model.roots = {Gm2Node("body")};
    hugged.Item("ESF.GM2", model.Build(false));
    // The hugged character has its three steps here, unlike in the test before. A missing one
    // would leave a null slot, and the count of six could not be reached.
    for (const char* name : {"ESF_STAND.ga2", "ESF_WALK.ga2", "ESF_DOWN.ga2"})
        hugged.Item(name, SmallMotion());
    RslWriter event;
    event.Table("KELHUG", player).Table("ESFFHUG", hugged);
    RslWriter list;
    list.Table("EVENT", event);
    Bytes bytes = list.Build(false);
    stage.stageList = RslTable::Open(bytes.data(), uint32_t(bytes.size()));

    // What a stage change hands to the queue without a carry, then with one.
    hero.ResetForStageChange();
    // The first reset clears away whatever the setup left, and only the second is taken as the
    // baseline. If a plain reset queued 2 entries, the one with the hug walk would have to queue
    // 8.
    const uint32_t withoutCarry = deferred.Count();
    hero.ResetForStageChange();
    const uint32_t plain = deferred.Count() - withoutCarry;
    // Out of the stage's play phase no carried model is built: only the motions are handed over.
    stage.stateValue = 3;
    hero.SetHugWalk(true);
    // Only the start of the walk runs under state value 3; the measured reset runs under 17.
    stage.stateValue = 17;
    ASSERT_EQ(hero.hugWalk, 1);
    for (int i = 0; i < 6; ++i)
        ASSERT_NE(hero.hugMotions[i], nullptr) << i;
    ASSERT_EQ(hero.huggedModel, nullptr);
    // The count is taken after the walk has started, which keeps anything queued by the start
    // itself out of the difference.
    const uint32_t carrying = deferred.Count();
    hero.ResetForStageChange();
    EXPECT_EQ(deferred.Count() - carrying - plain, 6u) << "the six hug motions";
    EXPECT_EQ(hero.hugWalk, 0);
    for (Motion* motion : hero.hugMotions)
        EXPECT_EQ(motion, nullptr);
    EXPECT_EQ(hero.motionId, 0) << "the player stands on its own again";
    // The queued releases run while the table and its buffer still exist; the table pointer is
    // dropped afterwards.
    deferred.RunAll();
    stage.stageList = nullptr;
}

// The result tells whether the node was found, not whether a model now hangs there: passing null
// for an existing node takes the old model off and still returns true.
TEST_F(PlayerEventMotions, AModelHangsOnANamedBodyNodeInPlaceOfWhatHungThere)
{
    Model* body = BuildModel({Gm2Node("body"), Gm2Node("R_HAND")});
    hero.model = body;
    Model* cup = BuildModel({Gm2Node("CUP")});
    Model* bag = BuildModel({Gm2Node("BAG")});
    ModelNode* hand = body->FindNodeByName("R_HAND");
    EXPECT_FALSE(hero.AttachModelToNode(cup, "L_HAND")) << "no such node";
    EXPECT_TRUE(hero.AttachModelToNode(cup, "R_HAND"));
    EXPECT_EQ(hand->attachedModel, cup);
    // The link is held on both sides, attachedModel on the node and attachedTo on the model.
    // Replacing the cup must clear its side too, or it would still refer to a hand that holds the
    // bag.
    EXPECT_TRUE(hero.AttachModelToNode(bag, "R_HAND"));
    EXPECT_EQ(hand->attachedModel, bag);
    EXPECT_EQ(cup->attachedTo, nullptr) << "the cup was taken off";
    EXPECT_TRUE(hero.AttachModelToNode(nullptr, "R_HAND"));
    EXPECT_EQ(hand->attachedModel, nullptr);
}

TEST_F(PlayerEventMotions, TheBeamLightsOnlyDrawnNotForcedOffAndWithCharge)
{
    struct Case {
        const char* what;
        uint8_t drawn;
        uint8_t forcedOff;
        int16_t charge;
        bool on;
        bool lit;
    };
    // The first row meets each condition for a lit beam, and the other four change one input of
    // it, so a failing row names the condition that broke.
    const Case cases[] = {
        {"drawn and charged", 1, 0, 500, true, true},
        {"an empty battery", 1, 0, 0, true, false},
        {"put away", 0, 0, 500, true, false},
        {"forced off", 1, 1, 500, true, false},
        {"switched off", 1, 0, 500, false, false},
    };
    // Blade 1 draws on its own battery record.
    for (const Case& c : cases) {
        hero.bladeDrawn = c.drawn;
        hero.bladeForcedOff = c.forcedOff;
        // The charge goes to the record looked up for blade 1, while record 0 is filled to 1000.
        // Reading record 0 by mistake would light the beam in the empty-battery row.
        hero.batteries[hero.GetBladeRecordIndex(1)].charge = c.charge;
        hero.batteries[0].charge = 1000;
        EXPECT_EQ(hero.SetBladeLit(c.on), c.lit) << c.what;
        EXPECT_EQ((hero.flags & kActorBladeEffectsVisible) != 0, c.lit) << c.what;
    }
    EXPECT_EQ(hero.GetBladeRecordIndex(77), 0) << "a code no record holds";

    // The last row left bladeForcedOff at 0, so with a drawn blade and a charged battery the beam
    // depends on visibility alone. Hiding the player clears three flags together, and showing it
    // works the beam out again.
    hero.bladeDrawn = 1;
    hero.batteries[1].charge = 1000;
    hero.SetVisible(false);
    EXPECT_EQ(hero.flags & (kActorVisible | kActorWeaponsVisible | kActorBladeEffectsVisible), 0u);
    EXPECT_EQ(hero.visibleCopy, 0);
    hero.SetVisible(true);
    EXPECT_NE(hero.flags & kActorBladeEffectsVisible, 0u);
    hero.mainState = 12;
    hero.SetWeaponVisible(false);
    EXPECT_NE(hero.flags & kActorBladeEffectsVisible, 0u) << "a blade switch keeps the beam";
}

// Index 0 of a tip record is the current tip, 1 the previous tip and 2 the base. The old tip has
// to move to index 1 before the new one is written.
TEST_F(PlayerEventMotions, BladeTipsArePushedPastTheNodeByTheFloatAboveSevenTenths)
{
    // The blade runs from y = -1 to y = 0, so it points along +y with length 1 and the push shows
    // up directly as the new y: 0 + 0.70000005.
    hero.equipSlots[0].model = BuildModel({NodeAt("LASERB", 0, -1, 0), NodeAt("LASERT", 0, 0, 0)});
    hero.equipSlots[8].model = BuildModel({NodeAt("LASERT", 3, 3, 3)});
    hero.bladeTip[0] = {9.0f, 9.0f, 9.0f};
    hero.leftBladeTip[0] = {4.0f, 4.0f, 4.0f};
    hero.UpdateBladeTips();
    // The comparison is exact on purpose. EXPECT_FLOAT_EQ tolerates a few units in the last place
    // and would accept both 0.7f and the float just above it.
    EXPECT_EQ(hero.bladeTip[0].y, 0.70000005f);
    EXPECT_NE(hero.bladeTip[0].y, 0.7f);
    EXPECT_FLOAT_EQ(hero.bladeTip[1].x, 9.0f) << "the previous tip";
    EXPECT_FLOAT_EQ(hero.bladeTip[2].y, -1.0f) << "the base";
    EXPECT_FLOAT_EQ(hero.leftBladeTip[0].x, 4.0f) << "a blade without its base node keeps its record";
}

// The radii add up to 5 + 5 = 10 and the centres are 4 apart, so the overlap is 6 and the player
// moves from x = 4 to x = 10. TouchPlayer returns false whether or not it pushed, so only the
// position shows the effect.
TEST_F(PlayerEventMotions, AttackingThePlayerIsPushedOutOfTheEnemiesItOverlaps)
{
    RecordingActor grunt("grunt", 3);
    grunt.flags |= kActorLockable | kActorSolid;
    grunt.bodyRadius = 5.0f;
    grunt.position = {0.0f, 0.0f, 0.0f};
    hero.bodyRadius = 5.0f;
    hero.position = {4.0f, 0.0f, 0.0f};
    hero.motionId = 0;
    EXPECT_FALSE(hero.TouchPlayer(&hero));
    EXPECT_FLOAT_EQ(hero.position.x, 4.0f) << "outside attacks this push does not act";
    hero.motionId = 229; // a slash
    EXPECT_FALSE(hero.TouchPlayer(&hero));
    EXPECT_FLOAT_EQ(hero.position.x, 10.0f) << "out by the overlap";
    EXPECT_FLOAT_EQ(hero.position.z, 0.0f);
    // The motion is still the slash, so the enemy's life state is the one thing that stops the
    // push here.
    grunt.lifeState = 3;
    hero.position = {4.0f, 0.0f, 0.0f};
    hero.TouchPlayer(&hero);
    EXPECT_FLOAT_EQ(hero.position.x, 4.0f) << "not out of a dead enemy";
}

// The stage's loop is known by the handle in stageSound, where -1 means none. Resetting it after
// the stop is what keeps the second event from stopping the same handle again.
TEST_F(PlayerEventMotions, AStageEventFadesTheStagesLoopOut)
{
    FakeGameSoundSlots sound;
    SetGameSoundSlots(&sound);
    StageManager& stage = StageManager::GetInstance();
    const uint32_t loop = sound.Play(310, 0);
    stage.stageSound = int32_t(loop);
    const std::string stop = "stop " + std::to_string(loop) + " fade 400";
    hero.OnStageEvent();
    EXPECT_EQ(std::count(sound.calls.begin(), sound.calls.end(), stop), 1);
    EXPECT_EQ(stage.stageSound, -1) << "so that the stage's next loop starts afresh";
    hero.OnStageEvent();
    EXPECT_EQ(std::count_if(sound.calls.begin(), sound.calls.end(),
                            [](const std::string& call) { return call.rfind("stop", 0) == 0; }),
              1)
        << "nothing left to stop";
    // The teardown runs while the fake slots are still installed. They are uninstalled last,
    // because the fake is a local that ends with this test.
    stage.Teardown();
    SetGameSoundSlots(nullptr);
}

} // namespace
