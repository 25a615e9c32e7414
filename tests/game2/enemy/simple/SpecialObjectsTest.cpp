// The special common objects: the spinning target's swing, break and word to its boss; the heavy
// object's threshold; the glowing object's pulse, flash and protection; the sonic-wave object's waves
// drawn without fog; the swaying object's pull.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game2/boss/GSRBoss.h"
#include "game2/enemy/simple/CommonObjectRules.h"
#include "game2/enemy/simple/GlowingObject.h"
#include "game2/enemy/simple/HeavyObject.h"
#include "game2/enemy/simple/SonicWaveObject.h"
#include "game2/enemy/simple/SpinningTarget.h"
#include "game2/enemy/simple/SwayingObject.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "support/ravav/RslWriter.h"
#include "SimpleActorFixture.h"

namespace {

constexpr float kObjectDegree = 3.1415927f / 180.0f;
const Vec3 kObjectFront{0.0f, 0.0f, 1.0f};

// Objects live on the stack of each test. Ready gives one a model and life, the test calls
// ReceiveDamage, CanBeHit or Think directly, and Release takes the object down again before it
// leaves scope.
class SpecialObjectsTest : public SimpleActorFixture {
protected:
    void Ready(CommonCharacter& object, float lifeValue)
    {
        object.kind = 1000;
        object.model = MakeModel({Gm2Node("ROOT")});
        // Life and maximum start equal, so the first hit is measured against a full object.
        object.life = object.maxLife = lifeValue;
        object.bodyRadius = 10.0f;
    }
};

TEST_F(SpecialObjectsTest, ASpinningTargetSwingsBackFromEachHitAndAtSeventyDamageBreaksAndTellsItsBoss)
{
    RslWriter items;
    items.stringTable = false;
    // The table only has to open here; its one item is sixteen zero bytes.
    items.Item("BOSS.BIN", Bytes(16, 0));
    const AlignedImage listBytes(items.Build(true));
    GSRBoss boss;
    boss.resourceTable = RslTable::Open(listBytes.data(), listBytes.size);
    ASSERT_NE(boss.resourceTable, nullptr);

    SpinningTarget target;
    Ready(target, 70.0f);
    EXPECT_TRUE(target.ReceiveDamage(30.0f, 0, 0, 1, 0.0f, 0, kObjectFront, false, nullptr));
    // The first hit tips the target 40 degrees, about 0.698 radians, around x.
    EXPECT_NEAR(target.rotation.x, 40.0f * kObjectDegree, 1e-5f);
    EXPECT_FLOAT_EQ(target.life, 40.0f);
    float expected = target.rotation.x;
    for (int frame = 0; frame < 4; ++frame) {
        target.Think();
        // Each Think flips the sign and keeps about 0.894 of the angle, the square root of 0.8.
        // From 40 degrees the swing runs -35.8, 32, -28.6, 25.6.
        expected *= -0.894427191f;
        EXPECT_NEAR(target.rotation.x, expected, 1e-6f) << "frame " << frame << ": it swings back, less each time";
    }

    // A hit while the player grabs counts toward the total but does nothing.
    player.grabbing = true;
    EXPECT_FALSE(target.ReceiveDamage(30.0f, 0, 0, 2, 0.0f, 0, kObjectFront, false, nullptr));
    EXPECT_FLOAT_EQ(target.life, 40.0f);
    EXPECT_FLOAT_EQ(target.damageTotal, 60.0f);
    player.grabbing = false;

    // Life falls from 40 to 10 here and to 0 with the next hit of 10, and that breaks the target.
    // The seventy are counted in lost life: damageTotal was already 60 before this hit because it
    // includes the ignored one.
    target.ReceiveDamage(30.0f, 0, 0, 3, 0.0f, 0, kObjectFront, false, nullptr);
    EXPECT_EQ(target.broken, 0);
    EXPECT_EQ(boss.perchLost, 0);
    target.ReceiveDamage(10.0f, 0, 0, 4, 0.0f, 0, kObjectFront, false, nullptr);
    EXPECT_EQ(target.broken, 1);
    EXPECT_EQ(target.lifeState, 2);
    // The target was given no pointer to the boss in this test, yet the break has to reach it, and
    // just once.
    EXPECT_EQ(boss.perchLost, 1);
    EXPECT_FALSE(target.CanBeHit(5, 1, false));
    // The bytes behind the table belong to listBytes, so the boss drops its pointer before either
    // of them is destroyed.
    boss.resourceTable = nullptr;
    Release(target);
}

TEST_F(SpecialObjectsTest, AHeavyObjectIgnoresHitsBelowOneThousand)
{
    struct Case {
        float damage;
        bool taken;
        float lifeAfter;
    };
    // The limit itself counts: 999 is refused and 1000 is taken. 2500 is more than the life of
    // 2000, which stops at 0 instead of going to -500.
    for (const Case c : {Case{999.0f, false, 2000.0f}, Case{1000.0f, true, 1000.0f}, Case{2500.0f, true, 0.0f}}) {
        HeavyObject heavy;
        Ready(heavy, 2000.0f);
        EXPECT_EQ(heavy.ReceiveDamage(c.damage, 0, 0, 9, 0.0f, 0, kObjectFront, false, nullptr), c.taken) << c.damage;
        EXPECT_FLOAT_EQ(heavy.life, c.lifeAfter) << c.damage;
        EXPECT_EQ(heavy.lifeState, c.lifeAfter == 0.0f ? 2 : 0) << c.damage;
        // -1 is the id the object holds before it has taken a hit.
        EXPECT_EQ(heavy.knockback.lastHitId, c.taken ? 9 : -1) << "only a taken hit is recorded";
        Release(heavy);
    }
}

TEST_F(SpecialObjectsTest, AGlowingObjectPulsesFlashesOnEveryHitAndIsDamagedOnlyOnceUnprotected)
{
    GlowingObject glow;
    Ready(glow, 10.0f);
    // A hit sets flashFrames to this length, and the strength of the flash is measured against it.
    glow.flashLength = 60;
    struct Case {
        int32_t tick;
        int32_t flash;
        int32_t lifeState;
        int32_t alpha;
    };
    // The pulse: (cos(tick mod 120 / 120 x 2 pi) + 1) x 10 + 5, plus the flash, held to 5..255.
    const Case cases[] = {{0, 0, 0, 25}, {60, 0, 0, 5}, {30, 0, 0, 15}, {150, 0, 0, 15},
                          {0, 60, 0, 255}, {60, 30, 0, 132}, {60, 0, 2, 255}};
    // Tick 30 is a quarter turn, so the cosine is 0 and the pulse 10 + 5 = 15; tick 150 wraps to
    // the same. With 30 of 60 flash frames left, half of 255 is added to the low pulse: 5 + 127.5
    // gives 132. A full flash on 25 would pass 255 and is held there. Life state 2 shows full
    // alpha without a flash.
    for (const Case& c : cases) {
        glow.tickTotal = c.tick;
        glow.flashFrames = c.flash;
        glow.lifeState = c.lifeState;
        // Whole values; a pulse midway may land a rounding step either side.
        EXPECT_NEAR(glow.PulseAlpha(), c.alpha, 1) << c.tick << " " << c.flash << " " << c.lifeState;
    }
    glow.lifeState = 0;
    glow.flashFrames = 0;
    EXPECT_EQ(glow.FlashTint(), GlowingObject::kTintRamp[0]) << "level 0 flashes from itself";
    // The tint runs from the previous ramp entry at a full flash to the level's own entry when the
    // flash is over. Level 0 has no previous entry, hence the case above.
    glow.level = 2;
    glow.flashFrames = 60;
    EXPECT_EQ(glow.FlashTint(), GlowingObject::kTintRamp[1]) << "a full flash shows the entry before";
    glow.flashFrames = 0;
    EXPECT_EQ(glow.FlashTint(), GlowingObject::kTintRamp[2]);
    glow.level = 0;

    // ReceiveDamage is called although CanBeHit refuses: a protected object still sounds and
    // flashes, and just its life is spared.
    glow.flags2 |= kCommonObjectProtected;
    EXPECT_FALSE(glow.CanBeHit(1, 1, false));
    glow.ReceiveDamage(4.0f, 0, 0, 1, 0.0f, 0, kObjectFront, false, nullptr);
    EXPECT_EQ(SoundCount("play 2888 at"), 1);
    EXPECT_EQ(glow.flashFrames, 60);
    EXPECT_FLOAT_EQ(glow.life, 10.0f) << "no damage while protected";
    // One Think uses up one flash frame.
    glow.Think();
    EXPECT_EQ(glow.flashFrames, 59);

    glow.flags2 &= ~kCommonObjectProtected;
    // Id 1 already came with the protected hit above and may come again.
    EXPECT_TRUE(glow.CanBeHit(1, 0, false)) << "it keeps no same-attack rule";
    glow.motionId = 1;
    EXPECT_FALSE(glow.CanBeHit(1, 0, false)) << "not while its motion 1 plays";
    glow.motionId = 0;
    glow.ReceiveDamage(4.0f, 0, 0, 2, 0.0f, 0, kObjectFront, false, nullptr);
    EXPECT_FLOAT_EQ(glow.life, 6.0f);
    EXPECT_EQ(SoundCount("play 2888 at"), 2);
    // The new hit starts the flash over from 59 to its full length.
    EXPECT_EQ(glow.flashFrames, 60);
    Release(glow);
}

TEST_F(SpecialObjectsTest, ASonicWaveObjectBreaksOnceAndIgnoresHitsWhileThePlayerGrabs)
{
    SonicWaveObject waves;
    Ready(waves, 10.0f);
    waves.Think();
    waves.Think();
    // Each Think adds one to the counter, which also drives the turning of the drawn waves.
    EXPECT_EQ(waves.frameCounter, 2);
    player.grabbing = true;
    EXPECT_FALSE(waves.ReceiveDamage(20.0f, 0, 0, 1, 0.0f, 0, kObjectFront, false, nullptr));
    EXPECT_FLOAT_EQ(waves.life, 10.0f);
    player.grabbing = false;
    // The same attack id as the ignored hit is taken now, so a hit during a grab does not use up
    // its id.
    EXPECT_TRUE(waves.ReceiveDamage(20.0f, 0, 0, 1, 0.0f, 0, kObjectFront, false, nullptr));
    EXPECT_EQ(waves.broken, 1);
    EXPECT_EQ(waves.lifeState, 2);
    EXPECT_FALSE(waves.CanBeHit(2, 1, false));
    Release(waves);
}

// The objects that answer an aim point of their own (where slash feedback, hit effects and the lock-on land)
// keep it above themselves at the player's height, whatever moved since they were built.
TEST_F(SpecialObjectsTest, TheAimingObjectsAimAboveThemselvesAtThePlayersHeightEveryThink)
{
    SpinningTarget target;
    GlowingObject glow;
    SonicWaveObject waves;
    struct Case {
        const char* name;
        CommonCharacter* object;
    };
    const Case cases[] = {{"spinning target", &target}, {"glowing object", &glow}, {"sonic-wave object", &waves}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ready(*c.object, 70.0f);
        // Position and player height both change between the two rounds. An aim point kept from
        // construction or from the first round would fail the second, where the height goes from
        // 13 to 21.
        for (const Vec3& at : {Vec3{30.0f, 2.0f, -40.0f}, Vec3{-5.0f, 0.0f, 8.0f}}) {
            c.object->position = at;
            player.body.navelPosition = {0.0f, at.x > 0.0f ? 12.0f : 20.0f, 0.0f};
            c.object->Think();
            const Vec3* aim = c.object->GetNavelPositionRef();
            EXPECT_FLOAT_EQ(aim->x, at.x);
            // The object's own height, 2 and then 0, does not enter into it.
            EXPECT_FLOAT_EQ(aim->y, player.body.navelPosition.y + 1.0f);
            EXPECT_FLOAT_EQ(aim->z, at.z);
        }
        Release(*c.object);
    }
}

TEST_F(SpecialObjectsTest, ASwayingObjectIsPulledTowardAPlayerCloserThanTenAndNeverDamaged)
{
    struct Case {
        Vec3 player;
        bool pulled;
    };
    // 9.99 is just inside and exactly 10 is already outside. At distance 0 there is no direction
    // to pull in, so the answer is no.
    const Case cases[] = {{{0, 0, -6}, true}, {{9.99f, 0, 0}, true}, {{0, 0, 10}, false}, {{0, 0, 0}, false}};
    for (const Case& c : cases) {
        Vec4 direction{};
        EXPECT_EQ(SwayingObject::PullOf({0, 0, 0}, c.player, &direction), c.pulled) << c.player.x << " " << c.player.z;
        // The direction is checked just for the pulled cases.
        if (c.pulled) {
            const float length = std::sqrt(c.player.x * c.player.x + c.player.z * c.player.z);
            // From the player to the object; the bone effects push along its negation, toward the player.
            EXPECT_NEAR(direction.x, -c.player.x / length, 1e-6f);
            EXPECT_NEAR(direction.z, -c.player.z / length, 1e-6f);
        }
    }
    SwayingObject sway;
    Ready(sway, 10.0f);
    EXPECT_FALSE(sway.ReceiveDamage(50.0f, 0, 0, 1, 0.0f, 0, kObjectFront, false, nullptr));
    EXPECT_FLOAT_EQ(sway.life, 10.0f);
    Release(sway);
}

} // namespace
