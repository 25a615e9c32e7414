// The player camera's modes 1 to 7: the test that chooses each and the per-frame turn it gives, plus the
// bike's roll. Each mode eases in and out: its step dt is scaled by the blend weight (dtw).
#include <cmath>

#include "game2/actor/Actor.h"
#include "game2/actor/ActorList.h"
#include "game2/camera/CameraPlayerParts.h"
#include "game2/camera/FollowCamera.h"
#include "game2/camera/FollowCameraQueries.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/model/ViewRoutines.h"
#include "game2/model/VectorAngles.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "libsrc2/ravav/pad/GcPad.h"

using namespace FollowCameraQuery;

namespace {

constexpr float kRecenterSettled2 = 0.0027415568f; // (3 degrees) squared
constexpr float kManualPitchUp = 0.26529005f;
constexpr float kManualPitchDown = -0.47996554f;
constexpr float kManualHold = 1.2f;
constexpr float kAimPitchLimit = 1.0471976f;
constexpr int32_t kRecentreEntry = kGcPadRightStickClick;
constexpr float kStickDeadZone = 0.01f;
// The lock-on wall ray skips group 1 (the characters' own).
constexpr uint32_t kLockOnRaySkip = 1u << 1;

float Clamp(float v, float lo, float hi)
{
    return v < lo ? lo : v > hi ? hi : v;
}

float Stick(float value)
{
    return std::fabs(value) < kStickDeadZone ? 0.0f : value / 127.0f;
}

// acos of z, 0 at or above 1 and pi at or below -1, negated when x < 0.
float YawOfUnit(float x, float z)
{
    // The end cases keep acos inside its domain, since a normalised z can round slightly past 1
    // and would give NaN.
    const float a = z >= 1.0f ? 0.0f : z <= -1.0f ? kPi : std::acos(z);
    return x < 0.0f ? -a : a;
}

// The horizontal yaw of a direction; 0 without a horizontal part.
float HorizontalYaw(const Vec4& v)
{
    const float length = std::sqrt(v.x * v.x + v.z * v.z);
    return length > 0.0f ? YawOfUnit(v.x / length, v.z / length) : 0.0f;
}

// The squared angular distance of a follower stage from a (yaw, pitch) goal, wrapped.
float AngleDistance2(const Vec4& value, const Vec4& goal)
{
    // Wrapping makes angles on either side of pi count as close: 3.1 and -3.1 differ by about
    // 0.083, not by 6.2.
    const float dy = WrapAngle(value.x - goal.x), dp = WrapAngle(value.y - goal.y);
    return dy * dy + dp * dp;
}

} // namespace

// --- mode 7: aim ---

