/*
 * Flies a dragon after the player through a fixed run of states and trails a smooth body behind
 * its head. Each update Aim refreshes the target, Steer picks a point for the state and turns
 * toward it, and Move advances the head. The head's path is kept as joints in spine; Wobble makes
 * a swaying copy, and BuildBody runs a curve through that copy into body, which the drawing and
 * Touches read. The orbit angle and the aim point are shared by all dragons. Steer kills the task
 * after the last state, and OnKill gives back the model, textures, sounds, glow and joints.
 */
#include "game2/chrfx/BeamDragon.h"

#include <cmath>

#include "console/gx/GxPrimitive.h"
#include "console/mtx/Mtx34.h"
#include "game2/actor/ActorParts.h"
#include "game2/actor/CommonObjectSpawn.h"
#include "game2/camera/CameraShake.h"
#include "game2/chrfx/ProjectileParts.h"
#include "game2/effect/EffectPrimBatch.h"
#include "game2/effect/EffectServices.h"
#include "game2/effect/EffectTask.h"
#include "game2/enemy/EnemyBaseServices.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/model/VectorAngles.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/stage/StageLineTests.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/actors/ManagedActor.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/coll/GcCollModel.h"
#include "libsrc2/ravav/coll/GcCollObject.h"
#include "libsrc2/ravav/coll/GclfData.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "platform/crt/CrtRand.h"

namespace {

constexpr uint32_t kDragonGlowColour = 0xFF37B040u;
constexpr uint32_t kDragonLightColour = 0xFF78FFFFu;
constexpr float kDragonLightRange = 120.00001f;
constexpr int32_t kDragonLightLength = 6000;
constexpr float kDragonReach = 15.000001f;
// Heights in world space, unlike the aim points in Steer, which are mostly relative to the player.
// They end the climb, the dive and the final departure.
constexpr float kDragonClimbTop = 199.75f;
constexpr float kDragonDiveBottom = -350.25f;
constexpr float kDragonLeaveTop = 1149.75f;
constexpr float kDragonHeadScale = 7.0f;
constexpr float kDragonPitchRate = 0.05f;
constexpr float kDragonOrbitRadius = 90.0f;
constexpr float kDragonOrbitLift = 50.0f;
constexpr int32_t kDragonOrbitUpdates = 60;
constexpr float kDragonWobble = 2.5f;
constexpr float kDragonTouchMargin = 3.0f;
constexpr float kDragonGroundProbe = 10000.0f;
constexpr int32_t kDragonSecondFade = 18000; // 180 frames in the sound layer's 1/6000 s
// Two bursts of the smoke cloud: colour RGBA (227, 230, 160, 40) and (227, 230, 225, 50), each with the
// emitter's values in its order.
const ActorDustParameters kDragonSplashSmoke[2] = {
    {0xE3E6A028u, {0.05f, -0.04f, 160.0f, 0.01f, 0.02f}, 10, 4, 50, {0.0f, 0.0f, 1.0f}, {0.0f, 6.2831855f, 0.0f}},
    {0xE3E6E132u, {5.0f, -0.1f, 12.0f, 0.01f, 0.02f}, 10, 4, 30, {0.0f, 0.0f, 1.0f}, {0.0f, 6.2831855f, 0.0f}},
};

// The turn all dragons' orbits share and the aim point of the dives and the last climb.
int32_t g_dragonOrbitTurn = 0;
// Outlives any one dragon, hence ResetShared. The states that use it write it first, except that
// kLeave sets only y and takes x and z as it finds them.
Vec3 g_dragonAim = {0.0f, 0.0f, 0.0f};

// For a rotation matrix, column 0 is the side, 1 the up and 2 the forward direction.
Vec3 DragonAxis(const Mtx34& m, int32_t column)
{
    return {m.m[0][column], m.m[1][column], m.m[2][column]};
}

float DragonLength(const Vec3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

Vec3 DragonUnit(const Vec3& v)
{
    const float n = DragonLength(v);
    // A zero vector comes back as it is, so a point right on the head gives a zero direction and
    // not NaN.
    return n > 0.0f ? Vec3{v.x / n, v.y / n, v.z / n} : v;
}

// One coordinate of the uniform Catmull-Rom curve through p1 (t = 0) and p2 (t = 1).
float DragonCurve(float p0, float p1, float p2, float p3, float t)
{
    // The outer points shape only the tangents. With 0, 0, 10, 10 the curve gives about 2.03 at t
    // = 0.25 and 5 at t = 0.5, easing away from p1.
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t * t +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t * t * t);
}

const ManagedPlayer* DragonPlayer()
{
    const ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? manager->player : nullptr;
}

uint32_t DragonGrey(int32_t c)
{
    // Only the low eight bits count, and alpha is always full: 12 gives 0x0C0C0CFF. Fading is thus
    // done through the brightness of the colour.
    const uint32_t v = uint32_t(c) & 0xFFu;
    return v << 24 | v << 16 | v << 8 | 0xFFu;
}

} // namespace

