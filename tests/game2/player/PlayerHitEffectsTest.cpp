// What a connecting slash leaves on its enemy: the cut's style by attack class, motion set and motion, the
// second character's orange cut, no hit light on common objects, the charge slashes' sounds, the rumble,
// the tint, the flash, and where the blade's contact point lies.
#include <gtest/gtest.h>

#include "game2/player/PlayerThinkFixture.h"
#include "support/game2/FakeEffectMaker.h"
#include "support/game2/FakeEnemy.h"
#include "support/game2/FakeGameSoundSlots.h"

namespace {

// Sets a grunt 20 units ahead, its navel at height 10, and gives the player a fixed blade
// triangle. The fake effects write to the inherited trace, so tests compare the recorded text of a
// cut instead of anything drawn.
class PlayerHitEffects : public PlayerThinkFixture {
protected:
    PlayerHitEffects() : effects(trace)
    {
        SetGameSoundSlots(&sounds);
        enemy = Join("ZAK", 3);
        enemy->position = {0.0f, 0.0f, 20.0f};
        enemy->navelPosition = {0.0f, 10.0f, 20.0f};
        // The player now points into this fixture's own array. The destructor points it back to
        // player.bladeTip, because the array is destroyed before the inherited player.
        player.bladeTipSource = tip;
    }
    // Undoes what reaches beyond this class: the global sound slots, the manager's character and
    // the pad's rumble switches.
    ~PlayerHitEffects() override
    {
        SetGameSoundSlots(nullptr);
        manager->playerCharacter = 0;
        player.bladeTipSource = player.bladeTip;
        player.equipSlots[0].model = nullptr;
        GcPad::SetRumbleEnabled(false);
        GcPad::SetRumbleAllowed(false);
    }
    // Sets 0 to 3 are character 0 with that item in the first slot; from 4 on the set picks the
    // character and the item is 1. Set 2 gives character 0 with item 2, set 4 gives character 1
    // with item 1.
    void UseMotionSet(int32_t set)
    {
        manager->playerCharacter = set >= 4 ? set - 3 : 0;
        player.equipSlots[0].itemCode = set < 4 ? set : 1;
    }
    std::string Colour(uint32_t colour) const { return FakeEffectMaker::Hex(colour); }