bool FollowCamera::TestAim(float dt)
{
    // This test also does the mode's work: it turns the player and fills in the point, distance
    // and angles of the aim state. It should therefore run once per frame.
    AimModeState& s = aimState;
    if (player == nullptr || player->mainState != 1) {
        s.fadeTime = std::fmax(s.fadeTime - dt, 0.0f);
        return false;
    }
    // The starting view is stored on the first aiming frame, and the blend below runs from it.
    // Storing it on later frames would keep moving the start and spoil the curve.
    if (previousMode != kFollowAim) {
        s.blendTime = 0.0f;
        s.startTarget = view.target;
        s.startDistance = view.distance;
        s.startYaw = view.yaw;
    }
    Vec4 forward = kVec4UnitZ;
    target.followed->GetAxisZ(forward);
    const float modelYaw = HorizontalYaw(forward);
    float pitch = view.pitch;
    // The move stick reads as the aim stick while aiming, with the inversions applied.
    const float x = player->GetMoveX(), y = player->GetMoveY();
    // A stick value of 1 turns 80 degrees a second in yaw and 65 in pitch. The yaw starts from the
    // model's heading, not from the view, and is handed back to the player with a half turn added.
    const float yaw = WrapAngle(modelYaw - x * 1.3962635f * dt);
    pitch = Clamp(WrapAngle(pitch + y * 1.134464f * dt), -kAimPitchLimit, kAimPitchLimit);
    player->SetYaw(WrapAngle(yaw + kPi));

    Vec4 goal = FollowedPosition();
    goal.y -= 18.0f;
    Vec4 ahead;
    AnglesToDirection(ahead, yaw, pitch);
    // The goal lies one unit ahead of the shifted position, and the distance below blends to 1. A
    // view one unit behind its target along this direction has its eye at the shifted position
    // itself.
    goal = {goal.x + ahead.x, goal.y + ahead.y, goal.z + ahead.z, 1.0f};

    s.blendTime += dt;
    float r = Clamp(s.blendTime / 0.35f, 0.0f, 1.0f);
    // The power makes the move start slowly: halfway through the 0.35 seconds, r is about 0.35
    // instead of 0.5. The ends 0 and 1 are left exact.
    if (r > 0.0f && r < 1.0f)
        r = std::pow(r, 1.5f);
    s.point = {s.startTarget.x + (goal.x - s.startTarget.x) * r, s.startTarget.y + (goal.y - s.startTarget.y) * r,
               s.startTarget.z + (goal.z - s.startTarget.z) * r, 1.0f};
    s.distance = s.startDistance + (1.0f - s.startDistance) * r;
    // Blended the short way round, so a turn across the back does not swing through the front.
    s.yaw = WrapAngle(s.startYaw + WrapAngle(yaw - s.startYaw) * r);
    // Pitch is not blended, because it is built up from the view's own pitch and so starts without
    // a jump.
    s.pitch = pitch;

    s.fadeTime = std::fmin(s.fadeTime + dt, 0.45f);
    // The model fades out between 0.1 and 0.3 seconds of aiming, with half its opacity left at
    // 0.2. The time is capped at 0.45 and runs down again in the early return above.
    if (player->model != nullptr)
        player->model->alphaScale = 1.0f - Clamp((s.fadeTime - 0.1f) / 0.2f, 0.0f, 1.0f);
    return true;
}

// --- mode 4: lock-on ---

Vec4 FollowCamera::LockOnPoint(bool withTarget)
{
    // Asking for a target requires a player, since it is read without a check. With no target, the
    // point lies 300 units along the model's forward axis at neck height, which gives a steady
    // heading to look along.
    Actor* locked = withTarget ? player->lockTarget : nullptr;
    if (locked == nullptr) {
        Vec4 forward = kVec4UnitZ;
        target.followed->GetAxisZ(forward);
        return {view.target.x + forward.x * 300.0f, NeckPosition().y, view.target.z + forward.z * 300.0f, 0.0f};
    }
    Vec3 aim;
    // The aim point is negated to match the negated translations the camera works in: (10, -20, 5)
    // becomes (-10, 20, -5).
    if (locked->GetAimPoint(&aim))
        return {-aim.x, -aim.y, -aim.z, 0.0f};
    Model* shown = locked->GetShownModel();
    Vec4 position;
    shown->GetNegatedTranslation(position);
    Vec4 neck;
    if (!shown->GetNodePositionByName(neck, "Neck"))
        neck = position;
    return {position.x, neck.y, position.z, 0.0f};
}

// Sums how closely other grunts and bosses surround the followed character, leaving out the lock
// target. One within 10 units adds 0.5, one at 30 adds 0.25 and one at 50 or beyond adds nothing.
// The sum is capped at 1.
float FollowCamera::Crowd(const void* lockTarget)
{
    const Vec4 self = FollowedPosition();
    float crowd = 0.0f;
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
        if (!(Actor::IsGruntKind(actor->kind) || Actor::IsBossKind(actor->kind)) || actor == lockTarget ||
            actor->model == nullptr || actor->GetSubModel() != nullptr)
            continue;
        Vec4 position;
        actor->model->GetNegatedTranslation(position);
        const float d2 = Vec3DistSq(position, self);
        if (d2 < 100.0f)
            crowd += 0.5f;
        else if (d2 < 2500.0f)
            crowd += 0.5f * (1.0f - (std::sqrt(d2) - 10.0f) / 40.0f);
    }
    return std::fmin(crowd, 1.0f);
}

