// Lock-on markers on a target's body nodes, the slash-hit flash and the sword-spark fan.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "console/mtx/Mtx34.h"
#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/LockOn2.h"
#include "game2/effect/NamedNodeModels.h"
#include "game2/effect/SlashHit.h"
#include "game2/effect/SlhSpl.h"
#include "support/game2/RecordingActor.h"

namespace {

using LockOn2Test = EffectDrawFixture;
using SlashHitTest = EffectDrawFixture;
using SlhSplTest = EffectDrawFixture;

// Three effects are stepped by hand through Update and Draw: markers bound to model nodes, a flash
// quad and a fan of sparks, followed by the growable array that stores the sparks. Markers depend
// on a model they do not own, so they must notice its release before touching a node. Effects that
// can end themselves are watched through a TaskHandle. What was drawn is read from Begun(), which
// is cleared between draws that are compared.
TEST_F(LockOn2Test, FiveOfTheNodesGetFiveMarkersStartingTwoTicksApartInSomeOrder)
{
    NamedNodeModels models;
    Model* target = models.Make({{"WRISTR", {0, 0, 0}}, {"NAVEL", {1, 0, 0}}, {"TAIL", {0, 0, 0}},
                                 {"KNEEL", {0, 1, 0}}, {"BRAIN", {0, 2, 0}}, {"NECK", {0, 3, 0}}});
    LockOn2* lock = LockOn2::Create(target, 0x00FF0080u);
    ASSERT_EQ(lock->count, 5);
    // Marker order does not follow the model: WRISTR is the first node made, yet it takes the last
    // marker.
    EXPECT_EQ(lock->markers[0].node, target->FindNodeByName("NAVEL")) << "in the order of the name list";
    EXPECT_EQ(lock->markers[4].node, target->FindNodeByName("WRISTR"));
    std::vector<int32_t> delays;
    for (int i = 0; i < lock->count; ++i)
        delays.push_back(lock->markers[i].delay);
    // The delays are handed out in random order, so only the sorted set can be compared.
    std::sort(delays.begin(), delays.end());
    EXPECT_EQ(delays, (std::vector<int32_t>{0, 2, 4, 6, 8}));

    // The first marker spins in over 12 ticks, then fades while it pulses once and opens its ring.
    LockOn2::Marker& first = *std::find_if(lock->markers, lock->markers + 5, [](auto& m) { return m.delay == 0; });
    // Eleven updates leave the marker still spinning at full alpha; the twelfth settles it and
    // sets its angle to 0.
    for (int tick = 1; tick <= 11; ++tick)
        lock->Update();
    EXPECT_EQ(first.settled, 0);
    EXPECT_EQ(first.alpha, 255);
    lock->Update();
    EXPECT_EQ(first.settled, 1);
    EXPECT_EQ(first.angle, 0.0f);
    int ticks = 0;
    // The ring stays at 0 until the pulse is over. Out to 0.4 and back at 0.04 a tick is 10 + 10 =
    // 20 ticks, and the upper bound leaves a few ticks of slack.
    while (first.ring == 0.0f && ticks < 40) {
        lock->Update();
        ++ticks;
    }
    EXPECT_GE(ticks, 20) << "one pulse out to 0.4 and back at 0.04 a tick";
    EXPECT_LE(ticks, 23);
    EXPECT_FLOAT_EQ(first.ring, 0.4f);
    EXPECT_FLOAT_EQ(first.pulse, 0.0f);
    // Twenty ticks of 12 take away 240, leaving at most 15.
    EXPECT_LE(first.alpha, 255 - 12 * 20) << "fading by 12 a tick";
    lock->Kill();
    // A null target still yields a task, with no markers, so the caller gets a valid pointer.
    EXPECT_EQ(LockOn2::Create(nullptr, 0)->count, 0);
}

TEST_F(LockOn2Test, OnlyMarkersThatHaveStartedAndProjectOntoTheScreenAreDrawn)
{
    NamedNodeModels models;
    // NAVEL lies in front of the camera and NECK, at z = 50, behind it.
    Model* target = models.Make({{"NAVEL", {0, 0, 0}}, {"NECK", {0, 0, 50}}});
    LockOn2* lock = LockOn2::Create(target, 0x00FF0080u);
    // Delays are cleared for the whole array, so that only the projection decides what is drawn.
    for (LockOn2::Marker& m : lock->markers)
        m.delay = 0;
    lock->Draw();
    const size_t bothStarted = Begun().size();
    EXPECT_GT(bothStarted, 0u) << "the marker in front of the camera";
    Begun().clear();
    lock->markers[1].delay = 0;
    // The two markers are now skipped for different reasons: marker 0 still waits, and marker 1
    // has started but does not project.
    lock->markers[0].delay = 3;
    lock->Draw();
    EXPECT_TRUE(Begun().empty()) << "waiting, or behind the camera";
    lock->Kill();
}

TEST_F(LockOn2Test, ATargetWhoseModelIsReleasedEndsTheMarkersWhichDrawNothingMeanwhile)
{
    // Held by pointer so that the models can be released in the middle of the test, while the lock
    // is still alive.
    auto models = std::make_unique<NamedNodeModels>();
    Model* target = models->Make({{"NAVEL", {0, 0, 0}}, {"NECK", {0, 0, 50}}});
    LockOn2* lock = LockOn2::Create(target, 0x00FF0080u);
    ASSERT_EQ(lock->count, 2);
    for (LockOn2::Marker& m : lock->markers)
        m.delay = 0;
    lock->Draw();
    // Drawing once first proves that the later empty draw comes from the release and not from the
    // view.
    EXPECT_FALSE(Begun().empty()) << "drawn while the target lives";
    Begun().clear();
    models.reset(); // the target's model is released before the lock ends
    // The release itself clears the lock's pointer, before any Update. Draw and Update can then
    // tell that the nodes are gone.
    EXPECT_EQ(lock->model, nullptr);
    lock->Draw();
    EXPECT_TRUE(Begun().empty()) << "no node of a released model is read";
    const TaskHandle handle(lock);
    lock->Update();
    // Either a task already gone or one marked dying counts as ended. The state is read only when
    // the handle is valid.
    EXPECT_FALSE(handle.IsValid() && handle.task->state != kTaskDying) << "the lock ends itself";
}

TEST_F(SlashHitTest, TheFlashSideComesFromTheOwnersKindAndTheLevelAndAnUnsetColourDrawsNothing)
{
    RecordingActor grunt("grunt", 11);
    RecordingActor boss("boss", 19);
    const struct {
        const Actor* owner;
        int32_t level;
        float side;
    } cases[] = {{nullptr, 0, 20.0f}, {&grunt, 2, 46.25f}, {&boss, 1, 33.6f}, {&boss, 0, 28.0f}};
    for (const auto& c : cases) {
        SlashHit* hit = SlashHit::Spawn({0, 0, 1}, {0, 1, 0}, 1.0f, c.owner);
        // Spawn takes no level, so it is set afterwards; BaseSize must therefore work from the
        // current level. For the boss, level 0 gives 28 and level 1 gives 33.6.
        hit->level = c.level;
        EXPECT_FLOAT_EQ(hit->BaseSize(), c.side);
        hit->Kill();
    }

    SlashHit* hit = SlashHit::Spawn({0, 0, 1}, {0, 1, 0}, 1.0f, &grunt);
    hit->level = 2;
    hit->position = {5, 0, 0};
    hit->Draw();
    EXPECT_TRUE(Begun().empty()) << "no colour yet";
    // The colour is 64, 32, 0 in its channels. Scaling the brightest to 255 turns 32 into 32 x 255
    // / 64 = 127.5, which is cut to 127.
    hit->colour = 0x40200080u;
    hit->Draw();
    ASSERT_EQ(Begun().size(), 1u);
    const EffectVertexRead a = ReadVertex(Begun()[0], 0, 1), b = ReadVertex(Begun()[0], 1, 1);
    // The second vector (0, 1, 0) crossed with the first (0, 0, 1) is (1, 0, 0), so this edge of
    // the quad runs along x.
    EXPECT_NEAR(std::fabs(b.position.x - a.position.x), 46.25f, 1e-3f) << "side along second x first";
    // Half the side, 23.125, is laid off against the first vector, which gives a negative z.
    EXPECT_FLOAT_EQ(a.position.z, -46.25f * 0.5f) << "D = -first";
    EXPECT_EQ(a.colour[0], 255) << "the brightest channel raised to 255";
    EXPECT_EQ(a.colour[1], 127);
    EXPECT_EQ(a.colour[3], 255) << "full at age 0";
    // Age counts updates, so after ten of them Draw submits nothing although the task still
    // exists.
    for (int i = 0; i < 10; ++i)
        hit->Update();
    Begun().clear();
    hit->Draw();
    EXPECT_TRUE(Begun().empty()) << "shown for 10 frames";
    hit->Kill();
}

TEST_F(SlhSplTest, TypeZeroPlacesItsSparksOneDegreeApartFromMinusSixty)
{
    const Vec3 base = {1, 0, 0}, axis = {0, 1, 0};
    SlhSpl* fan = SlhSpl::Spawn(0, {0, 0, 0}, base, axis, 10.0f, 0xFFFFFFFFu, 1.0f);
    ASSERT_NE(fan, nullptr);
    // One spark per degree from -60 to 59 makes 120.
    ASSERT_EQ(fan->sparks.Count(), 120);
    EXPECT_STREQ(fan->sparks.name, "SVBMPT");
    for (int i = 0; i < 120; ++i) {
        // The start point is the turned base at 7 units: its angle about the axis.
        const Vec3 p = fan->sparks.At(i).position;
        // Turning +x about +y by a positive angle leads towards -z, hence the minus sign; 57.29578
        // converts radians to degrees.
        const float degrees = std::atan2(-p.z, p.x) * 57.29578f;
        EXPECT_NEAR(std::sqrt(p.x * p.x + p.z * p.z), 7.0f, 1e-4f);
        // Each spark may stray one degree from its place: spark 0 lies between -61 and -59. The
        // extra 0.0001 absorbs rounding.
        EXPECT_GE(degrees, float(i - 60) - 1.0001f) << i;
        EXPECT_LE(degrees, float(i - 60) + 1.0001f) << i;
        EXPECT_GE(fan->sparks.At(i).speed, 3.0f);
        EXPECT_LE(fan->sparks.At(i).speed, 5.5f);
    }
    fan->Draw();
    ASSERT_EQ(Begun().size(), 1u);
    EXPECT_EQ(Begun()[0].count, 480u);
    fan->Kill();
}

TEST_F(SlhSplTest, SparksStandStillWithoutGameTimeAndTheFanEndsAfterASixthOfASecond)
{
    SlhSpl* fan = SlhSpl::Spawn(2, {0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 1.0f, 0xFF000000u, 1.0f);
    ASSERT_NE(fan, nullptr);
    EXPECT_EQ(fan->sparks.Count(), 400);
    const Vec3 before = fan->sparks.At(7).position;
    // The scale is shared by the whole game, not owned by the fan. At 0 neither age nor position
    // may advance, and it must return to 1 before the loop below or the fan would not age.
    DaRidiziVude::gameTimeScale = 0.0f;
    fan->Update();
    EXPECT_EQ(fan->age, 0.0f);
    EXPECT_EQ(fan->sparks.At(7).position.z, before.z);
    DaRidiziVude::gameTimeScale = 1.0f;
    const TaskHandle handle(fan);
    int updates = 0;
    while (handle.IsValid() && updates < 20) {
        fan->Update();
        ++updates;
        fan->Draw();
    }
    EXPECT_EQ(updates, 11) << "ten sixtieths fall just short of 0.166667 s";

    // Bad arguments give a null pointer and no task, so callers must check the result.
    EXPECT_EQ(SlhSpl::Spawn(0, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}, 1.0f, 0, 1.0f), nullptr) << "zero base";
    EXPECT_EQ(SlhSpl::Spawn(0, {0, 0, 0}, {0, 0, 1}, {0, 0, 0}, 1.0f, 0, 1.0f), nullptr) << "zero axis";
    EXPECT_EQ(SlhSpl::Spawn(5, {0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 1.0f, 0, 1.0f), nullptr) << "no such type";
}

// Follows one array through growing, shrinking, refusal and release, so each step depends on the
// state left by the one before.
TEST(SparkArray, ResizeKeepsTheFirstElementsAndZeroesTheRest)
{
    SparkArray sparks;
    EXPECT_EQ(sparks.name[0], 0) << "named only once storage exists";
    ASSERT_TRUE(sparks.Resize(3));
    sparks.At(2).size = 5.0f;
    ASSERT_TRUE(sparks.Resize(5));
    EXPECT_EQ(sparks.At(2).size, 5.0f);
    EXPECT_EQ(sparks.At(4).size, 0.0f);
    // Shrinking to 2 drops the element holding 5, and growing back must not bring the old value to
    // light.
    ASSERT_TRUE(sparks.Resize(2));
    ASSERT_TRUE(sparks.Resize(3));
    EXPECT_EQ(sparks.At(2).size, 0.0f) << "cut off, then zeroed";
    // A negative count and the largest 32-bit count are both refused, with the existing elements
    // left in place.
    EXPECT_FALSE(sparks.Resize(-1));
    EXPECT_FALSE(sparks.Resize(0x7FFFFFFF));
    EXPECT_EQ(sparks.Count(), 3) << "a refused resize changes nothing";
    // Reserve also cuts: from three elements it leaves a capacity of 1 and a count of 1.
    ASSERT_TRUE(sparks.Reserve(1));
    EXPECT_EQ(sparks.capacity, 1);
    EXPECT_EQ(sparks.Count(), 1);
    // MakeStorage sets only the capacity and starts empty, unlike Resize, which also sets the
    // count.
    ASSERT_TRUE(sparks.MakeStorage(4));
    EXPECT_EQ(sparks.Count(), 0);
    EXPECT_EQ(sparks.capacity, 4);
    sparks.Free();
    EXPECT_EQ(sparks.storage, nullptr);
    EXPECT_EQ(sparks.capacity, 0);
}

} // namespace
