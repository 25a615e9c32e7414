// What the player camera follows and where it sits on screen: the target tracker, the desired angles with
// the ground-slope probe, the followed point with its dead zones, the framing offset and the auto-turn lead.
#include <cmath>
#include <cstring>

#include "game2/camera/CameraPlayerParts.h"
#include "game2/camera/FollowCamera.h"
#include "game2/camera/FollowCameraQueries.h"
#include "game2/camera/GameCameraScene.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/model/VectorAngles.h"

using namespace FollowCameraQuery;

namespace {

constexpr float kTurnOnLostSight = 2.617994f; // 150 degrees
constexpr float kLowerPitch = 0.43633232f;    // 25 degrees
constexpr float kPitchLimit = 1.0471976f;     // 60 degrees
constexpr float kFollowGain = 2.7f;

Vec4 FramingSub(const Vec4& a, const Vec4& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z, 0.0f};
}

Vec4 AddScaled(const Vec4& a, const Vec4& v, float s)
{
    return {a.x + v.x * s, a.y + v.y * s, a.z + v.z * s, a.w};
}

// The unit vector of v, or zero when it is shorter than minimum.
Vec4 UnitOr0(const Vec4& v, float minimum)
{
    const float length = Vec3Length(v);
    if (length < minimum)
        return kVec4Zero;
    return {v.x / length, v.y / length, v.z / length, 0.0f};
}

// Whether name, up to its first ".", equals one of the names.
bool NameListContains(const char* name, const char* const* names, int32_t count)
{
    // The lengths must match as well as the characters, so a listed name is not found inside a
    // longer one. "SNBA03400.x" is compared over its first 9 characters and matches "SNBA03400",
    // while "SNBA034001" has 10 and does not.
    const char* dot = std::strchr(name, '.');
    const size_t length = dot != nullptr ? size_t(dot - name) : std::strlen(name);
    for (int32_t i = 0; i < count; ++i)
        if (std::strlen(names[i]) == length && std::strncmp(name, names[i], length) == 0)
            return true;
    return false;
}

} // namespace

// --- CameraTarget ---

void CameraTarget::Init()
{
    followed = nullptr;
    aimPoint = kVec4Origin;
    facingYaw = facingPitch = 0.0f;
    idle = 0;
    sightClear = 1;
    turnRequest = 0;
    turnYaw = 0.0f;
    anchor = kVec4Origin;
    // This is a squared distance: 0.09 lets the anchor lag the followed position by up to 0.3
    // units before Update moves it.
    anchorStep2 = 0.09f;
    pullTimer = 0.0f;
}

// Refreshes the aim point, facing angles and anchor from the model, then tests the line from the
// anchor to the eye the view holds on entry. Snap mode returns before that test, with sight taken
// as clear and a pending turn dropped.
void CameraTarget::Update(ModelBase* model, FollowCamera& camera, int32_t mode)
{
    followed = model;
    Vec4 position;
    model->GetNegatedTranslation(position);
    if (!model->GetNodePositionByName(aimPoint, "CamTgt"))
        aimPoint = position;
    aimPoint.w = 1.0f;
    Vec4 forward, euler;
    model->GetAxisZ(forward);
    DirectionToEuler(euler, forward);
    facingYaw = euler.x;
    facingPitch = euler.y;

    idle = camera.player != nullptr && camera.player->IsAtRest() ? 1 : 0;
    // The anchor takes its height from the aim point and its horizontal place from the model, so
    // sideways sway of the CamTgt node does not move it.
    const Vec4 p = {position.x, aimPoint.y, position.z, 1.0f};
    if (mode == kFollowSnap) {
        sightClear = 1;
        turnRequest = 0;
        turnYaw = 0.0f;
        anchor = p;
        return;
    }
    const Vec4 oldAnchor = anchor;
    // Small motion leaves the anchor where it was, which keeps the sight ray from jittering. When
    // it does move, it jumps straight to p instead of easing there.
    if (Vec3DistSq(anchor, p) >= anchorStep2)
        anchor = p;
    if (!CameraSegmentHit(nullptr, nullptr, anchor, camera.view.eye)) {
        sightClear = 1;
        return;
    }
    // A turn is requested just on the frame where clear sight becomes blocked. It needs a
    // horizontal anchor step in this same frame, so sight lost while the anchor stands still asks
    // for no turn.
    if (sightClear == 1) {
        turnRequest = 0;
        const Vec4 moved = {anchor.x - oldAnchor.x, 0.0f, anchor.z - oldAnchor.z, 0.0f};
        if (!AirMotion(camera.player) && Vec3LengthSq(moved) >= 0.000001f) {
            // The turn goes toward the side the anchor moved to, as seen from the view. With a
            // view yaw of 0, motion at yaw 0.5 gives a turnYaw of 2.617994, and motion at yaw -0.5
            // gives -2.617994. UpdateFollowMode carries the turn out.
            const float side = WrapAngle(Vec3GetYaw(moved) - camera.view.yaw);
            turnYaw = WrapAngle(camera.view.yaw + (side > 0.0f ? kTurnOnLostSight : -kTurnOnLostSight));
            turnRequest = 1;
        }
    }
    sightClear = 0;
}