// Decides whether lock-on runs and refreshes the point, depth and crowd that the framing and
// UpdateLockOnMode use. The previous target has to be read first, because the state is overwritten
// on the way.
bool FollowCamera::TestLockOn()
{
    LockOnModeState& s = lockOnState;
    const void* last = s.target;
    if (player == nullptr || !player->IsLockHeldInput()) {
        s.target = nullptr;
        s.targetChanged = 0;
        return false;
    }
    Actor* locked = player->lockTarget;
    // A target that left the actor list is gone, whatever the player still points at.
    const bool valid = locked != nullptr && ActorList::Contains(locked) && locked->GetShownModel() != nullptr &&
                       player->IsLockedOnEnemy();
    if (!valid) {
        s.target = nullptr;
        // A lock on the player's own lockOnPoint keeps the mode running without an enemy. The
        // target is then null, and LockOnPoint supplies the point far ahead.
        if (locked != &player->lockOnPoint)
            return false;
    }
    s.point = LockOnPoint(valid);
    Vec4 ahead = {view.direction.x, 0.0f, view.direction.z, 0.0f};
    const float length = std::sqrt(ahead.x * ahead.x + ahead.z * ahead.z);
    // Depth is the horizontal distance from the view target to the point, measured along the view,
    // and is negative behind it. With the view along z, an offset of x = 3, z = 4 gives 4.
    s.depth = length > 0.0f ? ((s.point.x - view.target.x) * ahead.x + (s.point.z - view.target.z) * ahead.z) / length
                            : 0.0f;
    s.crowd = Crowd(valid ? locked : nullptr);
    s.target = valid ? locked : nullptr;
    s.targetChanged = previousMode == kFollowLockOn && s.target == last ? 0 : 1;
    return true;
}

// Tells whether a wall stands close on the side away from the framing offset, in which case the
// caller mirrors its side angle. The answer is kept in sideFlipped for the next call.
bool FollowCamera::LockOnWallFlip(const Vec4& h)
{
    GcCollWorld* world = g_GcCollWorld;
    if (world == nullptr || world->tree.root == nullptr)
        return false;
    // Both thresholds are squared distances. A new flip needs a hit within 10 units, while an
    // existing one holds up to 20, so a wall 15 units away keeps a flip but does not start one.
    const float threshold = lockOnState.sideFlipped != 0 ? 400.0f : 100.0f;
    lockOnState.sideFlipped = 0;
    // -h brought back into the world's coordinates is h itself; turned a quarter about the vertical, away
    // from the side the framing puts the player on.
    const float turn = framing.offsetTarget.x < 0.0f ? kHalfPi : -kHalfPi;
    const float c = std::cos(turn), s = std::sin(turn);
    // For a negative framing offset the turn is a quarter, so h = (0, 0, 1) becomes (1, 0, 0). For
    // the other side it becomes (-1, 0, 0).
    const Vec3 along = {h.x * c + h.z * s, 0.0f, -h.x * s + h.z * c};
    const Vec3 start = {player->position.x, player->position.y + 5.0f, player->position.z};
    GcCollSegment ray;
    ray.centre = start;
    ray.direction = along;
    ray.halfLength = 1.0f;
    GcHitResult result;
    result.Init();
    if (!world->CastRayInCell(ray, kLockOnRaySkip, world->tree.root, &result))
        return false;
    for (int32_t i = 0; i < result.Count(); ++i) {
        const GcHitRecord* hit = result.GetRecord(i);
        const float dx = hit->point.x - start.x, dy = hit->point.y - start.y, dz = hit->point.z - start.z;
        if (dx * dx + dy * dy + dz * dz <= threshold) {
            lockOnState.sideFlipped = 1;
            return true;
        }
    }
    return false;
}

