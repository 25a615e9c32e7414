// The effect bench's backend over the game's own effects: each kind starts the effect of its class, or
// feeds the emitter built for it, and Release ends them all.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "game2/chrfx/BatBreak.h"
#include "game2/chrfx/CeilingDust.h"
#include "game2/chrfx/DestBeam.h"
#include "game2/chrfx/DestBuster.h"
#include "game2/chrfx/DestCanon.h"
#include "game2/chrfx/DestMunt.h"
#include "game2/chrfx/DestRevive.h"
#include "game2/chrfx/FannnelBeam.h"
#include "game2/chrfx/FlameBottle.h"
#include "game2/chrfx/GenBeam.h"
#include "game2/chrfx/HitRing.h"
#include "game2/chrfx/LineSpark.h"
#include "game2/chrfx/PizzaBat.h"
#include "game2/chrfx/Plasma.h"
#include "game2/chrfx/PoisonEye.h"
#include "game2/chrfx/PoisonFog.h"
#include "game2/chrfx/RoboInter.h"
#include "game2/chrfx/Roar.h"
#include "game2/chrfx/Screw.h"
#include "game2/chrfx/SoapBubble.h"
#include "game2/chrfx/SpaceSlash.h"
#include "game2/chrfx/VomitSneke.h"
#include "game2/debug/bench/RTestEffectsLive.h"
#include "game2/effect/BossDead.h"
#include "game2/effect/Explosion.h"
#include "game2/effect/GeneralEffectsInstall.h"
#include "game2/effect/EyeBlur.h"
#include "game2/effect/FilmNoise.h"
#include "game2/effect/HitSlash.h"
#include "game2/effect/HitSpark.h"
#include "game2/effect/MetalElect.h"
#include "game2/effect/NoGuard.h"
#include "game2/effect/PointSpark.h"
#include "game2/effect/SceneOverlays.h"
#include "game2/effect/SlSmke.h"
#include "game2/effect/SlhTrack.h"
#include "game2/effect/SmokeCloud.h"
#include "game2/effect/Snow.h"
#include "game2/model/Model.h"
#include "game2/motion/Motion.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "support/game2/BenchListWriter.h"
#include "support/game2/CharEffectHarness.h"

namespace {

// Puts the scene together by hand, with a small written model and motion in place of the bench's
// list, and hands it to the real backend. The scene holds plain pointers into this fixture, so
// whatever uses the scene must end before the fixture's members go.
class LiveBenchEffects : public CharEffectFixture {
protected:
    static void SetUpTestSuite() { BuildSinTable(); }
    void SetUp() override
    {
        CharEffectFixture::SetUp();
        // The images are chosen before scene.resources is pointed at the fixture's image list
        // further down.
        UseEffectImages({"eyebeam-flash01.BIN", "eyebeam-flash02.BIN", "eyebeam-line01.BIN"});
        image = std::make_unique<AlignedImage>(BerryListWriter::Model({"BODY"}));
        scene.character = Model::CreateFromImage(static_cast<ModelData*>(static_cast<void*>(image->data())),
                                                 image->size, 4, true, false, nullptr, 0);
        // A fatal failure here leaves SetUp at once and the test body is skipped, so the lines
        // below never work on a null model.
        ASSERT_NE(scene.character, nullptr);
        scene.character->UpdateMatrices(nullptr, true);
        motionImage = std::make_unique<AlignedImage>(BerryListWriter::Motion(20));
        // Only motion slot 1 is filled, and TearDown deletes exactly that slot. A test that fills
        // another slot has to free it as well.
        scene.motions[1] = Motion::Create(motionImage->data(), motionImage->size, "COAA07100.GA2", true);
        SetEffectMaker(&maker);
        scene.fireNode = &fire;
        scene.rootNode = &root;
        scene.resources = images->outer;
        scene.cameraTarget = {0.0f, 20.0f, -5.0f};
        // The beam target starts as a copy of the camera target. From then on they are two
        // separate vectors, and the aimed beams are given the address of this one.
        scene.beamTarget = scene.cameraTarget;
    }
    void TearDown() override
    {
        // The order matters: the emitters and the started effects end first and the flush clears
        // them out, and only then are the model and motion they may refer to given back.
        live.Release();
        for (const TaskHandle& handle : made)
            handle.Kill();
        TaskManager::Flush();
        Model::Release(scene.character);
        delete scene.motions[1];
        SetEffectMaker(nullptr);
        CharEffectFixture::TearDown();
    }

