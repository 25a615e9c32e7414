// The generic beam: it charges or fires at once, grows one segment per strip and update up to 60, aims
// along its owner's node, at a target or along its direction, stops at the stage and at the spheres its
// owner tests, and fades out once when finished.
#include <gtest/gtest.h>

#include "BeamFixture.h"
#include "game2/stage/StageManager.h"
#include "game2/system/DaRidiziVude.h"
#include "libsrc2/ravav/coll/GcCollModel.h"

namespace {

using GenBeams = BeamFixture;

// A beam made this way is in the firing state before its first update. It never passes through the
// charge, so its particle quads must stay inactive throughout.
TEST_F(GenBeams, ABeamThatFiresAtOnceGrowsOneSegmentPerStripAndUpdateUpToSixtyWithoutParticles)
{
    GenBeam* beam = FiringBeam(2.0f);
    EXPECT_EQ(beam->state, GenBeam::kFiring);
    // The heights 4, 8 and 16 tell the images apart and show which one each layer received. The
    // end flares c and d have no texture of their own: their batches point at those of a and b,
    // which must therefore stay alive as long as the beam draws.
    EXPECT_EQ(beam->flares.a.texture.height, 4);
    EXPECT_EQ(beam->flares.b.texture.height, 8);
    EXPECT_EQ(beam->segments.layer.texture.height, 16);
    EXPECT_EQ(beam->segments.layer.texture.wrapMode, 1u) << "the body repeats along the beam";
    EXPECT_EQ(beam->particles.layer.texture.height, 8) << "the particles take the second flare";
    EXPECT_EQ(beam->flares.c.batch.texture, &beam->flares.a.texture);
    EXPECT_EQ(beam->flares.d.batch.texture, &beam->flares.b.texture);
    for (int update = 1; update <= 65; ++update) {
        beam->Update();
        // The count follows the update number up to 60 and then holds, and each segment adds 20.
        // Updates 61 to 65 must leave the length at 60 x 20 = 1200.
        const int segments = update < 60 ? update : 60;
        for (int strip = 0; strip < 4; ++strip)
            ASSERT_EQ(ShownInStrip(beam->segments, strip), segments) << "update " << update << " strip " << strip;
        ASSERT_FLOAT_EQ(beam->length, 20.0f * float(segments)) << "update " << update;
        ASSERT_FLOAT_EQ(beam->end.z, beam->length);
        ASSERT_EQ(ActiveQuads(beam->particles.layer.quads, 60), 0);
    }
    EXPECT_FLOAT_EQ(beam->length, 1200.0f);
    EXPECT_FLOAT_EQ(beam->flares.c.quads[0].position.z, 1200.0f) << "the end flares sit at the end";
    beam->Kill();
}

// Both rows charge for 70 updates, ten more than a charge needs. With autoFire set the beam
// changes state within update 60 itself. Without it the beam goes on charging until Fire is
// called.
TEST_F(GenBeams, AChargingBeamStreamsParticlesGrowsItsBallAndFiresInTheUpdateItsCountReachesSixty)
{
    ModelNode node = OwnerNodeAt({0, 10, 0});
    const struct {
        uint8_t autoFire;
        int firesAt; // 0: keeps charging
    } cases[] = {{1, 60}, {0, 0}};
    for (const auto& c : cases) {
        GenBeam* beam = GenBeam::Create(BeamImages(), &node, 1.0f, 1.0f, 1);
        beam->autoFire = c.autoFire;
        TaskManager::Flush();
        int firedAt = 0;
        for (int update = 1; update <= 70; ++update) {
            beam->Update();
            if (update == 1) {
                EXPECT_EQ(ActiveQuads(beam->particles.layer.quads, 60), 2) << "at most two an update";
            }
            // Only the first update seen in the firing state is kept, so a value of 0 after the
            // loop means the beam never fired.
            if (firedAt == 0 && beam->state == GenBeam::kFiring)
                firedAt = update;
        }
        EXPECT_EQ(firedAt, c.firesAt) << int(c.autoFire);
        if (c.autoFire == 0) {
            // The ball grows by 0.05 an update with no stop at 60, so 70 updates give 3.5. Its
            // drawn half size flickers between 70 and 110 hundredths of that, 2.45 to 3.85, which
            // is why a range is tested and not one value.
            EXPECT_NEAR(beam->chargeSize, 70 * 0.05f, 1e-4f);
            const float half = Half(beam->flares.a.quads[0]);
            EXPECT_GE(half, 70.0f * beam->chargeSize * 0.01f);
            EXPECT_LE(half, 110.0f * beam->chargeSize * 0.01f);
            EXPECT_EQ(ShownInStrip(beam->segments, 0), 0) << "no segment while charging";
            // Fire reports whether it took effect, and a beam that is already firing refuses it.
            // The start point passed in has y = 0, but the owner node at y = 10 decides where the
            // beam begins.
            EXPECT_TRUE(beam->Fire({0, 0, 0}, {1, 0, 0}));
            EXPECT_EQ(beam->state, GenBeam::kFiring);
            EXPECT_FALSE(beam->Fire({0, 0, 0}, {1, 0, 0})) << "only a charging beam fires";
            EXPECT_FLOAT_EQ(beam->start.y, 10.0f) << "an owner node keeps the start";
        }
        beam->Kill();
    }
}

// HitTestSphere does two things that are checked apart: it answers whether the sphere is touched,
// and with stick set it cuts the beam at the sphere. The length column tells them apart. 200 is an
// untouched beam, 95 one cut at the near surface (100 - 5), and 0 one that has no segments yet.
TEST_F(GenBeams, TheSphereTestOfTheBeamsExtent)
{
    // A beam from the origin along +z, 200 long (ten segments of 20), or still charging, or finishing.
    enum Kind { kCharging, kFiring, kFinishing };
    const struct {
        const char* name;
        Kind kind;
        Vec3 centre;
        float radius;
        uint8_t stick;
        bool hits;
        float length; // after the test
    } cases[] = {
        {"charging", kCharging, {0, 0, 100}, 5, 1, false, 0},
        {"wholly behind the start", kFiring, {0, 0, -20}, 5, 1, false, 200},
        {"the start inside it, its centre behind", kFiring, {0, 0, -3}, 5, 0, true, 200},
        {"the start inside it, its centre ahead", kFiring, {1, 0, 2}, 5, 0, true, 200},
        {"on the axis, not stuck", kFiring, {0, 0, 100}, 5, 0, true, 200},
        // 95 from the start to the sphere: four whole segments and 15 of the fifth.
        {"on the axis, stuck", kFiring, {0, 0, 100}, 5, 1, true, 95},
        {"beside the beam", kFiring, {10, 0, 100}, 5, 1, false, 200},
        {"past the end", kFiring, {0, 0, 300}, 5, 1, false, 200},
        {"finishing, stuck", kFinishing, {0, 0, 100}, 5, 1, false, 95},
    };
    ModelNode node = OwnerNodeAt({0, 0, 0});
    for (const auto& c : cases) {
        GenBeam* beam = c.kind == kCharging ? GenBeam::Create(BeamImages(), &node, 2.0f, 1.0f, 1) : FiringBeam(2.0f);
        TaskManager::Flush();
        // Ten updates grow a firing beam to 10 x 20 = 200 and stay well short of the 60 that a
        // charge takes, so the charging row is still charging when it is tested.
        UpdateTimes(beam, 10);
        // Finishing comes after the growth, so that beam also stands at its full 200. Its row
        // expects false as the answer and yet a cut to 95: a finishing beam is still stopped by
        // the sphere but no longer counts as hitting it.
        if (c.kind == kFinishing)
            beam->Finish();
        EXPECT_EQ(beam->HitTestSphere(c.centre, c.radius, c.stick), c.hits) << c.name;
        EXPECT_FLOAT_EQ(beam->length, c.length) << c.name;
        // The expected flag is worked out from the row instead of having its own column. It is 1
        // for the two rows cut to 95. Rows without stick leave it at 0 even when the sphere is
        // touched, and the charging row is excluded by its kind because its length of 0 also
        // differs from 200.
        EXPECT_EQ(beam->hit, c.stick == 1 && c.length != 200 && c.kind != kCharging ? 1 : 0) << c.name;
        if (c.length == 95) {
            EXPECT_FLOAT_EQ(beam->end.z, 95.0f) << c.name;
            for (int strip = 0; strip < 4; ++strip) {
                // A cut beam keeps a shortened last segment: 95 is four whole ones (80) plus 15,
                // so five quads show in each strip. Corner 2 of the fifth quad lies on its far
                // edge, which must meet the beam's end exactly.
                EXPECT_EQ(ShownInStrip(beam->segments, strip), 5) << c.name;
                EXPECT_FLOAT_EQ(beam->segments.Quad(strip, 4).corners[2].z, 95.0f) << c.name;
            }
        }
        beam->Kill();
    }
}

TEST_F(GenBeams, ABeamThatFlashesOnHitTintsTheStageScreenBlueOnlyWhenItTouches)
{
    StageManager& stage = StageManager::GetInstance();
    // The beam reaches the stage through this shared pointer, so it has to be set before any hit
    // can flash the screen.
    DaRidiziVude::stageManager = &stage;
    GenBeam* beam = FiringBeam(2.0f);
    beam->flashOnHit = 1;
    TaskManager::Flush();
    UpdateTimes(beam, 10);
    // The sphere is 10 to the side with a radius of 5, so the beam passes it by. A negative time
    // means that no flash is running, which makes it the state to compare against after the hit.
    EXPECT_FALSE(beam->HitTestSphere({10, 0, 100}, 5, 0));
    EXPECT_LT(stage.colourFlash.time, 0.0f) << "a miss flashes nothing";
    EXPECT_TRUE(beam->HitTestSphere({0, 0, 100}, 5, 0));
    EXPECT_GE(stage.colourFlash.time, 0.0f);
    EXPECT_EQ(stage.colourFlash.targetColour, 0x96AAD200u) << "red 150, green 170, blue 210";
    beam->Kill();
    // The stage manager is a single shared instance. Without the teardown and the cleared pointer,
    // the flash started here would carry over into later tests.
    stage.Teardown();
    DaRidiziVude::stageManager = nullptr;
}

TEST_F(GenBeams, TheStageStopsTheBeamAWidthShortOfItsWallWhoseModelItThenHits)
{
    ScriptedStage stage(*images, {ScriptedStage::Sphere("WALL", {0, 0, 100}, 10)});
    GenBeam* beam = FiringBeam(2.0f);
    beam->hitSoundId = 600;
    // Four updates reach 80, still short of the wall's surface at 100 - 10 = 90. The fifth would
    // reach 100, so it is the first one to be cut.
    UpdateTimes(beam, 4);
    EXPECT_EQ(beam->hit, 0);
    EXPECT_LE(Half(beam->flares.c.quads[0]), 4.0f);
    EXPECT_EQ(beam->hitObject, nullptr);
    for (int update = 5; update <= 12; ++update) {
        beam->Update();
        // The wall's surface at 90, less the width: four whole segments and 9 of the fifth.
        ASSERT_FLOAT_EQ(beam->length, 89.0f) << update;
        ASSERT_FLOAT_EQ(beam->end.z, 89.0f) << update;
        ASSERT_EQ(ShownInStrip(beam->segments, 3), 5) << update;
        // The flares flicker before the stage test: the hit of update 5 shows from update 6 on.
        const float end = Half(beam->flares.c.quads[0]);
        ASSERT_GE(end, update == 5 ? 2.0f : 6.0f) << "the end flares are three times larger after a hit";
        ASSERT_LE(end, update == 5 ? 4.0f : 12.0f);
        // A hit enlarges the flares at the end of the beam. Those at its start keep the range they
        // had before.
        ASSERT_LE(Half(beam->flares.a.quads[0]), 4.0f);
    }
    EXPECT_EQ(beam->hit, 1);
    const GcCollNode* wall = stage.model.FindNode("WALL");
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(beam->hitObject, wall->object);
    // The beam touches the wall in eight updates, 5 to 12, but the hit sound plays once. It is
    // placed at the cut end and not at the wall's centre.
    EXPECT_EQ(SoundCalls("play 600"), (std::vector<std::string>{"play 600 at 0,0,89 category 0"}));
    EXPECT_TRUE(beam->HitsCollisionModel(&stage.model));
    EXPECT_FALSE(beam->HitsCollisionModel(nullptr));

    // With the stage test switched off the beam passes through.
    beam->stageTest = 0;
    // Growth resumes from the cut length: 89 + 3 x 20 = 149. If the beam had kept counting
    // segments behind the wall, it would jump to a longer length as soon as the test was switched
    // off.
    UpdateTimes(beam, 3);
    EXPECT_FLOAT_EQ(beam->length, 149.0f);
    EXPECT_EQ(beam->hitObject, wall->object) << "kept from the last test";
    beam->Finish();
    EXPECT_FALSE(beam->HitsCollisionModel(&stage.model)) << "only a firing beam";
    beam->Kill();
}

TEST_F(GenBeams, TheCollisionTreeSearchFindsAnObjectAmongSiblingsAndChildren)
{
    // The tree has two top nodes, ROOT and TAIL. ARM and LEG hang under ROOT, and FOOT under LEG,
    // so finding all five needs both the sibling and the child links.
    ScriptedStage stage(*images, {ScriptedStage::Sphere("ROOT", {0, 0, 0}, 1,
                                                        {ScriptedStage::Sphere("ARM", {0, 5, 0}, 1),
                                                         ScriptedStage::Sphere("LEG", {0, -5, 0}, 1,
                                                                               {ScriptedStage::Sphere("FOOT",
                                                                                                      {0, -9, 0}, 1)})}),
                                  ScriptedStage::Sphere("TAIL", {0, 0, -5}, 1)});
    // This stage also has a node called ROOT, and the search must still not find the first stage's
    // object in it. What is compared is the object itself and not its name.
    ScriptedStage other(*images, {ScriptedStage::Sphere("ROOT", {0, 0, 0}, 1)});
    for (const char* name : {"ROOT", "ARM", "LEG", "FOOT", "TAIL"}) {
        const GcCollNode* node = stage.model.FindNode(name);
        ASSERT_NE(node, nullptr) << name;
        EXPECT_TRUE(CollTreeContains(stage.model.firstNode, node->object)) << name;
        EXPECT_FALSE(CollTreeContains(other.model.firstNode, node->object)) << name;
    }
    // Starting at LEG, the search can reach FOOT below it but has no way back to its parent.
    EXPECT_FALSE(CollTreeContains(stage.model.FindNode("LEG"), stage.model.FindNode("ROOT")->object))
        << "the search goes down and along, never up";
    EXPECT_FALSE(CollTreeContains(nullptr, stage.model.FindNode("ROOT")->object));
}

TEST_F(GenBeams, FinishingTwiceFadesOnceSoundsOnceAndTheBeamAsksForItsKillWhenTheFlareHasFaded)
{
    GenBeam* beam = FiringBeam(2.0f);
    beam->loopSoundId = 500;
    beam->finishSoundId = 700;
    UpdateTimes(beam, 12);
    ASSERT_EQ(SoundCalls("play 500").size(), 1u);
    // The second call must change nothing. Without a guard on the state it would play the finish
    // sound again, log another stop and restart the fade.
    beam->Finish();
    beam->Finish();
    EXPECT_EQ(beam->state, GenBeam::kFinishing);
    // Twelve updates of 20 put the end at z = 240, and the finish sound is played there.
    EXPECT_EQ(SoundCalls("play 700"), (std::vector<std::string>{"play 700 at 0,0,240 category 0"}));
    EXPECT_EQ(SoundCalls("stop").size(), 1u) << "the loop sound";
    EXPECT_EQ(beam->loopSound, 0u);
    // The hold can still be asked about the beam after the flush has deleted it, when the plain
    // pointer may no longer be used. Get then returns null.
    EffectHold<GenBeam> hold(beam);
    int killAsked = 0;
    for (int update = 1; update <= 21 && killAsked == 0; ++update) {
        beam->Update();
        EXPECT_FLOAT_EQ(beam->length, 240.0f) << "the segments stay where they were";
        EXPECT_EQ(ShownInStrip(beam->segments, 0), 12);
        if (beam->killRequest == 1)
            killAsked = update;
        // The segments are clear at update 16, five updates before the kill request. The flare's
        // longer fade decides how long the beam lives.
        if (update == 16) {
            EXPECT_EQ(beam->segments.Quad(0, 0).GetAlpha(), 0.0f) << "the segments fade over 16 frames";
        }
    }
    EXPECT_EQ(killAsked, 21) << "the first flare is clear after 20 updates; the next asks";
    // Update 21 only asks for the kill. This one more update marks the task as dying, and the
    // flush after it removes the beam.
    beam->Update();
    EXPECT_EQ(TaskStateOf(beam), kTaskDying);
    TaskManager::Flush();
    EXPECT_EQ(hold.Get(), nullptr);
    EXPECT_EQ(SoundCalls("play 700").size(), 1u);
}

// Five updates leave the beam in mid-charge with no segment shown. Finishing must go straight to
// the fade and not pass through firing, so the strips are checked after each update. The fade
// takes the same 21 updates as that of a beam that had fired.
TEST_F(GenBeams, AChargingBeamThatIsFinishedFadesItsBallAndNeverShowsASegment)
{
    ModelNode node = OwnerNodeAt({0, 0, 0});
    GenBeam* beam = GenBeam::Create(BeamImages(), &node, 1.0f, 1.0f, 1);
    TaskManager::Flush();
    UpdateTimes(beam, 5);
    beam->Finish();
    EffectHold<GenBeam> hold(beam);
    for (int update = 1; update <= 21; ++update) {
        beam->Update();
        for (int strip = 0; strip < 4; ++strip)
            ASSERT_EQ(ShownInStrip(beam->segments, strip), 0) << update;
    }
    EXPECT_EQ(beam->killRequest, 1);
    beam->Update();
    TaskManager::Flush();
    EXPECT_EQ(hold.Get(), nullptr);
}

TEST_F(GenBeams, ABeamDrawsItsSixLayersAsSixPrimitivesHoweverLongItIs)
{
    ModelNode node = OwnerNodeAt({0, 0, 0});
    GenBeam* beam = GenBeam::Create(BeamImages(), &node, 1.0f, 1.0f, 1);
    // Tick 1 runs outside the loop and is not recorded, so entry i of drawn belongs to tick i + 2:
    // entry 58 is tick 60 and entry 59 is tick 61.
    RunTick();
    std::vector<size_t> drawn;
    std::vector<uint16_t> segmentVertices;
    for (int tick = 2; tick <= 75; ++tick) {
        const size_t before = Begun().size();
        RunTick();
        drawn.push_back(Begun().size() - before);
        if (drawn.back() == 6)
            segmentVertices.push_back(Begun()[before + 3].count);
    }
    // Charging: particles and both start flares. The update of tick 60 fires; tick 61 draws it.
    EXPECT_EQ(drawn[0], 3u) << "tick 2";
    EXPECT_EQ(drawn[58], 3u) << "tick 60";
    EXPECT_EQ(drawn[59], 6u) << "tick 61";
    EXPECT_EQ(drawn[73], 6u) << "tick 75, the particles still flying in";
    ASSERT_GE(segmentVertices.size(), 2u);
    EXPECT_EQ(segmentVertices.front(), 16u) << "one segment in four strips";
    // Each entry must add one segment, 4 strips x 4 vertices = 16. With ticks 61 to 75 recorded
    // there are 15 entries, and the last holds 15 x 16 = 240 vertices, still in a single
    // primitive.
    EXPECT_EQ(segmentVertices.back(), 16u * uint16_t(segmentVertices.size()));
    beam->Kill();
}

TEST_F(GenBeams, TheBeamAimsAlongItsOwnersNodeOrAtItsTarget)
{
    // The node's +Z turned a quarter about Y points along +x.
    ModelNode node = OwnerNodeAt({5, 0, 0}, 1.5707964f);
    GenBeam* owned = GenBeam::Create(BeamImages(), &node, 1.0f, 1.0f, 0);
    TaskManager::Flush();
    UpdateTimes(owned, 3);
    // These beams grow 10 a segment, so three updates from x = 5 end at 35.
    EXPECT_NEAR(owned->end.x, 35.0f, 1e-4f);
    EXPECT_NEAR(owned->end.z, 0.0f, 1e-4f);
    // This element is the z part of the node's translation. After the move the whole beam shifts
    // with the node, so both start and end lie at z = 10, while the fourth segment brings x to 5 +
    // 40 = 45.
    node.world.m[2][3] = 10.0f;
    owned->Update();
    EXPECT_NEAR(owned->start.z, 10.0f, 1e-4f) << "the start follows the node";
    EXPECT_NEAR(owned->end.x, 45.0f, 1e-4f);
    EXPECT_NEAR(owned->end.z, 10.0f, 1e-4f);
    owned->Kill();

    // At a target 50 away along (0, 0.6, 0.8): each segment steps (0, 6, 8), strips turned onto that axis.
    const Vec3 target = {0, 30, 40};
    GenBeam* aimed = FiringBeam(1.0f);
    // The beam is given the address and not the point itself, so the target may move while the
    // beam fires and has to outlive the updates that read it. Two segments of 10 along (0, 0.6,
    // 0.8) end at (0, 12, 16).
    aimed->target = &target;
    UpdateTimes(aimed, 2);
    EXPECT_NEAR(aimed->end.y, 12.0f, 1e-4f);
    EXPECT_NEAR(aimed->end.z, 16.0f, 1e-4f);
    const EffectQuad& second = aimed->segments.Quad(0, 1);
    // The middle of a quad's two far corners lies on the beam's axis, whichever way the strip is
    // turned around it. The second quad's far edge must therefore be centred on the beam's end.
    EXPECT_NEAR((second.corners[2].y + second.corners[3].y) * 0.5f, 12.0f, 1e-4f);
    EXPECT_NEAR((second.corners[2].z + second.corners[3].z) * 0.5f, 16.0f, 1e-4f);
    EXPECT_NEAR(Distance(second.corners[2], second.corners[3]), 2.0f, 1e-4f) << "the strip keeps its width";

    // A target on the start point, or straight behind it, leaves every corner a number.
    for (const Vec3& on : {Vec3{0, 0, 0}, Vec3{0, 0, -50}}) {
        // The first point leaves a direction of zero length, which cannot be normalised. The
        // second lies exactly opposite +Z, where a cross product with +Z is zero and gives no axis
        // to turn about.
        aimed->target = &on;
        aimed->Update();
        // All 60 quads of the strip are checked, including those not shown yet, because a bad
        // corner there would appear later as the beam grows.
        for (int k = 0; k < 60; ++k)
            for (const Vec3& corner : aimed->segments.Quad(2, k).corners)
                ASSERT_TRUE(std::isfinite(corner.x) && std::isfinite(corner.y) && std::isfinite(corner.z));
        EXPECT_TRUE(std::isfinite(aimed->end.z));
    }
    aimed->Kill();
}

} // namespace
