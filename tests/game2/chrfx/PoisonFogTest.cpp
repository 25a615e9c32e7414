// The poison cloud: puffs fan out of the emitter node, a full cloud refuses a puff without drawing a random
// number, a puff lives 800 updates and fades over 60, pushes spare young puffs and reach full strength at
// age 13, the sphere and centre queries, clearing, and the additive camera-facing quads of the draw.
#include <cmath>

#include <gtest/gtest.h>

#include "ProjectileFixture.h"
#include "game2/chrfx/PoisonFog.h"
#include "game2/system/util/GameRandom.h"

namespace {

// Checks the cloud through its fixed array of puffs, some sent out by Emit and some written
// straight into a slot. Emit is used where the launch, the random numbers or the hum matter;
// hand-placed puffs are used where a query, push or draw needs exact ages, scales and positions.
// liveCount has to agree with the alive flags in both cases. Humming puffs own a sound that must
// be stopped however they go: by fading out, by Clear or with the cloud.
class PoisonFogs : public ProjectileFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs first, and the smoke image is then in place before any test creates
        // a cloud.
        ProjectileFixture::SetUp();
        UseEffectImages({"poisonfog-smoke.BIN"});
    }
    // Fills a slot without a launch, so no number is drawn and no hum starts. The live count rises
    // only if the slot was dead, so filling the same slot twice does not count it twice. The puff
    // is returned so that a test can alter one more field.
    static PoisonFog::Puff& LivePuff(PoisonFog& fog, int i, const Vec3& at, uint32_t age, float scale = 2.0f)
    {
        PoisonFog::Puff& puff = fog.puffs[i];
        if (puff.alive == 0)
            ++fog.liveCount;
        puff.alive = 1;
        puff.position = at;
        puff.velocity = {0, 0, 0};
        puff.age = age;
        puff.scale = scale;
        puff.alpha = 255.0f;
        return puff;
    }
};

TEST_F(PoisonFogs, PuffsFanOutOfTheEmitterAndAFullCloudRefusesOneWithoutARandomDraw)
{
    ModelNode emitter = OwnerNodeAt({5, 30, -2});
    PoisonFog* fog = Active(PoisonFog::Create(&emitter));
    EXPECT_EQ(fog->smoke.height, 4) << "the smoke image of the effect table";
    ASSERT_TRUE(fog->Emit(1.5707964f, true));
    const PoisonFog::Puff& first = fog->puffs[0];
    EXPECT_EQ(first.alive, 1);
    EXPECT_FLOAT_EQ(first.position.x, 5.0f);
    EXPECT_FLOAT_EQ(first.position.y, 30.0f);
    EXPECT_FLOAT_EQ(first.scale, 2.0f);
    EXPECT_FLOAT_EQ(first.alpha, 255.0f);
    // The spread changes only the direction; the launch speed is 1.1 whichever way the puff goes.
    EXPECT_NEAR(Distance(first.velocity, {0, 0, 0}), 1.1f, 1e-5f);
    // Yaw 90 degrees turns +Z to +X; the spread is at most 15 degrees either way.
    EXPECT_GT(first.velocity.x, 1.1f * std::cos(15.0f * 0.017453292f) - 1e-5f);
    EXPECT_FLOAT_EQ(first.velocity.y, 0.0f);
    EXPECT_NE(first.hum, 0u);
    EXPECT_EQ(SoundCalls("play 1633").size(), 1u);

    // With the first puff these 999 fill all 1000 slots. They ask for no hum, so the sound count
    // at the end stays at one.
    for (int i = 1; i < 1000; ++i)
        ASSERT_TRUE(fog->Emit(0.0f, false)) << i;
    EXPECT_EQ(fog->liveCount, 1000);
    const uint32_t seed = GameRandSeed;
    EXPECT_FALSE(fog->Emit(0.0f, true));
    EXPECT_EQ(GameRandSeed, seed) << "no draw for a refused puff";
    EXPECT_EQ(fog->liveCount, 1000);
    EXPECT_EQ(SoundCalls("play").size(), 1u) << "only the first puff asked for its hum";
    fog->Kill();
}

