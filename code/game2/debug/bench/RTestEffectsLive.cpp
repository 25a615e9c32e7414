/*
 * Starts one effect per call of Act and keeps the long-lived emitters that some kinds feed. Build
 * fills the task handles, Act looks them up through Live, and Release kills them and clears them.
 * Kinds that start a task of their own return it to the caller, while kinds that feed an emitter
 * return null, since that emitter belongs to this object. Two kinds alternate between presses: the
 * plasma through plasmaLoaded and the versus display through versusShown. What the scene lacks is
 * checked before use, so the kinds that need it do nothing or fall back.
 */
#include "game2/debug/bench/RTestEffectsLive.h"

#include "game2/actor/ActorParts.h"
#include "game2/chrfx/BatBreak.h"
#include "game2/chrfx/BigBreath.h"
#include "game2/chrfx/CeilingDust.h"
#include "game2/chrfx/DestBeam.h"
#include "game2/chrfx/DestBuster.h"
#include "game2/chrfx/DestCanon.h"
#include "game2/chrfx/DestMunt.h"
#include "game2/chrfx/DestRevive.h"
#include "game2/chrfx/FannnelBeam.h"
#include "game2/chrfx/FlameBottle.h"
#include "game2/chrfx/FlameRadi.h"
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
#include "game2/chrfx/SpreadFire.h"
#include "game2/chrfx/VomitSneke.h"
#include "game2/effect/BossDead.h"
#include "game2/effect/EffectServices.h"
#include "game2/effect/Explosion.h"
#include "game2/effect/EyeBlur.h"
#include "game2/effect/FilmNoise.h"
#include "game2/effect/FinishSlash.h"
#include "game2/effect/HitSlash.h"
#include "game2/effect/HitSpark.h"
#include "game2/effect/MetalElect.h"
#include "game2/effect/NoGuard.h"
#include "game2/effect/PointSpark.h"
#include "game2/effect/SceneOverlays.h"
#include "game2/effect/ShockWave.h"
#include "game2/effect/SlSmke.h"
#include "game2/effect/SlhTrack.h"
#include "game2/effect/SmokeCloud.h"
#include "game2/effect/Snow.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/system/util/GameRandom.h"

namespace {

constexpr float kLivePi = 3.14159265f;
// The colours the bench gives, as words with the first byte (red) on top.
constexpr uint32_t kLiveExplosionColour = 0xFF4664E6u;
// Kind 10 splits this word into four bytes and kind 16 passes it whole, so a change here recolours
// both.
constexpr uint32_t kLiveSlashColour = 0xFFFF6464u;
constexpr float kLiveExplosionSize = 60.0f;
// Has to stay at namespace scope: Build hands its address to NoGuard, and the address of a local
// would dangle once Build returned.
const Vec3 kLiveOrigin = {0.0f, 0.0f, 0.0f};
const Vec3 kLiveBottleTarget = {0.0f, 0.0f, -50.0f};
constexpr int32_t kLiveSmokeNodes = 2;

// Takes the translation, the fourth column of the node's world matrix, so the point is as current
// as that matrix. The node must not be null; callers test it first.
Vec3 LiveNodePoint(const ModelNode* node)
{
    return {node->world.m[0][3], node->world.m[1][3], node->world.m[2][3]};
}

// Draws whole-number coordinates: x and z from -half to half, y from low to high. The three
// separate statements fix the order of the draws as x, y, z.
Vec3 LiveRandomPoint(int32_t half, int32_t low, int32_t high)
{
    const int32_t x = GameRandom::Range(-half, half);
    const int32_t y = GameRandom::Range(low, high);
    const int32_t z = GameRandom::Range(-half, half);
    return {float(x), float(y), float(z)};
}

// Gives the task behind a handle, or null once the handle is no longer valid, so an emitter that
// has ended or was not built is skipped. The cast is unchecked: T must be the class Build stored
// in that handle, or a base of it.
template <typename T>
T* Live(const TaskHandle& handle)
{
    return handle.IsValid() ? static_cast<T*>(handle.task) : nullptr;
}

} // namespace

