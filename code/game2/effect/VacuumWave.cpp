/*
 * Moves, animates and ends the flying wave. Spawn constructs the task, then runs Init, which
 * readies textures, batches and the collision sphere, and Start, which sets the course and the
 * first fade-in. After that, an Update runs one Step: AdvanceFrame sets the time scale, the
 * position moves by it, and the resulting delta goes to the sparkles, the rings and the collision
 * test so that they travel with the core. Expire and TestCollision end the wave by setting
 * killRequest, which a later Update acts on. Both Step and Draw are gated by the bits in flags.
 */
#include "game2/effect/VacuumWave.h"

#include <cmath>

#include "console/mtx/Mtx34.h"
#include "game2/actor/Actor.h"
#include "game2/effect/EffectBurstParts.h"
#include "game2/effect/EffectTask.h"
#include "game2/effect/Explosion.h"
#include "game2/model/GameUtility.h"
#include "game2/player/Player.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

// Init leaves flags at 0x32 | kAlive = 0x3a. Masked with kVacuumStepping | kPaused (0x58) that
// gives 0x18, which equals kVacuumStepping, so the wave steps; with kPaused set the result is 0x58
// and it stands still.
constexpr uint8_t kVacuumStepping = VacuumWave::kAlive | VacuumWave::kActive;
constexpr uint8_t kVacuumShown = kVacuumStepping | VacuumWave::kDrawable;
constexpr float kFanStep = 15.384615f; // degrees: 12 quads over a little more than a half turn
constexpr float kSphereRadius = 5.0f;
constexpr float kCoreTurn[3] = {1.0f, -2.0f, 3.0f}; // degrees a step
constexpr float kRingTurn = 7.5f;
constexpr const char* kCoreImages[3] = {"Effect\\hf_tama01.BIN", "Effect\\hf_tama02.BIN", "Effect\\hf_tama03.BIN"};
constexpr uint32_t kExpireColour = 0xff3278fau;
constexpr uint32_t kHitColour = 0xff4664e6u;

// The column of a turn about the vertical that carries +z: (sin t, 0, cos t), normalised.
Vec3 AlongYaw(float radians)
{
    Mtx34 turn;
    Mtx34MakeAxisRotation(&turn, 'Y', radians);
    const Vec3 v = {turn.m[0][2], turn.m[1][2], turn.m[2][2]};
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / length, v.y / length, v.z / length};
}

bool StageCollisionLoaded()
{
    StageManagerLink* stage = DaRidiziVude::stageManager;
    return stage != nullptr && stage->StageCollision() != nullptr;
}

} // namespace

VacuumWave::VacuumWave() : Task(kClassIndex)
{
    for (EffectQuad& quad : rings)
        quad.flags &= ~EffectPrim::kEnabled;
}

VacuumWave* VacuumWave::Spawn(const Vec3& at, int32_t frames, float yaw, float flightSpeed)
{
    VacuumWave* wave = new VacuumWave();
    // Init must come first: Start refuses a wave without kAlive, and Init is what sets it.
    wave->Init();
    wave->Start(yaw, flightSpeed, at, frames);
    return wave;
}

Task* VacuumWave::CreateDefault()
{
    return Spawn({0, 0, 0}, 1000, 0.0f, 4.0f);
}

