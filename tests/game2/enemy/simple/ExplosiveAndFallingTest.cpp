// The explosive and falling objects: the burst of every hit, the stage's protection against the player
// and the boss's detonation, the fuse's blink, the fall's threshold and the single touch, and the
// same-attack rule both keep.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game2/enemy/simple/CommonObjectRules.h"
#include "game2/enemy/simple/ExplosiveObject.h"
#include "game2/enemy/simple/FallingObject.h"
#include "support/game2/FakeCameraShake.h"
#include "SimpleActorFixture.h"

namespace {

// The objects under test are locals of the tests, not members, so a test that gives one a model
// through Ready must pass it to Release itself. The player and the sound log come from the base
// fixture and are shared by all cases inside one test.
class ExplosiveAndFallingTest : public SimpleActorFixture {
protected:
    // An object standing at the origin with life 10 and a model whose root stands rootHeight up.
    void Ready(CommonCharacter& object, float rootHeight = 0.0f)
    {
        object.kind = 1000;
        object.model = MakeModel({NodeAt("ROOT", 0.0f, rootHeight, 0.0f)});
        // The tests call Think directly, with no frame pass to place the model, so the root's
        // height has to reach the node matrices here.
        object.model->UpdateMatrices(nullptr, true);
        object.life = object.maxLife = 10.0f;
        object.bodyRadius = 10.0f;
    }