BeamDragon* BeamDragon::Create(const Vec3* from, const ManagedActor* summoner)
{
    BeamDragon* dragon = new BeamDragon();
    dragon->tail.Reset();
    // SetUp clears start, owner and headPosition, so the caller's values can only be stored after
    // it.
    dragon->SetUp();
    // The pointer itself is kept and BuildBody reads through it on later updates, so the position
    // must stay valid while the body is still growing. With null the head starts at the origin.
    dragon->start = from;
    if (from != nullptr)
        dragon->headPosition = *from;
    dragon->owner = summoner;
    return dragon;
}

void BeamDragon::ResetShared()
{
    g_dragonOrbitTurn = 0;
    g_dragonAim = {0.0f, 0.0f, 0.0f};
}

void BeamDragon::SetUp()
{
    state = kStart;
    counterA = counterB = splashWait = 0;
    halted = 0;
    start = nullptr;
    owner = nullptr;
    target = toTarget = orbitPoint = {0.0f, 0.0f, 0.0f};
    distance = 0.0f;
    pitch = yaw = roll = 0.0f;
    headPosition = prevHeadPosition = {0.0f, 0.0f, 0.0f};
    Mtx34SetIdentity(&headMatrix);
    Mtx34SetIdentity(&heading);
    spine.Reserve(kSpineJoints);
    // The same capacity as spine, since Wobble copies the whole of spine into it.
    wavySpine.Reserve(kSpineJoints);
    body.Reserve(kBodyJoints);
    const EffectImage model = FindEffectImage("obj1216.GM2");
    head = CreateProjectileModel(model.data, model.size, 1);
    RslTable* table = GetEffectResourceList();
    for (int32_t i = 0; i < 3; ++i) {
        void* image = table != nullptr ? table->GetItemData(i) : nullptr;
        const uint32_t size = image != nullptr ? table->GetItemSize(i) : 0;
        GcTexture::InitFromImage(static_cast<GcTextureImage*>(image), &textures[i], 1, 1, 0, false, size);
    }
    glow = head != nullptr ? GetModelBeamMaker().Create(head, kDragonGlowColour) : nullptr;
    // The glow is a task of its own and may end before the dragon; the handle lets OnKill find out
    // before it uses the pointer.
    glowHandle = TaskHandle(glow);
    if (const ManagedPlayer* player = DragonPlayer())
        target = player->Position();
    sounds[0] = sounds[1] = kNoSound;
}

void BeamDragon::SetStart(const Vec3* from, const ManagedActor* summoner)
{
    start = from;
    owner = summoner;
    if (from != nullptr)
        headPosition = *from;
}