bool VacuumWave::Init()
{
    // This clears kAlive until everything below is ready. A batch that refuses its setup returns
    // early with the bit still clear, and Start, Step and Draw then do nothing.
    flags = 0x32;
    age = 0.0f;
    for (int32_t i = 0; i < 3; ++i) {
        BindGlobalImage(kCoreImages[i], &coreTextures[i]);
        if (!coreBatches[i].Setup(EffectPrimBatch::kQuads, &coreTextures[i], true, false))
            return false;
        coreBatches[i].Add(&coreQuads[i]);
        coreQuads[i].flags |= EffectPrim::kBillboard;
    }
    BindGlobalImage("Effect\\hf_tama_frea01.BIN", &flareTexture);
    if (!flareBatch.Setup(EffectPrimBatch::kQuads, &flareTexture, true, false))
        return false;
    flareBatch.Add(&flareQuad);
    flareQuad.flags |= EffectPrim::kBillboard;
    BindGlobalImage("Effect\\hf_tama_frea02.BIN", &sparkleTexture);
    if (!sparkleBatch.Setup(EffectPrimBatch::kQuads, &sparkleTexture, true, false))
        return false;
    for (EffectQuad& quad : sparkles) {
        sparkleBatch.Add(&quad);
        quad.flags = (quad.flags & ~EffectPrim::kEnabled) | EffectPrim::kBillboard;
    }
    BindGlobalImage("Effect\\hf_tama_frea03.BIN", &ringTexture);
    if (!ringBatch.Setup(EffectPrimBatch::kQuads, &ringTexture, true, false))
        return false;
    for (EffectQuad& quad : rings) {
        ringBatch.Add(&quad);
        quad.flags &= ~EffectPrim::kEnabled;
    }
    // Thirteen edges bound twelve quads, hence <=. Edge 0 points along +z and edge 12 lies at
    // about 184.6 degrees, so the band stays open instead of closing into a full circle.
    for (int32_t j = 0; j <= kRingQuads; ++j)
        fan[j] = AlongYaw(float(j) * kFanStep * kRadiansPerDegree);
    // Each quad of a ring shows its twelfth of the band's image.
    for (int32_t r = 0; r < kRings; ++r) {
        for (int32_t k = 0; k < kRingQuads; ++k) {
            EffectQuad& quad = rings[r * kRingQuads + k];
            // Quad 3, for example, spans u 0.25 to 0.333. Corners 0 and 3 take v 0 and corners 1
            // and 2 take v 1, matching the lower and upper edges StepRings gives them.
            const float u0 = float(k) / 12.0f, u1 = float(k + 1) / 12.0f;
            quad.SetUv(0, u0, 0.0f);
            quad.SetUv(1, u0, 1.0f);
            quad.SetUv(2, u1, 1.0f);
            quad.SetUv(3, u1, 0.0f);
        }
    }
    flags |= kAlive;
    sphere.sphere.centre = {0, 0, 0};
    sphere.sphere.radius = kSphereRadius;
    // A non-null cell marks a sphere that is already in the tree and must not be inserted twice.
    // Without a collision world the sphere stays out.
    if (g_GcCollWorld != nullptr && g_GcCollWorld->tree.root != nullptr && sphere.cell == nullptr)
        g_GcCollWorld->tree.Insert(&sphere);
    return true;
}

bool VacuumWave::Start(float yaw, float flightSpeed, const Vec3& at, int32_t frames)
{
    if ((flags & kAlive) == 0)
        return false;
    age = 0.0f;
    // -1 stands for no whole frame yet, so the first step counts as a new one even at a slow rate:
    // at 0.5 the age becomes 0.5, whole is 0, and that differs from -1.
    wholeAge = -1;
    timeScale = 1.0f;
    position = at;
    speed = flightSpeed;
    angle = yaw;
    lifetime = frames;
    direction = AlongYaw(yaw);
    for (EffectQuad& core : coreQuads) {
        core.SetPosition(at);
        core.SetSquare(1.5f);
        core.color = {255.0f, 255.0f, 255.0f, 10.0f};
        core.FadeTo(20, 255);
    }
    flareQuad.SetPosition(at);
    flareQuad.SetSquare(2.5f);
    flareQuad.color = {255.0f, 255.0f, 255.0f, 10.0f};
    flareQuad.FadeTo(20, 255);
    return true;
}

bool VacuumWave::AdvanceFrame()
{
    if ((flags & (kVacuumStepping | kPaused)) != kVacuumStepping)
        return false;
    // The scale is refreshed even when the call then returns false, and Step relies on it for the
    // distance moved. At a rate of 0.5 the ages 0.5, 1.0, 1.5 and 2.0 give whole 0, 1, 1 and 2, so
    // the third call returns false.
    timeScale = EffectTimeRate();
    age += timeScale;
    const int32_t whole = int32_t(age);
    if (whole == wholeAge)
        return false;
    wholeAge = whole;
    return true;
}

bool VacuumWave::Expire()
{
    Explosion::Spawn(position, 0, 40.0f, kExpireColour, 12, 15, 1.0f, 0);
    killRequest = 1;
    return true;
}

bool VacuumWave::TestContact(const Vec3& point, float radius)
{
    // Squares are compared, which saves a root, and exact touching does not count. With radius 2
    // the reach is 7, so a point 6 away hits (36 < 49). The wave flies on, as nothing here
    // requests its end.
    const float dx = position.x - point.x, dy = position.y - point.y, dz = position.z - point.z;
    const float reach = radius + kSphereRadius;
    if (!(dx * dx + dy * dy + dz * dz < reach * reach))
        return false;
    PlaySound(kContactSound);
    return true;
}

