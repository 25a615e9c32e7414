// The particle pools other effects feed: the drops' sub-steps over the frames since the last draw, their
// catch-up step and landing, the cut-scene rates that change their motion, their splats, and the sparks'
// ranges, fades, draw and pool reuse.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/Monokuro.h"
#include "game2/effect/SimpleObj2.h"
#include "game2/effect/SimpleObj3.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "platform/crt/CrtRand.h"
#include "support/game2/FakeGameLinks.h"

namespace {

// Checks two particle pools that share a pattern: Emit takes a record from a fixed pool, stepping
// moves it, and a finished record goes back for reuse. Drops count frames in Update and spend them
// in Simulate or Draw, where they also land and turn into splats. Sparks advance in Update itself.
// The tests read the pool records directly and compare them with values worked out by hand. The
// cut-scene rate and the monochrome filter are shared state from outside the pools, so their setup
// order matters.
constexpr uint32_t kBloodRed = 0xFF000067u;

class SimpleObjTest : public EffectDrawFixture {
protected:
    void SetUp() override
    {
        EffectDrawFixture::SetUp();
        BuildSinTable();
        // The filter's list is reached through static calls and so outlives a single test; it is
        // emptied before and after each one.
        Monokuro::ForgetAll();
    }
    void TearDown() override
    {
        // Every task in this list is killed here, so a test that kills one itself has to take it
        // out of the list first.
        for (Task* t : made)
            t->Kill();
        Monokuro::ForgetAll();
        EffectDrawFixture::TearDown();
    }

    SimpleObj2* Drops(int32_t capacity, float floor, int32_t hold = 0, uint8_t vanish = 0)
    {
        // As the tests below show, 0.02 is taken off the vertical velocity per step, 1.5 turns a
        // drop's size into its splat's half-size, and 0.25 is what a splat loses per frame. The
        // velocity itself shrinks by a factor of 0.995 a step, not by the 0.99 passed here.
        SimpleObj2* obj = SimpleObj2::Create(capacity, kBloodRed, 0.99f, 0.02f, 1.5f, 0.25f, floor, hold, vanish);
        if (obj != nullptr)
            made.push_back(obj);
        return obj;
    }
    // One drop emitted, counted and given its catch-up step: it then moves with the falling drops.
    static SimpleObj2Drop* SettledDrop(SimpleObj2* obj, const Vec3& at, const Vec3& velocity)
    {
        obj->Emit(1.0f, at, velocity, 0.5f, 1.0f);
        obj->Update();
        // This step moves the drop by its velocity once, so callers take their start values from
        // the returned record, not from what they passed in. The newest drop is at the front of
        // the list, which is why First finds it.
        obj->Simulate();
        return DropOf(obj->falling.First());
    }

    static SimpleObj3Params Sparks(int32_t count)
    {
        // Fields not set below stay zero, so there is no texture unless a test adds one.
        SimpleObj3Params p = {};
        p.count = count;
        p.gravity = 0.038f;
        p.drag = 0.95f;
        p.holdMax = 5;
        p.holdMin = 2;
        p.fadeInMax = 50;
        p.fadeInMin = 25;
        p.fadeOutMax = 50;
        p.fadeOutMin = 25;
        p.speedMax = 0.3f;
        p.speedMin = 0.1f;
        p.riseMax = 0.3f;
        p.riseMin = 0.15f;
        p.sizeMax = 2.7f;
        p.sizeMin = 1.5f;
        p.colour = 0xDC3217FFu;
        p.jitter = 15;
        p.columns = 4;
        // Four columns and four rows make each atlas cell 0.25 wide and high in texture
        // coordinates.
        p.rows = 4;
        return p;
    }
    SimpleObj3* MakeSparks(const SimpleObj3Params& p)
    {
        SimpleObj3* obj = SimpleObj3::Create(p);
        if (obj != nullptr)
            made.push_back(obj);
        return obj;
    }