bool BeamDragon::Touches(const Vec3& centre, float radius, Vec3* hitOut) const
{
    for (int32_t i = 0; i < body.count; ++i) {
        const Vec3& p = body.At(i).position;
        // A joint counts when it is nearer than the radius plus 3, so a radius of 5 reaches just
        // under 8. The first match in body order wins, and hitOut gets the joint's own position,
        // not a point on a surface.
        if (DragonLength({p.x - centre.x, p.y - centre.y, p.z - centre.z}) < radius + kDragonTouchMargin) {
            if (hitOut != nullptr)
                *hitOut = p;
            return true;
        }
    }
    return false;
}

void BeamDragon::StopSounds()
{
    GameSoundSlots* slots = GetGameSoundSlots();
    for (uint32_t& sound : sounds) {
        if (sound != kNoSound && slots != nullptr)
            slots->Stop(sound, 0);
        // Forgotten even when there is no sound layer, so a second call, such as the one from
        // OnKill after Steer's, has nothing left to stop.
        sound = kNoSound;
    }
}

bool BeamDragon::HasGround(const Vec3& point)
{
    StageManagerLink* stage = DaRidiziVude::stageManager;
    GcCollModel* collision = stage != nullptr ? stage->StageCollision() : nullptr;
    GcCollNode* outer = collision != nullptr ? collision->FindNode("soto_col") : nullptr;
    uint32_t nodeFlags = 0;
    uint32_t objectFlags = 0;
    if (outer != nullptr) {
        // The node and its object are switched off only for this one line test. Their whole flag
        // words are saved and put back, so one that was already disabled stays disabled. No return
        // may be added between here and the restore.
        nodeFlags = outer->flags;
        outer->flags &= ~kGclfEnabled;
        if (outer->object != nullptr) {
            objectFlags = outer->object->flags;
            outer->object->flags &= ~GcCollObject::kEnabled;
        }
    }
    // The line runs 10000 up and down from the point, so the answer depends on the place in x and
    // z and hardly on the height.
    const bool hit = TestLineAgainstStage({point.x, point.y + kDragonGroundProbe, point.z},
                                          {point.x, point.y - kDragonGroundProbe, point.z}, false, false, nullptr,
                                          0.0f);
    if (outer != nullptr) {
        outer->flags = nodeFlags;
        if (outer->object != nullptr)
            outer->object->flags = objectFlags;
    }
    return hit;
}

void BeamDragon::Update()
{
    if (HandleKillRequest())
        return;
    // Stands before the hold test, so the sounds also stop on updates where the dragon itself is
    // held.
    if (const ManagedPlayer* player = DragonPlayer(); player != nullptr && player->Mode() == 13)
        StopSounds();
    if (!EffectCanUpdate() || halted == 1)
        return;
    Aim();
    // False means the dragon was just killed. The steps below use joint buffers that OnKill frees,
    // so nothing more may run.
    if (!Steer())
        return;
    // Move must follow Steer, which sets the angles, and precede CheckSurface, which compares the
    // head's positions before and after this move.
    Move();
    CheckSurface();
    if (counterB % kSpineEvery == 0) {
        // A lasting joint goes in behind the first one every kSpineEvery updates. Slot 0 follows
        // the head and is rewritten below on every update.
        spine.PushSecond(MakeJoint());
        if (spine.count > 0)
            tail = spine.At(spine.count - 1);
    }
    spine.At(0) = MakeJoint();
    Wobble();
    BuildBody();
    if (spine.Full()) {
        // A full spine loses its last joint when a new one goes in, which would make the tail jump
        // by a segment. Cutting points in proportion to the time since the last insertion spreads
        // that out: halfway to the next joint, half a segment is gone.
        const int32_t trim = int32_t(float(counterB % kSpineEvery) / float(kSpineEvery) * float(kPointsPerSegment));
        for (int32_t i = 0; i < trim; ++i)
            body.RemoveLast();
    }
}