void VacuumWave::PlaySound(int32_t sound)
{
    GameSoundSlots* slots = GetGameSoundSlots();
    if (slots == nullptr)
        return;
    // The handle only shows whether the sound got a slot; the volume is read and written by sound
    // number. Without a player the cast gives null and the volume is left alone.
    const uint32_t handle = slots->Play3D(sound, 0, position.x, position.y, position.z);
    const auto* player = dynamic_cast<const Player*>(Actor::Player());
    // Many waves fly at once in the wave mode: each of their sounds is heard at half volume.
    if (player != nullptr && player->waveMode != 0 && slots->IsValid(handle))
        slots->SetVolumeById(sound, slots->GetVolumeById(sound) * 0.5f);
}

void VacuumWave::Update()
{
    // The order matters: while effects may not update, a pending kill waits as well.
    if (!EffectCanUpdate() || EffectKillIfRequested(*this))
        return;
    if ((flags & kVacuumStepping) == kVacuumStepping)
        Step();
}

void VacuumWave::Step()
{
    if ((flags & (kVacuumStepping | kPaused)) != kVacuumStepping)
        return;
    previous = position;
    // The lifetime ends on the update whose whole age reaches it; the step still goes on.
    if (AdvanceFrame() && wholeAge == lifetime)
        Expire();
    // Must follow AdvanceFrame, which has just set timeScale: speed 4 at a rate of 0.5 moves 2
    // units. direction has length 1, so move is the true distance.
    const float move = speed * timeScale;
    position = {position.x + direction.x * move, position.y + direction.y * move, position.z + direction.z * move};
    const Vec3 delta = {position.x - previous.x, position.y - previous.y, position.z - previous.z};

    for (int32_t i = 0; i < 3; ++i) {
        coreQuads[i].SetPosition(position);
        coreQuads[i].rotation.x = 0.0f;
        coreQuads[i].rotation.y = 0.0f;
        coreQuads[i].AddRotationZ(kCoreTurn[i]);
    }
    flareQuad.SetPosition(position);
    flareQuad.SetSquare(2.5f + 0.1f * float(GameRandom::Range(-10, 10)));
    StepSparkles(delta);
    StepRings(delta);
    if (StageCollisionLoaded())
        TestCollision(delta);
    for (EffectPrimBatch& batch : coreBatches)
        batch.Update();
    flareBatch.Update();
    sparkleBatch.Update();
    ringBatch.Update();
}

void VacuumWave::StepSparkles(const Vec3& delta)
{
    static const float kGrowth = std::sqrt(1.085f);
    for (int32_t i = 0; i < kSparkles; ++i) {
        EffectQuad& quad = sparkles[i];
        if ((quad.flags & EffectPrim::kEnabled) == 0)
            continue;
        // Two moves: the sparkle's own pull inwards and the wave's flight. The target gets the
        // flight too, so the gap shrinks by 0.075 a step whatever the wave's speed.
        quad.Move(sparkleVelocities[i]);
        quad.Move(delta);
        Vec3& target = sparkleTargets[i];
        target = {target.x + delta.x, target.y + delta.y, target.z + delta.z};
        quad.SetSquare(kGrowth * quad.corners[2].x);
        const float dx = quad.position.x - target.x, dy = quad.position.y - target.y, dz = quad.position.z - target.z;
        // 0.0225 is 0.15 squared. A step of 0.075 is half that distance, so a sparkle cannot jump
        // across its target unnoticed. One born 3.75 away along a single axis needs about 48
        // steps.
        if (dx * dx + dy * dy + dz * dz < 0.0225f)
            quad.flags &= ~EffectPrim::kEnabled;
    }
    // Births come after the moves, so a slot freed above can be reused at once and a new sparkle
    // is not carried by a delta its start already includes. The break allows one birth a step;
    // with all 60 in use there is none.
    for (int32_t i = 0; i < kSparkles; ++i) {
        EffectQuad& quad = sparkles[i];
        if ((quad.flags & EffectPrim::kEnabled) != 0)
            continue;
        Vec3 offset;
        offset.x = 0.15f * float(GameRandom::Range(-25, 25));
        offset.y = 0.15f * float(GameRandom::Range(-25, 25));
        offset.z = 0.15f * float(GameRandom::Range(-25, 25));
        // A sparkle born on the core would have no way in.
        if (offset.x == 0.0f && offset.y == 0.0f && offset.z == 0.0f)
            offset.x = 3.7500002f;
        const Vec3 start = {position.x + offset.x, position.y + offset.y, position.z + offset.z};
        const float length = std::sqrt(offset.x * offset.x + offset.y * offset.y + offset.z * offset.z);
        quad.SetPosition(start);
        sparkleTargets[i] = position;
        sparkleVelocities[i] = {-offset.x / length * 0.075f, -offset.y / length * 0.075f, -offset.z / length * 0.075f};
        quad.SetSquare(0.1f);
        quad.color = {255.0f, 255.0f, 255.0f, 10.0f};
        quad.FadeTo(10, 255);
        quad.flags |= EffectPrim::kEnabled;
        break;
    }
}