// --- CameraAngles ---

void CameraAngles::Init()
{
    yaw = pitch = 0.0f;
    yawFromArea = 0;
    guardLower = 0;
    slopeTimer = 0.0f;
    ClearSlope();
}

void CameraAngles::ClearSlope()
{
    slopePitch = 0.0f;
    slopePhase = 0;
    slopeStart = kVec4Origin;
    slopeYaw = 0.0f;
    slopeForward = kVec4UnitZ;
    slopeProbe = kVec4Origin;
}

// Measures the slope ahead with two rays spread over two calls. Phase 0 looks forward and phase 1
// looks vertically from where the first ray ended, so slopePitch changes on every second call at
// most, and phase 0 returns the value from the round before.
float CameraAngles::SlopePitch(FollowCamera& camera, int32_t mode, float dt)
{
    Player* player = camera.player;
    if (mode == kFollowSnap || camera.profile.common.slopeProbe != 1 || AirMotion(player)) {
        ClearSlope();
        return 0.0f;
    }
    static const char* const kSlopeMotions[] = {"SNBA03400", "SNBA03401", "SNBA03402", "SNBA03403", "SNBA03404"};
    if (camera.playableCharacter == 1 && player != nullptr) {
        const char* name = player->GetMotionName();
        if (name != nullptr &&
            (NameListContains(name, kSlopeMotions, 5) || GetCameraPlayerParts().EffectSlotsBusy(*player))) {
            // The timer is rearmed on every call while such a motion plays, so the slope pitch
            // stays at 0 until 1.5 seconds after it ends.
            slopeTimer = 1.5f;
            ClearSlope();
            return 0.0f;
        }
    }
    slopeTimer -= dt;
    if (slopeTimer >= 0.0f) {
        ClearSlope();
        return 0.0f;
    }
    slopeTimer = 0.0f;
    // The layers are switched for the slope ray and switched back before the final return. A new
    // return between the two calls would leave the scene on the probe's setting.
    GameCameraScene* scene = GetGameCameraScene();
    if (scene != nullptr)
        scene->SetCollisionLayers(false, true);
    const Vec4 position = camera.FollowedPosition();
    if (slopePhase == 0) {
        // The start is kept until the followed position is more than 2 units away (4.0 is
        // squared), so small steps do not shake the measured slope.
        if (AirMotion(player) || Vec3DistSq(position, slopeStart) > 4.0f)
            slopeStart = position;
        // The probe heading has a tolerance of 3 degrees, so slight camera turns reuse the old
        // direction.
        if (std::fabs(WrapAngle(camera.view.yaw - slopeYaw)) > 0.05235988f) {
            slopeYaw = camera.view.yaw;
            Vec4::SetYawDirection(slopeForward, slopeYaw);
        }
        slopeProbe = AddScaled(slopeStart, slopeForward, 15.0f);
        slopeProbe.y -= 5.0f;
        Vec4 hit;
        if (CameraSegmentHit(&hit, nullptr, slopeStart, slopeProbe))
            slopeProbe = hit;
        // Stepping back 0.05 keeps the vertical ray of the next phase from starting on the surface
        // this ray may have hit.
        slopeProbe = AddScaled(slopeProbe, slopeForward, -0.05f);
        slopePhase = 1;
    } else {
        const float dx = slopeProbe.x - slopeStart.x, dz = slopeProbe.z - slopeStart.z;
        const float d = std::sqrt(dx * dx + dz * dz);
        // Adding 5 undoes the lift given to the probe's far end, and 1.1917536 is the tangent of
        // 50 degrees. The ray therefore reaches at least as far as a 50 degree slope would lie at
        // distance d. For d = 10 that is 11.9 units past the start height.
        const Vec4 down = {slopeProbe.x, slopeProbe.y + 5.0f + d * 1.1917536f, slopeProbe.z, 1.0f};
        Vec4 hit;
        // With no ground in reach the pitch is set to the 50 degree limit, -0.87266463. Otherwise
        // ground 5 units further along y at d = 10 gives -atan(0.5), about -0.46. A zero d keeps
        // the earlier pitch, which avoids dividing by zero.
        if (!CameraSegmentHit(&hit, nullptr, slopeProbe, down))
            slopePitch = -0.87266463f;
        else if (d > 0.0f)
            slopePitch = -std::atan((hit.y - slopeStart.y) / d);
        slopePhase = 0;
    }
    if (scene != nullptr)
        scene->SetCollisionLayers(true, false);
    return slopePitch;
}

