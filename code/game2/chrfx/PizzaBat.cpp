/*
 * Runs a fixed set of homing bats held in parallel arrays, where one index names a bat's model,
 * motion, sound and collision sphere. Fire claims a free slot and links its sphere into the
 * collision world; Update flies each active bat, refreshes its sphere and breaks it on a hit.
 * HitTestSphere is the owner's separate test. Whatever ends a bat must clear batActive and call
 * LeaveWorld, so that no idle sphere stays linked.
 */
#include "game2/chrfx/PizzaBat.h"

#include <cmath>

#include "console/mtx/Mtx34.h"
#include "game2/chrfx/BatBreak.h"
#include "game2/chrfx/ProjectileParts.h"
#include "game2/effect/EffectTask.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/coll/GcCollCell.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "libsrc2/ravav/coll/GcHitResult.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

float BatDistance(const Vec3& a, const Vec3& b)
{
    const Vec3 d = {b.x - a.x, b.y - a.y, b.z - a.z};
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

} // namespace

PizzaBat* PizzaBat::Create(ModelNode* node, const Vec3* aim)
{
    PizzaBat* swarm = new PizzaBat();
    swarm->ownerNode = node;
    swarm->target = aim;
    // The spawn point is taken once, at creation, and serves to measure the homing distance; Fire
    // launches from wherever the node is at that moment.
    if (node != nullptr)
        swarm->spawnPoint = {node->world.m[0][3], node->world.m[1][3], node->world.m[2][3]};
    const EffectImage image = FindEffectImage("JBJE0017.GM2");
    for (Model*& model : swarm->batModel)
        model = CreateProjectileModel(image.data, image.size, 1);
    return swarm;
}

// Slots are reused: the lowest inactive index is taken, and its turn and flown distance are reset
// so that nothing carries over from the bat that used it before.
bool PizzaBat::Fire()
{
    int32_t i = 0;
    while (i < kBats && batActive[i] != 0)
        ++i;
    if (i == kBats)
        return false;
    Mtx34 m{};
    Mtx34SetIdentity(&m);
    float ownerYaw = 0.0f;
    if (ownerNode != nullptr) {
        ownerNode->GetMatrix(m);
        if (ownerNode->model != nullptr)
            ownerYaw = ownerNode->model->rotation.y;
    }
    const Vec3 p = {m.m[0][3], m.m[1][3], m.m[2][3]};
    batActive[i] = 1;
    batTurn[i] = 0.0f;
    batFlown[i] = 0.0f;
    batPosition[i] = batPrevPosition[i] = p;
    // Pitch is drawn from -50 to -10 degrees and yaw from -100 to 100, in whole degrees, then
    // turned into radians.
    const float pitch = float(GameRandom::Below(41) - 50) * kRadiansPerDegree;
    const float yaw = float(GameRandom::Below(201) - 100) * kRadiansPerDegree;
    // The launch turns +Z by the node's rotation, tipped by the pitch before and swung by the yaw after.
    Mtx34 turnY{};
    Mtx34 turnX{};
    Mtx34 rotation = m;
    // Without its translation the matrix carries direction alone; the launch position was already
    // saved in p.
    rotation.m[0][3] = rotation.m[1][3] = rotation.m[2][3] = 0.0f;
    Mtx34MakeAxisRotation(&turnY, 'Y', yaw);
    Mtx34MakeAxisRotation(&turnX, 'X', pitch);
    Mtx34 launch{};
    Mtx34Concat(&turnY, &rotation, &launch);
    Mtx34Concat(&launch, &turnX, &launch);
    const Vec3 forward = {0.0f, 0.0f, 1.0f};
    Vec3 along{};
    Mtx34MultVecSR(&launch, &forward, &along);
    const Vec3 unit = ProjectileUnitOr(along, ownerYaw);
    batVelocity[i] = {unit.x * kSpeed, unit.y * kSpeed, unit.z * kSpeed};
    PlaceProjectileModel(batModel[i], p, {0.0f, ownerYaw, 0.0f});
    GcCollSphere& sphere = batSphere[i];
    sphere.sphere.centre = p;
    sphere.sphere.radius = kRadius;
    // The null cell test keeps a sphere from being linked twice. Without a collision world the bat
    // still flies, just unlinked.
    if (g_GcCollWorld != nullptr && g_GcCollWorld->tree.root != nullptr && sphere.cell == nullptr)
        GcCollCell::Insert(g_GcCollWorld->tree.root, &sphere);
    GameSoundSlots* sounds = GetGameSoundSlots();
    // Zero stands for no sound, and Fly skips its position update on that value.
    batSound[i] = sounds != nullptr ? sounds->Play3D(kFlightSound, 0, p.x, p.y, p.z) : 0;
    return true;
}

bool PizzaBat::HitTestSphere(const Vec3& centre, float radius)
{
    const float reach = radius + kRadius;
    for (int32_t i = 0; i < kBats; ++i) {
        if (batActive[i] == 0)
            continue;
        const Vec3 d = {batPosition[i].x - centre.x, batPosition[i].y - centre.y, batPosition[i].z - centre.z};
        // Squared lengths avoid a root: with radius 3 the reach is 5 and the squared distance must
        // be below 25, so spheres that exactly touch do not count. One call breaks one bat at
        // most.
        if (!(d.x * d.x + d.y * d.y + d.z * d.z < reach * reach))
            continue;
        Burst(i);
        PlayProjectileSound(kStruckSound, batPosition[i]);
        PlayProjectileSound(kBreakSound, batPosition[i]);
        StopSound(batSound[i]);
        return true;
    }
    return false;
}