void VacuumWave::StepRings(const Vec3& delta)
{
    for (int32_t r = 0; r < kRings; ++r) {
        EffectQuad* ring = &rings[r * kRingQuads];
        // Quad 0 speaks for its ring, since all twelve are enabled, faded and freed together.
        if ((ring[0].flags & EffectPrim::kEnabled) == 0)
            continue;
        for (int32_t k = 0; k < kRingQuads; ++k) {
            ring[k].Move(delta);
            ring[k].rotation.y += kRingTurn;
        }
        // Faded in: fade out over 30 frames; faded out: the ring is free again.
        if (ring[0].GetAlpha() == 255.0f) {
            for (int32_t k = 0; k < kRingQuads; ++k)
                ring[k].FadeTo(30, 0);
        } else if (ring[0].GetAlpha() == 0.0f) {
            for (int32_t k = 0; k < kRingQuads; ++k)
                ring[k].flags &= ~EffectPrim::kEnabled;
        }
    }
    if (wholeAge % 4 != 0)
        return;
    for (int32_t r = 0; r < kRings; ++r) {
        EffectQuad* ring = &rings[r * kRingQuads];
        if ((ring[0].flags & EffectPrim::kEnabled) != 0)
            continue;
        const float s = 2.5f * 0.01f * float(70 + GameRandom::Below(41));
        const float ry = float(GameRandom::Below(361));
        const float rx = float(GameRandom::Below(361));
        for (int32_t k = 0; k < kRingQuads; ++k) {
            EffectQuad& quad = ring[k];
            quad.SetPosition(position);
            quad.SetCorner(0, s * fan[k].x, -0.75f, s * fan[k].z);
            quad.SetCorner(1, s * fan[k].x, 0.75f, s * fan[k].z);
            quad.SetCorner(2, s * fan[k + 1].x, 0.75f, s * fan[k + 1].z);
            quad.SetCorner(3, s * fan[k + 1].x, -0.75f, s * fan[k + 1].z);
            // Alpha starts at 1 and not 0, because an alpha of 0 is how the loop above recognises
            // a ring that has faded out and frees it.
            quad.color = {255.0f, 255.0f, 255.0f, 1.0f};
            quad.FadeTo(10, 255);
            quad.rotation = {rx, ry, 0.0f};
            quad.flags |= EffectPrim::kEnabled;
        }
        return;
    }
}

void VacuumWave::TestCollision(const Vec3& delta)
{
    sphere.sphere.centre = position;
    sphere.velocity = delta;
    sphere.ignoreMask = kIgnoredGroups;
    GcHitResult result;
    result.Init();
    sphere.CheckHits(&result);
    if (result.count <= 0)
        return;
    Explosion::Spawn(position, 1, 40.0f, kHitColour, 12, 15, 1.0f, 0);
    PlaySound(kEndSound);
    killRequest = 1;
}

void VacuumWave::Draw()
{
    // kPaused is not tested, so a paused wave stands still but remains visible.
    if ((flags & kVacuumShown) != kVacuumShown)
        return;
    GcEnableFog(false);
    GcSetDrawState(0, 0, 1, 0, 1);
    for (EffectPrimBatch& batch : coreBatches)
        batch.Draw();
    flareBatch.Draw();
    sparkleBatch.Draw();
    ringBatch.Draw();
    EffectDrawEnd();
}

void VacuumWave::OnKill()
{
    for (GcTexture& texture : coreTextures)
        GcTexture::Release(&texture);
    GcTexture::Release(&flareTexture);
    GcTexture::Release(&sparkleTexture);
    GcTexture::Release(&ringTexture);
    for (EffectPrimBatch& batch : coreBatches)
        batch.Reset();
    flareBatch.Reset();
    sparkleBatch.Reset();
    ringBatch.Reset();
    // The sphere is a member of this task, so the tree must let go of it before the task's memory
    // goes.
    if (g_GcCollWorld != nullptr && g_GcCollWorld->tree.root != nullptr && sphere.cell != nullptr)
        g_GcCollWorld->tree.Remove(&sphere);
}