// Handles are overwritten without killing what they held, so Release has to come between two calls
// of Build.
void RTestEffectsLive::Build(RTestScene& scene)
{
    spreadFire = TaskHandle(SpreadFire::Create());
    bolts = TaskHandle(MetalElect::Create());
    swordTrail = TaskHandle(SlhTrack::Create(32));
    plasma = TaskHandle(Plasma::Create(kPlasmaSpheres));
    slashSmoke = TaskHandle(SlSmke::Create());
    nodeSmoke = TaskHandle(SmokeCloud::Create(100));
    noGuard = TaskHandle(NoGuard::Create(&kLiveOrigin));
    lineSparks = TaskHandle(LineSpark::Create(kLineSparks));
    // These four attach to the fire node. Without it their handles stay empty, and kinds 6, 12, 23
    // and 28 find no emitter in Act and do nothing.
    if (scene.fireNode != nullptr) {
        flameRadi = TaskHandle(FlameRadi::Create(scene.fireNode));
        poisonFog = TaskHandle(PoisonFog::Create(scene.fireNode));
        // The bats get the address of the camera target, not a copy, so the scene must stay where
        // it is while they live.
        bats = TaskHandle(PizzaBat::Create(scene.fireNode, &scene.cameraTarget));
        breath = TaskHandle(BigBreath::Create(scene.fireNode));
    }
}

