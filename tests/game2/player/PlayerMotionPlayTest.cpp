// How the player starts motions: the hero's blend rules, set motions that wait for their set, the stance
// steps, and the per-frame motion name, blade-tip source and finishing-blow edge.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "PlayerMotionFixture.h"
#include "game2/motion/Motion.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "support/game2/LoadedMotion.h"
#include "support/game2/PlayerLoaded.h"

namespace {

// Calls PlayMotion on a hero whose motions are already in place and compares what the player
// notes, such as its motion number and tweens, with what the model really plays. The two can part,
// since a stance step may change the number alone. Each set entry is a Motion of its own, so
// comparing pointers tells which entry was chosen. The frame-step test writes motionId directly,
// because UpdateCollisionAndTransform works out the name, tip source and edge from that number.
class PlayerMotionPlay : public PlayerMotionFixture {
protected:
    // Fills set entries 0 to 19; the others stay null, which gives the refusal test an empty entry
    // to ask for.
    PlayerMotionPlay() : PlayerMotionFixture(20) {}
    // A list whose "MOTION" table names its entries as given, opened in place.
    RslTable* MotionTable(std::vector<std::string> names)
    {
        RslWriter table;
        table.stringTable = false;
        for (const std::string& name : names)
            table.Item(name, SmallMotion());
        RslWriter list;
        list.Table("MOTION", table);
        // The table is opened over these bytes without a copy, so they have to be stored before
        // Open and outlive the table.
        lists.push_back(list.Build(false));
        return RslTable::Open(lists.back().data(), uint32_t(lists.back().size()));
    }
    // Turns a number counted from 127 into the one for the blade worn: 127 is entry 0, so Set(136)
    // is setMotions[9].
    int32_t Set(int32_t motion) const { return hero.GetSetMotionNumber(motion); }

