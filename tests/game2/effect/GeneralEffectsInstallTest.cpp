// The general effect maker as the program installs it: each impact is its own effect task, the bolts and
// the blade charge are the tasks their owners steer, the after-image is the player's speed blur, dust goes
// only into a smoke cloud and kept smoke only into a smoke task, distortion corners form a depth-tested
// triangle batch over the screen copy, and the lock-on markers follow the actors they were made for.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game2/actor/ActorParts.h"
#include "game2/effect/Accumulate.h"
#include "game2/effect/BlowDamage.h"
#include "game2/effect/EffectDistortionBatch.h"
#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/Explosion.h"
#include "game2/effect/FilmFilter.h"
#include "game2/effect/GeneralEffectsInstall.h"
#include "game2/effect/HitSpark.h"
#include "game2/effect/MetalElect.h"
#include "game2/effect/PointSpark.h"
#include "game2/effect/Pop.h"
#include "game2/effect/ScreenEffectsInstall.h"
#include "game2/effect/Smoke.h"
#include "game2/effect/SmokeCloud.h"
#include "game2/effect/SpeedBlur.h"
#include "support/game2/RecordingActor.h"

namespace {

// Each test calls its own maker directly, with the effect drawing fixture underneath to run tasks
// and record what they draw.
class GeneralEffects : public EffectDrawFixture {
protected:
    GameEffectMaker maker;
};

TEST_F(GeneralEffects, EachImpactIsItsOwnEffectTaskWithTheCallersValues)
{
    // One row pairs the task a maker call returned with the class it must belong to; the text
    // names the row when a check fails.
    struct Made {
        const char* what;
        Task* task;
        int32_t classIndex;
    };
    const Vec3 at = {1, 2, 3};
    // The order of the rows matters: rows 0 and 3 are cast by index to Explosion and Pop below,
    // and a static_cast does not check the class.
    const Made made[] = {
        {"explosion", maker.SpawnExplosion(at, 50.0f, 0xFF4664E6u, 2), Explosion::kClassIndex},
        {"hit spark", maker.SpawnHitSpark(at), HitSpark::kClassIndex},
        {"point spark", maker.SpawnPointSparkAt(at, 2.0f, 1.0f, 1.0f), PointSpark::kClassIndex},
        {"pop", maker.SpawnPop(at, 0xff2828e1u, 225.0f, 12.0f, 25.0f), Pop::kClassIndex},
        {"blow", maker.SpawnBlowDamage(at, {0, 0, 1}, 2), BlowDamage::kClassIndex},
        {"metal spark", maker.CreateMetalSpark(), MetalElect::kClassIndex},
    };
    for (const Made& m : made) {
        // This has to be an ASSERT, since the next check reads through the pointer.
        ASSERT_NE(m.task, nullptr) << m.what;
        EXPECT_EQ(m.task->classIndex, m.classIndex) << m.what;
    }
    const auto* explosion = static_cast<const Explosion*>(made[0].task);
    EXPECT_EQ(explosion->size, 50.0f);
    EXPECT_EQ(explosion->debrisOn, 1);
    EXPECT_EQ(static_cast<const Pop*>(made[3].task)->size, 25.0f) << "the burst takes the last size";
    for (const Made& m : made)
        m.task->Kill();
}

TEST_F(GeneralEffects, BoltsAreAnArcTaskThatTakesTheCallersColourAndIsKilledThroughTheEffect)
{
    // The caller sees only the BoltEffect interface. The cast reaches the task behind it, and the
    // class index check confirms that the cast was right before its fields are read.
    BoltEffect* bolts = maker.CreateBolts();
    ASSERT_NE(bolts, nullptr);
    auto* arcs = static_cast<MetalElect*>(bolts);
    ASSERT_EQ(arcs->classIndex, MetalElect::kClassIndex);
    // The third byte differs from the other two, so finding 50 in colour[2] shows that the
    // caller's bytes arrived in order.
    const uint8_t yellow[3] = {255, 255, 50};
    EXPECT_TRUE(bolts->AddBolt({0, 0, 0}, {0, 15, 0}, yellow, 0.5f, 6, 1.0f));
    EXPECT_GT(arcs->pointCount[0], 0);
    EXPECT_EQ(arcs->colour[2], 50);
    // The handle is taken before the kill so that the task can still be asked about afterwards.
    // Both outcomes are accepted: a task freed at once makes the handle invalid, while one that
    // waits for a flush is still there but marked as dying.
    const TaskHandle held(arcs);
    bolts->Kill();
    EXPECT_FALSE(held.IsValid() && held.task->state != kTaskDying) << "killed through the effect";
}

TEST_F(GeneralEffects, TheAfterImageIsThePlayersSpeedBlurAndStoppingItSwitchesTheBlurOff)
{
    AfterImageEffect* image = maker.CreateAfterImage();
    SpeedBlur* blur = PlayerSpeedBlur();
    ASSERT_EQ(static_cast<SpeedBlur*>(image), blur) << "one task for both";
    // The blur is started first, because IsOn() being false after StopDrawing() would prove
    // nothing about a blur that was never on.
    ASSERT_TRUE(blur->Start(0.5f, 2.0f, 3));
    image->StopDrawing();
    EXPECT_FALSE(blur->IsOn());
    // The flush after the kill clears the old task out before the maker is asked again, so the
    // next call has to create a new blur and register it as the player's.
    image->Kill();
    TaskManager::Flush();
    AfterImageEffect* again = maker.CreateAfterImage();
    EXPECT_EQ(static_cast<SpeedBlur*>(again), PlayerSpeedBlur()) << "made anew once killed";
    again->Kill();
}

TEST_F(GeneralEffects, TheBladeAuraIsTheChargeShownAsItsMotesAndActiveAsItsSwitch)
{
    // The aura is made without an owner here; the switches and states below are exercised on it
    // all the same.
    BladeAuraEffect* aura = maker.CreateBladeAura(nullptr);
    ASSERT_NE(aura, nullptr);
    auto* charge = static_cast<Accumulate*>(aura);
    // Each switch goes off before it goes on, so the checks do not depend on the state the aura
    // was created in. Shown changes the motes bit and active changes the on bit.
    aura->SetAuraShown(false);
    EXPECT_EQ(charge->flags & Accumulate::kMotesOn, 0);
    aura->SetAuraShown(true);
    EXPECT_NE(charge->flags & Accumulate::kMotesOn, 0);
    aura->SetAuraActive(false);
    EXPECT_EQ(charge->flags & Accumulate::kOn, 0);
    aura->SetAuraActive(true);
    EXPECT_NE(charge->flags & Accumulate::kOn, 0);
    aura->StartAura();
    // The state is a number held in a field, not a single flag: charging is 3 and idle is 2, which
    // share a bit. It has to be masked and compared whole.
    EXPECT_EQ(charge->flags & Accumulate::kStateMask, 3) << "charging";
    aura->StopAura();
    EXPECT_EQ(charge->flags & Accumulate::kStateMask, 2) << "idle again";
    aura->Kill();
}

TEST_F(GeneralEffects, DustGoesIntoTheGivenSmokeCloudAndIntoNoOtherTask)
{
    // Room for 20 puffs means that the six expected here are set by the points and the parameters,
    // not by a full cloud.
    SmokeCloud* cloud = SmokeCloud::Create(20);
    Task* notACloud = maker.CreateSmoke(6, 3);
    const Vec3 points[3] = {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}};
    const ActorDustParameters dust = {0xE3E6E11Eu, {5.0f, -0.3f, 6.0f, 0.01f, 0.02f}, 2, 4, 3, {0, 0, 1}, {0, 6.2831855f, 0}};
    maker.EmitAtNodes(cloud, points, 3, &dust);
    EXPECT_EQ(cloud->activeCount, 6) << "two puffs at each of three points";
    EXPECT_EQ(cloud->activeList->colour, dust.colour);
    // The maker is handed a plain Task and has to tell by its class whether it can take dust. Kept
    // smoke starts with nothing live, so a live particle here could only come from this call.
    maker.EmitAtNodes(notACloud, points, 3, &dust);
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_FALSE(static_cast<Smoke*>(notACloud)->IsLive(i));
    // The count staying at 6 shows that missing parameters make the call do nothing, even with a
    // valid cloud and point.
    maker.EmitAtNodes(cloud, points, 1, nullptr);
    EXPECT_EQ(cloud->activeCount, 6) << "no parameters, no puffs";
    cloud->Kill();
    notACloud->Kill();
}

