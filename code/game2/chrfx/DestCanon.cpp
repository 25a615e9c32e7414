/*
 * Keeps a shot in one of two states and lets Update choose by it where the position comes from:
 * the anchor while charging, the velocity once Launch has run. Aim overwrites that velocity
 * between updates, and the stage test comes last, on the step just taken. Contact, stage hit and
 * end of life all meet in Explode, which shows the blast and requests the kill; OnKill gives back
 * the textures and the collision sphere. The bolts are a task of their own, so after set-up they
 * are reached only while boltsHandle is valid.
 */
#include "game2/chrfx/DestCanon.h"

#include <cmath>

#include "game2/chrfx/EffectSphere.h"
#include "game2/chrfx/GenBeam.h"
#include "game2/effect/Explosion.h"
#include "game2/effect/MetalElect.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/coll/GcCollModel.h"

namespace {

constexpr const char* kCanonRingImages[3] = {"canon-circle01.BIN", "canon-circle02.BIN", "canon-circle03.BIN"};
constexpr uint32_t kCanonBlastColour = 0xFFFA1E28u;
constexpr uint16_t kCanonRingFadeIn = 10;
// Growth is added per update and not scaled by the clock's step: charging from size 1 to 3 takes
// about 200 updates, flight from 3 to 5 about 10.
constexpr float kCanonChargeGrowth = 0.01f;
constexpr float kCanonChargeSize = 3.0f;
constexpr float kCanonFlightGrowth = 0.2f;
constexpr float kCanonFlightSize = 5.0f;
// Only the stage test shrinks the shot: at size 5 it meets walls with radius 2, while
// HitTestSphere still counts the full 5.
constexpr float kCanonSphereShare = 0.4f;
constexpr float kCanonBoltReach = 3.0f;
constexpr uint8_t kCanonBoltColour[3] = {255, 255, 255};
constexpr float kCanonBoltWidth = 0.4f;
constexpr int32_t kCanonBoltFade = 6;
constexpr float kCanonBoltDensity = 1.0f;

void PlayCanonSound(int32_t sound)
{
    if (GameSoundSlots* slots = GetGameSoundSlots())
        slots->Play(sound, 0);
}

} // namespace

DestCanon* DestCanon::Create(const Vec3& at)
{
    DestCanon* shot = new DestCanon();
    shot->SetUp(at);
    return shot;
}

bool DestCanon::SetUp(const Vec3& at)
{
    anchor = position = previous = at;
    state = kCharging;
    size = 1.0f;
    angle = 0.0f;
    target = nullptr;
    for (int32_t i = 0; i < 3; ++i) {
        EffectQuadLayer<1>& ring = rings[i];
        ring.BindImage(FindEffectImage(kCanonRingImages[i]), 0);
        if (!ring.SetUpBatch(&ring.texture))
            return false;
        ring.Link(0, false, true);
    }
    const EffectImage line = FindEffectImage("canon-line.BIN");
    GcTexture::InitFromImage(static_cast<GcTextureImage*>(line.data), &boltTexture, 0, 1, 0, false, line.size);
    bolts = MetalElect::Create();
    boltsHandle = TaskHandle(bolts);
    bolts->SetTexture(&boltTexture);
    PlaceEffectSphere(sphere, position, size, kHitMask);
    loopSound = 0;
    // Set last, so a set-up that stopped at a ring's batch leaves the clock without this flag.
    clock.flags |= EffectClock::kRunning;
    return true;
}

// Refusing a second launch keeps the sounds from starting twice and loopSound from losing the
// value needed to stop the flight sound.
bool DestCanon::Launch(float launchYaw)
{
    if (state != kCharging)
        return false;
    state = kFlying;
    angle = launchYaw;
    // A unit direction times 0.025: yaw 0 gives (0, 0, 0.025). MinimumSpeed is not applied here,
    // only in Aim.
    velocity = {std::sin(launchYaw) * kAimShare, 0.0f, std::cos(launchYaw) * kAimShare};
    PlayCanonSound(kLaunchSound);
    if (GameSoundSlots* slots = GetGameSoundSlots())
        loopSound = slots->Play(kFlightSound, 0);
    return true;
}

