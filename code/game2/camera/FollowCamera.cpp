// The player camera body's frame order, mode choice, hand-over, distance and mode blend.
#include "game2/camera/FollowCamera.h"

#include <cmath>

#include "engine/core/ServiceCensus.h"
#include "game2/camera/CameraPlayerParts.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/model/ViewRoutines.h"
#include "game2/player/Player.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/util/ServiceSlot.h"

namespace {

constexpr float kAngleEpsilon = 0.000029f;
constexpr int32_t kSnapFramesAfterReset = 3;
constexpr float kLockOnAreaDelay = 1.3f;

// Init comes first because it would overwrite the gains, angle flags and epsilons set after it.
// Only the first stage gets a speed limit.
void InitAnglePair(DampedFloatPair& pair, float g1, float max1, float g2)
{
    pair.Init();
    pair.SetGains(g1, max1, g2, -1.0f);
    pair.first.angular = pair.second.angular = 1;
    pair.first.epsilon = pair.second.epsilon = kAngleEpsilon;
}

void InitAngleVec(DampedVec3Pair& pair, float g1, float max1, float g2, float epsilon)
{
    pair.Init(0.0f);
    pair.SetGains(g1, max1, g2, -1.0f);
    pair.first.angular = pair.second.angular = 1;
    pair.first.epsilon = pair.second.epsilon = epsilon;
}

// The player is null both without a manager and when the manager's player is not a Player, so a
// null player can come with a valid character number.
Player* ManagerPlayer(int32_t* character)
{
    ActorManager* manager = ActorManager::Instance();
    *character = manager != nullptr ? manager->playerCharacter : -1;
    return manager != nullptr ? dynamic_cast<Player*>(manager->player) : nullptr;
}

} // namespace

void CameraModeState::Init(int32_t mode, float seconds, bool jump)
{
    id = mode;
    duration = seconds;
    weight = 0.0f;
    time = 0.0f;
    instant = jump ? 1 : 0;
}

float CameraModeState::Blend(int32_t current, float dt, bool* entered, bool* active)
{
    *entered = *active = false;
    // A snap cuts every other mode to zero at once, with no fade.
    if (current == kFollowSnap) {
        if (id == kFollowSnap) {
            weight = 1.0f;
            time = duration;
            *active = true;
        } else {
            weight = 0.0f;
            time = 0.0f;
        }
    } else if (current == id) {
        // Entry is judged by zero weight, not by a change of mode: a mode chosen again while still
        // fading out resumes from its remaining time, without reporting entered or jumping.
        const bool entering = weight <= 0.0f;
        if (entering)
            *entered = true;
        if (entering && instant != 0) {
            time = duration;
            weight = 1.0f;
        } else {
            time += dt;
            // Testing the end first means a duration of 0 is never divided by.
            if (time >= duration) {
                time = duration;
                weight = 1.0f;
            } else {
                weight = time / duration;
            }
        }
        *active = true;
    } else {
        // Time runs back from where it stood, so a mode that entered instantly still takes its
        // full duration to fade.
        time -= dt;
        if (time <= 0.0f) {
            time = 0.0f;
            weight = 0.0f;
        } else {
            weight = time / duration;
        }
        *active = weight > 0.0f;
    }
    // The stored weight stays linear and only the result is curved: 0.5 is returned as about
    // 0.354.
    return weight > 0.0f && weight < 1.0f ? std::pow(weight, 1.5f) : weight;
}