void BeamDragon::Aim()
{
    GameSoundSlots* slots = GetGameSoundSlots();
    if (slots != nullptr) {
        for (uint32_t sound : sounds)
            if (sound != kNoSound)
                slots->SetPosition(sound, headPosition.x, headPosition.y, headPosition.z);
        // The body passes through the surface when head and tail lie on opposite sides of it. The
        // second sound is at full volume only then and otherwise fades out. underWater still holds
        // the previous update's answer here, as it is worked out again further down.
        const bool across = (tail.position.y < kSurface) != (headPosition.y < kSurface);
        if (across && underWater == 1)
            slots->SetVolume(sounds[1], 0, 1.0f);
        else if (sounds[1] != kNoSound && slots->IsValid(sounds[1]))
            slots->SetVolume(sounds[1], kDragonSecondFade, 0.0f);
    }
    underWater = 0;
    for (int32_t i = 0; i < spine.count; ++i)
        if (spine.At(i).position.y < kSurface)
            underWater = 1;
    ++counterA;
    ++counterB;
    // The player's place is sampled on every fourth update only, so the dragon follows a slightly
    // old position in between.
    if (counterA % 4 == 0)
        if (const ManagedPlayer* player = DragonPlayer())
            target = player->Position();
    const Vec3 d = {target.x - headPosition.x, target.y - headPosition.y, target.z - headPosition.z};
    distance = DragonLength(d);
    toTarget = DragonUnit(d);
    // Sixty steps make a full circle: a count of 15 is a quarter turn and puts the orbit point 90
    // along x from the target and 50 above it. Each dragon's Aim advances the shared count, so two
    // dragons make the point go round twice as fast.
    const float turn = float(g_dragonOrbitTurn % kDragonOrbitUpdates) / float(kDragonOrbitUpdates) * kTwoPi;
    // Restarted by hand because going past INT32_MAX would be signed overflow.
    g_dragonOrbitTurn = g_dragonOrbitTurn == INT32_MAX ? 0 : g_dragonOrbitTurn + 1;
    orbitPoint = {target.x + std::sin(turn) * kDragonOrbitRadius, target.y + kDragonOrbitLift,
                  target.z + std::cos(turn) * kDragonOrbitRadius};
}

// Runs one state per update; a change of state takes effect on the next one. The usual run is
// start, chase, climb, circle, dive, lurk, burst, leave, end. Returns false only after killing the
// task.
bool BeamDragon::Steer()
{
    CameraShakeLink* shake = GetCameraShakeLink();
    switch (state) {
    case kStart:
        if (GameSoundSlots* slots = GetGameSoundSlots())
            for (int32_t s = 0; s < 2; ++s)
                sounds[s] = slots->Play3D(kSounds[s], 0, headPosition.x, headPosition.y, headPosition.z);
        state = kChase;
        break;
    case kChase:
        TurnToward(target);
        // Passing within about 15 of the target is enough; the dragon does not stop there, it goes
        // on into the climb.
        if (distance < kDragonReach)
            state = kClimb;
        break;
    case kClimb:
        g_dragonAim = {target.x, target.y + 50.0f, target.z};
        TurnToward(g_dragonAim);
        if (headPosition.y > kDragonClimbTop) {
            // The count restarts so that kCircle can time itself. Aim raises it before Steer
            // looks, so the test for more than 600 first holds on the 601st update of circling.
            counterA = 0;
            state = kCircle;
        }
        break;
    case kCircle:
        TurnToward(orbitPoint);
        if (counterA > 600)
            state = kDive;
        break;
    case kDive:
        // The aim lies far below the player, so the head keeps diving until it passes the fixed
        // bottom height.
        g_dragonAim = {target.x, target.y - 500.0f, target.z};
        TurnToward(g_dragonAim);
        if (headPosition.y < kDragonDiveBottom) {
            counterA = 0;
            state = kLurk;
        }
        break;
    case kLurk:
        g_dragonAim = {target.x, target.y - 500.0f, target.z};
        TurnToward(g_dragonAim);
        if (shake != nullptr)
            shake->StartShake(2, 2.0f);
        // The count was cleared when the dive ended, so the wait below lasts 201 updates, with a
        // camera shake asked for on each.
        if (counterA > 200)
            state = kBurst;
        break;
    case kBurst:
        g_dragonAim = target;
        TurnToward(g_dragonAim);
        if (shake != nullptr)
            shake->StartShake(2, 1.5f);
        // Ends the rise once the head is less than 100 below the player; a head already above
        // passes too.
        if (target.y - headPosition.y < 100.0f)
            state = kLeave;
        break;
    case kLeave:
        // Only the height changes, so the dragon leaves over the place last aimed at and no longer
        // follows the player. The aim lies well above kDragonLeaveTop, so the head is still
        // climbing when it crosses that height.
        g_dragonAim.y = 2000.0f;
        TurnToward(g_dragonAim);
        if (headPosition.y > kDragonLeaveTop) {
            counterA = 0;
            state = kEnd;
        }
        break;
    case kChaseForEver:
        TurnToward(target);
        break;
    default:
        // kEnd has no case of its own and arrives here on the update after kLeave finishes.
        StopSounds();
        Kill();
        return false;
    }
    return true;
}