    std::vector<Task*> made;
};

TEST_F(SimpleObjTest, AFallingDropTakesOneSubStepPerFrameSinceTheLastDrawWithDampingToThePowerN)
{
    for (int32_t n = 1; n <= 4; ++n) {
        // The floor is far below, so no landing disturbs the motion.
        SimpleObj2* obj = Drops(4, -1000.0f);
        ASSERT_NE(obj, nullptr);
        SimpleObj2Drop* d = SettledDrop(obj, {0, 0, 0}, {0.5f, 0.25f, -1.0f});
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(d->isNew, 0);
        const Vec3 start = d->position, v = d->velocity;
        for (int32_t i = 0; i < n; ++i)
            obj->Update();
        obj->Simulate();
        const float m = float(n);
        // All n sub-steps use the velocity held at the start, and the previous position ends one
        // sub-step behind. With n = 2 the drop moves by 2v and the previous position by v.
        EXPECT_NEAR(d->previous.x, start.x + (m - 1) * v.x, 1e-5f) << n;
        EXPECT_NEAR(d->previous.z, start.z + (m - 1) * v.z, 1e-5f) << n;
        EXPECT_NEAR(d->position.x, start.x + m * v.x, 1e-5f) << n;
        EXPECT_NEAR(d->position.y, start.y + m * v.y, 1e-5f) << n;
        // Damping is applied once for the whole batch, and the fall is added undamped. For n = 2
        // the vertical velocity becomes v.y * 0.990025 - 0.04.
        const float c = std::pow(0.995f, m);
        EXPECT_NEAR(d->velocity.x, v.x * c, 1e-6f) << n;
        EXPECT_NEAR(d->velocity.y, v.y * c - 0.02f * m, 1e-6f) << n;
        EXPECT_EQ(obj->framesSinceDraw, 0);
    }
}

TEST_F(SimpleObjTest, ADropEmittedBeforeADrawTakesOneCatchUpStepAndLandsOnlyAtTheNextDraw)
{
    SimpleObj2* obj = Drops(4, -1.0f);
    ASSERT_TRUE(obj->Emit(1.0f, {0, 0, 0}, {0, -3.0f, 0}, 0.5f, 1.0f));
    SimpleObj2Drop* d = DropOf(obj->falling.First());
    // Read back from the record after Emit, so the check does not depend on where Emit places the
    // drop.
    const float emittedAt = d->position.y;
    obj->Update();
    obj->Simulate();
    EXPECT_NEAR(d->position.y, emittedAt - 3.0f, 1e-6f) << "one step of the velocity";
    // The drop is already below the floor at -1, yet must still count as falling until the next
    // simulation.
    EXPECT_LT(d->position.y, -1.0f);
    EXPECT_EQ(obj->splatCount, 0) << "a catch-up step cannot land";
    EXPECT_EQ(d->isNew, 0);
    obj->Update();
    obj->Simulate();
    EXPECT_EQ(obj->dropCount, 0);
    EXPECT_EQ(obj->splatCount, 1);
    // The landed drop keeps its record but is put 1.1 above the floor. Some fields change meaning
    // with the landing: previous.x now holds the half-size, and size holds the remaining hold.
    EXPECT_FLOAT_EQ(d->position.y, -1.0f + 1.1f);
    EXPECT_FLOAT_EQ(d->previous.x, 0.5f * 1.5f) << "the splat's half-size";
    EXPECT_EQ(obj->GetCount(), 1);
}

TEST_F(SimpleObjTest, ACutSceneAwayFromNormalSpeedScalesTheMotionAndDropsDampingAndTheSplatHold)
{
    // The rate is slowRate times speed. At a product of 1, such as 2 x 0.5, motion is normal and
    // damped; at other rates it is scaled and undamped. State 11 or a rate close to zero stops the
    // drop, and state 13 ignores the rate altogether.
    const struct {
        int32_t state;
        float slowRate, speed;
        bool moves, damped;
    } cases[] = {
        {9, 1.0f, 1.0f, true, true},    {9, 2.0f, 0.5f, true, true},  {9, 0.5f, 1.0f, true, false},
        {9, 1.0f, 2.0f, true, false},   {11, 1.0f, 1.0f, false, false}, {9, 0.00005f, 1.0f, false, false},
        {13, 0.25f, 3.0f, true, true},
    };
    for (const auto& c : cases) {
        SimpleObj2* obj = Drops(4, -1000.0f, 5);
        SimpleObj2Drop* d = SettledDrop(obj, {0, 0, 0}, {1.0f, 0, 0});
        ASSERT_NE(d, nullptr);
        // The fake is not handed to the drops: it takes effect by existing. It is therefore
        // created after the drop has settled, so that the catch-up step runs at normal speed.
        FakeDemo demo(0);
        demo.hasPart = true;
        demo.partState = c.state;
        demo.slowRate = c.slowRate;
        demo.timeScale = c.speed;
        const Vec3 start = d->position, v = d->velocity;
        obj->Update();
        obj->Simulate();
        // In state 13 the product would be 0.25 * 3 = 0.75, but the expected motion is one full
        // step.
        const float s = c.state == 13 ? 1.0f : c.slowRate * c.speed;
        if (!c.moves) {
            EXPECT_EQ(d->position.x, start.x) << c.state << " " << c.slowRate;
            EXPECT_EQ(obj->framesSinceDraw, 0) << "the counted frames are dropped";
            continue;
        }
        EXPECT_NEAR(d->position.x, start.x + v.x * s, 1e-5f) << c.slowRate << " " << c.speed;
        const float damping = c.damped ? 0.995f : 1.0f;
        EXPECT_FLOAT_EQ(d->velocity.x, v.x * damping) << c.slowRate << " " << c.speed;
        // Away from normal speed the pull downwards is scaled too: at rate 0.5 it is 0.01 for the
        // frame. Where damping applies the rate counts as 1, so the full 0.02 is used.
        EXPECT_NEAR(d->velocity.y, v.y * damping - 0.02f * (c.damped ? 1.0f : s), 1e-7f)
            << c.slowRate << " " << c.speed;
    }

    // A landed splat keeps its hold while the rate is not 1.
    SimpleObj2* obj = Drops(4, 0.0f, 3);
    // Settling takes the drop from 0.5 to about -1.5, below the floor at 0, and the next
    // simulation lands it with the full hold of 3.
    SimpleObj2Drop* d = SettledDrop(obj, {0, 0.5f, 0}, {0, -2.0f, 0});
    obj->Update();
    obj->Simulate();
    ASSERT_EQ(obj->splatCount, 1);
    FakeDemo demo(0);
    demo.hasPart = true;
    demo.partState = 9;
    demo.slowRate = 0.5f;
    obj->Update();
    obj->Simulate();
    EXPECT_EQ(d->size, 3);
}

TEST_F(SimpleObjTest, SplatsHoldThenShrinkAwayAndTheVanishFlagRemovesDropsOnLanding)
{
    const struct {
        int32_t hold;
        uint8_t vanish;
        int32_t drawsToFree; // simulations after landing until the splat is gone
    } cases[] = {{0, 0, 4}, {2, 0, 6}, {0, 1, 1}};
    for (const auto& c : cases) {
        SimpleObj2* obj = Drops(2, 0.0f, c.hold, c.vanish);
        SettledDrop(obj, {0, 0.5f, 0}, {0, -2.0f, 0});
        obj->Update();
        obj->Simulate();
        ASSERT_EQ(obj->dropCount, 0);
        int32_t draws = 0;
        // The limit of 20 turns a splat that never goes away into a failed check instead of an
        // endless loop.
        while (obj->GetCount() > 0 && draws < 20) {
            obj->Update();
            obj->Simulate();
            ++draws;
        }
        // Half-size 0.75 shrinks by 0.25 a frame: below 0 on the fourth shrinking frame.
        EXPECT_EQ(draws, c.drawsToFree) << c.hold << " " << int(c.vanish);
        EXPECT_EQ(obj->splatCount, 0);
    }
}

TEST_F(SimpleObjTest, AFullDropPoolRefusesTheEmissionAndAFreedRecordIsReusedFirstAtTheFront)
{
    SimpleObj2* obj = Drops(2, 0.0f, 0, 1);
    ASSERT_TRUE(obj->Emit(1.0f, {0, 5, 0}, {0, 0, 0}, 0.5f, 1.0f));
    ASSERT_TRUE(obj->Emit(1.0f, {0, 0.5f, 0}, {0, -2, 0}, 0.5f, 1.0f));
    SimpleObj2Drop* falling = DropOf(obj->falling.First());
    EXPECT_FALSE(obj->Emit(1.0f, {0, 0, 0}, {0, 0, 0}, 0.5f, 1.0f));
    EXPECT_EQ(obj->dropCount, 2);
    // Three rounds for the second drop: the catch-up step, the landing, then the removal. The
    // first drop hangs near height 5 with no starting velocity and stays in the pool.
    for (int i = 0; i < 3; ++i) {
        obj->Update();
        obj->Simulate();
    }
    ASSERT_EQ(obj->GetCount(), 1) << "the falling drop vanished on landing";
    ASSERT_TRUE(obj->Emit(1.0f, {0, 9, 0}, {0, 0, 0}, 0.5f, 1.0f));
    // The same address shows that the freed record was handed out again, and isNew must be set
    // afresh so that it gets its own catch-up step.
    EXPECT_EQ(DropOf(obj->falling.First()), falling);
    EXPECT_EQ(falling->isNew, 1);

    EXPECT_EQ(SimpleObj2::Create(0, 0, 0.99f, 0.02f, 1, 1, 0, 0, 0), nullptr);
    EXPECT_EQ(SimpleObj2::Create(-3, 0, 0.99f, 0.02f, 1, 1, 0, 0, 0), nullptr);
}

TEST_F(SimpleObjTest, DropsQueueForTheMonochromeFilterWhileItIsActiveAndLeaveItsListWhenKilled)
{
    Monokuro* filter = Monokuro::Create();
    made.push_back(filter);
    SimpleObj2* before = Drops(2, 0.0f);
    EXPECT_FALSE(Monokuro::IsEffectQueued(before));
    filter->SetActive(1);
    SimpleObj2* after = Drops(2, 0.0f);
    EXPECT_TRUE(Monokuro::IsEffectQueued(after)) << "queued at creation";
    // While the filter has the effect in its queue, the effect's own drawing is switched off.
    EXPECT_EQ(after->drawEnabled, 0);
    // A pool made before the filter became active joins the queue on its next Update.
    before->Update();
    EXPECT_TRUE(Monokuro::IsEffectQueued(before));
    after->Kill();
    // Index 2 is this pool, after the filter and the first pool; the order of creation above must
    // stay the same for this to hold.
    made.erase(made.begin() + 2);
    EXPECT_FALSE(Monokuro::IsEffectQueued(after));
    EXPECT_EQ(Monokuro::QueuedEffects(), 1);
}

TEST_F(SimpleObjTest, DropsDrawAsTwoCrossedStreaksAndSplatsAsFlatSquares)
{
    SimpleObj2* obj = Drops(4, 0.0f);
    SimpleObj2Drop* d = SettledDrop(obj, {0, 10, 0}, {0, -1.0f, 0});
    Begun().clear();
    // The settling step has used up the counted frame, so this draw shows the drop where it is.
    // Eight vertices make the two crossed quads.
    obj->Draw(); // nothing counted: no motion
    ASSERT_EQ(Begun().size(), 1u);
    EXPECT_EQ(Begun()[0].count, 8);
    // Tail 0.7 of the last step behind the drop, head one step ahead (streak factor 1).
    const EffectVertexRead tail = ReadVertex(Begun()[0], 0, 1), head = ReadVertex(Begun()[0], 2, 1);
    // The drop moves down, so the tail lies above it and the head below.
    EXPECT_NEAR(tail.position.y - d->position.y, 0.7f, 1e-5f);
    EXPECT_NEAR(head.position.y - d->position.y, -1.0f, 1e-5f);
    EXPECT_EQ(tail.colour[0], 0xFF);
    EXPECT_EQ(tail.colour[3], 0x67);

    SimpleObj2* landed = Drops(4, 0.0f, 2);
    SettledDrop(landed, {3, 0.5f, 4}, {0, -2.0f, 0});
    landed->Update();
    Begun().clear();
    // Draw runs the simulation for the frame just counted, so the drop lands here without a
    // separate Simulate call. The splat is then one quad around (3, 4) with half-size 0.75.
    landed->Draw();
    ASSERT_EQ(Begun().size(), 1u);
    EXPECT_EQ(Begun()[0].count, 4);
    const EffectVertexRead corner = ReadVertex(Begun()[0], 0, 1);
    EXPECT_FLOAT_EQ(corner.position.x, 3 - 0.75f);
    EXPECT_FLOAT_EQ(corner.position.y, 1.1f);
    EXPECT_FLOAT_EQ(corner.position.z, 4 - 0.75f);
}

TEST_F(SimpleObjTest, SparkRangesWithoutSpanGiveZeroSoFadesStepByOneAndHoldsEndAtOnce)
{
    SimpleObj3Params p = Sparks(4);
    // A range whose max is not above its min yields 0, not the min. For the hold that 0 stands; a
    // fade step is raised to 1, as with 0 the alpha would never change.
    p.holdMax = p.holdMin = 5;
    p.fadeInMax = p.fadeInMin = 30;
    p.fadeOutMax = 40;
    p.fadeOutMin = 41;
    p.jitter = 0;
    SimpleObj3* sparks = MakeSparks(p);
    ASSERT_TRUE(sparks->Emit({1, 2, 3}));
    const SimpleObj3Particle* s = reinterpret_cast<SimpleObj3Particle*>(sparks->live.First());
    EXPECT_EQ(s->hold, 0);
    EXPECT_EQ(s->fadeIn, 1);
    EXPECT_EQ(s->fadeOut, 1);
    EXPECT_EQ(s->colour, 0xDC321700u) << "the base colour, alpha starting at 0";

    // A drawn range stays inside [min, max), and the colour within the jitter.
    SimpleObj3* ranged = MakeSparks(Sparks(64));
    for (int i = 0; i < 64; ++i)
        ASSERT_TRUE(ranged->Emit({0, 0, 0}));
    ranged->EachLive([](SimpleObj3Particle* q) {
        EXPECT_GE(q->hold, 2);
        EXPECT_LT(q->hold, 5);
        EXPECT_GE(q->fadeIn, 25);
        EXPECT_LT(q->fadeIn, 50);
        // Red is the top byte. Its base 0xDC is 220, so the jitter keeps it from 205 up to but not
        // including 235.
        const int32_t red = int32_t(q->colour >> 24);
        EXPECT_GE(red, 0xDC - 15);
        EXPECT_LT(red, 0xDC + 15);
        EXPECT_TRUE(q->u == 0.0f || q->u == 0.25f || q->u == 0.5f || q->u == 0.75f);
    });
}

TEST_F(SimpleObjTest, ASparkFadesInHoldsAndFadesOutThenItsRecordIsReusedFirst)
{
    SimpleObj3Params p = Sparks(2);
    // Since the max is never drawn, a span of one leaves a single possible value and takes the
    // chance out of the test.
    p.holdMax = 3;
    p.holdMin = 2; // hold 2
    p.fadeInMax = 101;
    p.fadeInMin = 100; // 100 a frame
    p.fadeOutMax = 61;
    p.fadeOutMin = 60; // 60 a frame
    SimpleObj3* sparks = MakeSparks(p);
    ASSERT_TRUE(sparks->Emit({0, 0, 0}));
    ASSERT_TRUE(sparks->Emit({0, 0, 0}));
    EXPECT_FALSE(sparks->Emit({0, 0, 0})) << "the pool is full";
    // New sparks go to the front, so the one after the first is the older of the two.
    SimpleObj3Particle* oldest = reinterpret_cast<SimpleObj3Particle*>(sparks->live.After(sparks->live.First()));
    // Alpha 100, 200, then 255 (faded in, and the hold starts counting in the same frame), held one more
    // frame, then 195, 135, 75, 15, and below 0 on the next.
    const int32_t alphas[] = {100, 200, 255, 255, 195, 135, 75, 15};
    for (int32_t expected : alphas) {
        sparks->Update();
        EXPECT_EQ(int32_t(oldest->colour & 0xFF), expected);
    }
    // 15 - 60 falls below 0, and both sparks, having faded in step, are freed in this update. The
    // older one is freed last and therefore comes back first.
    sparks->Update();
    EXPECT_EQ(sparks->GetCount(), 0);
    ASSERT_TRUE(sparks->Emit({0, 0, 0}));
    EXPECT_EQ(reinterpret_cast<SimpleObj3Particle*>(sparks->live.First()), oldest)
        << "the last record freed is the first reused";
    EXPECT_EQ(SimpleObj3::Create(Sparks(0)), nullptr);
}

TEST_F(SimpleObjTest, ASparkIsDrawnFromItsPreviousPositionToTwiceItsSizeAboveTheCurrentOne)
{
    GcTexture atlas = SmallTexture();
    SimpleObj3Params p = Sparks(2);
    p.texture = &atlas;
    SimpleObj3* sparks = MakeSparks(p);
    ASSERT_TRUE(sparks->Emit({0, 0, 0}));
    sparks->Update();
    const SimpleObj3Particle* s = reinterpret_cast<SimpleObj3Particle*>(sparks->live.First());
    Begun().clear();
    sparks->Draw();
    ASSERT_EQ(Begun().size(), 1u);
    const EffectVertexRead top = ReadVertex(Begun()[0], 0, 1), bottom = ReadVertex(Begun()[0], 3, 1);
    // The camera looks down -z with y up: right is x, up is y.
    EXPECT_NEAR(top.position.y, s->position.y + 2 * s->halfWidth, 1e-5f);
    EXPECT_NEAR(bottom.position.y, s->previous.y, 1e-5f);
    EXPECT_NEAR(std::fabs(top.position.x - s->position.x), s->halfWidth, 1e-5f);
    EXPECT_FLOAT_EQ(top.uv[0][0], s->u);
    // The bottom edge lies one atlas row below the cell's start, 1 / 4 = 0.25.
    EXPECT_FLOAT_EQ(bottom.uv[0][1], s->v + 0.25f);
}

} // namespace
