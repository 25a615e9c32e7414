/*
 * Flies a burning bottle along a lobbed path and breaks it on contact. SetUp makes the model,
 * trail, fire sprite and collision sphere; Update moves position, places the model there, takes
 * the fire's place from the model's node and then sweeps the sphere from previous to position.
 * Break, reached from the stage test or from HitTestSphere, only asks for the kill, and OnKill
 * lets go of what SetUp made.
 */
#include "game2/chrfx/FlameBottle.h"

#include <cmath>

#include "game2/camera/GameCamera.h"
#include "game2/chrfx/EffectSphere.h"
#include "game2/chrfx/ProjectileParts.h"
#include "game2/effect/Explosion.h"
#include "game2/effect/FixFire.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/model/VectorAngles.h"
#include "game2/sound/GameSoundSlots.h"

namespace {

constexpr uint32_t kBottleTrailColour = 0xFF1E3C82u;
constexpr uint32_t kBottleBlastColour = 0xFF4664E6u;
constexpr float kBottleSheetCell = 0.25f;
constexpr float kBottleNearCameraSq = 900.0f;
constexpr float kBottleHitMargin = 3.0f;
constexpr uint16_t kBottleFadeIn = 20;

void PlayBottleSound(int32_t sound)
{
    if (GameSoundSlots* slots = GetGameSoundSlots())
        slots->Play(sound, 0);
}

} // namespace

FlameBottle* FlameBottle::Create(const Vec3& from, const Vec3& to)
{
    FlameBottle* bottle = new FlameBottle();
    bottle->SetUp(from, to);
    return bottle;
}

bool FlameBottle::SetUp(const Vec3& from, const Vec3& to)
{
    start = from;
    target = to;
    position = from;
    broken = 0;
    // A second set-up replaces what the first one made rather than losing it.
    if (model != nullptr)
        Model::Release(model);
    // trail is a raw pointer to another task, so it is touched only while its handle says that
    // task still exists.
    if (trailHandle.IsValid())
        trail->Kill();
    const EffectImage image = FindEffectImage("obj1018.GM2");
    model = CreateProjectileModel(image.data, image.size, 0);
    trail = FixFire::Spawn(position, {0.0f, 1.0f, 0.0f}, kBottleTrailColour, 0.035f, 0.8f, 10);
    trailHandle = TaskHandle(trail);
    const Vec3 d = {to.x - from.x, to.y - from.y, to.z - from.z};
    const float dist = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // A level throw over 64 units moves 2 an update and gets a radius of 4, two steps long.
    sphereRadius = dist / 16.0f;
    // The target's height plays no part in the climb. At step 1, counting the two gravity-free
    // steps below, the bottle peaks 5.5 above its start and, once all 32 horizontal steps are
    // done, is 26.125 below it.
    velocity = {d.x / kFlightUpdates, 1.0f, d.z / kFlightUpdates};
    // A throw at its own start point keeps yaw 0 rather than turning by a 0/0 direction.
    const Vec3 unit = dist > 0.0f ? Vec3{d.x / dist, d.y / dist, d.z / dist} : Vec3{0.0f, 0.0f, 0.0f};
    yaw = Vec2ToYaw(Vec4{unit.x, unit.y, unit.z, 0.0f});
    for (int32_t i = 0; i < 2; ++i)
        position = {position.x + velocity.x, position.y + velocity.y, position.z + velocity.z};
    previous = position;
    firePoint = position;
    PlaceModel();
    fire.BindImage(FindEffectImage("bottle-fire01.BIN"), 0);
    if (!fire.SetUpBatch(&fire.texture))
        return false;
    fire.Link(0, true, true);
    EffectQuad& quad = fire.quads[0];
    quad.SetPosition(position);
    // The origin is the middle of the lower edge, so the 6 by 6 flame stands on its point instead
    // of being centred on it.
    quad.SetCorner(0, -3.0f, 0.0f, 0.0f);
    quad.SetCorner(1, -3.0f, 6.0f, 0.0f);
    quad.SetCorner(2, 3.0f, 6.0f, 0.0f);
    quad.SetCorner(3, 3.0f, 0.0f, 0.0f);
    quad.color = {224.0f, 57.0f, 21.0f, 1.0f};
    quad.FadeTo(kBottleFadeIn, 255);
    clock.flags |= EffectClock::kRunning;
    PlaceEffectSphere(sphere, position, sphereRadius, kHitMask);
    nearCamera = 0;
    return true;
}

