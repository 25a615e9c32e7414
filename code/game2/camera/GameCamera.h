#pragma once
// The game camera: the one camera that sets the view of the 3D scene each frame, a global singleton. Its
// mode says where eye and target come from: 0 the rail camera, 1 the player camera (copied and negated), 2
// a camera motion, 3 a stored eye and target, 4 an eye gliding to a goal along eased angles; any other mode
// leaves them. It works in world coordinates. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/camera/RailCameraData.h"
#include "game2/system/actors/CameraDriveLinks.h"
#include "game2/system/util/GameVector.h"

class AnimInstance;
struct AnimTrack;
class GcCollSphere;
class Motion;

enum GameCameraMode : int32_t {
    kCameraRail = 0,
    kCameraPlayer = 1,
    kCameraMotion = 2,
    kCameraFixed = 3,
    kCameraEased = 4,
};

class GameCamera {
public:
    // The one camera of the run.
    static GameCamera& Instance();

    // Every field to its initial value, the rail state included.
    void Init();
    // One camera step (nothing while disabled).
    void Update();
    // Update, then ApplyView once more.
    void ForceUpdate();
    // Refused (false, nothing changed) for mode 1 while player mode is refused, for any unforced change while
    // the mode is locked, and for the current mode. Otherwise the mode left is kept in previousMode and the
    // entered mode set up; true.
    bool SetMode(int32_t mode, bool force);
    // The unchecked change many callers make: unless locked or already in mode, previous mode kept, mode set
    // (mode 2 saves the player camera's yaw).
    void SwitchMode(int32_t mode);
    // Eye, target and up to the render camera and the sound listener (unless eye and target coincide), the
    // field of view to the projection when it changed, and the far-bloom model under the eye.
    void ApplyView();

    void SetUp(const Vec3& vector);
    void SetFixedEye(const Vec3& point) { fixedEye = point; }
    void SetFixedTarget(const Vec3& point) { fixedTarget = point; }
    void GetFixedEye(Vec3* point) const { *point = fixedEye; }
    void GetFixedTarget(Vec3* point) const { *point = fixedTarget; }
    void SetFixedFov(float radians);
    float GetFixedFov() const { return fixedFov; }
    void SnapEasedEye() { eye = easedEyeGoal; }
    void SnapEasedPitch() { easedPitch = easedPitchGoal; }
    void SnapEasedYaw() { easedYaw = easedYawGoal; }
    void SnapEased();
    // atan2(dx, dz) of the view: 0 looks along +z.
    float GetYaw() const;
    // The angle between the view direction and +Y: 0 straight up, pi/2 level.
    float GetPitch() const;
    void SetModeLocked(bool flag) { modeLocked = flag ? 1 : 0; }
    void SetRefusePlayerMode(bool flag) { refusePlayerMode = flag ? 1 : 0; }
    void SetKeepFieldOfView(bool flag) { keepFieldOfView = flag ? 1 : 0; }
    // The camera's sphere (radius 10 at the origin, group 1, hitting every group but 1 and 31) goes into
    // the collision world once, when the world exists.
    void AddCollisionSphere();
    void RemoveCollisionSphere();

    // --- rail camera ---
    // Converts and checks the image (size bytes) and takes it; false, with no rail data, for a null, foreign,
    // wrong-version or inconsistent image. The image stays the caller's; offsets are resolved at use, so
    // taking the same image again is harmless.
    bool SetRailData(uint8_t* image, uint32_t size);
    void ClearRailData();
    // The leash steps of the follow and look points; only in rail mode.
    void SetRailFollowPoint(const Vec3& point);
    void SetRailLookPoint(const Vec3& point);
    // The zone whose floor lies under the point (a ray down from 20 above, hits from -30 to 30); only in
    // rail mode with data. True when the zone changed.
    bool SelectRailZone(const Vec3& point);
    void UpdateRail();

