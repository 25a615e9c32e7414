#pragma once
// What the actor manager's player camera drive reaches besides the manager: the game camera's fields it
// writes, and the player with its bike as it reads and moves them. The game camera installs its side in
// ActorPortSet; the player's class offers its side by also implementing PlayerCameraSubject (the drive
// asks the player for it and skips the player's part when it is not there). Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class Motion;

// The bike view the camera frames while the player rides: angles are 4096-step sine-table angles.
struct CameraBikeView {
    Vec3 eyeBase;
    Vec3 lookAt;
    bool lookAtSet; // false: the look-at point is left as it was
    float yaw;
    int32_t yawAngle;
    int32_t quarterMinusYawAngle; // 1024 steps minus yawAngle
    float distance;
    float pitch;
    float viewValue; // 17.4, or 0 while ridden from the seat
};

// The game camera as the drive writes it.
class CameraDriveTarget {
public:
    // The mode before the current one.
    virtual int32_t PreviousMode() const = 0;
    // False when the camera refuses the change.
    virtual bool SetMode(int32_t mode, bool force) = 0;
    virtual void SetLookAt(const Vec3& point) = 0;
    // The two rail follow points: the reference point the first time; afterwards each one farther from it
    // than its maximum distance is pulled along the line to it until it lies exactly at that distance.
    virtual void FollowRailPoints(const Vec3& reference) = 0;
    // With rail data: the floor triangles of every rail segment but the current one, in order, tested with a
    // ray straight down from 20 above point; the first hit from -30 to 30 makes its segment the current one
    // (its state reset). True when that happened; false without rail data or hit.
    virtual bool SelectRailSegment(const Vec3& point) = 0;
    // The orientation turned about the y axis to angle.
    virtual void SetRotationY(float angle) = 0;
    // The snap byte: the camera re-initialises on its next step.
    virtual void RequestSnap() = 0;
    // The camera-animation instance, if any, destroyed and cleared.
    virtual void DestroyAnimation() = 0;
    // The bike view and the camera's bike-view flag.
    virtual void SetBikeView(const CameraBikeView& view) = 0;
    // The previous copies of the bike view's distance and angles take the current ones: no blend.
    virtual void SettleBikeView() = 0;
    virtual void SetViewAngleCopy(float degrees) = 0;

protected:
    ~CameraDriveTarget() = default;
};

// The player's bike.
class CameraBike {
public:
    virtual Vec3 Position() const = 0;
    virtual float Yaw() const = 0;
    virtual bool IsRiding() const = 0;
    // The yaw of its stored direction.
    virtual float DirectionYaw() const = 0;
    // Position, both yaw fields and a turn rate of 0.
    virtual void Place(const Vec3& position, float yaw) = 0;
    // The motion the player mounts it with.
    virtual Motion* MountMotion() = 0;
    virtual void SetState(int32_t state) = 0;
    virtual float CameraDistance() const = 0;
    virtual float CameraPitch() const = 0;
    virtual float CameraPitchOffset() const = 0;
    virtual uint8_t HighView() const = 0;
    virtual float SpeedFactor() const = 0;

protected:
    ~CameraBike() = default;
};

// The player as the drive reads and moves it.
class PlayerCameraSubject {
public:
    // While set the drive does nothing.
    virtual uint8_t CameraLock() const = 0;
    // While set the bike view is left as it is.
    virtual uint8_t BikeViewLock() const = 0;
    // Set when the bike is to come to the player at the end of a camera motion.
    virtual uint8_t BikeSummon() const = 0;
    // 2: the bike is ridden from the seat and the view follows the head.
    virtual int32_t RidingKind() const = 0;
    // The fixed look-at height, when its byte is set.
    virtual bool FixedHeight(float* height) const = 0;
    // The motion number of a motion index.
    virtual int32_t MotionNumber(int32_t index) const = 0;
    // The model node "HEAD"'s position; false without that node.
    virtual bool HeadPosition(Vec3* position) const = 0;
    // The event motion played with blend and speed.
    virtual void PlayEventMotionOf(Motion* motion, float blend, float speed) = 0;
    // Null while it has none.
    virtual CameraBike* Bike() = 0;

protected:
    ~PlayerCameraSubject() = default;
};