// Builds the desired angles in order of priority: facing, profile offset and slope first, then the
// lowering motions, then the camera area, and the limit last. An area's pitch replaces the whole
// sum, so it has to come after the other terms.
void CameraAngles::Update(FollowCamera& camera, int32_t mode, float dt)
{
    Player* player = camera.player;
    yaw = camera.target.facingYaw;
    pitch = camera.target.facingPitch + camera.profile.common.pitchOffset + SlopePitch(camera, mode, dt);
    guardLower = player != nullptr && player->IsGuardCounterMotion(false) ? 1 : 0;
    if (guardLower != 0)
        pitch -= kLowerPitch;
    // This adds to the guard lowering above. When both apply the pitch drops by 50 degrees, before
    // the limit of 60.
    if (LowMotion(player))
        pitch -= kLowerPitch;
    // Cleared on each update so that leaving the area releases the yaw. UpdateFollowMode and
    // UpdateLead both read this flag in place of testing the area themselves.
    yawFromArea = 0;
    if (const CameraArea* area = camera.areas.Current()) {
        if (area->kind == kCameraAreaYaw || area->kind == kCameraAreaYawPitch) {
            yaw = area->yaw;
            yawFromArea = 1;
        }
        if (area->kind == kCameraAreaPitch || area->kind == kCameraAreaYawPitch)
            pitch = area->pitch;
    }
    pitch = std::fmin(std::fmax(pitch, -kPitchLimit), kPitchLimit);
}

// --- CameraFollowPoint ---

void CameraFollowPoint::Init()
{
    point = previous = last = kVec4Origin;
    gains.Init(kFollowGain);
    gains.SetGains(3.0f, -1.0f, 1.5f, -1.0f);
    gains.SetValue({kFollowGain, kFollowGain, kFollowGain, kFollowGain});
}

// Moves the followed point toward the aim point along the three axes of basis, gently inside a
// dead zone and harder outside it. It also hands back half the view's width and height at the
// goal's depth, or zeros when it snaps.
void CameraFollowPoint::Update(float* halfWidth, float* halfHeight, FollowCamera& camera, const CameraLookAt& basis,
                               int32_t mode, float dt)
{
    const CameraTarget& target = camera.target;
    if (mode == kFollowSnap || dt <= 0.0f) {
        *halfWidth = *halfHeight = 0.0f;
        gains.SetValue({kFollowGain, kFollowGain, kFollowGain, kFollowGain});
        point = previous = last = target.aimPoint;
        return;
    }
    Vec4 goal = target.aimPoint;
    Vec4 rest = kVec4Zero;
    bool split = false;
    if (OnBike(camera.player) && dt > 0.016949153f) {
        // A slow host steps the point as at 60 frames per second and adds what is left over directly.
        const float k = 0.016666668f / dt;
        // The motion is measured from last frame's aim point, not from the smoothed point. With dt
        // = 0.0333333, k is 0.5: a motion of 2 units puts the goal 1 unit past last, and the other
        // unit is added after the smoothing.
        const Vec4 motion = FramingSub(goal, last);
        const Vec4 part = {motion.x * k, motion.y * k, motion.z * k, 0.0f};
        rest = FramingSub(motion, part);
        goal = {last.x + part.x, last.y + part.y, last.z + part.z, goal.w};
        dt = 0.016666668f;
        split = true;
    }
    previous = point;
    const Vec4 delta = FramingSub(goal, point);
    const Vec4 axes[3] = {basis.basis.Row(0), basis.basis.Row(1), basis.basis.Row(2)};
    const float depth = std::fabs(Vec3Dot(axes[2], FramingSub(goal, basis.eye)));
    *halfHeight = depth * std::tan(camera.view.fov * 0.5f);
    *halfWidth = camera.view.aspect * *halfHeight;
    // The zones scale with the view: 20 percent of the half width, 15 percent of the half height
    // and 15 percent of the camera distance. The same drift on screen is thus tolerated near and
    // far.
    const float zones[3] = {*halfWidth * 0.2f, *halfHeight * 0.15f, camera.view.distance * 0.15f};

    float s[3], desired[3];
    for (int i = 0; i < 3; ++i) {
        s[i] = Vec3Dot(axes[i], delta);
        desired[i] = kFollowGain;
        const float a = std::fabs(s[i]);
        // Since a exceeds a zone that is not negative, and dt is positive here, the division below
        // is defined. With a = 3, a zone of 2 and dt = 1/60 the gain is 20, and 3 * 20 / 60 moves
        // the point 1 unit, onto the edge.
        if (a > zones[i]) {
            // The gain that carries the point back onto the zone's edge in one frame.
            const float gain = (a - zones[i]) / (a * dt);
            desired[i] = gain < kFollowGain ? kFollowGain : gain;
        }
    }
    const Vec4 g = gains.Step({desired[0], desired[1], desired[2], kFollowGain}, dt);
    const float gain[3] = {g.x, g.y, g.z};
    for (int i = 0; i < 3; ++i) {
        float step = s[i] * gain[i] * dt;
        // A large gain times dt can exceed 1 and would carry the point past the goal. The step is
        // cut to the full remaining distance, so it lands on the goal instead of swinging about
        // it.
        if (std::fabs(step) > std::fabs(s[i]))
            step = s[i];
        point = AddScaled(point, axes[i], step);
    }
    if (split)
        point = AddScaled(point, rest, 1.0f);
    // The whole aim point is stored even when the step was split, because the leftover motion has
    // already been added. Storing the shortened goal would count that part twice.
    last = target.aimPoint;
}

