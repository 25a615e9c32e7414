// The beam dragon and its joint list: the list's pushes and trims; the dragon's road through its states at
// the scripted heights; its tail anchored at the start while the spine fills; a body built in curve order
// from head to tail and drawn as eight ribbons; one splash per 180 frames of surface crossings over ground
// that the outer collision does not count; and sounds stopped, not the dragon, while the player is down.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ProjectileFixture.h"
#include "console/gx/GxDisplayList.h"
#include "game2/chrfx/BeamDragon.h"
#include "game2/model/GameUtility.h"
#include "libsrc2/ravav/coll/GcCollModel.h"
#include "libsrc2/ravav/coll/GcCollObject.h"
#include "support/game2/FakeCameraShake.h"

namespace {

// The stamps of a list's counted joints, in order.
std::vector<int32_t> DragonStamps(const JointList& list)
{
    std::vector<int32_t> stamps;
    for (int32_t i = 0; i < list.count; ++i)
        stamps.push_back(list.At(i).stamp);
    return stamps;
}

EffectParticle DragonJoint(int32_t stamp)
{
    EffectParticle joint;
    joint.stamp = stamp;
    joint.position = {float(stamp), 0, 0};
    return joint;
}

TEST(JointLists, PushesMoveTheLaterJointsBackDroppingTheLastAndTrimsResetTheEnd)
{
    // b: push back, f: push front, s: push second (each with the new joint's stamp), r: remove last; on a
    // list of capacity 4.
    struct DragonOp {
        char op;
        int32_t stamp;
    };
    // A full list drops its last joint on a front or second push but ignores a push at the back,
    // and removing from an empty list does nothing. Each push counts one joint: a second push on
    // an empty list puts joint 1 in place 1 and leaves the blank joint 0 in place 0, so the next
    // one gives {0, 2}.
    const struct {
        std::vector<DragonOp> ops;
        std::vector<int32_t> stamps;
    } cases[] = {
        {{{'b', 1}, {'b', 2}}, {1, 2}},
        {{{'b', 1}, {'b', 2}, {'s', 3}}, {1, 3, 2}},
        {{{'b', 1}, {'b', 2}, {'b', 3}, {'b', 4}, {'s', 5}}, {1, 5, 2, 3}},
        {{{'b', 1}, {'b', 2}, {'b', 3}, {'b', 4}, {'f', 5}}, {5, 1, 2, 3}},
        {{{'b', 1}, {'b', 2}, {'b', 3}, {'b', 4}, {'b', 5}}, {1, 2, 3, 4}},
        {{{'b', 1}, {'b', 2}, {'r', 0}}, {1}},
        {{{'r', 0}, {'b', 1}}, {1}},
        {{{'s', 1}, {'s', 2}}, {0, 2}},
        {{{'b', 1}, {'b', 2}, {'b', 3}, {'r', 0}, {'r', 0}, {'s', 4}}, {1, 4}},
    };
    for (const auto& c : cases) {
        JointList list;
        list.Reserve(4);
        std::string shown;
        for (const DragonOp& step : c.ops) {
            shown += step.op + std::to_string(step.stamp) + " ";
            switch (step.op) {
            case 'b': list.PushBack(DragonJoint(step.stamp)); break;
            case 'f': list.PushFront(DragonJoint(step.stamp)); break;
            case 's': list.PushSecond(DragonJoint(step.stamp)); break;
            default: list.RemoveLast(); break;
            }
        }
        EXPECT_EQ(DragonStamps(list), c.stamps) << shown;
    }
    JointList list;
    list.Reserve(3);
    list.PushBack(DragonJoint(7));
    list.PushBack(DragonJoint(8));
    list.RemoveLast();
    // Place 1 is past the count of 1 but inside the capacity, so it can still be read; it held x 8
    // before the removal.
    EXPECT_FLOAT_EQ(list.At(1).position.x, 0.0f) << "the removed joint is reset";
    EXPECT_FLOAT_EQ(list.At(1).scale, 1.0f);
    EXPECT_GE(list.At(1).phase, 0);
    EXPECT_LE(list.At(1).phase, 30);
    JointList copy;
    copy.Reserve(9);
    copy.Assign(list);
    EXPECT_EQ(copy.capacity, 3);
    EXPECT_EQ(DragonStamps(copy), std::vector<int32_t>{7});
    JointList tiny;
    tiny.Reserve(1);
    tiny.PushSecond(DragonJoint(1));
    EXPECT_EQ(tiny.count, 0) << "no second place in a list of one";
}

class BeamDragons : public ProjectileFixture {
protected:
    // What the dragons share outlives a single test, so it is cleared on both sides of each one;
    // the base set-up comes first and, in TearDown, the base teardown last.
    void SetUp() override
    {
        ProjectileFixture::SetUp();
        BeamDragon::ResetShared();
    }
    void TearDown() override
    {
        BeamDragon::ResetShared();
        ProjectileFixture::TearDown();
    }
    // Ground: a wide sphere under the origin seen by the stage's line tests, and the outer collision
    // "soto_col" far off to the side.
    static std::unique_ptr<ProjectileStage> DragonStage()
    {
        auto stage = std::make_unique<ProjectileStage>(
            std::vector<ProjectileStage::Table>{},
            std::vector<GclfWriter::Node>{ScriptedStage::Sphere("GROUND", {0, 0, 0}, 100.0f),
                                          ScriptedStage::Sphere("SOTO_COL", {1000, 0, 0}, 100.0f)});
        stage->model.SetGroupMask(4);
        return stage;
    }
    FakeCameraShake shakes;
};

TEST_F(BeamDragons, ItChasesClimbsCirclesDivesLurksBurstsAndLeavesAtTheScriptedHeights)
{
    FakeActor& player = UsePlayer({0, 150, 0});
    const Vec3 start = {0, 150, -200};
    BeamDragon* dragon = Active(BeamDragon::Create(&start, nullptr));
    // Per change of state: the head's height the update found (the one it tested) and the update before's.
    std::vector<int32_t> road = {dragon->state};
    std::vector<float> heights = {dragon->headPosition.y};
    std::vector<float> before = {dragon->headPosition.y};
    float earlier = dragon->headPosition.y;
    for (int update = 1; update <= 20000 && road.back() != BeamDragon::kEnd; ++update) {
        // State and height are read before the update, because that height is the one the update
        // tests when it decides to change state. The limit of 20000 makes a dragon that never ends
        // fail instead of hanging.
        const int32_t state = dragon->state;
        const float found = dragon->headPosition.y;
        dragon->Update();
        if (dragon->state != state) {
            road.push_back(dragon->state);
            heights.push_back(found);
            before.push_back(earlier);
        }
        earlier = found;
    }
    // With each state entered once and in order, an index into heights and before is the state's
    // own number. The assertion stops the test here otherwise, since the checks below read up to
    // index 8.
    ASSERT_EQ(road, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    // A pair of checks pins a threshold: the height found by the changing update has passed it,
    // and the one an update earlier had not.
    EXPECT_GT(heights[3], 199.75f) << "the climb ends above 199.75";
    EXPECT_LE(before[3], 199.75f);
    EXPECT_LT(heights[5], -350.25f) << "the dive ends below -350.25";
    EXPECT_GE(before[5], -350.25f);
    EXPECT_GT(player.position.y - heights[7], -100.0f);
    EXPECT_LT(player.position.y - heights[7], 100.0f) << "the burst ends within 100 under the player";
    EXPECT_GT(heights[8], 1149.75f) << "it leaves above 1149.75";
    EXPECT_LE(before[8], 1149.75f);
    int lurkShakes = 0;
    int burstShakes = 0;
    // Without a stage there is no ground, so no surface shake with number 7 joins in, and the
    // amplitude alone tells the lurk's shakes from the burst's.
    for (const auto& [number, amplitude] : shakes.starts) {
        EXPECT_EQ(number, 2);
        lurkShakes += amplitude == 2.0f ? 1 : 0;
        burstShakes += amplitude == 1.5f ? 1 : 0;
    }
    EXPECT_EQ(lurkShakes, 201) << "every update of the lurk until its counter passes 200";
    EXPECT_GT(burstShakes, 0);
    dragon->Update();
    // BeamDragon has a state member of its own that hides the task's, so the cast is needed to
    // reach the one that holds kTaskDying.
    EXPECT_EQ(static_cast<Task*>(dragon)->state, kTaskDying);
    EXPECT_EQ(SoundCalls("play 1819").size(), 1u);
    EXPECT_EQ(SoundCalls("play 1820").size(), 1u);
}

TEST_F(BeamDragons, ItsTailStaysAtTheStartWhileTheSpineFillsAndTheBodyRunsInCurveOrderFromTheHead)
{
    // The player is so far along +Z that the dragon flies a straight course, which lets z alone
    // order the body points below.
    UsePlayer({0, 0, 100000});
    const Vec3 start = {0, 0, 0};
    BeamDragon* dragon = Active(BeamDragon::Create(&start, nullptr));
    dragon->state = BeamDragon::kChaseForEver;
    int fullAt = 0;
    for (int update = 1; update <= 200; ++update) {
        dragon->Update();
        if (dragon->IsGrowing()) {
            ASSERT_GT(dragon->body.count, 0);
            const Vec3 last = dragon->body.At(dragon->body.count - 1).position;
            ASSERT_FLOAT_EQ(last.z, 0.0f) << "anchored at the start; update " << update;
        } else if (fullAt == 0) {
            fullAt = update;
        }
    }
    // Four joints in the first four updates, then one more every 12th.
    EXPECT_EQ(fullAt, 132);
    const JointList& body = dragon->body;
    EXPECT_GE(body.count, 14 * 6 - 5);
    EXPECT_GT(body.At(body.count - 1).position.z, 0.0f) << "the tail has left the start";
    for (int32_t i = 1; i < body.count; ++i)
        EXPECT_LT(body.At(i).position.z, body.At(i - 1).position.z) << "from the head back; point " << i;
    Begun().clear();
    dragon->Draw();
    int strips = 0;
    for (const auto& primitive : Begun())
        if (primitive.primitive == kGxTriangleStrip) {
            ++strips;
            // Each ribbon has two vertices per body point, so 79 points make strips of 158.
            EXPECT_EQ(primitive.count, 2 * body.count);
        }
    EXPECT_EQ(strips, 8);
    Vec3 hit{};
    const Vec3 middle = body.At(body.count / 2).position;
    // The sphere reaches 2 and stands 4.9 aside of the body's line, so the touch needs the body's
    // own thickness to cover at least 2.9.
    EXPECT_TRUE(dragon->Touches({middle.x + 4.9f, middle.y, middle.z}, 2.0f, &hit));
    EXPECT_FALSE(dragon->Touches({middle.x + 40.0f, middle.y, middle.z}, 2.0f, &hit));
    dragon->Kill();
}

TEST_F(BeamDragons, GroundIsFoundStraightBelowOrAboveButNotInTheOuterCollision)
{
    auto stage = DragonStage();
    // The first two points lie above and below the ground sphere, so the search has to look both
    // ways. At (1000, 0, 0) there is nothing but the outer collision, which must not count, and at
    // (3000, 0, 0) nothing at all.
    const struct {
        Vec3 point;
        bool ground;
    } cases[] = {{{0, 500, 0}, true}, {{50, -800, 0}, true}, {{1000, 0, 0}, false}, {{3000, 0, 0}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(BeamDragon::HasGround(c.point), c.ground) << c.point.x << " " << c.point.y;
    // The search leaves the outer collision out by switching it off for a while. If it stayed off,
    // later line tests on the same stage would miss it, so node and object must both be enabled
    // again. The lookup finds it although the stage spells the name in capitals.
    GcCollNode* outer = stage->model.FindNode("soto_col");
    ASSERT_NE(outer, nullptr);
    EXPECT_TRUE(outer->Enabled()) << "switched back on";
    EXPECT_TRUE(outer->object->Enabled());
}

TEST_F(BeamDragons, CrossingsOfTheSurfaceSplashOncePerHundredEightyFrames)
{
    auto stage = DragonStage();
    UsePlayer({0, -1000, 0});
    const Vec3 start = {0, 151, 0};
    BeamDragon* dragon = Active(BeamDragon::Create(&start, nullptr));
    dragon->state = BeamDragon::kChaseForEver;
    std::vector<int> splashes;
    for (int update = 1; update <= 200; ++update) {
        // Head down, a little above the surface: every update crosses it.
        dragon->headPosition = {0, 151, 0};
        dragon->pitch = kHalfPi;
        const size_t before = SoundCalls("play 1817").size();
        dragon->Update();
        // This proves that the update did cross the surface, so an update without a splash is one
        // held back by the wait.
        ASSERT_LT(dragon->headPosition.y, BeamDragon::kSurface);
        if (SoundCalls("play 1817").size() > before)
            splashes.push_back(update);
    }
    // The first crossing splashes at once and the next splash comes 180 updates later, at 181; a
    // third would fall at 361, past the end of the loop.
    EXPECT_EQ(splashes, (std::vector<int>{1, 181}));
    int surfaceShakes = 0;
    for (const auto& [number, amplitude] : shakes.starts)
        surfaceShakes += number == 7 && amplitude == 3.0f ? 1 : 0;
    EXPECT_EQ(surfaceShakes, 2);
    dragon->Kill();
}

TEST_F(BeamDragons, WithThePlayerDownTheSoundsStopButTheDragonMovesOn)
{
    FakeActor& player = UsePlayer({0, 0, 500});
    const Vec3 start = {0, 0, 0};
    BeamDragon* dragon = Active(BeamDragon::Create(&start, nullptr));
    // The sounds must be playing first, or the later check for kNoSound would pass without
    // anything being stopped.
    UpdateTimes(dragon, 3);
    ASSERT_NE(dragon->sounds[0], BeamDragon::kNoSound);
    player.mode = 13;
    const float z = dragon->headPosition.z;
    dragon->Update();
    EXPECT_EQ(dragon->sounds[0], BeamDragon::kNoSound);
    EXPECT_EQ(dragon->sounds[1], BeamDragon::kNoSound);
    EXPECT_EQ(SoundCalls("stop").size(), 2u);
    EXPECT_GT(dragon->headPosition.z, z);
    // Back to mode 0, so that halted alone is what holds the dragon.
    player.mode = 0;
    dragon->halted = 1;
    const Vec3 held = dragon->headPosition;
    UpdateTimes(dragon, 5);
    EXPECT_FLOAT_EQ(dragon->headPosition.z, held.z) << "a halted dragon stands";
    dragon->Kill();
}

} // namespace