TEST_F(PoisonFogs, APuffSwellsToItsMostAndLivesEightHundredUpdatesThenFadesOverSixtyAndStopsItsHum)
{
    ModelNode emitter = OwnerNodeAt({0, 0, 0});
    PoisonFog* fog = Active(PoisonFog::Create(&emitter));
    ASSERT_TRUE(fog->Emit(0.0f, true));
    // Kept aside so that the stop can be matched to the very sound this puff started.
    const uint32_t hum = fog->puffs[0].hum;
    int fadeFrom = 0;
    int diedAt = 0;
    for (int update = 1; update <= 900 && diedAt == 0; ++update) {
        fog->Update();
        const PoisonFog::Puff& puff = fog->puffs[0];
        // Death is checked first, so that the alpha of a dead puff is never taken for the start of
        // the fade.
        if (puff.alive == 0)
            diedAt = update;
        else if (fadeFrom == 0 && puff.alpha < 255.0f)
            fadeFrom = update;
        // Growing from 2 by 0.025, a puff reaches 18 after 640 updates. At 700 it would be 19.5
        // without the limit, so the narrow range shows that growth has stopped.
        if (update == 700) {
            EXPECT_GE(puff.scale, 18.0f) << "grown by 0.025 an update";
            EXPECT_LT(puff.scale, 18.0f + 0.025f);
            EXPECT_LT(Distance(puff.velocity, {0, 0, 0}), 1e-3f) << "slowed to a standstill";
        }
    }
    // The first fading step falls in update 800 and the sixtieth in 859, since 255 / 4.25 = 60;
    // the puff is removed in update 860.
    EXPECT_EQ(fadeFrom, 800);
    EXPECT_EQ(diedAt, 860) << "alpha 0 after sixty steps of 4.25; gone at the next update";
    EXPECT_EQ(fog->liveCount, 0);
    EXPECT_EQ(SoundCalls("stop " + std::to_string(hum)).size(), 1u);
    EXPECT_FALSE(fog->GetCentre(nullptr)) << "no puff left to average";
    fog->Kill();
}

TEST_F(PoisonFogs, PushSparesPuffsOfAgeThreeOrLessAndReachesFullStrengthAtThirteen)
{
    ModelNode emitter = OwnerNodeAt({0, 0, 0});
    PoisonFog* fog = Active(PoisonFog::Create(&emitter));
    struct Case {
        uint32_t age;
        float moved;
    };
    // The strength is (age - 3) / 10, held between 0 and 1: age 4 gives 0.1, age 8 gives 0.5, and
    // from 13 on it stays at 1.
    const Case cases[] = {{0, 0.0f}, {3, 0.0f}, {4, 0.1f}, {8, 0.5f}, {13, 1.0f}, {40, 1.0f}};
    for (int i = 0; i < 6; ++i)
        LivePuff(*fog, i, {0, 0, 0}, cases[i].age);
    // The direction is used at its own length, not normalised. At full strength a puff moves by
    // (2, 0, -6), at age 8 by (1, 0, -3).
    fog->Push(2.0f, {1, 0, -3});
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(fog->puffs[i].position.x, 2.0f * cases[i].moved, 1e-5f) << "age " << cases[i].age;
        EXPECT_NEAR(fog->puffs[i].position.z, -6.0f * cases[i].moved, 1e-5f) << "age " << cases[i].age;
    }
    fog->Kill();
}

TEST_F(PoisonFogs, TouchesMeasuresFromEachPuffAndTheCentreIsTheMeanOfTheLivePuffs)
{
    ModelNode emitter = OwnerNodeAt({0, 0, 0});
    PoisonFog* fog = Active(PoisonFog::Create(&emitter));
    Vec3 centre = {7, 7, 7};
    EXPECT_FALSE(fog->GetCentre(&centre));
    EXPECT_FLOAT_EQ(centre.x, 7.0f) << "left untouched without a live puff";
    EXPECT_FALSE(fog->Touches(100.0f, {0, 0, 0}));

    // A puff reaches 0.6 of its scale. Slots 0 and 5 leave dead slots between them, so the queries
    // must pass over those instead of stopping at the first.
    LivePuff(*fog, 0, {0, 0, 0}, 0, 10.0f); // reach 6 + radius
    LivePuff(*fog, 5, {20, 0, 0}, 0, 5.0f); // reach 3 + radius
    struct Case {
        Vec3 point;
        float radius;
        bool touches;
    };
    const Case cases[] = {
        {{0, 7.9f, 0}, 2.0f, true},   // 7.9 < 8
        {{0, 8.0f, 0}, 2.0f, false},  // the bound itself is out
        {{20, 0, 4.9f}, 2.0f, true},  // the second puff
        {{11, 0, 0}, 2.0f, false},    // between them
        {{11, 0, 0}, 6.0f, true},     // 12 from the first, 9 from the second: both reach with radius 6
    };
    for (const Case& c : cases)
        EXPECT_EQ(fog->Touches(c.radius, c.point), c.touches)
            << c.point.x << " " << c.point.y << " " << c.point.z << " r " << c.radius;
    ASSERT_TRUE(fog->GetCentre(&centre));
    // The mean of 0 and 20 is 10: both puffs count equally although one is twice the scale of the
    // other.
    EXPECT_FLOAT_EQ(centre.x, 10.0f);
    EXPECT_FLOAT_EQ(centre.y, 0.0f);

    fog->Clear();
    EXPECT_EQ(fog->liveCount, 0);
    EXPECT_FALSE(fog->Touches(100.0f, {0, 0, 0}));
    fog->Kill();
}