float DestCanon::MinimumSpeed()
{
    if (MainTask::current == nullptr || MainTask::current->progress == nullptr)
        return 0.05f;
    switch (ProgressOptions::GameLevel()) {
    case 0:
        return 0.0125f;
    case 1:
        return 0.25f;
    default:
        return 0.05f;
    }
}

// The speed follows the distance left, so repeated calls slow the shot as it closes in, and the
// minimum keeps it from creeping. With a minimum of 0.05, a point 10 away gives 0.25, while a
// point 1 away gives 0.025 and is scaled by 2.
bool DestCanon::Aim(const Vec3& point)
{
    if (state != kFlying)
        return false;
    const Vec3 d = {point.x - position.x, point.y - position.y, point.z - position.z};
    // Besides reporting arrival, this keeps length above zero for the division below. The earlier
    // velocity stays in force.
    if (std::fabs(d.x) < 0.0001f && std::fabs(d.y) < 0.0001f && std::fabs(d.z) < 0.0001f)
        return false;
    velocity = {d.x * kAimShare, d.y * kAimShare, d.z * kAimShare};
    const float length = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y + velocity.z * velocity.z);
    const float least = MinimumSpeed();
    if (length < least) {
        const float scale = least / length;
        velocity = {velocity.x * scale, velocity.y * scale, velocity.z * scale};
    }
    return true;
}

// Can be called repeatedly: the handle is emptied, so OnKill finds nothing left to kill after
// Explode has been here.
void DestCanon::EndBolts()
{
    if (boltsHandle.IsValid())
        bolts->Kill();
    bolts = nullptr;
    boltsHandle = TaskHandle();
}

bool DestCanon::Explode()
{
    // Several endings can fall together, such as an owner's hit and the stage test; the first one
    // sets killRequest and the rest add no second blast or sound.
    if (killRequest != 0)
        return false;
    StopSound(loopSound);
    PlayCanonSound(kExplodeSound);
    Explosion::Spawn(position, 1, 60.0f, kCanonBlastColour, 12, 15, 1.0f, 0);
    EndBolts();
    killRequest = 1;
    return true;
}

// Works in both states and compares squares, so no root is needed. At size 3 and radius 1 a point
// 3.9 away hits, but one exactly 4 away does not. The result is true even if the shot had already
// been told to end.
bool DestCanon::HitTestSphere(const Vec3& point, float radius)
{
    const Vec3 d = {point.x - position.x, point.y - position.y, point.z - position.z};
    const float reach = size + radius;
    if (!(d.x * d.x + d.y * d.y + d.z * d.z < reach * reach))
        return false;
    Explode();
    return true;
}

bool DestCanon::HitsCollisionModel(const GcCollModel* model) const
{
    return target != nullptr && model != nullptr && CollTreeContains(model->firstNode, target);
}

// Runs once, from Update. Alpha starts at 1 on a scale to 255, so the rings fade in from almost
// nothing, each at its own random angle.
void DestCanon::LightRings()
{
    ringsLit = 1;
    for (EffectQuadLayer<1>& ring : rings) {
        EffectQuad& quad = ring.quads[0];
        quad.flags |= EffectPrim::kEnabled;
        quad.SetPosition(position);
        quad.SetSquare(size);
        quad.color = {255.0f, 255.0f, 255.0f, 1.0f};
        quad.FadeTo(kCanonRingFadeIn, 255);
        quad.rotation.z = float(GameRandom::Below(361));
    }
}

