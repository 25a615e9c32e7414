#pragma once
// The player camera's working body: it follows the player's draw model, frames it off-centre, turns behind
// it, obeys the right stick, frames lock-on targets, takes camera areas, keeps clear of walls, applies the
// bike's roll and hands the shaken view out. One mode of eight acts each frame, and a mode being left keeps
// acting with a fading weight for its blend duration. Everything is kept in the world's coordinates negated
// on all three axes (up is -y of the world). The body is preallocated: an update allocates nothing. Main
// thread only.
//
// The frame order (Update), the mode choice and the distance are in FollowCamera.cpp; what is followed and
// where it sits on screen in FollowCameraFraming.cpp; the modes in FollowCameraModes.cpp; the collision step
// in FollowCameraCollision.cpp.
#include <cstdint>

#include "game2/camera/CameraAreas.h"
#include "game2/camera/CameraLookAt.h"
#include "game2/camera/CameraMotionSet.h"
#include "game2/camera/CameraProfile.h"
#include "game2/camera/DampedFollower.h"

class FollowCamera;
class GdPack;
class ModelBase;
class Player;

enum FollowCameraMode : int32_t {
    kFollowNone = -1, // before the first update: an update that leaves it does nothing
    kFollowSnap = 0,  // the three updates after a snap request
    kFollowFollow = 1,
    kFollowManual = 2,
    kFollowRecenter = 3,
    kFollowLockOn = 4,
    kFollowOrbit = 5,
    kFollowScripted = 6,
    kFollowAim = 7,
};

// The ease in and out of one mode.
struct CameraModeState {
    int32_t id;
    float duration; // seconds
    float weight;   // 0 to 1
    float time;     // seconds
    uint8_t instant; // entering jumps to full weight

    void Init(int32_t mode, float seconds, bool jump);
    int32_t GetId() const { return id; }
    // One frame of the blend under the current mode: the weight to scale this mode's step by (weight^1.5
    // between 0 and 1), with entered set on the frame the mode begins and active while it acts.
    float Blend(int32_t mode, float dt, bool* entered, bool* active);
};

// What is followed: the model, its "CamTgt" point and facing, and the line of sight from the anchor.
struct CameraTarget {
    ModelBase* followed;
    Vec4 aimPoint;
    float facingYaw;
    float facingPitch;
    uint8_t idle;
    uint8_t sightClear;
    uint8_t turnRequest;
    float turnYaw;
    Vec4 anchor; // the followed position at the camera target's height, moved in steps of 0.3 or more
    float anchorStep2;
    float pullTimer;

    void Init();
    void Update(ModelBase* model, FollowCamera& camera, int32_t mode);
    // The line of sight from the anchor to the eye: lost sight pulls the eye in toward the followed point.
    void KeepSight(FollowCamera& camera, const CameraLookAt& prev, float radius, int32_t mode, float dt);
};

// The desired yaw and pitch derived from the player.
struct CameraAngles {
    float yaw;
    float pitch;
    uint8_t yawFromArea;
    uint8_t guardLower;
    float slopeTimer;
    float slopePitch;
    int32_t slopePhase;
    Vec4 slopeStart;
    float slopeYaw;
    Vec4 slopeForward;
    Vec4 slopeProbe;

    void Init();
    void Update(FollowCamera& camera, int32_t mode, float dt);

private:
    void ClearSlope();
    float SlopePitch(FollowCamera& camera, int32_t mode, float dt);
};

// The followed point with its screen dead zones.
struct CameraFollowPoint {
    Vec4 point;
    Vec4 previous;
    Vec4 last;
    DampedVec3Pair gains;

    void Init();
    // Half the picture's width and height at the followed point's depth go to the outputs.
    void Update(float* halfWidth, float* halfHeight, FollowCamera& camera, const CameraLookAt& basis, int32_t mode,
                float dt);
};

// The framing record: the view-space offset that puts the followed point off-centre.
struct CameraFraming {
    float blendDuration;
    float offsetBlend;
    float offsetBlendTime;
    DampedVec3Pair offset;
    Vec4 offsetTarget;
    float sideTimer;
    uint8_t wallBlocked;
    float wallTimer;
    float wallSide;
    Vec4 axes[3]; // right, up, forward of the frame's starting view

    void Init();
    void Update(FollowCamera& camera, const CameraLookAt& basis, int32_t mode, float dt, float halfWidth,
                float halfHeight);
    void CheckWall(FollowCamera& camera, float dt);
    void Reset(const Vec4& offsetValue, const CameraLookAt& basis);
    // The offset follows point re-expressed relative to the follow point.
    void SetFromWorld(const Vec4& point, const Vec4& followPoint);
    // v in the framing axes: a view-space vector in the camera's coordinates.
    Vec4 ToWorld(const Vec4& v) const;
};