void FlameBottle::PlaceModel()
{
    PlaceProjectileModel(model, position, {tumble, yaw, 0.0f});
}

bool FlameBottle::Break()
{
    // The task lives on until its kill is handled, and a second hit in that time must not repeat
    // the sound and the blast.
    if (broken != 0)
        return false;
    PlayBottleSound(kBreakSound);
    broken = 1;
    // Ground means height 0 here: a bottle broken at y = 12 explodes at y = 0.
    position.y = 0.0f;
    Explosion::Spawn(position, 1, 25.0f, kBottleBlastColour, 12, 15, 1.0f, 0);
    killRequest = 1;
    return true;
}

bool FlameBottle::CheckStageHit()
{
    const Vec3 motion = {position.x - previous.x, position.y - previous.y, position.z - previous.z};
    GcHitResult result;
    if (!EffectSphereMeetsStage(sphere, position, sphereRadius, motion, &result))
        return false;
    Break();
    return true;
}

bool FlameBottle::HitTestSphere(const Vec3& point, float radius)
{
    const Vec3 d = {point.x - position.x, point.y - position.y, point.z - position.z};
    const float reach = radius + kBottleHitMargin;
    // With radius 2 the reach is 5, so a squared distance of 25 or more misses, and so does a NaN
    // one.
    if (!(d.x * d.x + d.y * d.y + d.z * d.z < reach * reach))
        return false;
    Break();
    return true;
}

void FlameBottle::Update()
{
    if (!BeginStandardUpdate() || model == nullptr)
        return;
    clock.Advance();
    const float s = clock.step;
    velocity.y -= kGravity * s;
    previous = position;
    position = {position.x + velocity.x * s, position.y + velocity.y * s, position.z + velocity.z * s};
    tumble += kSpin;
    PlaceModel();
    const ModelNode* node = model->FindNodeByName("FIRE");
    firePoint = node != nullptr ? Vec3{node->world.m[0][3], node->world.m[1][3], node->world.m[2][3]} : position;
    ++updateCount;
    // The cell changes on odd updates: four cells across, then the next row, then back to the
    // first, so the sprite loops through 8 cells in 16 updates.
    if (updateCount % 2 == 1) {
        u += kBottleSheetCell;
        if (u >= 1.0f) {
            u = 0.0f;
            v += kBottleSheetCell;
            if (v >= 0.5f)
                v = 0.0f;
        }
    }
    EffectQuad& quad = fire.quads[0];
    quad.SetUv(0, u, v + kBottleSheetCell);
    quad.SetUv(1, u, v);
    quad.SetUv(2, u + kBottleSheetCell, v);
    quad.SetUv(3, u + kBottleSheetCell, v + kBottleSheetCell);
    quad.SetPosition(firePoint);
    if (trailHandle.IsValid())
        static_cast<FixFire*>(trail)->position = firePoint;
    fire.Update();
    if (nearCamera == 0) {
        const Vec3& eye = GameCamera::Instance().eye;
        const Vec3 d = {eye.x - position.x, eye.y - position.y, eye.z - position.z};
        if (d.x * d.x + d.y * d.y + d.z * d.z < kBottleNearCameraSq) {
            nearCamera = 1;
            PlayBottleSound(kPassSound);
        }
    }
    CheckStageHit();
    if (model != nullptr)
        model->UpdateMatrices(nullptr, false);
}

void FlameBottle::Draw()
{
    if ((clock.flags & EffectClock::kVisible) == 0)
        return;
    // Between breaking and the kill the model is hidden while the fire sprite is still drawn.
    if (broken == 0 && model != nullptr)
        model->Draw(false, false, nullptr);
    BeginStandardDraw();
    fire.Draw();
    EndStandardDraw();
}

void FlameBottle::OnKill()
{
    if (model != nullptr)
        Model::Release(model);
    model = nullptr;
    if (trailHandle.IsValid())
        trail->Kill();
    trail = nullptr;
    trailHandle = TaskHandle();
    fire.ReleaseTexture();
    RemoveEffectSphere(sphere);
}
