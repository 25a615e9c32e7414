/*
 * Turns a model's bones or a single node into a stream of sparks. Spawn converts the integer
 * parameters and hands them to Create, which makes the spark pool and then the task that keeps it.
 * Update derives this tick's density from three waves, and BurnPoint or BurnBones adds it, scaled
 * by size, to carry; each whole unit of carry is one try at a spark, and the fraction stays for
 * the next tick. A kill request stops the emission, and once the pool is empty the task ends, with
 * OnKill ending the pool and the sound.
 */
#include "game2/effect/ModelFire.h"

#include "engine/core/MathWrappers.h"
#include "game2/effect/EffectClasses.h"
#include "game2/effect/EffectWorldHold.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/sound/GameSoundSlots.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "libsrc2/ravav/geom/VecOps.h"
#include "platform/crt/CrtRand.h"

namespace {

// Sparks start a little below the burning point.
constexpr float kDrop = 2.0f;
constexpr float kTreeLowest = 10000000.0f;

Vec3 WorldPosition(const ModelNode* n)
{
    return {n->world.m[0][3], n->world.m[1][3], n->world.m[2][3]};
}

// Clamps where a bare cast would wrap: 40000 becomes 32767, not -25536.
int16_t Frames(int32_t v)
{
    return int16_t(v < -32768 ? -32768 : v > 32767 ? 32767 : v);
}

// Each node of the walk with its parent: the node, its first child's subtree, then (when included) its
// following siblings with theirs.
template <typename Work>
void EachBone(ModelNode* root, bool withSiblings, Work&& work)
{
    for (ModelNode* n = root; n != nullptr; n = withSiblings ? n->nextSibling : nullptr) {
        // A node without a parent has no bone of its own, but its children are still walked. A
        // root that does have a parent also yields the bone leading into it.
        if (n->parent != nullptr)
            work(n, n->parent);
        if (n->firstChild != nullptr)
            EachBone(n->firstChild, true, work);
    }
}

} // namespace

const int32_t ModelFire::kCallersParams[kModelFireParamValues] = {40, 10, 800, 38, 95, 5,  2,  50, 25, 50, 25,
                                                                   30, 10, 30, 15, 27, 15, 220, 50, 23, 15};

ModelFire::ModelFire() : Task(kClassIndex) {}

// Reads 21 values and does not test for null, which Spawn does first. Each field has its own
// scale: kCallersParams gives density 0.4, radius 1.0, gravity 0.038, drag 0.95 and colour
// 0xDC3217FF, the alpha being fixed at 255.
ModelFireBlock ModelFire::Convert(const int32_t* v)
{
    ModelFireBlock b = {};
    b.density = float(v[0]) * 0.01f;
    b.radius = float(v[1]) * 0.1f;
    SimpleObj3Params& s = b.sparks;
    s.count = v[2];
    s.gravity = float(v[3]) * 0.001f;
    s.drag = float(v[4]) * 0.01f;
    s.holdMax = Frames(v[5]);
    s.holdMin = Frames(v[6]);
    s.fadeInMax = Frames(v[7]);
    s.fadeInMin = Frames(v[8]);
    s.fadeOutMax = Frames(v[9]);
    s.fadeOutMin = Frames(v[10]);
    s.speedMax = float(v[11]) * 0.01f;
    s.speedMin = float(v[12]) * 0.01f;
    s.riseMax = float(v[13]) * 0.01f;
    s.riseMin = float(v[14]) * 0.01f;
    s.sizeMax = float(v[15]) * 0.1f;
    s.sizeMin = float(v[16]) * 0.1f;
    s.colour = uint32_t(v[17] & 0xFF) << 24 | uint32_t(v[18] & 0xFF) << 16 | uint32_t(v[19] & 0xFF) << 8 | 0xFFu;
    s.jitter = v[20];
    s.texture = EffectClassTexture(kClassIndex, 0);
    s.columns = kAtlasCells;
    s.rows = kAtlasCells;
    return b;
}

ModelFire* ModelFire::Spawn(const int32_t* params, Model* model, ModelNode* node, int32_t soundId)
{
    if (params == nullptr)
        return nullptr;
    return Create(Convert(params), model, node, soundId);
}

ModelFire* ModelFire::Create(const ModelFireBlock& source, Model* model, ModelNode* node, int32_t soundId)
{
    ModelFireBlock block = source;
    // The texture and atlas grid are set here whatever the caller's block holds, so a block not
    // made by Convert works too.
    block.sparks.texture = EffectClassTexture(kClassIndex, 0);
    block.sparks.columns = kAtlasCells;
    block.sparks.rows = kAtlasCells;
    // The pool comes before the task, so a failure here leaves no half-made fire behind.
    SimpleObj3* sparks = SimpleObj3::Create(block.sparks);
    if (sparks == nullptr)
        return nullptr;
    ModelFire* fire = new ModelFire();
    fire->model = model;
    fire->node = node;
    fire->soundId = soundId;
    fire->block = block;
    fire->sparks = sparks;
    if (soundId > 0) {
        if (GameSoundSlots* sound = GetGameSoundSlots()) {
            // BurningSpot reads node and model, so both must be stored before this call.
            const Vec3 at = fire->BurningSpot();
            fire->soundHandle = sound->Play3D(soundId, kSoundCategory, at.x, at.y, at.z);
        }
    }
    for (int32_t i = 0; i < 3; ++i) {
        // The largest random value gives exactly 4096, which the mask wraps to 0. The speeds below
        // come out as 28 to 55 steps a tick, so a wave takes roughly 75 to 146 ticks to come
        // round.
        fire->phases[i] = int32_t(float(CrtRand()) * 4096.0f / 32767.0f) & 4095;
        fire->phaseSpeeds[i] = int32_t(float(CrtRand()) * 28.0f / 32767.0f) % 28 + 28;
    }
    return fire;
}