void BeamDragon::TurnToward(const Vec3& point)
{
    const Vec3 d = DragonUnit({point.x - headPosition.x, point.y - headPosition.y, point.z - headPosition.z});
    // This is the heading from the last Move. The new angles have no effect on it until Move
    // builds the matrix again, so call this once per update or the same turn is added twice.
    const Vec3 f = DragonAxis(heading, 2);
    // Yaw: the whole horizontal angle at once, toward the side the point lies on.
    const float flat = Vec3AngleBetween(Vec4{f.x, 0.0f, f.z, 0.0f}, Vec4{d.x, 0.0f, d.z, 0.0f});
    // The angle above has no sign; the cross product supplies it. Heading along +z with the point
    // toward +x gives side = 1, so yaw grows by 90 degrees.
    const float side = f.z * d.x - f.x * d.z;
    yaw += side < 0.0f ? -flat : flat;
    // Pitch: a twentieth of the climb between the heading and the point, measured in the vertical plane of
    // each; a positive pitch points the head down.
    const float headingClimb = std::atan2(f.y, std::sqrt(f.x * f.x + f.z * f.z));
    const float pointClimb = std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z));
    // With the heading level and the point 60 degrees up, this update lifts the head by 3 degrees
    // and later ones by less, which gives the long curves of the flight.
    pitch -= kDragonPitchRate * (pointClimb - headingClimb);
}

void BeamDragon::Move()
{
    // Must be taken before the head moves: CheckSurface finds a crossing by comparing the two.
    prevHeadPosition = headPosition;
    Mtx34 turnY;
    Mtx34 turnX;
    Mtx34MakeAxisRotation(&turnY, 'Y', yaw);
    Mtx34MakeAxisRotation(&turnX, 'X', pitch);
    // Pitch is applied first and yaw second, so the head tips about its own side axis whichever
    // way it faces.
    Mtx34Concat(&turnY, &turnX, &heading);
    const int32_t level = ProgressOptions::GameLevel();
    // Distance per update, not per frame: 2.25 on level 1, 2.5 on level 2 and 2 on the others.
    const float speed = level == 1 ? 2.25f : level == 2 ? 2.5f : 2.0f;
    const Vec3 forward = DragonAxis(heading, 2);
    headPosition = {headPosition.x + forward.x * speed, headPosition.y + forward.y * speed,
                    headPosition.z + forward.z * speed};
    headMatrix = heading;
    headMatrix.m[0][3] = headPosition.x;
    headMatrix.m[1][3] = headPosition.y;
    headMatrix.m[2][3] = headPosition.z;
    if (head != nullptr) {
        head->SetPosition(headPosition.x, headPosition.y, headPosition.z);
        head->SetRotation(pitch, yaw, roll);
        head->SetScale(kDragonHeadScale, kDragonHeadScale, kDragonHeadScale);
        head->UpdateMatrices(nullptr, false);
    }
    // No light is given off while the dragon waits below and rises again; in the other states it
    // is asked for anew each update.
    if (state != kLurk && state != kBurst)
        if (ActorManager* manager = ActorManager::Instance())
            manager->StartLightFlash(kDragonLightRange, headPosition, kDragonLightColour, kDragonLightLength, 1.0f,
                                     0);
}