    FakeEffectMaker effects;
    FakeGameSoundSlots sounds;
    RecordingActor* enemy = nullptr;
    // These points average to (2, 13, 10), away from the enemy on every axis, so a moved triangle
    // can be told from an unmoved one.
    Vec3 tip[3] = {{1.0f, 12.0f, 10.0f}, {2.0f, 14.0f, 10.0f}, {3.0f, 13.0f, 10.0f}};
};

TEST_F(PlayerHitEffects, TheCutsStyleFollowsTheAttackClassTheMotionSetAndTheMotion)
{
    struct Case {
        int32_t set;
        int32_t motion;
        int32_t style; // also the cut mark's kind
        const char* cutSize;
        float range;
        int32_t duration;
    };
    // Motions 473 and 478 lie 123 above 350 and 355. The same step up in set 2 raises the style
    // from 0 to 1 and from 1 to 2, and the cut size, flash range and duration rise with it.
    const Case cases[] = {
        {1, 350, 0, "7", 10.0f, 1920},  // high
        {1, 355, 1, "22", 16.0f, 3720}, // low
        {2, 473, 1, "22", 16.0f, 3720}, // the third blade cuts one size larger
        {2, 478, 2, "40", 30.0f, 5100},
        {1, 364, 2, "40", 30.0f, 5100}, // special slash
        {1, 344, 2, "40", 30.0f, 5100}, // charge slash
        {3, 625, 2, "40", 30.0f, 5100}, // finishing blow
    };
    for (const Case& c : cases) {
        UseMotionSet(c.set);
        player.motionId = c.motion;
        trace.calls.clear();
        // The flash state is reset for each row, so the values read below do not depend on the
        // flash before.
        manager->flashPriority = 99;
        manager->flashLeft = 0;
        player.CutEnemyOnHit(enemy);
        const std::string blade = Colour(player.GetBladeColor());
        EXPECT_EQ(trace.Count("cut-mark " + std::to_string(c.style) + " " + blade + " 0 1"), 1) << c.motion;
        EXPECT_EQ(trace.Count("damage-tint " + std::string(c.cutSize) + " 505050ff"), 1) << c.motion;
        EXPECT_EQ(trace.Count("hit-light " + std::to_string(c.style) + " " + blade), 1) << c.motion;
        EXPECT_EQ(manager->flashRange, c.range) << c.motion;
        EXPECT_EQ(manager->flashLength, c.duration) << c.motion;
        // The flash takes the blade's upper three bytes and forces the low byte to FF: 0x11223344
        // would become 0x112233FF.
        EXPECT_EQ(manager->flashColour, (player.GetBladeColor() & 0xFFFFFF00u) | 0xFFu);
    }
}

TEST_F(PlayerHitEffects, ACommonObjectGetsItsCutAndFlashButNoHitLight)
{
    // Only the kind changes; the enemy keeps its model, which must still receive the cut.
    enemy->kind = 1000;
    player.motionId = 350;
    manager->flashLeft = 0;
    player.CutEnemyOnHit(enemy);
    EXPECT_EQ(effects.cutModel, enemy->model);
    // Motion 350 gives a hit light of style 0 in the table above, so that is the text that must be
    // missing.
    EXPECT_EQ(trace.Count("hit-light 0 " + Colour(player.GetBladeColor())), 0);
    EXPECT_GT(manager->flashLeft, 0);
}

TEST_F(PlayerHitEffects, TheSecondCharactersCutIsOrangeAndItsSpecialsCutAtTheEnemy)
{
    UseMotionSet(4);
    for (int32_t motion : {740, 746, 750}) {
        player.motionId = motion;
        trace.calls.clear();
        player.CutEnemyOnHit(enemy);
        // A result of 0 from rfind with start 0 means the text begins with "cut-mark", so the cut
        // has to be the first call recorded.
        EXPECT_EQ(trace.calls.front().rfind("cut-mark", 0), 0u);
        // The 1 after the colour stands where the cuts in the table above have 0.
        EXPECT_NE(trace.calls.front().find(" ffc878ff 1 "), std::string::npos) << motion << " " << trace.calls.front();
    }
    // In a special motion the cut's triangle is moved onto the enemy's body, one unit up.
    Vec3 centroid = {};
    for (const Vec3& p : effects.cutTriangle) {
        centroid.x += p.x / 3.0f;
        centroid.y += p.y / 3.0f;
        centroid.z += p.z / 3.0f;
    }
    // The expected (0, 11, 20) is the navel at (0, 10, 20) plus one in y; the blade's own centre
    // would fail on all three axes.
    EXPECT_NEAR(centroid.x, 0.0f, 1e-4f);
    EXPECT_NEAR(centroid.y, 11.0f, 1e-4f);
    EXPECT_NEAR(centroid.z, 20.0f, 1e-4f);
}

TEST_F(PlayerHitEffects, ChargeSlashesSoundAtTheEnemyAndTheQuickComboBuzzesShort)
{
    GcPad::SetRumbleEnabled(true);
    GcPad::SetRumbleAllowed(true);
    UseMotionSet(1);
    // Asked only after UseMotionSet, so that the number is looked up with the intended set in
    // place.
    player.motionId = player.GetSetMotionNumber(224);
    player.CutEnemyOnHit(enemy);
    ASSERT_GE(sounds.calls.size(), 2u);
    // The sounds play at the enemy's position on the ground, not at its navel ten units higher.
    EXPECT_EQ(sounds.calls[0], "play 849 at 0,0,20 category 0");
    EXPECT_EQ(sounds.calls[1], "play 847 at 0,0,20 category 0");
    EXPECT_EQ(GcPad::State().rumbleTime, 6);

    // Stops the first cut's rumble, so the 4 read below comes from the second cut and not from
    // what is left of the 6.
    GcPad::StopRumble(0);
    player.quickComboMode = 1;
    player.bonusModeTimer = 6000;
    player.motionId = 350;
    player.CutEnemyOnHit(enemy);
    EXPECT_EQ(GcPad::State().rumbleTime, 4);
    player.quickComboMode = 0;
    player.bonusModeTimer = 0;
}

TEST_F(PlayerHitEffects, OnlyBossesAreCutByTheBossCutOnTheirCutModelFirst)
{
    player.motionId = 350;
    // The answer is true for a grunt as well, so it does not tell whether anything was cut; the
    // trace has to be checked for that.
    EXPECT_TRUE(player.CutBossOnHit(enemy));
    EXPECT_EQ(trace.Count("cut-mark 0 " + Colour(player.GetBladeColor()) + " 0 1"), 0) << "a grunt is not cut";

    FakeEnemy boss("BOS", 20, trace);
    boss.model = BuildModel();
    EXPECT_TRUE(player.CutBossOnHit(&boss));
    EXPECT_EQ(effects.cutModel, boss.model) << "without a cut model the body takes the cut";
    // With both models present the cut model wins; the body's model is only the fallback.
    boss.cutModel = BuildModel();
    player.CutBossOnHit(&boss);
    EXPECT_EQ(effects.cutModel, boss.cutModel);
    boss.model = nullptr;
}

TEST_F(PlayerHitEffects, TheContactPointIsOnTheBladeOrHalfwayUpBetweenPlayerAndTarget)
{
    const Vec3 target = {10.0f, 0.0f, 30.0f};
    Vec3 point = {};
    // No blade model is set yet: x and z are half of the target's 10 and 30, while the height of
    // 15 does not come from the target, which stands at 0.
    player.GetHitPoint(&point, target, false);
    EXPECT_EQ(point.x, 5.0f);
    EXPECT_EQ(point.y, 15.0f);
    EXPECT_EQ(point.z, 15.0f);

    player.equipSlots[0].model = BuildModel({NodeAt("HITPOS", 2.0f, 8.0f, 6.0f)});
    // With true the point is the HITPOS node itself, and the target plays no part.
    player.GetHitPoint(&point, target, true);
    EXPECT_NEAR(point.x, 2.0f, 1e-4f);
    EXPECT_NEAR(point.y, 8.0f, 1e-4f);
    // With false it is the middle between node and target: (2, 8, 6) and (10, 0, 30) give (6, 4,
    // 18).
    player.GetHitPoint(&point, target, false);
    EXPECT_NEAR(point.x, 6.0f, 1e-4f);
    EXPECT_NEAR(point.y, 4.0f, 1e-4f);
    EXPECT_NEAR(point.z, 18.0f, 1e-4f);
}

} // namespace