FollowCamera::FollowCamera()
    : player(nullptr), playableCharacter(-1), previousMode(kFollowNone), dtMove(0.0f),
      view(CameraLookAt::MakeDefault()), yawSpeed(0.0f), mode(kFollowNone), resetFrames(0), orbitRequest(0),
      areaTimer(0.0f), shakes(PlayerCameraShakes())
{
    target.Init();
    angles.Init();
    followPoint.Init();
    framing.Init();
    lead.Init(0.0f);
    lead.SetGains(18.0f, -1.0f, 9.0f, -1.0f);
    distance.Init();
    distance.SetGains(6.0f, -1.0f, 3.0f, -1.0f);
    distance.SetValue(1.0f);

    snapState.Init(kFollowSnap, 0.5f, true);
    snapState.givenYawSet = 0;
    snapState.givenYaw = 0.0f;

    followState.Init(kFollowFollow, 0.5f, true);
    // Speed limits are in radians a second: about 350 degrees for yaw and 45 for pitch.
    InitAnglePair(followState.yaw, 7.0f, 6.1086526f, 3.5f);
    InitAnglePair(followState.pitch, 2.8f, 0.7853982f, 1.4f);
    followState.turnYaw = 0.0f;
    followState.turnTime = 0.26f;
    followState.turnRatio = 0.0f;
    followState.turnElapsed = 0.0f;

    manualState.Init(kFollowManual, 0.5f, true);
    manualState.inputX = manualState.inputY = 0.0f;
    manualState.holdTimer = -1.0f;
    InitAngleVec(manualState.increment, 17.0f, -1.0f, 8.5f, 0.00034f);

    recenterState.Init(kFollowRecenter, 0.5f, true);
    InitAngleVec(recenterState.angles, 16.0f, 6.981317f, 8.0f, kAngleEpsilon);
    recenterState.goal = kVec4Zero;
    recenterState.requested = 0;

    lockOnState.Init(kFollowLockOn, 0.5f, true);
    InitAnglePair(lockOnState.yaw, 11.0f, 6.632252f, 5.5f);
    InitAnglePair(lockOnState.pitch, 4.5f, 1.9198622f, 2.25f);
    lockOnState.goalYaw = lockOnState.goalPitch = 0.0f;
    lockOnState.point = kVec4Zero;
    lockOnState.depth = 0.0f;
    lockOnState.crowd = 0.0f;
    lockOnState.targetChanged = 0;
    lockOnState.target = nullptr;
    lockOnState.sideFlipped = 0;

    // The only mode that ramps in: with 0.25 seconds and a dt of 0.05, its first weight is 0.2.
    orbitState.Init(kFollowOrbit, 0.25f, false);
    orbitState.side = 1;
    orbitState.rate = 0.0f;

    scriptedState.Init(kFollowScripted, 0.5f, true);
    InitAngleVec(scriptedState.angles, 6.0f, 5.759587f, 3.0f, kAngleEpsilon);
    scriptedState.request = 0;
    scriptedState.xOffset = scriptedState.yOffset = 0.0f;
    scriptedState.distance = 1.0f;
    scriptedState.yawOffset = scriptedState.pitchOffset = 0.0f;

    aimState.Init(kFollowAim, 0.5f, true);
    aimState.blendTime = aimState.fadeTime = 0.0f;
    aimState.startTarget = aimState.point = kVec4Origin;
    aimState.startDistance = 0.0f;
    aimState.distance = 1.0f;
    aimState.startYaw = aimState.yaw = aimState.pitch = 0.0f;

    InitAnglePair(roll, 3.7f, -1.0f, 1.85f);
}

void FollowCamera::Load(GdPack* pack)
{
    profile.Open(pack);
    shakes.Load();
}

void FollowCamera::Release()
{
    profile.Release();
    shakes.Release();
}

Vec4 FollowCamera::FollowedPosition() const
{
    Vec4 p = kVec4Origin;
    if (target.followed != nullptr)
        target.followed->GetNegatedTranslation(p);
    return p;
}

Vec4 FollowCamera::NeckPosition() const
{
    Vec4 p;
    // p is used only when the lookup succeeds; a missing model or node falls back to the followed
    // position.
    if (target.followed == nullptr || !target.followed->GetNodePositionByName(p, "Neck"))
        return FollowedPosition();
    return p;
}

void FollowCamera::ChooseMode(ModelBase* followedModel, int32_t reset, float dt)
{
    previousMode = mode;
    // Losing the model leaves the mode at none, so the next update with a model takes the restart
    // branch below.
    mode = kFollowNone;
    if (followedModel == nullptr)
        return;
    if (previousMode == kFollowNone || reset != 0) {
        orbitRequest = 0;
        areaTimer = 0.0f;
        areas.ClearCurrent();
        scriptedState.request = 0;
        profile.cameraKey = kCameraKeyAny;
        shakes.StopAll();
        // A reset of 2 arms no snap frames, because TakeOver supplies the view to continue from.
        if (reset != 2)
            resetFrames = kSnapFramesAfterReset;
    }
    // The count runs 3, 2, 1, so the fourth update after a reset is the first to choose a mode
    // normally.
    if (resetFrames >= 1) {
        mode = kFollowSnap;
        --resetFrames;
        return;
    }
    // The order is the priority. The chain stops at the first match, so tests below it do not run
    // that frame.
    if (reset != 2) {
        if (TestAim(dt))
            mode = kFollowAim;
        else if (scriptedState.request != 0)
            mode = kFollowScripted;
        else if (orbitRequest != 0)
            mode = kFollowOrbit;
        else if (TestLockOn())
            mode = kFollowLockOn;
        else if (TestRecenter())
            mode = kFollowRecenter;
        else if (TestManual(dt))
            mode = kFollowManual;
    }
    if (mode == kFollowNone)
        mode = kFollowFollow;
}