void BeamDragon::CheckSurface()
{
    // Over a place without stage ground there is no splash, and the wait does not run down either.
    if (!HasGround(headPosition))
        return;
    splashWait -= GameFrame.frames;
    if (splashWait >= 1)
        return;
    // A height of exactly kSurface counts as above. Only this update's move is compared, so a
    // crossing made during the wait is passed over and not made up for later.
    if ((prevHeadPosition.y < kSurface) == (headPosition.y < kSurface))
        return;
    splashWait = kSplashWait;
    // The effects are placed at the surface height, not at the head, which may already be a little
    // past it.
    const Vec3 at = {headPosition.x, kSurface, headPosition.z};
    const Vec3 zero = {0.0f, 0.0f, 0.0f};
    SpawnCmnObjWithPlane(kSplashObject, at, 1200.0f, zero, zero, kHalfPi, 1, nullptr, nullptr);
    if (CameraShakeLink* shake = GetCameraShakeLink())
        shake->StartShake(7, 3.0f);
    if (ActorManager* manager = ActorManager::Instance(); manager != nullptr && manager->smoke != nullptr)
        for (const ActorDustParameters& smoke : kDragonSplashSmoke)
            GetEffectMaker().EmitAtNodes(manager->smoke, &at, 1, &smoke);
    PlayProjectileSound(kSplashSound, headPosition);
}

EffectParticle BeamDragon::MakeJoint() const
{
    // Records the head as it is now. Each call costs a stage line test through HasGround. The
    // phase starts at 0, so a joint's sway depends on its age in the spine.
    EffectParticle joint;
    joint.position = headPosition;
    joint.forward = DragonAxis(heading, 2);
    joint.up = DragonAxis(heading, 1);
    joint.stamp = counterB;
    joint.scale = 1.0f;
    joint.grounded = HasGround(headPosition) ? 1 : 0;
    joint.phase = 0;
    return joint;
}

void BeamDragon::Wobble()
{
    // The sway is added to a fresh copy on each update. Added to spine itself it would pile up and
    // pull the body off the path the head flew.
    wavySpine.Assign(spine);
    for (int32_t i = 0; i < spine.count; ++i) {
        EffectParticle& joint = spine.At(i);
        // The phase is kept in spine so that it carries over to the next update. The first joint
        // is remade each time and therefore always sways with phase 1.
        joint.phase = (joint.phase + 1) % kDragonOrbitUpdates;
        const float a = float(joint.phase) / float(kDragonOrbitUpdates) * kTwoPi;
        Mtx34 turnX;
        Mtx34 turnY;
        Mtx34 turn;
        Mtx34MakeAxisRotation(&turnX, 'X', 0.9f * a);
        Mtx34MakeAxisRotation(&turnY, 'Y', 0.1f * a);
        Mtx34Concat(&turnX, &turnY, &turn);
        const Vec3 z = {0.0f, 0.0f, 1.0f};
        Vec3 sway{};
        Mtx34MultVecSR(&turn, &z, &sway);
        Vec3& p = wavySpine.At(i).position;
        // The turned vector has length 1, so a joint lies 2.5 from its true place, in a direction
        // that changes with its phase.
        p = {p.x + sway.x * kDragonWobble, p.y + sway.y * kDragonWobble, p.z + sway.z * kDragonWobble};
    }
}