struct FollowModeState : CameraModeState {
    DampedFloatPair yaw;
    DampedFloatPair pitch;
    float turnYaw;
    float turnTime;
    float turnRatio;
    float turnElapsed;
};

struct ManualModeState : CameraModeState {
    float inputX;
    float inputY;
    float holdTimer;
    DampedVec3Pair increment;
};

struct RecenterModeState : CameraModeState {
    DampedVec3Pair angles;
    Vec4 goal;
    uint8_t requested;
};

struct LockOnModeState : CameraModeState {
    DampedFloatPair yaw;
    DampedFloatPair pitch;
    float goalYaw;
    float goalPitch;
    Vec4 point;
    float depth;
    float crowd;
    uint8_t targetChanged;
    const void* target; // compared only, never followed
    uint8_t sideFlipped;
};

struct OrbitModeState : CameraModeState {
    uint8_t side;
    float rate;
};

struct ScriptedModeState : CameraModeState {
    DampedVec3Pair angles;
    uint8_t request;
    float xOffset;
    float yOffset;
    float distance;
    float yawOffset;
    float pitchOffset;
};

struct AimModeState : CameraModeState {
    float blendTime;
    float fadeTime;
    Vec4 startTarget;
    Vec4 point;
    float startDistance;
    float distance;
    float startYaw;
    float yaw;
    float pitch;
};

struct SnapModeState : CameraModeState {
    uint8_t givenYawSet;
    float givenYaw;
};

class FollowCamera {
public:
    FollowCamera();
    FollowCamera(const FollowCamera&) = delete;
    FollowCamera& operator=(const FollowCamera&) = delete;

    // Opens the profile's tables in pack, then loads the fourteen shake motions.
    void Load(GdPack* pack);
    // Releases the table handles and the shakes (their motions go to the frame-delayed release).
    void Release();

    // One frame: writes the view into out (whose fov and aspect it takes) and answers true, or false, with
    // nothing changed, without a followed model. reset is the player camera's request (0 to 3).
    bool Update(CameraLookAt& out, ModelBase* followedModel, int32_t reset, float dt, float rateScale);
    // Continues from another camera's view without a jump.
    void TakeOver(const CameraLookAt& given, ModelBase* followedModel);

    // --- the frame's context, valid during Update ---
    // The manager's player, null without one.
    Player* player;
    int32_t playableCharacter;
    int32_t previousMode;
    // dt, or 0 while the player's camera-hold flags are set: the distance and framing stand still.
    float dtMove;

    CameraLookAt view;
    float yawSpeed;
    int32_t mode;
    int32_t resetFrames;
    uint8_t orbitRequest;
    float areaTimer;
    CameraTarget target;
    CameraAreaSet areas;
    CameraProfile profile;
    CameraAngles angles;
    CameraFollowPoint followPoint;
    CameraFraming framing;
    DampedVec3Pair lead;
    DampedFloatPair distance;
    SnapModeState snapState;
    FollowModeState followState;
    ManualModeState manualState;
    RecenterModeState recenterState;
    LockOnModeState lockOnState;
    OrbitModeState orbitState;
    ScriptedModeState scriptedState;
    AimModeState aimState;
    DampedFloatPair roll;
    // The game's one shake set (PlayerCameraShakes), which motion events start shakes on too.
    CameraMotionSet& shakes;

private:
    friend struct CameraTarget;
    friend struct CameraAngles;
    friend struct CameraFollowPoint;
    friend struct CameraFraming;

    void BeginFrame();
    void ChooseMode(ModelBase* followedModel, int32_t reset, float dt);
    void SearchAreas(float dt);
    void StepDistance();
    // eye = target - direction x distance.
    void PlaceEyeBehindTarget();
    void UpdateLead(float dt);

    // --- modes (FollowCameraModes.cpp) ---
    bool TestAim(float dt);
    bool TestLockOn();
    bool TestRecenter();
    bool TestManual(float dt);
    void UpdateFollowMode(float dt);
    void UpdateManualMode(float dt);
    void UpdateRecenterMode(float dt);
    void UpdateLockOnMode(float dt);
    void UpdateOrbitMode(float dt);
    void UpdateScriptedMode(float dt);
    void UpdateRoll(float dt);
    // The lock-on point of a target (null: the point 300 ahead of the followed model).
    Vec4 LockOnPoint(bool withTarget);
    float Crowd(const void* target);
    bool LockOnWallFlip(const Vec4& h);

    // --- collision (FollowCameraCollision.cpp) ---
    void Collide(const CameraLookAt& prev, float dt);
    bool PushFromWall(const Vec4& from, float radius);
    // The eye moved onto candidate along the line of sight, the framing and the distance pair refreshed.
    void PlaceEye(const Vec4& candidate);

public:
    // The followed model's position and "Neck" height helpers shared by the modes.
    Vec4 FollowedPosition() const;
    Vec4 NeckPosition() const;
};