// Works out a goal yaw from the point's bearing and a goal pitch from its height, then steps both
// followers toward them. The goals live in the state, so a bearing too short to use leaves the
// last good one in force.
void FollowCamera::UpdateLockOnMode(float dt)
{
    LockOnModeState& s = lockOnState;
    bool entered, active;
    // A NaN weight would pass through dtw into both followers and stay in their values, so it is
    // turned into 0 here.
    float w = s.Blend(mode, dt, &entered, &active);
    if (std::isnan(w))
        w = 0.0f;
    if (entered) {
        s.goalYaw = view.yaw;
        s.goalPitch = view.pitch;
        s.yaw.SetValue(view.yaw);
        s.pitch.SetValue(s.goalPitch);
    }
    if (!active)
        return;
    const float dtw = w * dt;
    s.yaw.Shift(view.yaw);
    s.pitch.Shift(view.pitch);

    // A near point is sighted from the character, and a far one from the view target. At depth 0
    // the origin is the model's position, at 10 it is halfway, and from 20 on it is the view
    // target.
    const float g = Clamp(s.depth / 20.0f, 0.0f, 1.0f);
    const Vec4 model = FollowedPosition();
    const Vec4 origin = {model.x + (view.target.x - model.x) * g, 0.0f, model.z + (view.target.z - model.z) * g, 0.0f};
    Vec4 h = {s.point.x - origin.x, 0.0f, s.point.z - origin.z, 0.0f};
    const float h2 = h.x * h.x + h.z * h.z;
    if (h2 >= 0.000001f) {
        if (h2 != 1.0f) {
            const float length = std::sqrt(h2);
            h.x /= length;
            h.z /= length;
        }
        float side = 0.0f;
        // The view is turned a little off the bearing so that the character does not cover the
        // enemy. With sideYawNear 0.4 and sideYawFar 0.2, depth 15 gives 0.3. The framing side and
        // then a nearby wall can each reverse the sign.
        if (s.target != nullptr) {
            const float f = Clamp(s.depth / 30.0f, 0.0f, 1.0f);
            const CameraLockOnModeRecord& l = profile.lockOn;
            side = l.sideYawNear + (l.sideYawFar - l.sideYawNear) * f;
            if (framing.offsetTarget.x < 0.0f)
                side = -side;
            if (player != nullptr && LockOnWallFlip(h))
                side = -side;
        }
        s.goalYaw = YawOfUnit(h.x, h.z) + side;
    }
    const Vec4 neck = NeckPosition();
    // The horizontal part is taken from the eye but the height from the neck, so the camera's own
    // height does not feed back into the pitch. A normalised y of 0.5 gives a pitch of about
    // -0.52.
    Vec4 v = {s.point.x - view.eye.x, s.point.y - neck.y, s.point.z - view.eye.z, 0.0f};
    const float v2 = Vec3LengthSq(v);
    if (v2 >= 0.000001f) {
        if (v2 != 1.0f)
            v = Vec3Normalized(v);
        const float pitch = v.y >= 1.0f ? -kHalfPi : v.y <= -1.0f ? kHalfPi : -std::asin(v.y);
        s.goalPitch = std::fmax(std::fmin(pitch, profile.lockOn.pitchMax), profile.lockOn.pitchMin);
    }
    if (s.yaw.IsSettled(s.goalYaw) && s.pitch.IsSettled(s.goalPitch))
        return;
    // The pitch follows with higher gains in air motions, where the height difference to the point
    // can change quickly.
    if (AirMotion(player))
        s.pitch.SetGains(8.5f, 5.2359877f, 4.25f, -1.0f);
    else
        s.pitch.SetGains(4.5f, 1.9198622f, 2.25f, -1.0f);
    const float yaw = s.yaw.Step(s.goalYaw, dtw);
    const float pitch = s.pitch.Step(s.goalPitch, dtw);
    OrbitCamera::SetAngles(view, yaw, pitch);
}

// --- mode 3: recenter ---