// --- CameraFraming ---

void CameraFraming::Init()
{
    blendDuration = 0.5f;
    offsetBlend = offsetBlendTime = 0.0f;
    offset.Init(0.0f);
    offset.SetGains(3.5f, -1.0f, 1.75f, -1.0f);
    offsetTarget = kVec4Zero;
    sideTimer = 0.0f;
    wallBlocked = 0;
    wallTimer = wallSide = 0.0f;
    axes[0] = kVec4UnitX;
    axes[1] = kVec4UnitY;
    axes[2] = kVec4UnitZ;
}

// Inverse of the projection in SetFromWorld as long as the axes are orthonormal. The result is a
// direction with w = 0, so callers add it to a point themselves.
Vec4 CameraFraming::ToWorld(const Vec4& v) const
{
    return {v.x * axes[0].x + v.y * axes[1].x + v.z * axes[2].x, v.x * axes[0].y + v.y * axes[1].y + v.z * axes[2].y,
            v.x * axes[0].z + v.y * axes[1].z + v.z * axes[2].z, 0.0f};
}

// Sets the goal and the smoothed value together, so the offset takes effect at once without
// easing. Aim mode goes through here on every update.
void CameraFraming::Reset(const Vec4& offsetValue, const CameraLookAt& basis)
{
    wallBlocked = 0;
    wallTimer = wallSide = 0.0f;
    sideTimer = 0.0f;
    offsetBlend = offsetBlendTime = 0.0f;
    offsetTarget = offsetValue;
    offset.SetValue(offsetValue);
    for (int i = 0; i < 3; ++i)
        axes[i] = basis.basis.Row(i);
}

// Takes a look-at point that something else has moved, such as the collision step, back into the
// framing offset. Without this the next step would ease from the old offset and pull the view
// back. The axes must be those from the latest Update or Reset.
void CameraFraming::SetFromWorld(const Vec4& point, const Vec4& followPoint)
{
    const Vec4 d = FramingSub(point, followPoint);
    const Vec4 local = {Vec3Dot(d, axes[0]), Vec3Dot(d, axes[1]), Vec3Dot(d, axes[2]), 0.0f};
    const Vec4& now = offset.second.value;
    // Differences up to 0.00034 on every axis are left alone, so rounding in the projection does
    // not disturb the follower.
    if (std::fabs(local.x - now.x) > 0.00034f || std::fabs(local.y - now.y) > 0.00034f ||
        std::fabs(local.z - now.z) > 0.00034f)
        offset.Shift(local);
}