// A non-null result is a task for the caller's slot. Null covers three cases: an emitter was fed,
// something needed is missing, or the kind has no effect.
Task* RTestEffectsLive::Act(int32_t kind, RTestScene& scene)
{
    const Vec3& spawn = scene.spawnPoint;
    const Vec3* s = scene.segment;
    ModelNode* fire = scene.fireNode;
    switch (kind) {
    case 0: {
        if (fire == nullptr || scene.rootNode == nullptr)
            return nullptr;
        const Vec3 a = LiveNodePoint(fire), b = LiveNodePoint(scene.rootNode);
        // The third argument is the midpoint of the two nodes: with the fire node at (0, 10, 4)
        // and the root at (0, 0, 0) it is (0, 5, 2).
        return DestBuster::Create(fire, scene.rootNode, {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f});
    }
    case 1:
        return DestCanon::Create(spawn);
    case 2:
        return fire != nullptr ? DestBeam::Create(fire, 0.0f) : nullptr;
    case 3:
        return scene.character != nullptr ? DestRevive::Create(scene.character) : nullptr;
    case 4:
        // Keeps the spawn point's x and y but sets z to 0, so the default spawn (0, 10, 10)
        // becomes (0, 10, 0).
        return DestMunt::Create({spawn.x, spawn.y, 0.0f}, kLivePi);
    case 5:
        if (SpreadFire* fireField = Live<SpreadFire>(spreadFire))
            fireField->Spawn(LiveRandomPoint(100, 0, 10), 120);
        return nullptr;
    case 6:
        if (FlameRadi* flames = Live<FlameRadi>(flameRadi))
            flames->Emit();
        return nullptr;
    case 7:
        return FlameBottle::Create(spawn, kLiveBottleTarget);
    case 8:
        return Explosion::Spawn(spawn, 1, kLiveExplosionSize, kLiveExplosionColour, 12, 15, 1.0f, 0);
    case 9:
        return fire != nullptr ? EyeBlur::Spawn(fire, 10.0f, 0x00FFFFFFu) : nullptr;
    case 10: {
        // Unpacks the word from the top byte down: 0xFFFF6464 gives 255, 255, 100, 100.
        const uint8_t colour[4] = {uint8_t(kLiveSlashColour >> 24), uint8_t(kLiveSlashColour >> 16),
                                   uint8_t(kLiveSlashColour >> 8), uint8_t(kLiveSlashColour)};
        // The five points come from a triangle of three, so the first two corners are passed
        // twice.
        return HitSlash::Spawn(s[0], s[0], s[1], s[1], s[2], colour);
    }
    case 11:
        return HitSpark::Spawn(spawn, {0.0f, 1.0f, 0.0f}, 1.0f, 0, HitSpark::kDefaultStreaks,
                               HitSpark::kDefaultFadeFrames);
    case 12:
        if (PoisonFog* fog = Live<PoisonFog>(poisonFog))
            fog->Emit(0.0f, false);
        return nullptr;
    case 13:
        return Roar::Create(spawn);
    case 14:
        return fire != nullptr ? PoisonEye::Create(fire) : nullptr;
    case 15:
        if (scene.character == nullptr)
            return nullptr;
        // The motion is optional: without it the slash is still made on the character in its
        // present pose. With it, the motion is started and set to frame 0 before the effect is
        // created from the model.
        if (scene.motions[1] != nullptr) {
            scene.character->PlayMotion(0.2f, scene.motions[1], 0, false);
            scene.character->SetMotionFrame(0, 0.0f, false);
        }
        return FinishSlash::CreateForModel(scene.character, FinishSlashCut{s[0], s[1], s[2]});
    case 16:
        // The cast keeps the 32 bits of the colour and changes only their type to signed.
        return SpaceSlash::Create(s[0], s[0], s[1], s[2], int32_t(kLiveSlashColour));
    case 17:
        return HitRing::Create(spawn);
    case 18:
        return SoapBubble::Create(spawn, {0.0f, 0.5f, 0.0f});
    case 19:
        if (MetalElect* elect = Live<MetalElect>(bolts)) {
            static constexpr uint8_t kWhite[3] = {255, 255, 255};
            // Both ends are drawn separately from the same box, x and z within 20 of the origin
            // and y from 0 to 20, so successive bolts differ in place and length.
            elect->AddBolt(LiveRandomPoint(20, 0, 20), LiveRandomPoint(20, 0, 20), kWhite, 0.4f, 6, 1.0f);
        }
        return nullptr;
    case 20:
        return Snow::Spawn(kLiveOrigin, nullptr, 400.0f, 400.0f, 150.0f, 20);
    case 21: {
        if (fire == nullptr)
            return nullptr;
        const GenBeam::Images images =
            GenBeam::FindImages("eyebeam-flash01.BIN", "eyebeam-flash02.BIN", "eyebeam-line01.BIN");
        GenBeam* beam = GenBeam::Create(images, fire, 2.0f, 3.0f, 0);
        // The target is set after creation and points into the scene, so the beam must not outlive
        // the scene.
        if (beam != nullptr)
            beam->target = &scene.beamTarget;
        return beam;
    }
    case 22:
        if (SlhTrack* trail = Live<SlhTrack>(swordTrail)) {
            // The trail's edge runs from the camera target to a point 10 lower: a target at (0,
            // 30, 0) adds (0, 30, 0) and (0, 20, 0). Moving the camera between acts is what
            // spreads the trail out.
            const Vec3& tip = scene.cameraTarget;
            trail->AddPoints(tip, {tip.x, tip.y - 10.0f, tip.z});
        }
        return nullptr;
    case 23:
        if (PizzaBat* swarm = Live<PizzaBat>(bats))
            swarm->Fire();
        return nullptr;
    case 24:
        return ShockWave::Spawn(spawn, {0.0f, 0.0f, 1.0f}, 0.05f, -1.0f, 20);
    case 25:
        return BatBreak::Spawn(spawn);
    case 26: {
        // Unlike kind 21, this one still works without the fire node: it then starts at the spawn
        // point and heads along negative z.
        FannnelBeam* beam = fire != nullptr ? FannnelBeam::Create(fire, 2.0f, 3.0f)
                                            : FannnelBeam::CreateAt(spawn, {0.0f, 0.0f, -1.0f}, 2.0f, 3.0f);
        if (beam != nullptr)
            beam->target = &scene.beamTarget;
        return beam;
    }
    case 27:
        return CeilingDust::Create({spawn.x, 50.0f, spawn.z});
    case 28:
        if (BigBreath* cloud = Live<BigBreath>(breath))
            cloud->Emit();
        return nullptr;
    case 30: {
        static constexpr uint8_t kTint[4] = {200, 180, 140, 255};
        return FilmNoise::Create(kTint);
    }
    case 31:
        return BossDead::Create(BossDead::kPlainKind, scene.resources);
    case 32:
        ActPlasma(scene);
        return nullptr;
    case 33:
        return ActVersus();
    case 34:
        if (SlSmke* smoke = Live<SlSmke>(slashSmoke))
            smoke->EmitAlongSegment(0.5f, 3.0f, s);
        return nullptr;
    case 35:
        if (Task* cloud = Live<Task>(nodeSmoke)) {
            Vec3 points[kLiveSmokeNodes];
            int32_t count = 0;
            const ModelNode* nodes[kLiveSmokeNodes] = {fire, scene.rootNode};
            // Packs the nodes that exist to the front of points. With the fire node missing, the
            // root's position lands in points[0] and count is 1; with both missing, count is 0.
            for (const ModelNode* node : nodes)
                if (node != nullptr)
                    points[count++] = LiveNodePoint(node);
            // The braces zero the fields that are not assigned below.
            ActorDustParameters dust{};
            dust.colour = 0xC8C8C8FFu;
            dust.values[0] = 0.5f;
            dust.values[1] = -0.01f;
            dust.values[2] = 4.0f;
            dust.values[3] = 0.1f;
            dust.values[4] = 0.02f;
            dust.detail = 2;
            dust.countA = 10;
            dust.countB = 20;
            dust.spread = {0.5f, 0.5f, 0.5f};
            GetEffectMaker().EmitAtNodes(cloud, points, count, &dust);
        }
        return nullptr;
    case 36:
        return fire != nullptr ? VomitSneke::Create(fire, {0.0f, 0.0f, 200.0f}) : nullptr;
    case 37:
        return PointSpark::Spawn(spawn, 30.0f, 5.0f, 1.0f);
    case 40:
        return Mono::Create();
    case 41:
        if (NoGuard* streaks = Live<NoGuard>(noGuard))
            streaks->Emit();
        return nullptr;
    case 42:
        if (LineSpark* sparks = Live<LineSpark>(lineSparks))
            sparks->Emit(spawn, {30.0f, 360.0f, 30.0f}, 0.0f);
        return nullptr;
    case 43:
        return Screw::Create(spawn, 0.0f);
    default:
        // 29 and 39 have no effect class in the game; 38 starts nothing by design.
        return nullptr;
    }
}