    // Records the shakes the explosive starts; the first value of an entry is compared with 5
    // below.
    FakeCameraShake shake;
};

TEST_F(ExplosiveAndFallingTest, EveryHitOnTheExplosiveBurstsButOnlyTheFatalOneBreaksIt)
{
    ExplosiveObject bomb;
    Ready(bomb);
    const Vec3 front{0.0f, 0.0f, 1.0f};
    // The fourth argument is the attack's id: 11 is what lastHitId must hold afterwards. Life goes
    // from 10 to 6, so the object survives and stays hittable by the different id 12.
    EXPECT_TRUE(bomb.ReceiveDamage(4.0f, 0, 0, 11, 1.0f, 2, front, false, nullptr));
    EXPECT_EQ(SoundCount("play 1271 at"), 1);
    ASSERT_EQ(shake.starts.size(), 1u);
    EXPECT_EQ(shake.starts[0].first, 5);
    EXPECT_FLOAT_EQ(bomb.life, 6.0f);
    EXPECT_EQ(bomb.blownUp, 0);
    EXPECT_EQ(bomb.knockback.lastHitId, 11);
    EXPECT_TRUE(bomb.CanBeHit(12, 0, false));

    // Nine from the remaining 6 would be -3; life is expected to stop at exactly 0, and this is
    // the hit that sets blownUp and moves lifeState to 2.
    bomb.ReceiveDamage(9.0f, 0, 0, 12, 1.0f, 2, front, false, nullptr);
    EXPECT_EQ(SoundCount("play 1271 at"), 2) << "the fatal hit bursts as well";
    EXPECT_EQ(shake.starts.size(), 2u);
    EXPECT_FLOAT_EQ(bomb.life, 0.0f);
    EXPECT_EQ(bomb.blownUp, 1);
    EXPECT_EQ(bomb.lifeState, 2);
    EXPECT_EQ(bomb.flags & kActorSolid, 0u);
    // Both the new id 13 and the flag 1 would get past the same-attack rule, so the refusal can
    // come from the broken state alone.
    EXPECT_FALSE(bomb.CanBeHit(13, 1, false)) << "a broken object cannot be hit";
    Release(bomb);
}

TEST_F(ExplosiveAndFallingTest, AProtectedExplosiveRefusesThePlayerButABossDetonationBreaksItAndHurtsThePlayerWithin50)
{
    struct Case {
        const char* what;
        float playerZ;
        bool spare;
        bool hurt;
    };
    // The first two rows straddle the 50 unit limit. The third is well inside it, so an empty hit
    // list there can be due to nothing but the spare argument.
    const Case cases[] = {
        {"player at 49", 49.0f, false, true},
        {"player at 51", 51.0f, false, false},
        {"player at 30, spared", 30.0f, true, false},
    };
    for (const Case& c : cases) {
        // The bomb is new for each row but the player is not, so hits from the previous row must
        // go before the count is checked.
        player.hits.clear();
        ExplosiveObject bomb;
        Ready(bomb);
        bomb.life = bomb.maxLife = 6.0f;
        bomb.flags2 |= kCommonObjectProtected;
        // The flag 1 lifts the same-attack rule, which leaves the protection bit as the reason for
        // the refusal.
        EXPECT_FALSE(bomb.CanBeHit(5, 1, false)) << c.what;
        PutPlayer({0.0f, 0.0f, c.playerZ});
        bomb.Detonate(c.spare);
        EXPECT_EQ(bomb.blownUp, 1) << c.what;
        EXPECT_EQ(bomb.lifeState, 2) << c.what;
        EXPECT_NE(bomb.flags2 & kCommonObjectProtected, 0u) << c.what << ": protected again after";
        // This must be an ASSERT, because hits[0] is read right after it when a hit is expected.
        ASSERT_EQ(player.hits.size(), c.hurt ? 1u : 0u) << c.what;
        if (c.hurt) {
            const FakeEnemyPlayer::Hit& hit = player.hits[0];
            EXPECT_FLOAT_EQ(hit.damage, 3.0f);
            EXPECT_EQ(hit.reaction, 45);
            EXPECT_FLOAT_EQ(hit.knock, 50.0f);
            EXPECT_EQ(hit.flags, 132u);
            // The object is at the origin and the player at z 49, so the unit vector from one to
            // the other is (0, 0, 1).
            EXPECT_NEAR(hit.direction.z, 1.0f, 1e-6f) << "away from the object";
            // The blast names no attacker, unlike the falling object, which passes itself.
            EXPECT_EQ(hit.attacker, nullptr);
        }
        Release(bomb);
    }
}

TEST_F(ExplosiveAndFallingTest, TheLitFuseTicksAndBlinksRedEveryFourthTickUntilTheObjectIsHurt)
{
    ExplosiveObject bomb;
    Ready(bomb);
    bomb.SetFuse(true);
    // Lighting a fuse that already burns must not start a second loop, so the sound count stays at
    // 1.
    bomb.SetFuse(true);
    EXPECT_EQ(SoundCount("play 1262 at"), 1) << "one ticking loop";
    std::string blink;
    for (int i = 0; i < 8; ++i) {
        bomb.Think();
        // One character is added per Think: R for the red tint, a dot for 0x000000ff, and a
        // question mark for any other value, so an unexpected tint shows up in the compared string
        // at the tick where it happened.
        blink += TintOf(bomb.model) == 0xff0000ffu ? 'R' : TintOf(bomb.model) == 0x000000ffu ? '.' : '?';
    }
    EXPECT_EQ(blink, "...R...R");
    // Leaving lifeState 0 puts the fuse out in the next Think, which also stops the loop; the
    // white tint is checked after one Think more.
    bomb.lifeState = 1;
    bomb.Think();
    EXPECT_EQ(bomb.fuseOn, 0);
    EXPECT_EQ(SoundCount("stop"), 1);
    bomb.Think();
    EXPECT_EQ(TintOf(bomb.model), 0xffffffffu) << "white once the fuse is out";
    Release(bomb);
}

TEST_F(ExplosiveAndFallingTest, AFallingObjectBreaksBelowItsThresholdOrOnTouchingThePlayerOnce)
{
    // The pairs lie 0.1 either side of the threshold. For id 29 the radius 6 gives 6 - 50 = -44,
    // so a body at -44.1 breaks and one at -43.9 does not; 141 gives -45 and 142 gives -46.
    struct Case {
        int32_t id;
        float bodyHeight;
        bool breaks;
    };
    // The threshold is the radius less 50: 6 for 29, 5 for 141, 4 for 142.
    const Case cases[] = {{29, -44.1f, true}, {29, -43.9f, false}, {141, -45.1f, true},
                          {141, -44.9f, false}, {142, -46.1f, true}, {142, -45.9f, false}};
    // The player is put 500 aside, navel included, so that a touch cannot break the object and
    // hide an error in the threshold.
    PutPlayer({500.0f, 0.0f, 0.0f});
    player.body.navelPosition = {500.0f, 0.0f, 0.0f};
    for (const Case& c : cases) {
        FallingObject rock;
        Ready(rock, c.bodyHeight);
        rock.typeId = c.id;
        // Body height is taken from this node, whose matrix Ready has already computed from the
        // height in the table.
        rock.body = rock.model->firstRoot;
        rock.radius = FallingObject::RadiusOf(c.id);
        rock.Think();
        EXPECT_EQ(rock.broken, c.breaks ? 1 : 0) << c.id << " at " << c.bodyHeight;
        EXPECT_EQ(rock.lifeState, c.breaks ? 2 : 0) << c.id;
        Release(rock);
    }
    EXPECT_TRUE(player.hits.empty());

    // Within radius + 6 of the body the player is struck once and the object breaks.
    FallingObject rock;
    Ready(rock, 20.0f);
    rock.typeId = 29;
    rock.body = rock.model->firstRoot;
    rock.radius = 6.0f;
    // The navel is 11.9 from the body at height 20, just inside 6 + 6 = 12. The player's position
    // is still 500 away, so the touch has to be measured to the navel, and height 20 is far above
    // the -44 threshold.
    player.body.navelPosition = {0.0f, 20.0f, 11.9f};
    rock.Think();
    ASSERT_EQ(player.hits.size(), 1u);
    EXPECT_FLOAT_EQ(player.hits[0].damage, 3.0f);
    EXPECT_EQ(player.hits[0].flags, 130u);
    EXPECT_EQ(player.hits[0].attacker, &rock);
    EXPECT_EQ(SoundCount("play 953"), 1);
    EXPECT_EQ(rock.broken, 1);
    // The navel has not moved and is still within reach, so it is the broken state that must
    // prevent another hit.
    rock.Think();
    rock.Think();
    EXPECT_EQ(player.hits.size(), 1u) << "it cannot touch the player a second time";
    Release(rock);
}

TEST_F(ExplosiveAndFallingTest, TheSameAttackCannotHitEitherObjectTwiceInARowWithoutTheCallersFlag)
{
    ExplosiveObject bomb;
    FallingObject rock;
    // The casts give the braced list a single element type, and the calls then go through the
    // common base. Neither object gets a model, since CanBeHit is the one method called.
    for (CommonCharacter* object : {static_cast<CommonCharacter*>(&bomb), static_cast<CommonCharacter*>(&rock)}) {
        object->knockback.lastHitId = 7;
        EXPECT_FALSE(object->CanBeHit(7, 0, false));
        EXPECT_TRUE(object->CanBeHit(7, 1, false));
        EXPECT_TRUE(object->CanBeHit(8, 0, false));
        // Id 8 with flag 1 passes both parts of the same-attack rule, which isolates lifeState 2
        // as the cause of the refusal.
        object->lifeState = 2;
        EXPECT_FALSE(object->CanBeHit(8, 1, false)) << "never while dying";
    }
}

} // namespace