// Decides whether a wall stands between the aim point and the wanted offset, with different delays
// each way. One hit with a positive dt blocks at once, while release needs more than 0.7 seconds
// of clear rays in a row.
void CameraFraming::CheckWall(FollowCamera& camera, float dt)
{
    const Vec4 p = camera.target.aimPoint;
    Vec4 q = AddScaled(p, ToWorld(offsetTarget), 1.0f);
    // While blocked, the ray is made one unit longer, so the way must be clear by an extra margin
    // before the offset is released. This stops flicker at a wall's edge.
    if (wallBlocked != 0)
        q = AddScaled(q, UnitOr0(FramingSub(q, p), 0.001f), 1.0f);
    const bool hit = CameraSegmentHit(nullptr, nullptr, p, q);
    if (hit && wallBlocked == 0) {
        wallTimer += dt;
        if (wallTimer > 0.0f) {
            // The side is remembered here because Update sets offsetTarget.x to 0 while blocked,
            // and its sign would otherwise be lost.
            wallSide = offsetTarget.x;
            wallBlocked = 1;
            wallTimer = 0.0f;
        }
    } else if (!hit && wallBlocked != 0) {
        wallTimer += dt;
        if (wallTimer > 0.7f) {
            wallSide = 0.0f;
            wallBlocked = 0;
            wallTimer = 0.0f;
        }
    } else {
        // A result that agrees with the present state restarts the count, so short gaps in a wall
        // do not add up to a release.
        wallTimer = 0.0f;
    }
}

void CameraFraming::Update(FollowCamera& camera, const CameraLookAt& basis, int32_t mode, float dt, float halfWidth,
                           float halfHeight)
{
    for (int i = 0; i < 3; ++i)
        axes[i] = basis.basis.Row(i);
    if (mode == kFollowSnap) {
        wallBlocked = 0;
        wallTimer = wallSide = sideTimer = 0.0f;
        offsetTarget = kVec4Zero;
        offset.SetValue(kVec4Zero);
        offsetBlend = offsetBlendTime = 0.0f;
        return;
    }
    if (mode == kFollowAim) {
        const Vec4 d = FramingSub(camera.aimState.point, camera.followPoint.point);
        Reset({Vec3Dot(d, axes[0]), Vec3Dot(d, axes[1]), Vec3Dot(d, axes[2]), 0.0f}, basis);
        return;
    }
    // The sign of last update's x is the memory of which side the framing is on. It is 0 after a
    // snap or a blocked wall, and then the default side is taken without any delay.
    const float oldX = offsetTarget.x;
    offsetTarget = kVec4Zero;
    const CameraModeCommonRecord& common = camera.profile.common;
    float x, y;
    bool sideChoice = true;
    if (mode == kFollowScripted) {
        x = camera.scriptedState.xOffset;
        y = camera.scriptedState.yOffset;
        sideTimer = 0.0f;
        sideChoice = false;
    } else if (mode == kFollowLockOn && camera.lockOnState.target != nullptr) {
        const CameraLockOnModeRecord& l = camera.profile.lockOn;
        x = l.offsetXPerHalfWidth * halfWidth + l.offsetX;
        y = l.offsetYPerHalfHeight * halfHeight + l.offsetY;
        // The side offset shrinks as the lock-on point nears: x = 6 at depth 15 becomes about 3.
        // It ends at 0.001 and not at 0, because an x of 0 would read as having no side on the
        // next update.
        const float t = camera.lockOnState.depth;
        if (t <= 0.0f)
            x = 0.001f;
        else if (t < 30.0f)
            x = 0.001f + (x - 0.001f) * t / 30.0f;
    } else {
        x = common.offsetXPerHalfWidth * halfWidth + common.offsetX;
        y = common.offsetYPerHalfHeight * halfHeight + common.offsetY;
    }
    if (sideChoice) {
        // The vertical offset runs from its near value at distance 0 to the full value at 15. With
        // a near value of 1 and a full value of 4, distance 5 gives 2.
        const float d = camera.view.distance;
        if (d <= 0.0f)
            y = common.offsetYNear;
        else if (d < 15.0f)
            y = common.offsetYNear + (y - common.offsetYNear) * d / 15.0f;
        if (oldX == 0.0f) {
            sideTimer = 0.0f;
        } else {
            float delay;
            if (mode == kFollowLockOn) {
                delay = 0.0f;
                const Vec4 toPoint = UnitOr0(FramingSub(camera.lockOnState.point, camera.target.aimPoint), 0.001f);
                // A changed target picks the side from where its point lies along the view's first
                // axis. With the same target the old side is kept, so circling it does not make
                // the framing swap over.
                if (camera.lockOnState.targetChanged != 0 && Vec3LengthSq(toPoint) > 0.0f) {
                    if (Vec3Dot(axes[0], toPoint) < 0.0f)
                        x = -x;
                } else if (oldX < 0.0f) {
                    x = -x;
                }
            } else {
                const bool bike = OnBike(camera.player);
                float limit = bike ? 0.22493812f : 0.49996629f;
                delay = bike ? 0.4f : 0.5f;
                Vec4 forward = kVec4UnitZ;
                if (camera.target.followed != nullptr)
                    camera.target.followed->GetAxisZ(forward);
                // The limit's sign depends on the present side, which leaves a wide band with no
                // swap. On foot with oldX above 0, the forward axis must drop below about -0.5
                // along axis 0 to mirror x. With oldX below 0 it must reach about 0.5 to return.
                if (oldX > 0.0f)
                    limit = -limit;
                if (Vec3Dot(axes[0], forward) < limit)
                    x = -x;
            }
            // A wish for the other side has to build up past the delay, and until then x is put
            // back on the old side. The timer runs down instead of clearing, so 0.3 seconds of
            // wish followed by 0.1 without leaves 0.2.
            if (x * oldX >= 0.0f) {
                sideTimer = std::fmax(sideTimer - dt, 0.0f);
            } else {
                sideTimer += dt;
                if (sideTimer <= delay)
                    x = -x;
                else
                    sideTimer = 0.0f;
            }
        }
    }
    offsetTarget = {x, y, 0.0f, 0.0f};
    // This has to run before x is zeroed below, because it tests the wanted offset. With x already
    // at 0 the ray would miss the wall and the block would be released.
    CheckWall(camera, dt);

    if (mode == kFollowManual && camera.target.idle != 0) {
        offsetBlendTime = std::fmin(offsetBlendTime + dt, blendDuration);
        offsetBlend = offsetBlendTime / blendDuration;
    } else {
        offsetBlendTime -= dt;
        if (offsetBlendTime <= 0.0f)
            offsetBlendTime = 0.0f;
        offsetBlend = offsetBlendTime / blendDuration;
    }
    // Resting in manual mode softens the offset: the gain falls from 3.5 to 1.85 as the blend
    // reaches 1, and the second gain stays at half of it.
    const float g = 3.5f - offsetBlend * 1.65f;
    offset.SetGains(g, -1.0f, g * 0.5f, -1.0f);
    if (wallBlocked != 0) {
        // The stronger gains apply while the smoothed offset is still on the wall's side. Once it
        // reaches the centre the normal gains return.
        if (wallSide * offset.second.value.x > 0.0f)
            offset.SetGains(8.0f, -1.0f, 4.0f, -1.0f);
        offsetTarget.x = 0.0f;
    }
    offset.Step(offsetTarget, dt);
}