    std::vector<Bytes> lists;
};

TEST_F(PlayerMotionPlay, TheHeroTakesItsDefaultBlendsAndTurnsTheImmediateMarkIntoOne)
{
    constexpr float kInstant = 100000.0f; // the model's rate for a switch at once
    struct Case {
        const char* what;
        int32_t character;
        int32_t motion;
        bool keepBlend;
        float blend;
        float rate;
    };
    // Only the hero with keepBlend off has the given blend replaced: motion 35 is passed 0.1 and
    // gets 0.5, motion 0 is passed 0.9 and gets 0.2. The mark 100 is taken before the table, or
    // the first case would also end at 0.2.
    const Case cases[] = {
        {"the hero's 100 is an immediate switch", 0, 0, false, 100.0f, kInstant},
        {"the hero's motion 35 blends by the table", 0, 35, false, 0.1f, 0.5f},
        {"the hero's motion 0 blends by the table", 0, 0, false, 0.9f, 0.2f},
        {"a kept blend stays", 0, 0, true, 0.7f, 0.7f},
        {"the second character's blend stays", 1, 0, false, 0.3f, 0.3f},
    };
    for (const Case& c : cases) {
        manager->playerCharacter = c.character;
        hero.motionId = -1;
        // Gives the model a motion to blend out of, the same one for each case.
        ASSERT_TRUE(hero.PlayMotion(12, true, 0, true, 1.0f)) << c.what;
        ASSERT_TRUE(hero.PlayMotion(c.motion, true, 0, c.keepBlend, c.blend)) << c.what;
        EXPECT_FLOAT_EQ(hero.model->slots[0].blendRate, c.rate) << c.what;
    }
    EXPECT_FLOAT_EQ(Player::DefaultBlend(588), 0.3f);
    EXPECT_FLOAT_EQ(Player::DefaultBlend(636), 1.0f);
    EXPECT_FLOAT_EQ(Player::DefaultBlend(264), 0.5f);
}

TEST_F(PlayerMotionPlay, ASetMotionIsRefusedWithoutAnyChangeUntilTheSetIsLoaded)
{
    ASSERT_TRUE(hero.PlayMotion(3, true, 0, true, 1.0f));
    const uint32_t flags = hero.flags;
    Motion* current = hero.model->GetCurrentMotion();
    // State 4 is the only one tried here that lets a set motion start. A refusal must leave
    // number, flags and model as they were, or the player would claim a motion that is not
    // playing.
    for (int32_t state : {0, 3, 5}) {
        hero.setMotionState = state;
        EXPECT_FALSE(hero.PlayMotion(Set(128), true, 0, true, 1.0f)) << state;
        EXPECT_EQ(hero.motionId, 3);
        EXPECT_EQ(hero.flags, flags);
        EXPECT_EQ(hero.model->GetCurrentMotion(), current);
    }
    hero.setMotionState = 4;
    EXPECT_TRUE(hero.PlayMotion(Set(128), true, 0, true, 1.0f));
    EXPECT_EQ(hero.model->GetCurrentMotion(), hero.setMotions[1]);
    // Entry 30 is past the 20 loaded ones, so even a loaded set refuses it.
    EXPECT_FALSE(hero.PlayMotion(Set(127) + 30, true, 0, true, 1.0f)) << "an entry the list left empty";
}

TEST_F(PlayerMotionPlay, AStanceStepOnlyTakesTheMotionNumberOutsideABonusMode)
{
    hero.motionId = Set(133);
    EXPECT_FALSE(hero.PlayMotion(Set(133), true, 0, true, 0.2f)) << "already the current motion";

    ASSERT_TRUE(hero.PlayMotion(3, true, 0, true, 1.0f));
    // Puts the player in another stance motion by number only; the model still plays motion 3, so
    // a real switch would show.
    hero.motionId = Set(130);
    Motion* current = hero.model->GetCurrentMotion();
    hero.position = {5.0f, 0.0f, 7.0f};
    hero.moveTween[0].value = hero.moveTween[0].target = 40.0f;
    hero.moveTween[2].target = -3.0f;
    // False here does not mean that nothing happened: the number is taken and the tweens are
    // pulled to the position, x to 5 and z to 7.
    EXPECT_FALSE(hero.PlayMotion(Set(133), true, 0, true, 0.2f));
    EXPECT_EQ(hero.motionId, Set(133));
    EXPECT_EQ(hero.model->GetCurrentMotion(), current) << "the stance update plays the step";
    EXPECT_FLOAT_EQ(hero.moveTween[0].value, 5.0f);
    EXPECT_FLOAT_EQ(hero.moveTween[0].target, 5.0f) << "the tween-driven move stops";
    EXPECT_FLOAT_EQ(hero.moveTween[2].target, 7.0f);

    hero.bonusModeTimer = 600;
    EXPECT_TRUE(hero.PlayMotion(Set(136), true, 0, true, 0.2f)) << "in a bonus mode the step plays";
    EXPECT_EQ(hero.model->GetCurrentMotion(), hero.setMotions[9]);
}

TEST_F(PlayerMotionPlay, TheFrameStepNamesTheMotionSwitchesTheTipSourceAndMarksAFinishingBlowOnce)
{
    // Blade 3's set: its entry 6 is the two-blade motion "KELA70300".
    hero.equipSlots[0].itemCode = 3;
    std::vector<std::string> names;
    for (int i = 0; i < 8; ++i)
        names.push_back("KELA7029" + std::to_string(i) + ".ga2");
    names[6] = "KELA70300.ga2";
    // Entry order decides the name: entry 6 has to hold the two-blade name for SetMotionBase(3) +
    // 6 to find it.
    hero.setMotionTable = MotionTable(names)->FindTable("MOTION");
    hero.resourceTable = MotionTable({"KEL_IDLE.ga2", "KEL_WALK.ga2"});

    hero.motionId = 1;
    hero.UpdateCollisionAndTransform();
    EXPECT_STREQ(hero.GetMotionName(), "KEL_WALK.ga2");
    EXPECT_EQ(hero.bladeTipSource, hero.bladeTip);

    hero.motionId = Player::SetMotionBase(3) + 6;
    hero.UpdateCollisionAndTransform();
    EXPECT_STREQ(hero.GetMotionName(), "KELA70300.ga2");
    EXPECT_EQ(hero.bladeTipSource, hero.altBladeTip);
    hero.motionId = Player::SetMotionBase(3) + 5;
    hero.UpdateCollisionAndTransform();
    EXPECT_EQ(hero.bladeTipSource, hero.bladeTip) << "back with the next motion";

    // Number 126 lies just below the set motions and takes its name from externalMotionName, not
    // from either table.
    hero.motionId = 126;
    std::strcpy(hero.externalMotionName, "EVT_PUSH");
    hero.UpdateCollisionAndTransform();
    EXPECT_STREQ(hero.GetMotionName(), "EVT_PUSH") << "the external motion keeps its own name";

    std::vector<int> edges;
    // The edge is 1 only on the frame that enters 116: the repeats give 0, and leaving for motion
    // 0 arms it again for the last 116.
    for (int32_t motion : {0, 116, 116, 116, 0, 116}) {
        hero.motionId = motion;
        hero.UpdateCollisionAndTransform();
        edges.push_back(hero.finishEdge);
    }
    EXPECT_EQ(edges, (std::vector<int>{0, 1, 0, 0, 0, 1}));
    // The tables lie in lists, which is destroyed before the base fixture's hero, so the hero must
    // let go of them first.
    hero.setMotionTable = nullptr;
    hero.resourceTable = nullptr;
}

} // namespace