void FollowCamera::BeginFrame()
{
    player = ManagerPlayer(&playableCharacter);
}

void FollowCamera::SearchAreas(float dt)
{
    if (mode == kFollowLockOn) {
        // The delay builds at twice the rate it drains: 0.5 seconds of lock-on hold areas off for
        // 1 second afterwards, and 0.65 or more for the full 1.3.
        areaTimer = std::fmin(areaTimer + 2.0f * dt, kLockOnAreaDelay);
        areas.ClearCurrent();
        return;
    }
    areaTimer -= dt;
    if (areaTimer <= 0.0f) {
        areaTimer = 0.0f;
        areas.Search(FollowedPosition());
    } else {
        areas.ClearCurrent();
    }
}

void FollowCamera::StepDistance()
{
    float desired;
    switch (mode) {
    case kFollowLockOn: {
        // Depth counts up to 20 and crowding reduces it: depth 10 with crowd 0.5 gives f 0.25, a
        // quarter of the way from distanceBase to distanceSpread.
        const float depth = std::fmin(std::fmax(lockOnState.depth / 20.0f, 0.0f), 1.0f);
        const float f = depth * (1.0f - lockOnState.crowd);
        const CameraLockOnModeRecord& l = profile.lockOn;
        desired = f <= 0.0f ? l.distanceBase
                  : f >= 1.0f ? l.distanceSpread
                              : l.distanceBase + (l.distanceSpread - l.distanceBase) * f;
        break;
    }
    case kFollowScripted:
        desired = scriptedState.distance;
        break;
    case kFollowAim:
        // Both stages are set, not stepped, so the mode that follows eases away from the aim
        // distance.
        distance.SetValue(aimState.distance);
        view.distance = aimState.distance;
        return;
    default: {
        const CameraArea* area = areas.Current();
        // An area with a distance of 0 or less leaves the profile's distance in force.
        desired = area != nullptr && area->distance > 0.0f ? area->distance : profile.common.distance;
        if (mode == kFollowSnap) {
            distance.SetValue(desired);
            view.distance = desired;
            return;
        }
        break;
    }
    }
    view.distance = distance.Step(desired, dtMove);
}

bool FollowCamera::Update(CameraLookAt& out, ModelBase* followedModel, int32_t reset, float dt, float rateScale)
{
    BeginFrame();
    ChooseMode(followedModel, reset, dt);
    if (mode == kFollowNone)
        return false;
    // Needs the player from BeginFrame, and must precede the copy into prev so that this frame is
    // compared with the view taken over.
    if (reset == 2)
        TakeOver(out, followedModel);
    const CameraLookAt prev = view;
    dtMove = player != nullptr && GetCameraPlayerParts().CameraHeld(*player) ? 0.0f : dt;
    view.fov = out.fov;
    view.aspect = out.aspect;

    target.Update(followedModel, *this, mode);
    SearchAreas(dt);
    profile.Select(CameraProfile::SituationOf(player, playableCharacter));
    angles.Update(*this, mode, dt);
    float halfWidth, halfHeight;
    // Writes the half sizes that framing.Update reads, so the two calls cannot be swapped.
    followPoint.Update(&halfWidth, &halfHeight, *this, prev, mode, dt);
    framing.Update(*this, prev, mode, dtMove, halfWidth, halfHeight);

    const Vec4 offset = framing.ToWorld(framing.offset.second.value);
    view.target = {followPoint.point.x + offset.x, followPoint.point.y + offset.y, followPoint.point.z + offset.z,
                   1.0f};
    // Placed with last frame's distance so that UpdateLead starts from a matching eye and target;
    // placed again below because StepDistance changes the distance.
    PlaceEyeBehindTarget();
    UpdateLead(dt);
    StepDistance();
    PlaceEyeBehindTarget();

    // The given yaw survives all consecutive snap updates and is dropped on the first update in
    // another mode.
    if (mode == kFollowSnap) {
        OrbitCamera::SetAngles(view, snapState.givenYawSet != 0 ? snapState.givenYaw : angles.yaw, angles.pitch);
    } else {
        snapState.givenYawSet = 0;
        snapState.givenYaw = 0.0f;
    }
    // The mode updates are called whatever the current mode is, since a mode being left still has
    // a weight to run down.
    UpdateFollowMode(dt);
    UpdateManualMode(dt);
    UpdateRecenterMode(dt);
    UpdateLockOnMode(dt);
    // Orbit time is divided by rateScale, which must not be 0: dt 0.02 at scale 0.5 becomes 0.04.
    UpdateOrbitMode(dt / rateScale);
    UpdateScriptedMode(dt);
    // The aim angles are set after the other modes' updates, so they replace whatever yaw and
    // pitch those left.
    if (mode == kFollowSnap)
        aimState.fadeTime = 0.0f;
    else if (mode == kFollowAim)
        OrbitCamera::SetAngles(view, aimState.yaw, aimState.pitch);

    Collide(prev, dt);
    UpdateRoll(dt);
    view.UpdateBasis();

    // Shakes touch only the copy handed out. Next frame starts from the unshaken view, so they
    // cannot build up.
    out = view;
    shakes.Apply(out);
    // Wrapping keeps a crossing of pi from reading as nearly a full turn, and a reset's jump is
    // not counted as motion. dt must not be 0.
    yawSpeed = reset != 0 ? 0.0f : WrapAngle(view.yaw - prev.yaw) / dt;
    return true;
}