// --- CameraLead ---

void FollowCamera::UpdateLead(float dt)
{
    if (mode == kFollowSnap) {
        lead.SetValue(kVec4Zero);
        return;
    }
    Vec4 goal = kVec4Zero;
    const float factor = profile.normal.leadFactor;
    // When a condition fails the goal is zero but the follower still steps, so an existing lead
    // fades out instead of being cut.
    if ((player == nullptr || !player->IsDodgeMotion()) && mode == kFollowFollow && target.sightClear == 1 &&
        angles.yawFromArea == 0 && factor > 0.0f) {
        // These are distances moved in one update, not speeds. The test below ignores movement of
        // 0.02 units or less.
        const float vx = followPoint.point.x - followPoint.previous.x;
        const float vz = followPoint.point.z - followPoint.previous.z;
        if (vx * vx + vz * vz > 0.0004f)
            goal = {vx * factor, 0.0f, vz * factor, 0.0f};
    }
    lead.Step(goal, dt);
    if (lead.IsSettled(kVec4Zero))
        return;
    const Vec4& out = lead.second.value;
    // The lead bends the horizontal view direction, and just the yaw of the sum is used. If the
    // two nearly cancel there is no usable heading, so the angles stay as they are.
    Vec4 h = {view.direction.x + out.x, 0.0f, view.direction.z + out.z, 0.0f};
    const float h2 = h.x * h.x + h.z * h.z;
    if (h2 < 0.000001f)
        return;
    if (h2 != 1.0f) {
        const float length = std::sqrt(h2);
        h.x /= length;
        h.z /= length;
    }
    OrbitCamera::SetAngles(view, YawOfXZ(h), view.pitch);
}