void PizzaBat::LeaveWorld(int32_t i)
{
    // A null cell means the sphere is not linked, so this may be called for bats that were never
    // launched.
    GcCollSphere& sphere = batSphere[i];
    if (sphere.cell != nullptr)
        GcCollCell::Remove(sphere.cell, &sphere);
}

void PizzaBat::Burst(int32_t i)
{
    batActive[i] = 0;
    LeaveWorld(i);
    BatBreak::Spawn(batPosition[i]);
}

void PizzaBat::BreakBat(int32_t i)
{
    // An index outside 0 to 39 is ignored. Sounds are left to the caller, as Update does just
    // before this call.
    if (i >= 0 && i < kBats)
        Burst(i);
}

void PizzaBat::DeactivateAll()
{
    for (int32_t i = 0; i < kBats; ++i) {
        if (batActive[i] == 0)
            continue;
        batActive[i] = 0;
        LeaveWorld(i);
    }
}

void PizzaBat::Update()
{
    if (!BeginStandardUpdate())
        return;
    clock.Advance();
    const bool stageLoaded = ProjectileStageLoaded();
    for (int32_t i = 0; i < kBats; ++i) {
        if (batActive[i] == 1)
            Fly(i);
        // Without a loaded stage the bats keep flying, but their collision test is skipped.
        if (!stageLoaded)
            continue;
        // A bat out of the world (inactive) finds nothing here.
        GcCollSphere& sphere = batSphere[i];
        sphere.sphere.centre = batPosition[i];
        sphere.sphere.radius = kRadius;
        // Fly has just saved the old position and moved the bat, so the difference is this frame's
        // actual movement.
        sphere.velocity = {batPosition[i].x - batPrevPosition[i].x, batPosition[i].y - batPrevPosition[i].y,
                           batPosition[i].z - batPrevPosition[i].z};
        sphere.ignoreMask = kIgnoredGroups;
        GcHitResult result;
        result.Init();
        if (!sphere.CheckHits(&result) || result.count < 1)
            continue;
        PlayProjectileSound(kBreakSound, batPosition[i]);
        StopSound(batSound[i]);
        BreakBat(i);
    }
}

void PizzaBat::Fly(int32_t i)
{
    batPrevPosition[i] = batPosition[i];
    // With no target the reach is 0, so the test below fails and the null pointer is not read. The
    // distance is measured anew each frame, so a moving target changes how long the bat homes: at
    // 45 away it bends for 10 frames, as 45 / 4.5 = 10.
    const float reach = target != nullptr ? BatDistance(spawnPoint, *target) : 0.0f;
    if (batFlown[i] < reach) {
        Vec3 d = {target->x - batPosition[i].x, target->y - batPosition[i].y, target->z - batPosition[i].z};
        // On top of the target there is no direction to normalise; +Z stands in and avoids
        // dividing by zero.
        if (std::fabs(d.x) < 1e-4f && std::fabs(d.y) < 1e-4f && std::fabs(d.z) < 1e-4f) {
            d.z = 1.0f;
        } else {
            const float n = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
            d = {d.x / n, d.y / n, d.z / n};
        }
        // The pull builds up gradually: k is 0.07 * 0.15 = 0.0105 on the first frame and reaches
        // its limit of 0.15 on the 15th.
        batTurn[i] = std::fmin(batTurn[i] + kTurnGrowth, 1.0f);
        const float k = batTurn[i] * kTurnPull;
        Vec3& v = batVelocity[i];
        // The blend is not brought back to full speed, so a sharp turn slows the bat: with k =
        // 0.15 and the target at right angles to a velocity of 4.5, the new speed is about 3.9.
        v = {(1.0f - k) * v.x + d.x * kSpeed * k, (1.0f - k) * v.y + d.y * kSpeed * k,
             (1.0f - k) * v.z + d.z * kSpeed * k};
    }
    // This adds the nominal speed, not the distance really covered, so the homing phase is counted
    // in frames whatever the step or the slowing in turns.
    batFlown[i] += kSpeed;
    const float step = clock.step;
    Vec3& p = batPosition[i];
    p = {p.x + batVelocity[i].x * step, p.y + batVelocity[i].y * step, p.z + batVelocity[i].z * step};
    if (Model* model = batModel[i]) {
        // The matrices are rebuilt last so that they take in the new position and motion. No
        // rotation is set here; the model was given the owner's yaw at launch.
        model->SetPosition(p.x, p.y, p.z);
        model->UpdateMotion(-1.0f, nullptr);
        model->UpdateMatrices(nullptr, false);
    }
    GameSoundSlots* sounds = GetGameSoundSlots();
    // A flight sound may have ended by itself, so its handle is checked before it is moved.
    if (batSound[i] != 0 && sounds != nullptr && sounds->IsValid(batSound[i]))
        sounds->SetPosition(batSound[i], p.x, p.y, p.z);
}

void PizzaBat::Draw()
{
    if ((clock.flags & EffectClock::kVisible) == 0)
        return;
    GcEnableFog(false);
    for (int32_t i = 0; i < kBats; ++i)
        if (batActive[i] != 0 && batModel[i] != nullptr)
            batModel[i]->Draw(false, false, nullptr);
    EffectDrawEnd();
}

void PizzaBat::OnKill()
{
    // All 40 slots are visited, not just the active ones, because each model was created with the
    // swarm.
    for (int32_t i = 0; i < kBats; ++i) {
        if (batModel[i] != nullptr)
            Model::Release(batModel[i]);
        batModel[i] = nullptr;
        batActive[i] = 0;
        // The task's memory is freed without destructors: no sphere may stay linked in the world.
        LeaveWorld(i);
        StopSound(batSound[i]);
    }
}