void DestCanon::AddBolt()
{
    Vec3 d = {float(GameRandom::Range(-100, 100)), float(GameRandom::Range(-100, 100)),
              float(GameRandom::Range(-100, 100))};
    // Three zero draws would give no direction at all.
    if (d.x == 0.0f && d.y == 0.0f && d.z == 0.0f)
        d.x = 1.0f;
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Normalises and scales in one factor: at size 2 with d = (100, 0, 0) it is 2 * 3 / 100 =
    // 0.06, so the bolt ends 6 units from the centre.
    const float reach = size * kCanonBoltReach / length;
    const Vec3 end = {position.x + d.x * reach, position.y + d.y * reach, position.z + d.z * reach};
    if (boltsHandle.IsValid())
        bolts->AddBolt(position, end, kCanonBoltColour, kCanonBoltWidth, kCanonBoltFade, kCanonBoltDensity);
}

// Clearing target first means it names an object only after a test that met one. Explode leaves it
// alone, so HitsCollisionModel can still be asked once the shot has burst.
void DestCanon::TestStage()
{
    target = nullptr;
    if (state != kFlying)
        return;
    const Vec3 motion = {position.x - previous.x, position.y - previous.y, position.z - previous.z};
    GcHitResult result;
    if (!EffectSphereMeetsStage(sphere, position, size * kCanonSphereShare, motion, &result))
        return;
    target = NearestHitObject(result, position);
    if (target != nullptr)
        Explode();
}

void DestCanon::Update()
{
    if (!BeginStandardUpdate())
        return;
    clock.Advance();
    const uint32_t c = clock.counter;
    if (c >= kLifeEnd) {
        Explode();
        return;
    }
    // The condition stays true on later updates; Launch's own state check turns those calls into
    // nothing.
    if (DaRidiziVude::stageManager == nullptr && c >= kSelfLaunchAt)
        Launch(0.0f);
    if (c >= kShowAt && ringsLit == 0)
        LightRings();
    if (c > kShowAt && EffectClock::IsEveryNthFrame(clock, 2))
        AddBolt();
    if (state == kCharging) {
        if (size < kCanonChargeSize)
            size += kCanonChargeGrowth;
        position = anchor;
    } else {
        if (size < kCanonFlightSize)
            size += kCanonFlightGrowth;
        // Must be saved before the move, since TestStage takes position minus previous as the
        // motion to test. Charging skips this, as no test runs then.
        previous = position;
        const float s = clock.step;
        position = {position.x + velocity.x * s, position.y + velocity.y * s, position.z + velocity.z * s};
    }
    // Flicker for drawing only: at size 3 the rings are drawn at 3.0 to 3.6, while the hit tests
    // go on using size.
    const float r = size + size * 0.01f * float(GameRandom::Below(21));
    for (EffectQuadLayer<1>& ring : rings) {
        ring.quads[0].SetPosition(position);
        ring.quads[0].SetSquare(r);
    }
    // Two rings turn one degree per update in opposite directions; rings[0] keeps the angle it was
    // lit with.
    rings[1].quads[0].rotation = {0.0f, 0.0f, rings[1].quads[0].rotation.z - 1.0f};
    rings[2].quads[0].rotation = {0.0f, 0.0f, rings[2].quads[0].rotation.z + 1.0f};
    if (boltsHandle.IsValid())
        bolts->SetFollowTarget(&position);
    for (EffectQuadLayer<1>& ring : rings)
        ring.Update();
    TestStage();
}

void DestCanon::Draw()
{
    // The killRequest check hides the ball as soon as Explode has run, even if the task has not
    // been removed yet.
    if ((clock.flags & EffectClock::kVisible) == 0 || killRequest != 0)
        return;
    BeginStandardDraw();
    for (EffectQuadLayer<1>& ring : rings)
        ring.Draw();
    EndStandardDraw();
}

// Repeats the sound stop and EndBolts because a shot may be killed without having exploded.
void DestCanon::OnKill()
{
    StopSound(loopSound);
    for (EffectQuadLayer<1>& ring : rings)
        ring.ReleaseTexture();
    GcTexture::Release(&boltTexture);
    EndBolts();
    RemoveEffectSphere(sphere);
}