TEST_F(GeneralEffects, KeptSmokeStartsEmptyAndTakesBurstsWhileOtherTasksAreLeftAlone)
{
    Task* made = maker.CreateSmoke(6, 3);
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->classIndex, Smoke::kClassIndex);
    auto* smoke = static_cast<Smoke*>(made);
    EXPECT_EQ(smoke->particleCount, 6);
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_FALSE(smoke->IsLive(i)) << "nothing emitted yet";
    // A single burst brings all six particles to life, so the count below must equal the size
    // given at creation.
    maker.EmitSmoke(made, {0, 0, 0}, {0, 1, -0.75f}, {170, 360, 170}, 0x8C789696u);
    int32_t live = 0;
    for (int32_t i = 0; i < 6; ++i)
        live += smoke->IsLive(i) ? 1 : 0;
    EXPECT_EQ(live, 6);

    // This is the reverse mix-up of the dust test: a cloud given to the call meant for kept smoke
    // stays empty. A null task is accepted too and has no effect.
    SmokeCloud* cloud = SmokeCloud::Create(10);
    maker.EmitSmoke(cloud, {0, 0, 0}, {0, 1, 0}, {10, 10, 10}, 0x80808080u);
    EXPECT_EQ(cloud->activeCount, 0);
    maker.EmitSmoke(nullptr, {0, 0, 0}, {0, 1, 0}, {10, 10, 10}, 0x80808080u);
    cloud->Kill();
    made->Kill();
}