TEST_F(PoisonFogs, ClearAndTheEndStopTheHumsOfThePuffsStillAlive)
{
    ModelNode emitter = OwnerNodeAt({0, 0, 0});
    PoisonFog* fog = Active(PoisonFog::Create(&emitter));
    ASSERT_TRUE(fog->Emit(0.0f, true));
    ASSERT_TRUE(fog->Emit(0.0f, true));
    fog->Clear();
    EXPECT_EQ(SoundCalls("stop").size(), 2u);
    ASSERT_TRUE(fog->Emit(0.0f, true));
    // This takes the other way to end a cloud: the request is only noted here, and the next Update
    // carries it out. Two stops came from Clear, and the third belongs to the puff sent out after
    // it.
    fog->killRequest = 1;
    fog->Update();
    EXPECT_EQ(SoundCalls("stop").size(), 3u) << "a killed cloud leaves no hum behind";
}

TEST_F(PoisonFogs, DrawsOneAdditiveCameraFacingQuadPerLivePuffFromCellsOfTheAtlas)
{
    ModelNode emitter = OwnerNodeAt({0, 0, 0});
    PoisonFog* fog = Active(PoisonFog::Create(&emitter));
    Begun().clear();
    fog->Draw();
    EXPECT_TRUE(Begun().empty()) << "nothing without puffs";

    LivePuff(*fog, 0, {1, 2, 3}, 0, 2.0f);
    // Slot 9 is the second live puff but not the second slot, so the test can tell whether the
    // atlas cell follows the slot or the order of drawing.
    LivePuff(*fog, 9, {-4, 0, 0}, 0, 3.0f).alpha = 127.5f;
    Begun().clear();
    fog->Draw();
    // Both puffs go into a single draw of eight vertices, four each in slot order, so puff 9
    // starts at vertex 4.
    ASSERT_EQ(Begun().size(), 1u);
    ASSERT_EQ(Begun()[0].count, 8u);
    // Puff 0: full colour, cell 0; its corners lie scale x sqrt 2 from its position, in the camera's plane.
    for (uint32_t v = 0; v < 4; ++v) {
        const EffectVertexRead r = ReadVertex(Begun()[0], v, 1);
        EXPECT_EQ(r.colour[0], 46);
        EXPECT_EQ(r.colour[1], 176);
        EXPECT_EQ(r.colour[2], 112);
        EXPECT_EQ(r.colour[3], 255);
        EXPECT_NEAR(Distance(r.position, {1, 2, 3}), 2.0f * std::sqrt(2.0f), 1e-4f);
        EXPECT_NEAR(r.position.z, 3.0f, 1e-4f) << "the camera looks along -Z";
    }
    // Each cell is a quarter wide and half high, which makes eight in the atlas. Cell 1 covers u
    // from 0.25 to 0.5 and v from 0 to 0.5.
    const float cellOne[4][2] = {{0.25f, 0.5f}, {0.25f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.5f}};
    for (uint32_t v = 0; v < 4; ++v) {
        const EffectVertexRead r = ReadVertex(Begun()[0], 4 + v, 1);
        // An alpha of 127.5 is half of 255, so 46, 176 and 112 become 23, 88 and 56. The colour
        // itself must dim because the blending is additive.
        EXPECT_EQ(r.colour[0], 23) << "half alpha halves the colour";
        EXPECT_EQ(r.colour[1], 88);
        EXPECT_EQ(r.colour[2], 56);
        EXPECT_FLOAT_EQ(r.uv[0][0], cellOne[v][0]) << "puff 9 takes cell 9 mod 8";
        EXPECT_FLOAT_EQ(r.uv[0][1], cellOne[v][1]);
    }
    fog->Kill();
}

} // namespace