void FollowCamera::PlaceEyeBehindTarget()
{
    const float d = view.distance;
    view.eye = {view.target.x - view.direction.x * d, view.target.y - view.direction.y * d,
                view.target.z - view.direction.z * d, 1.0f};
}

void FollowCamera::TakeOver(const CameraLookAt& given, ModelBase* followedModel)
{
    view = given;
    target.Update(followedModel, *this, kFollowSnap);
    profile.Select(CameraProfile::SituationOf(player, playableCharacter));
    // Snap mode with a dt of 0 refreshes the angles and follow point without advancing time.
    angles.Update(*this, kFollowSnap, 0.0f);
    float halfWidth, halfHeight;
    followPoint.Update(&halfWidth, &halfHeight, *this, view, kFollowSnap, 0.0f);

    const Vec4 point = followPoint.point;
    // Works back from the given view to the framing offset. An eye 2 right and 1 up of the point
    // gives (2, 1), and the target gets the same shift, so eye and target differ only along the
    // view's forward axis and the direction is kept.
    const Vec4 toEye = {view.eye.x - point.x, view.eye.y - point.y, view.eye.z - point.z, 0.0f};
    const Vec4 right = view.basis.Row(0), up = view.basis.Row(1);
    framing.Reset({Vec3Dot(toEye, right), Vec3Dot(toEye, up), 0.0f, 0.0f}, view);
    const Vec4 offset = framing.ToWorld(framing.offsetTarget);
    view.Set(view.eye, {point.x + offset.x, point.y + offset.y, point.z + offset.z, 1.0f}, view.up);

    // Read after view.Set, and put into both stages so that no easing from the old distance
    // remains.
    distance.SetValue(view.distance);
    lead.SetValue(kVec4Zero);
    // Cleared so that no earlier mode goes on fading over the view taken over, and the next mode
    // chosen counts as newly entered.
    CameraModeState* const states[] = {&snapState,   &followState, &manualState,   &recenterState,
                                       &lockOnState, &orbitState,  &scriptedState, &aimState};
    for (CameraModeState* state : states) {
        state->weight = 0.0f;
        state->time = 0.0f;
    }
    roll.SetValue(0.0f);
    CameraFrame::Build(view, kPi);
    view.UpdateBasis();
}

namespace {

// Stands in when no parts are installed: each question is answered false, so Update, for one,
// never holds the distance and framing.
class NoCameraPlayerParts final : public CameraPlayerParts {
public:
    bool CameraHeld(const Player&) override { return false; }
    bool LockOnSteer(const Player&) override { return false; }
    bool EffectSlotsBusy(const Player&) override { return false; }
    bool BikeRoll(const Player&, CameraBikeRoll*) override { return false; }
};

// constinit makes the slot ready before any dynamic initializer runs, so installing parts during
// start-up does not depend on file order.
constinit ServiceSlot<CameraPlayerParts, NoCameraPlayerParts> g_slot;
const CensusEntry g_census("CameraPlayerParts", [] { return g_slot.Installed(); });

} // namespace

CameraPlayerParts& GetCameraPlayerParts()
{
    return g_slot.Get();
}

void SetCameraPlayerParts(CameraPlayerParts* parts)
{
    g_slot.Set(parts);
}