bool FollowCamera::TestRecenter()
{
    RecenterModeState& s = recenterState;
    if (player != nullptr && !player->IsWorldFrozen() && player->mainState != 13 && FreeControl(player) &&
        GcPad::State().buttons[kRecentreEntry].hold != 0) {
        s.requested = 1;
        return true;
    }
    // After the button is released the mode goes on until both follower stages are within 3
    // degrees of the goal. Checking the first stage alone could end the turn while the smoothed
    // output is still behind.
    s.requested = 0;
    return previousMode == kFollowRecenter && (AngleDistance2(s.angles.first.value, s.goal) > kRecenterSettled2 ||
                                               AngleDistance2(s.angles.second.value, s.goal) > kRecenterSettled2);
}

void FollowCamera::UpdateRecenterMode(float dt)
{
    RecenterModeState& s = recenterState;
    bool entered, active;
    const float w = s.Blend(mode, dt, &entered, &active);
    if (entered) {
        s.angles.SetValue({view.yaw, view.pitch, 0.0f, 0.0f});
        s.goal = {angles.yaw, angles.pitch, 0.0f, 0.0f};
    }
    if (!active)
        return;
    s.angles.Shift({view.yaw, view.pitch, 0.0f, 0.0f});
    // The goal follows the desired angles while the button is held and stays fixed after release.
    // A character who keeps turning therefore cannot prolong the recentering.
    if (mode == kFollowRecenter && s.requested != 0)
        s.goal = {angles.yaw, angles.pitch, 0.0f, 0.0f};
    if (s.angles.IsSettled(s.goal))
        return;
    const Vec4 out = s.angles.Step(s.goal, w * dt);
    OrbitCamera::SetAngles(view, out.x, out.y);
}

// --- mode 2: manual ---

bool FollowCamera::TestManual(float dt)
{
    // Gathers the stick input for UpdateManualMode and keeps the mode alive for a while after the
    // stick is let go.
    ManualModeState& s = manualState;
    s.inputX = s.inputY = 0.0f;
    const bool blocked = MotionIs(player, {57, 58, 60, 61, 62, 64, 119});
    const bool bike = OnBike(player);
    if (player == nullptr || player->lockTarget == nullptr || blocked || bike) {
        if (player != nullptr && player->IsCameraStickFree()) {
            s.inputX = player->GetCameraX();
            if (!bike)
                s.inputY = player->GetCameraY();
        }
        // At rest the timer fills to 1.2 seconds, and in motion it runs down. After a manual turn
        // the view is thus held as long as the character rests, and for about 1.2 seconds once it
        // moves.
        if (target.idle != 0)
            s.holdTimer = std::fmin(s.holdTimer + dt, kManualHold);
        else
            s.holdTimer -= dt;
    } else {
        // With a lock target the left stick steers the camera, at 0.23 of its strength, if
        // LockOnSteer allows it. Without input the timer is dropped, so lock-on takes over again
        // with no hold.
        if (GetCameraPlayerParts().LockOnSteer(*player)) {
            s.inputX = Stick(GcPad::State().leftX) * 0.23f;
            s.inputY = Stick(GcPad::State().leftY) * 0.23f;
        }
        if (s.inputX == 0.0f && s.inputY == 0.0f)
            s.holdTimer = -1.0f;
    }
    if (s.inputX != 0.0f || s.inputY != 0.0f) {
        s.holdTimer = kManualHold;
        return true;
    }
    if (previousMode == kFollowManual && s.holdTimer > 0.0f)
        return true;
    // Resetting the timer here stops a resting character from filling it up while another mode is
    // running.
    s.holdTimer = -1.0f;
    return false;
}

void FollowCamera::UpdateManualMode(float dt)
{
    ManualModeState& s = manualState;
    bool entered, active;
    const float w = s.Blend(mode, dt, &entered, &active);
    if (entered)
        s.increment.SetValue(kVec4Zero);
    if (!active)
        return;
    const float dtw = w * dt;
    // The smoothed value is an angle per step, not a goal angle. An input of 1 asks for 135
    // degrees a second in yaw and 75 in pitch, so at dt = 1/60 and full weight the yaw goal is
    // about 0.039.
    const Vec4 step = s.increment.Step({s.inputX * 2.3561945f * dtw, s.inputY * -1.308997f * dtw, 0.0f, 0.0f}, dtw);
    // The test is on the increment and not on the stick, so the view glides to a stop after
    // release.
    if (s.increment.IsSettled(kVec4Zero))
        return;
    const float yaw = WrapAngle(view.yaw + step.x);
    const float pitch = Clamp(WrapAngle(view.pitch + step.y), kManualPitchDown, kManualPitchUp);
    OrbitCamera::SetAngles(view, yaw, pitch);
}