TEST_F(GeneralEffects, DistortionCornersAreADepthTestedTriangleBatchOverTheScreenCopy)
{
    // A batch needs at least one corner; a count of 0 gives null instead of an empty batch.
    EXPECT_EQ(maker.CreateDistortionBatch(0), nullptr);
    DistortionBatch* made = maker.CreateDistortionBatch(3);
    ASSERT_NE(made, nullptr);
    auto* batch = static_cast<EffectDistortionBatch*>(made);
    EXPECT_EQ(batch->Batch().type, EffectPrimBatch::kTriangles);
    EXPECT_EQ(batch->Batch().texture, FilmFilter::ScreenCopy());
    EXPECT_EQ(batch->Batch().flags & 0x31u, 0x31u) << "set up, depth test and write";
    const float grey[4] = {128, 128, 128, 200};
    // Position and u both grow with the index, so each corner can be told apart when read back:
    // corner 2 has x = 2 and u = 0.5.
    for (int32_t i = 0; i < 3; ++i) {
        made->SetVertex(i, {float(i), 1, 0}, 0.25f * float(i), 0.5f);
        made->SetVertexColour(i, grey);
    }
    // Index 3 is one past the last corner and -1 lies before the first. Both writes are ignored,
    // and corner 2 still reads as set above.
    made->SetVertex(3, {99, 99, 99}, 1, 1);
    made->SetVertex(-1, {99, 99, 99}, 1, 1);
    EXPECT_EQ(batch->Vertex(2).position.x, 2.0f);
    EXPECT_EQ(batch->Vertex(2).uv.u, 0.5f);
    EXPECT_EQ(batch->Vertex(1).color.a, 200.0f);
    made->StepPrimitives();
    made->DrawBatch();
    ASSERT_EQ(Begun().size(), 1u);
    EXPECT_EQ(Begun()[0].count, 3u);
    // The last corner is read back from what was drawn, where the float alpha 200 has become the
    // byte 200.
    const EffectVertexRead last = ReadVertex(Begun()[0], 2, 1);
    EXPECT_EQ(last.position.x, 2.0f);
    EXPECT_EQ(last.colour[3], 200);
    // The batch is given back through its interface, and neither pointer to it is used afterwards.
    made->ReleaseBatch();
}

TEST_F(GeneralEffects, LockMarkersFollowTheActorsTheyWereMadeForInOrderAndWrap)
{
    // The actors are held by owning pointers so that one of them can be destroyed in the middle of
    // the test.
    std::vector<std::unique_ptr<RecordingActor>> actors;
    for (const char* name : {"A", "B", "C"})
        actors.push_back(std::make_unique<RecordingActor>(name, 5));
    Actor* a = actors[0].get();
    Actor* b = actors[1].get();
    Actor* c = actors[2].get();

    EXPECT_EQ(maker.LockMarkerAfter(a), nullptr) << "no markers";
    maker.CreateLockMarker(a);
    maker.CreateLockMarker(b);
    // A already has a marker, so this call changes nothing and the order stays A, B.
    maker.CreateLockMarker(a);
    EXPECT_TRUE(maker.HasLockMarker(a));
    EXPECT_TRUE(maker.HasLockMarker(b));
    EXPECT_FALSE(maker.HasLockMarker(c));
    EXPECT_EQ(maker.LockMarkerAfter(a), b);
    EXPECT_EQ(maker.LockMarkerAfter(b), a) << "wraps; a second marker for A was not made";
    EXPECT_EQ(maker.LockMarkerAfter(c), a) << "an actor without one starts at the first";

    // With A gone, B is the only marker left, so the one after B wraps round to B itself. Removing
    // C, which never had a marker, leaves the list alone.
    maker.RemoveLockMarker(a);
    EXPECT_FALSE(maker.HasLockMarker(a));
    maker.RemoveLockMarker(c);
    EXPECT_EQ(maker.LockMarkerAfter(b), b);

    // Nobody removes B's marker here; destroying the actor is enough. That empties the list, so
    // even the fallback to the first marker gives null.
    actors[1].reset();
    EXPECT_FALSE(maker.HasLockMarker(b)) << "an actor gone from the list loses its marker";
    EXPECT_EQ(maker.LockMarkerAfter(a), nullptr);
}

} // namespace