void BeamDragon::BuildBody()
{
    body.Clear();
    const int32_t n = wavySpine.count;
    if (n <= 3) {
        // The curve is built only from four joints on, so a young spine gets one more at its back
        // on each update until it is long enough. Body then holds no curve points.
        spine.PushBack(MakeJoint());
    } else {
        // Segment k runs from joint k to joint k + 1; its window reaches one joint either side, held at the
        // ends, so the points follow the curve in order from the head to the tail.
        for (int32_t k = 0; k + 1 < n; ++k) {
            const EffectParticle& j0 = wavySpine.At(k > 0 ? k - 1 : 0);
            const EffectParticle& j1 = wavySpine.At(k);
            const EffectParticle& j2 = wavySpine.At(k + 1);
            const EffectParticle& j3 = wavySpine.At(k + 2 < n ? k + 2 : n - 1);
            for (int32_t s = 0; s < kPointsPerSegment; ++s) {
                // Never reaches 1, because that point is the next segment's first. Five joints
                // give four segments of kPointsPerSegment points, without the last joint itself.
                const float t = float(s) / float(kPointsPerSegment);
                EffectParticle point;
                point.position = {DragonCurve(j0.position.x, j1.position.x, j2.position.x, j3.position.x, t),
                                  DragonCurve(j0.position.y, j1.position.y, j2.position.y, j3.position.y, t),
                                  DragonCurve(j0.position.z, j1.position.z, j2.position.z, j3.position.z, t)};
                point.forward = DragonUnit({j1.forward.x * t + j2.forward.x * (1.0f - t),
                                            j1.forward.y * t + j2.forward.y * (1.0f - t),
                                            j1.forward.z * t + j2.forward.z * (1.0f - t)});
                point.up = DragonUnit({j1.up.x * t + j2.up.x * (1.0f - t), j1.up.y * t + j2.up.y * (1.0f - t),
                                       j1.up.z * t + j2.up.z * (1.0f - t)});
                point.stamp = int32_t(float(j1.stamp) + float(j2.stamp - j1.stamp) * t);
                point.scale = j1.scale + (j2.scale - j1.scale) * t;
                point.grounded = j0.grounded;
                body.PushBack(point);
            }
        }
    }
    // Until the spine is full the body ends at the place it was summoned from, so it seems to come
    // out of there. Once full, no anchor is added and the tail comes away.
    if (!spine.Full()) {
        EffectParticle anchor;
        anchor.position = start != nullptr ? *start : headPosition;
        const float ownerYaw = owner != nullptr ? owner->Rotation().y : 0.0f;
        anchor.forward = ProjectileForward(ownerYaw);
        anchor.up = {0.0f, 1.0f, 0.0f};
        anchor.scale = 1.0f;
        body.PushBack(anchor);
    }
}

void BeamDragon::Draw()
{
    // The random sizes and angles in the draw methods are drawn anew at each draw, so the dragon
    // flickers even while its updates are held.
    DrawRipples();
    DrawSparkles();
    DrawRibbons();
    if (head != nullptr)
        head->Draw(false, false, nullptr);
}

void BeamDragon::DrawRipples()
{
    // The last joint draws no ripple, so the batch holds the grounded joints before it.
    int32_t grounded = 0;
    // The batch is opened for this exact number of sprites, so the test here and the one in the
    // drawing loop must stay the same.
    for (int32_t i = 0; i + 1 < body.count; ++i)
        grounded += body.At(i).grounded != 0 ? 1 : 0;
    if (grounded == 0)
        return;
    GcEnableFog(false);
    GcSetBlendPreset(0);
    GcBeginSpriteBatch(grounded, &textures[0], true);
    for (int32_t i = 0; i + 1 < body.count; ++i) {
        const EffectParticle& joint = body.At(i);
        if (joint.grounded == 0)
            continue;
        const float d = joint.position.y - kSurface;
        // Fades with the distance from the surface, over 250 above it and 100 below: 125 above and
        // 50 below both give 0.5. The clamp keeps joints farther off from getting a negative size.
        const float f = std::fmax(0.0f, 1.0f - std::fabs(d) / (d < 0.0f ? 100.0f : 250.0f));
        const float angle = float(CrtRand() % 361) * kRadiansPerDegree;
        const float size = float(CrtRand() % 26 + 15) * 3.0f * f;
        // Each ripple lies a thousandth higher than the one before, so overlapping ones do not
        // share a plane and fight over depth.
        GcDrawQuad3D(&textures[0], DragonGrey(int32_t(f * 12.0f)), joint.position.x,
                     kSurface + 0.1f + float(i) * 0.001f, joint.position.z, size, angle);
    }
    GcEndSpriteBatch();
    EffectDrawEnd();
}