// Works in pairs of presses: the first launches eight spheres at the spawn point and stores their
// indices, the second aims them at the camera target, and the third launches again. If the plasma
// task is gone, nothing changes, the loaded flag included.
void RTestEffectsLive::ActPlasma(RTestScene& scene)
{
    Plasma* spheres = Live<Plasma>(plasma);
    if (spheres == nullptr)
        return;
    if (plasmaLoaded == 0) {
        for (int32_t& index : plasmaSpheres)
            index = spheres->Launch(scene.spawnPoint, 0.0f);
        plasmaLoaded = 1;
        return;
    }
    for (int32_t& index : plasmaSpheres) {
        // A negative index marks a sphere that was not launched, so it is not aimed. Setting each
        // entry to -1 afterwards keeps a sphere from being aimed twice.
        if (index >= 0)
            spheres->Aim(2.0f, index, scene.cameraTarget);
        index = -1;
    }
    plasmaLoaded = 0;
}

// Creates the display when none is alive, then flips it between shown and hidden. The same task is
// returned on every press while it lives, so the caller's slot and versus refer to one object.
Task* RTestEffectsLive::ActVersus()
{
    static constexpr RoboInterFighters kBenchFighters{"KEL", "SDP", "SDP"};
    RoboInter* display = Live<RoboInter>(versus);
    if (display == nullptr) {
        display = RoboInter::Create(kBenchFighters);
        if (display == nullptr)
            return nullptr;
        versus = TaskHandle(display);
        // Reset so that the flip below gives 1: a new display is shown on its first press, even if
        // an earlier one ended while shown.
        versusShown = 0;
    }
    versusShown = versusShown != 0 ? 0 : 1;
    display->Show(versusShown != 0);
    return display;
}

void RTestEffectsLive::Release()
{
    // Holds pointers to the members, so the loop clears the handles themselves and not copies. An
    // emitter handle added to the class has to be listed here too, or its task outlives Release.
    TaskHandle* held[] = {&spreadFire, &flameRadi, &poisonFog, &bolts,     &swordTrail, &bats,      &breath,
                          &plasma,     &slashSmoke, &nodeSmoke, &noGuard, &lineSparks, &versus};
    for (TaskHandle* handle : held) {
        handle->Kill();
        *handle = TaskHandle();
    }
    // The stored sphere indices can stay as they are: with this at 0 the next plasma press
    // overwrites all eight before reading them.
    plasmaLoaded = 0;
    versusShown = 0;
}