    // --- camera motions and cuts ---
    // Plays motion m (null: false): the take named name (its first 8 characters; null or empty: chosen on
    // the first step), playing or held, from start time, with the placement reset when asked.
    bool PlayMotion(Motion* m, const char* name, bool play, float startTime, bool resetPlacement);
    // The take of the current motion nearest to a clear view of the player; null without any.
    AnimTrack* SetupFromStageNodes();
    // time / length of the current motion; 0 without one.
    float GetMotionProgress() const;
    // Keeps eye 10 units in front of the first wall between target and eye.
    void PushEyeOutOfWalls(Vec3& eyePoint, const Vec3& targetPoint);
    // A random one of count takes "CAMERA1".."CAMERAn" as a cut placed at position turned by yaw; nothing
    // while the player's camera-motion gate is set or when count is not positive.
    void PlayRandomCameraCut(Motion* m, int32_t count, bool loop, const Vec3& position, float yaw, bool collision);
    // The take named take (null: the motion's own) as a cut placed at anchor turned by yaw; value goes with
    // the actor manager's cut flag.
    void PlayCameraCut(Motion* m, const char* take, const Vec3& anchor, float yaw, bool loop, int32_t value);
    void StopCameraCut();
    bool IsCameraCutPlaying() const;
    // Script "EndCameraMotion": eased mode (unless locked or already eased), the motion gone, the gate open.
    void EndCameraMotion();
    // Script "SetCameraPosition" / "SetCameraRotation": the placement's translation, or its rotation about
    // Y with the translation kept.
    void SetMotionPlacementPosition(const Vec3& position);
    void SetMotionPlacementYaw(float yaw);

    Vec3 eye;
    Vec3 target;
    Vec3 up;
    float fieldOfView;
    int32_t previousMode;
    float savedPlayerYaw;
    float playerFieldOfView;
    uint8_t upSet;
    AnimInstance* motion;
    AnimTrack* motionTrack;
    float motionRate;
    Mtx34 motionPlacement;
    float motionRoll;
    uint8_t motionRollValid;
    uint8_t motionPaused;
    uint8_t motionCollision;
    uint8_t modeLocked;
    uint8_t enabled;
    int32_t mode;
    Vec3 fixedEye;
    Vec3 fixedTarget;
    uint8_t fixedFovSet;
    float fixedFov;
    Vec3 easedEyeGoal;
    float easedPitchGoal, easedPitch;
    float easedYawGoal, easedYaw;
    GcCollSphere* collisionSphere;
    uint8_t collisionSphereAdded;

    // Rail state.
    RailCameraImage railData; // empty: no rail data
    Vec3 railEyeLast;
    Vec3 railFollowPoint;
    Vec3 railTargetPoint;
    Vec3 railLookPoint;
    int32_t railBlendSegment;
    int32_t railZone;
    int32_t railSegment;
    int32_t railPathSlot;
    uint8_t railBlending;
    float railBlendProgress;
    float railBlendSpeed;
    Vec3 railBlendEye;
    Vec3 railBlendShift;
    Vec3 railLastDirection;
    float railGatherRadius;
    float railShift;
    float railLastShift;
    float railLead;
    float railBlendLead;
    float railLastLead;
    float railLeadMin;
    float railFollowRadius;
    float railLookRadius;
    uint8_t railFollowSet;
    uint8_t railLookSet;
    uint8_t railZoneInstant;
    float railMaxDistance;
    float railSpreadExtraMax;
    float railSpreadExtra;
    float railSpreadRate;
    Vec3 railEnemyOffset;
    float railEnemyDistance;

    uint8_t refusePlayerMode;
    uint8_t keepFieldOfView;

    // The bike view the actor manager writes while the player rides, with the copies a change blends from
    // (the same values when it must not blend), and its copy of the manager's view angle.
    uint8_t bikeViewOn;
    CameraBikeView bikeView;
    float bikeDistancePrevious;
    float bikePitchPrevious;
    int32_t bikeAnglesPrevious[2];
    float viewAngleCopy;
    // The view angle of the battle camera that scripts set.
    float battleViewAngle;

private:
    void UpdatePlayerMode();
    void UpdateEased();
    void StepMotion();
    void InitRailState();
    void DestroyMotion();
    // A cut of the take of m, playing from its start, placed at anchor turned by yaw, in camera-motion mode.
    void StartCut(Motion* m, const char* take, const Vec3& anchor, float yaw, bool loop);
    // motionPlacement applied to a point of the motion's frame.
    Vec3 Place(const Vec3& p) const;
};

// The segment from -from to -to tested against the stage's collision (player-camera coordinates in and
// out); on a hit the negated point and normal (w 0) where asked. False without stage collision.
bool RayTestCameraCollision(Vec4* outPoint, Vec4* outNormal, const Vec4& from, const Vec4& to);