// --- mode 1: follow ---

void FollowCamera::UpdateFollowMode(float dt)
{
    FollowModeState& s = followState;
    bool entered, active;
    const float w = s.Blend(mode, dt, &entered, &active);
    if (entered) {
        s.yaw.SetValue(view.yaw);
        s.pitch.SetValue(view.pitch);
        s.turnRatio = 0.0f;
        s.turnElapsed = 0.0f;
    }
    if (!active)
        return;
    const float dtw = w * dt;
    bool turning = false;
    // A camera area's yaw comes before a turn for lost sight, and clears that request so it does
    // not start later when the area is left.
    if (angles.yawFromArea != 0) {
        s.yaw.SetGains(2.8f, 0.7853982f, 1.4f, -1.0f);
        s.turnYaw = angles.yaw;
        target.turnRequest = 0;
        turning = true;
    } else {
        s.yaw.SetGains(7.0f, 6.1086526f, 3.5f, -1.0f);
        if (target.sightClear == 0 && target.turnRequest == 1) {
            s.turnYaw = target.turnYaw;
            // The lost-sight turn counts as done within 5 degrees. Clearing the request also
            // matters to KeepSight, which holds back its pull toward the followed point while a
            // turn is pending.
            if (std::fabs(WrapAngle(s.yaw.second.value - s.turnYaw)) <= 0.08726647f) {
                target.turnRequest = 0;
            } else {
                turning = true;
                // A lost-sight turn starts at full strength, whereas an area's yaw builds up over
                // turnTime. Both fade out over turnTime once turning is false.
                s.turnRatio = 1.0f;
                s.turnElapsed = s.turnTime;
            }
        }
    }
    if (turning) {
        s.turnElapsed = std::fmin(s.turnElapsed + dtw, s.turnTime);
    } else {
        s.turnElapsed = std::fmax(s.turnElapsed - dtw, 0.0f);
    }
    // The ratio scales the yaw step: 0.5 seconds elapsed with a turnTime of 2 turns at a quarter
    // of the usual step.
    s.turnRatio = s.turnElapsed >= s.turnTime ? 1.0f : s.turnElapsed / s.turnTime;

    // With no turn under way the yaw follower just copies the view, so this mode leaves the
    // heading alone and corrects the pitch.
    if (s.turnRatio <= 0.0f)
        s.yaw.SetValue(view.yaw);
    else
        s.yaw.Shift(view.yaw);
    s.pitch.Shift(view.pitch);
    bool moved = false;
    if (s.turnRatio > 0.0f && !s.yaw.IsSettled(s.turnYaw)) {
        s.yaw.Step(s.turnYaw, s.turnRatio * dtw);
        moved = true;
    }
    if (!s.pitch.IsSettled(angles.pitch)) {
        if (angles.guardLower != 0)
            s.pitch.SetGains(10.5f, 4.363323f, 5.25f, -1.0f);
        else
            s.pitch.SetGains(2.8f, 0.7853982f, 1.4f, -1.0f);
        s.pitch.Step(angles.pitch, dtw);
        moved = true;
    }
    if (moved)
        OrbitCamera::SetAngles(view, s.yaw.second.value, s.pitch.second.value);
}

// --- mode 5: orbit ---