void BeamDragon::DrawSparkles()
{
    if (body.count < 2)
        return;
    GcSetDrawState(0, 0, 1, 0, 1);
    GcSetZState(true, false, 3);
    // One flag for each joint body can hold. All the coin tosses come first, then the lit joints
    // draw their values, so about half the joints sparkle in a frame.
    uint8_t lit[kBodyJoints] = {};
    for (int32_t i = 0; i + 1 < body.count; ++i)
        lit[i] = uint8_t(CrtRand() & 1);
    for (int32_t i = 0; i + 1 < body.count; ++i) {
        if (lit[i] == 0)
            continue;
        const EffectParticle& joint = body.At(i);
        const int32_t c = 50 + CrtRand() % 101;
        // Works out at 5.6 to 32 before the joint's scale.
        const float size = float(CrtRand() % 34 + 7) * 0.79999995f * joint.scale;
        const float angle = float(CrtRand() % 361) * kRadiansPerDegree;
        GcDrawBillboardRotated3D(&textures[0], DragonGrey(c), joint.position.x, joint.position.y,
                                 joint.position.z, size, angle);
    }
}

void BeamDragon::DrawRibbons()
{
    if (body.count < 2)
        return;
    GcEnableFog(false);
    GcSetDrawState(0, 0, 1, 0, 1);
    // Eight strips, each turned 22.5 degrees further about the body. Each reaches out on both
    // sides, so the half circle from 0 to 157.5 degrees covers every direction and gives the flat
    // ribbons a round look.
    for (int32_t k = 0; k < 8; ++k) {
        const float w = float(CrtRand() % 4 + 8) * 1.4f;
        const int32_t g = CrtRand() % 71 + 10;
        const uint32_t colour = DragonGrey(g);
        // Two vertices per joint are announced, so the loop may not skip a joint.
        GcSetTextureDraw(0, &textures[1], EffectPrimBatch::kTriangleStrip, uint16_t(2 * body.count), true, false,
                         nullptr, false);
        for (int32_t j = 0; j < body.count; ++j) {
            const EffectParticle& joint = body.At(j);
            Mtx34 turn;
            Mtx34MakeRotationAboutVector(&turn, &joint.forward, float(k) * 22.5f * kRadiansPerDegree);
            Vec3 offset{};
            Mtx34MultVecSR(&turn, &joint.up, &offset);
            const float reach = w * joint.scale;
            offset = {offset.x * reach, offset.y * reach, offset.z * reach};
            // The second term scrolls the texture along the body, one full length in 20 updates.
            // It starts again from 0 whenever Steer clears counterA.
            const float v = float(j % 7) / 7.0f + float(counterA) * 0.05f;
            const Vec3& p = joint.position;
            GxWrite3f32(p.x + offset.x, p.y + offset.y, p.z + offset.z);
            GxWriteColor(colour);
            GxWrite2f32(1.0f, v);
            GxWrite3f32(p.x - offset.x, p.y - offset.y, p.z - offset.z);
            GxWriteColor(colour);
            GxWrite2f32(0.0f, v);
        }
        GxEnd();
    }
    EffectDrawEnd();
}

void BeamDragon::OnKill()
{
    if (head != nullptr)
        Model::Release(head);
    head = nullptr;
    for (GcTexture& texture : textures)
        GcTexture::Release(&texture);
    StopSounds();
    // The pointer alone does not tell whether the glow task still lives, so the handle is asked as
    // well.
    if (glow != nullptr && glowHandle.IsValid())
        glow->Kill();
    glow = nullptr;
    glowHandle = TaskHandle();
    spine.Free();
    wavySpine.Free();
    body.Free();
}