Vec3 ModelFire::BurningSpot() const
{
    if (node != nullptr)
        return WorldPosition(node);
    if (model != nullptr)
        return {model->position.x, model->position.y, model->position.z};
    return {0.0f, 0.0f, 0.0f};
}

Vec3 ModelFire::Jitter() const
{
    const float r = block.radius;
    Vec3 j;
    j.x = -r + float(CrtRand()) * 2.0f * r / 32767.0f;
    j.y = -r + float(CrtRand()) * 2.0f * r / 32767.0f;
    j.z = -r + float(CrtRand()) * 2.0f * r / 32767.0f;
    return j;
}

void ModelFire::Update()
{
    // OnKill takes the pool down with the fire, so the task waits here until the last spark is
    // gone. The sound plays on meanwhile, at the last position it was given.
    if (killRequest != 0) {
        if (sparks->GetCount() > 0)
            return;
        Kill();
        return;
    }
    // Comes after the kill test, so a fire whose sparks are gone can still end while the world is
    // frozen.
    if (EffectWorldFrozen())
        return;
    if (soundHandle != 0) {
        if (GameSoundSlots* sound = GetGameSoundSlots()) {
            const Vec3 at = BurningSpot();
            sound->SetPosition(soundHandle, at.x, at.y, at.z);
        }
    }
    float waves = 0.0f;
    for (int32_t i = 0; i < 3; ++i) {
        phases[i] = (phases[i] + phaseSpeeds[i]) & 4095;
        waves += SinTableAtStep(phases[i]) + 1.0f;
    }
    // Each wave adds 0 to 2, so the sum of 0 to 6 maps to a factor of 0.5 to 1: a block density of
    // 0.4 flickers between 0.2 and 0.4.
    density = (waves / 6.0f * 0.5f + 0.5f) * block.density;
    if (node != nullptr && node->firstChild == nullptr)
        BurnPoint();
    else
        BurnBones();
}

void ModelFire::BurnPoint()
{
    const float r = block.radius;
    density = levelFactor * density;
    // With density 0.4 and radius 1 this adds 0.4 x 2 x 2 = 1.6 tries a tick. Points of the cube
    // outside the sphere are dropped but still use up their try, so only about half (pi/6) become
    // sparks.
    carry += density * (2.0f * r) * (2.0f * r);
    const Vec3 at = WorldPosition(node);
    while (carry >= 1.0f) {
        carry -= 1.0f;
        const Vec3 j = Jitter();
        if (geom::LengthSq(j) <= r * r)
            sparks->Emit({at.x + j.x, at.y + j.y - kDrop, at.z + j.z});
    }
}

void ModelFire::BurnBones()
{
    // Adds nothing at level 1 and 0.075 at level 0.5.
    density += (1.0f - levelFactor) * 30.0f * 0.005f;
    if (model == nullptr)
        return;
    // Without a node the walk covers all roots of the model; with one it stays within that node's
    // subtree.
    ModelNode* root = node != nullptr ? node : model->firstRoot;
    const bool withSiblings = node == nullptr;
    if (root == nullptr)
        return;
    model->UpdateMatrices(nullptr, false);
    lowest = kTreeLowest;
    highest = -kTreeLowest;
    // The height span must be complete before fireLevel can be worked out, hence two walks: this
    // one measures, the next one emits.
    EachBone(root, withSiblings, [this](ModelNode* n, ModelNode* parent) {
        for (const float y : {n->world.m[1][3], parent->world.m[1][3]}) {
            if (y < lowest)
                lowest = y;
            if (y > highest)
                highest = y;
        }
    });
    fireLevel = (highest - lowest) * levelFactor;
    EachBone(root, withSiblings, [this](ModelNode* n, ModelNode* parent) {
        const Vec3 from = WorldPosition(parent);
        const Vec3 d = geom::Sub(WorldPosition(n), from);
        const float length = SqrtF(geom::LengthSq(d));
        // Written as a negation so that a NaN length is skipped too; added to carry, it would stay
        // there and stop all later sparks.
        if (!(length > 0.01f))
            return;
        carry += density * length;
        while (carry >= 1.0f) {
            carry -= 1.0f;
            const float t = float(CrtRand()) / 32767.0f;
            // The unit of carry is already spent, so a refused try still brings the loop closer to
            // its end.
            if (!(fireLevel > t * d.y))
                continue;
            const Vec3 j = Jitter();
            const Vec3 at = geom::AddScaled(from, d, t);
            sparks->Emit({at.x + j.x, at.y + j.y - kDrop, at.z + j.z});
        }
    });
}

void ModelFire::OnKill()
{
    if (sparks != nullptr)
        sparks->Kill();
    // Pointer and handle are cleared after use, so a second call finds nothing left to end.
    sparks = nullptr;
    if (soundHandle != 0) {
        if (GameSoundSlots* sound = GetGameSoundSlots())
            sound->Stop(soundHandle, 0);
    }
    soundHandle = 0;
}