void FollowCamera::UpdateOrbitMode(float dt)
{
    OrbitModeState& s = orbitState;
    bool entered, active;
    const float w = s.Blend(mode, dt, &entered, &active);
    if (entered) {
        // The nearer of two headings, 40 degrees to either side of the facing, fixes the direction
        // and speed of the orbit. They are chosen on entry and kept, so a character who turns
        // later does not reverse it.
        const float a = WrapAngle(target.facingYaw + 0.69813174f);
        const float b = WrapAngle(target.facingYaw - 0.69813174f);
        const float da = WrapAngle(a - view.yaw), db = WrapAngle(b - view.yaw);
        const float d = std::fabs(db) <= std::fabs(da) ? db : da;
        s.side = d > 0.0f ? 1 : 0;
        // The speed is 5 degrees a second for a gap of up to 5 degrees and rises to 18 at 30 or
        // more. A gap of 17.5 gives 11.5.
        s.rate = 0.08726647f + 0.2268928f * Clamp((std::fabs(d) - 0.08726647f) / 0.43633232f, 0.0f, 1.0f);
    }
    if (!active)
        return;
    // The heading chosen on entry is not a stopping point: the view goes on turning at this rate
    // while the mode is active.
    const float turn = w * dt * s.rate;
    OrbitCamera::SetAngles(view, view.yaw + (s.side != 0 ? turn : -turn), view.pitch);
}

// --- mode 6: scripted ---

void FollowCamera::UpdateScriptedMode(float dt)
{
    ScriptedModeState& s = scriptedState;
    bool entered, active;
    const float w = s.Blend(mode, dt, &entered, &active);
    if (entered)
        s.angles.SetValue({view.yaw, view.pitch, 0.0f, 0.0f});
    if (!active)
        return;
    s.angles.Shift({view.yaw, view.pitch, 0.0f, 0.0f});
    // The offsets are relative to the facing and added anew on each call, so the view turns along
    // with the character.
    const Vec4 goal = {WrapAngle(target.facingYaw + s.yawOffset), target.facingPitch + s.pitchOffset, 0.0f, 0.0f};
    if (s.angles.IsSettled(goal))
        return;
    const Vec4 out = s.angles.Step(goal, w * dt);
    OrbitCamera::SetAngles(view, out.x, out.y);
}

// --- roll ---

void FollowCamera::UpdateRoll(float dt)
{
    CameraBikeRoll bike;
    if (player == nullptr || mode == kFollowSnap || !GetCameraPlayerParts().BikeRoll(*player, &bike)) {
        roll.SetValue(0.0f);
    } else {
        float goal = 0.0f;
        if (bike.steerInput != 0.0f && bike.navelFound) {
            // The bike's axis is measured against a copy of the view built with no roll. Using the
            // rolled view would feed the camera's own tilt back into the goal.
            CameraLookAt upright = view;
            CameraFrame::Build(upright, 0.0f);
            upright.UpdateBasis();
            const Vec4 axis = bike.navel.Row(0);
            Vec4 v = {Vec3Dot(axis, upright.basis.Row(0)), Vec3Dot(axis, upright.basis.Row(1)), 0.0f, 0.0f};
            const float length = Vec3Length(v);
            // If the axis points almost straight along the view, its projection has no reliable
            // angle, and the goal stays level.
            if (length >= 0.001f) {
                v = {v.x / length, v.y / length, 0.0f, 0.0f};
                const float a = SignedAngleBetween(v, kVec4UnitY, kVec4UnitZ);
                // The lean is limited to 12 degrees and scaled by a squared sine of the throttle.
                // With a = -0.3, c is 0.2094, and a throttle of 0.5 gives a factor of 0.5, so the
                // goal is about -0.105.
                const float c = Clamp(-a, -0.20943952f, 0.20943952f);
                const float s = std::sin(bike.throttle * 1.5707964f);
                goal = -c * s * s;
            }
        }
        roll.Step(goal, dt);
    }
    // Each path ends here, so the frame and basis are rebuilt even without a player or bike. A
    // settled roll passes exactly pi, which keeps a tiny leftover value from tilting the view.
    const float angle = roll.IsSettled(0.0f) ? kPi : roll.second.value + kPi;
    CameraFrame::Build(view, angle);
    view.UpdateBasis();
}