    // The buffers the model and the motion are made from. As members they are freed after TearDown
    // has run, so they outlast the objects created over them.
    std::unique_ptr<AlignedImage> image;
    std::unique_ptr<AlignedImage> motionImage;
    GameEffectMaker maker;
    ModelNode fire = OwnerNodeAt({0.0f, 35.0f, 0.0f});
    ModelNode root = OwnerNodeAt({0.0f, 0.0f, 30.0f});
    RTestScene scene;
    RTestEffectsLive live;
    // Effects that Act returned to the test. The test keeps their handles so that TearDown can end
    // them, since the backend's Release is relied on only for its emitters and the versus display.
    std::vector<TaskHandle> made;
};

TEST_F(LiveBenchEffects, EveryKindStartsItsOwnEffectOrFeedsItsEmitter)
{
    live.Build(scene);
    TaskManager::Flush();
    const TaskHandle* emitters[] = {&live.spreadFire, &live.flameRadi,  &live.poisonFog, &live.bolts,
                                    &live.swordTrail, &live.bats,       &live.breath,    &live.plasma,
                                    &live.slashSmoke, &live.nodeSmoke,  &live.noGuard,   &live.lineSparks};
    for (const TaskHandle* emitter : emitters)
        EXPECT_TRUE(emitter->IsValid());

    using Check = std::function<bool(RTestEffectsLive&)>;
    auto task = [](const TaskHandle& h) { return h.task; };
    struct Case {
        int32_t kind;
        int32_t startedClass; // -1: nothing started
        Check fed;            // the emitter the kind feeds has what it was given
    };
    // A row takes one of three forms. With a class, Act must return a task of that class; with -1
    // and a check, it must return null and leave its mark on an emitter or the character; with -1
    // and no check, only the null return is tested. Kind 32 is left to the plasma test below,
    // since its presses alternate.
    const Case cases[] = {
        {0, DestBuster::kClassIndex, nullptr},
        {1, DestCanon::kClassIndex, nullptr},
        {2, DestBeam::kClassIndex, nullptr},
        {3, DestRevive::kClassIndex, nullptr},
        {4, DestMunt::kClassIndex, nullptr},
        {7, FlameBottle::kClassIndex, nullptr},
        {8, Explosion::kClassIndex, nullptr},
        {9, EyeBlur::kClassIndex, nullptr},
        {10, HitSlash::kClassIndex, nullptr},
        {11, HitSpark::kClassIndex, nullptr},
        {12, -1, [&](RTestEffectsLive& l) { return static_cast<PoisonFog*>(task(l.poisonFog))->liveCount == 1; }},
        {13, Roar::kClassIndex, nullptr},
        {14, PoisonEye::kClassIndex, nullptr},
        // A character without meshes leaves the slash nothing to cut; its motion changes all the same.
        {15, -1, [&](RTestEffectsLive&) { return scene.character->IsMotionPlaying(0); }},
        {16, SpaceSlash::kClassIndex, nullptr},
        {17, HitRing::kClassIndex, nullptr},
        {18, SoapBubble::kClassIndex, nullptr},
        {19, -1, [&](RTestEffectsLive& l) { return static_cast<MetalElect*>(task(l.bolts))->pointCount[0] > 0; }},
        {20, Snow::kClassIndex, nullptr},
        {21, GenBeam::kClassIndex, nullptr},
        {22, -1,
         [&](RTestEffectsLive& l) {
             return static_cast<SlhTrack*>(task(l.swordTrail))->State() == SlhTrack::kStatePoints;
         }},
        {23, -1, [&](RTestEffectsLive& l) { return static_cast<PizzaBat*>(task(l.bats))->batActive[0] == 1; }},
        {25, BatBreak::kClassIndex, nullptr},
        {26, FannnelBeam::kClassIndex, nullptr},
        {27, CeilingDust::kClassIndex, nullptr},
        {29, -1, nullptr},
        {30, FilmNoise::kClassIndex, nullptr},
        {31, BossDead::kClassIndex, nullptr},
        {33, RoboInter::kClassIndex, nullptr},
        {34, -1, [&](RTestEffectsLive& l) { return static_cast<SlSmke*>(task(l.slashSmoke))->liveCount == 1; }},
        {35, -1,
         [&](RTestEffectsLive& l) { return static_cast<SmokeCloud*>(task(l.nodeSmoke))->activeList != nullptr; }},
        {36, VomitSneke::kClassIndex, nullptr},
        {37, PointSpark::kClassIndex, nullptr},
        {38, -1, nullptr},
        {39, -1, nullptr},
        {40, Mono::kClassIndex, nullptr},
        {41, -1, [&](RTestEffectsLive& l) { return static_cast<NoGuard*>(task(l.noGuard))->streaks.counts[0] > 0; }},
        {42, -1, [&](RTestEffectsLive& l) { return static_cast<LineSpark*>(task(l.lineSparks))->activeCount == 1; }},
        {43, Screw::kClassIndex, nullptr},
    };
    // Indexed by kind and null at first, so a kind that started nothing stays null and the beam
    // check after the loop passes over it.
    Task* byKind[kRTestKindCount] = {};
    for (const Case& c : cases) {
        Task* started = live.Act(c.kind, scene);
        byKind[c.kind] = started;
        if (started != nullptr)
            made.emplace_back(started);
        // Mapping null to -1 lets one comparison cover both outcomes: kind 12 returns null and
        // gives -1 as its row says, while kind 0 must give the class index of DestBuster.
        EXPECT_EQ(started != nullptr ? started->classIndex : -1, c.startedClass) << "kind " << c.kind;
        if (c.fed) {
            EXPECT_TRUE(c.fed(live)) << "kind " << c.kind;
        }
    }
    // Both kinds start a class that is handled here as an AimedBeam. The addresses are compared,
    // not the coordinates: a beam holding a copy would start out right but miss later moves of the
    // target.
    for (int32_t beamKind : {21, 26})
        if (const auto* beam = static_cast<const AimedBeam*>(byKind[beamKind])) {
            EXPECT_EQ(beam->target, &scene.beamTarget) << "kind " << beamKind << " aims at the bench's beam target";
        }
}

TEST_F(LiveBenchEffects, PlasmaLoadsEightSpheresOnOnePressAndSendsThemOffOnTheNext)
{
    live.Build(scene);
    auto* plasma = static_cast<Plasma*>(live.plasma.task);
    live.Act(32, scene);
    int loaded = 0;
    // An index below 0 marks an empty place and is tested first, so IsActive is asked only about
    // real spheres. A sphere counts when it has an index and the emitter reports it active.
    for (int32_t index : live.plasmaSpheres)
        loaded += index >= 0 && plasma->IsActive(index) ? 1 : 0;
    EXPECT_EQ(loaded, RTestEffectsLive::kPlasmaSpheres);
    live.Act(32, scene);
    for (int32_t index : live.plasmaSpheres)
        EXPECT_EQ(index, -1) << "sent off and forgotten";
    // After the second press each index is -1 again, so this press finds nothing loaded and starts
    // the cycle over.
    live.Act(32, scene);
    EXPECT_EQ(live.plasmaLoaded, 1) << "the third press loads again";
}

TEST_F(LiveBenchEffects, TheVersusDisplayIsShownOnOnePressAndHiddenOnTheNext)
{
    // No Build is needed first: the display is made by the first press. Later presses return the
    // same task whether they show or hide it, so the returned pointer does not tell the state;
    // versusShown does, going 1, 0, 1.
    Task* first = live.Act(33, scene);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(live.versusShown, 1);
    EXPECT_EQ(live.Act(33, scene), first) << "one display for the bench";
    EXPECT_EQ(live.versusShown, 0);
    EXPECT_EQ(live.Act(33, scene), first);
    EXPECT_EQ(live.versusShown, 1);
}

TEST_F(LiveBenchEffects, ReleaseKillsEveryEmitterAndTheDisplay)
{
    live.Build(scene);
    live.Act(33, scene);
    TaskManager::Flush();
    // The handles are copied before Release, because the backend's own fields may be changed by
    // it. A copy still tells whether its task lives. The list has the twelve emitters and the
    // display that kind 33 made.
    std::vector<TaskHandle> held = {live.spreadFire, live.flameRadi, live.poisonFog, live.bolts, live.swordTrail,
                                    live.bats,       live.breath,    live.plasma,    live.slashSmoke,
                                    live.nodeSmoke,  live.noGuard,   live.lineSparks, live.versus};
    live.Release();
    TaskManager::Flush();
    for (const TaskHandle& handle : held)
        EXPECT_FALSE(handle.IsValid());
}

} // namespace
