#pragma once
// The motorbike of the three bike stages (41, 46 and the town 72): its model and 35-entry motion table from
// the stage's "BIKE" table, its ride state, riding dynamics, collision spheres and sound handles. The player
// owns at most one through its bike pointer and drives it each frame. A plain object; main thread only.
//
// Angles are radians wrapped to [-pi, pi). Times count in game time units (1/6000 s, 100 a frame).
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/effect/ProjectedShadow.h"
#include "game2/system/actors/CameraDriveLinks.h"
#include "libsrc2/ravav/coll/GcCollSphere.h"
#include "libsrc2/ravav/render/GcTexture.h"
#include "libsrc2/ravav/tween/GcTween.h"

class DriftMarkEffect;
class FlameEffect;
class GcCollNode;
class SmokeSource;
struct BikeDropObject;
class Model;
class Motion;
class Player;
class RslTable;

// What the bike carries until it lets it go: the object the player calls it with. Ready in state 1.
struct BikeDropObject {
    int32_t state = 0;
    uint8_t done = 0;
};

// The actor manager's bike view reads and places it through CameraBike.
class Bike final : public CameraBike {
public:
    static constexpr int32_t kMotionSlots = 35;
    // motionIndex while a motion given from outside plays (PlayMotion).
    static constexpr int32_t kOutsideMotion = 35;
    static constexpr int32_t kSoundCount = 8;
    // The sound handles, by use.
    enum Sound : int32_t {
        kStartSound,
        kEngineLoop,
        kEngineSecond,
        kBrakeSound,
        kTurnSkid,
        kBoostLoop,
        kBoostSecond,
        kDriftSkid,
    };

    // At rest at (x, y, z) facing yaw: every position record there, the five spheres placed (the probes and
    // the sweep sphere in the collision world when there is one).
    Bike(float yaw, float x, float y, float z);
    // The drop object released, the bike stopped, its spheres out of the collision world.
    ~Bike();
    Bike(const Bike&) = delete;
    Bike& operator=(const Bike&) = delete;

    // Model and motions from the stage's "BIKE" table, then placed for the stage. False (and nothing built)
    // when the stage has no usable table or its model does not build; a motion item that does not build
    // leaves its entry null.
    bool LoadResources();
    // Model and motions let go (the motions through the deferred release); the kept sounds stopped.
    void Release();

    // Plays table entry index on slot 0 (blend 0.2, frame x 200 units, speed 1). False and nothing done for
    // an index outside the table or a null entry, without a model, or for the current motion unless force.
    bool PlayBikeMotion(int32_t index, bool loop, int32_t frame, bool force, bool keepLayers);
    // Entries 7, 8 and 9 looping on slots 0-2 (the lean layers); nothing when they already run.
    bool PlayLeanLayers();
    // Scripts and falls: with full the heads-up display's bike elements close and the engine sounds stop
    // too. The dynamics and the skid, brake and boost sounds are always cleared.
    void StopAndClear(bool full);
    void ClearMotionState();
    // Moves every position record to at and re-seats the rider on the next collision step.
    void SetPosition(const Vec3& at);
    void SetYaw(float yaw);
    void PlaceCollisionSpheres();

    // One frame of the ride for its rider: the ride state's step, then the camera offsets and the drift
    // skid. False when the rider has left the bike (the dismount has ended).
    bool Update(Player& rider);
    // Throttle, steering, drift and lean into a yaw and a displacement; steering off keeps the bike
    // upright and its yaw rate unchanged by the stick.
    void Drive(Player& rider, bool steering);
    // The position on the circle of radius 17 about the front wheel, 0.05 radians further each step.
    void StepUTurn();
    // Back to riding after a slide or U-turn: lean layers, full boost gauge, throttle 0.65.
    void ResumeRiding(Player& rider);
    // View 1 lifts the camera (30 back, 5 degrees up); views 0 and 2 take the offsets away; others nothing.
    void ApplyCameraView(int32_t view);
    void RechargeBoost();
    // The effects step of every frame: muffler flames, tyre smoke, drift marks, the boost cooldown and
    // engine fader, the engine's pitch, the brake and third engine sounds and the body texture's scroll.
    void UpdateEffects(Player& rider);
    // The projected shadow of a bike drawn this frame (not with the shadow off).
    void DrawShadow();
    // The collision step: the body swept along walls (a head-on hit sets headOnHit, one into a "FALL"
    // wall starts the fall), the wheels set on the ground and the bike pitched between them, then the
    // model and the spheres placed. Without a stage collision the bike only takes its driven place.
    void UpdateCollision(Player& rider);
    // The sweep sphere from its place at from to the one at to: true when it touched a wall, with the
    // nearest wall the move ran into (else the nearest touched) in normalOut and the collision node that
    // owns it (null for walls of no collision file). The bike ends where the sweep ends; walls on every
    // side keep it at from. The sweep state (draw rotation, sweep ground heights, stillCount, sweepFrom)
    // is committed.
    bool SweepBody(const Vec3& from, const Vec3& to, Vec3& normalOut, const GcCollNode*& nodeOut);
    // Whether the "MARK_L" (left) and "MARK_R" (right) sides are clear of walls for 17 units; true when it
    // measured now (every call: the game step is one frame).
    bool ProbeSides(bool* leftFree, bool* rightFree);
    // A player on foot touching a parked bike is moved out of its box by at most 4.8 (12 in motion 11).
    void PushPlayerOut(Player& rider);
    // Into a hole: the ride stopped, state 17, the screen fading out, the rider's fall flag set.
    void StartFall(Player& rider);
    // A riding rider sits on the bike (its position and rotation); otherwise it is only set upright.
    void SeatRider(Player& rider) const;

    // The bike's sounds fade out over 30 frames, each live one's volume kept (-1.0 for a dead handle);
    // restoring gives the kept volumes back and revives nothing.
    // The rider gets on at once (a script, the roof stage's start): seated idling, state 2. Nothing while
    // the bike's display is already up.
    void Mount(Player& rider);
    void MuteSounds();
    void RestoreSounds();
    // A hit from the damage code: nothing during a hit reaction (hits do not stack). A rider without life
    // dies on the bike (kind 18 thrown off, kind -1 the death motions); otherwise the bike is knocked back
    // to its last position, slowed, and plays motion from frame 55. push and direction may be null.
    void TakeHit(Player& rider, int32_t motion, const float* direction, const Vec3* push, int32_t kind);
    // A riding rider is thrown off (not while the bike falls over or dies).
    void ThrowRider(Player& rider);
    // The engine loops faded up while on (pulling) and down to the idle rumble while off; missing engine
    // sounds start while the rider is in control.
    void UpdateEngineSounds(Player& rider, bool on);
    // The carried object is let go (its done flag set).
    void ReleaseDropObject();
    // A motion given from outside plays on slot 0 (every slot stopped): motionIndex 35, the previous kept.
    void PlayMotion(Motion* motion, bool loop, int32_t frame);
    // After an outside motion or a mini-demo: the lean layers back on a bike that was riding them, a
    // mount for a rider in its bike state, else the bike parked and the player standing.
    void ResumeAfterOutsideMotion(Player& rider);
    // Parked with the rider seated idling (state 2), unless the player has lost the bike.
    void Park(Player& rider);
    void PlayIdle(Player& rider);
    // A random camera cut of the show motion at the bike, and the show played by rider and bike.
    void PlayCameraShow(Player& rider);
    void StopStartSound();
    // A quarter turn to a random side as a hit reaction (motion 21 or 22); nothing during one.
    void Swerve(Player& rider);
    // After a fall, in two calls: the rider and the bike put back beside each other (false), then, once
    // two areas around them are loaded, put there again with the bike parked (true).
    bool Respawn(Player& rider);
    void PlaceWithPlayer(Player& rider, float playerYaw, const Vec3& playerAt, const Vec3& bikeAt, float bikeYaw);
    // The player may call the bike and get on: in control, the bike not lost or barred, its drop object
    // ready, and no final result on the screen past its opening.
    bool CanMount(const Player& rider) const;
    // During the take-off (motion 24), once its progress reaches window (at most 0.9): the jump's power.
    bool SetJumpPower(float window, float power);
    void SetThrottle(float value);
    void SetDrift(bool on);
    void SetRotation(float pitch, float yaw, float roll);
    void SetPositionRaw(float x, float y, float z) { position = {x, y, z}; }
    // The attack-mode hit test: actors ahead within 15 (or beside the slide's mark) are run into; the
    // last hit's answer.
    bool HitActors(Player& rider);
    bool GetNodePosition(const char* name, Vec3& out) const;
    // Advances the model's motions by step and recomputes its matrices.
    void StepModel(float step);

    // --- CameraBike ---
    Vec3 Position() const override { return position; }
    float Yaw() const override { return rotation.y; }
    bool IsRiding() const override;
    // The yaw the model was last drawn with.
    float DirectionYaw() const override { return drawRotation.y; }
    // Put beside the player by the bike call: every position record, both yaw fields, no turn.
    void Place(const Vec3& at, float yaw) override;
    Motion* MountMotion() override { return GetMotion(0); }
    void SetState(int32_t value) override { state = value; }
    float CameraDistance() const override { return cameraDistance.value; }
    float CameraPitch() const override { return cameraPitch.value; }
    // The bike's views change distance and pitch only: no extra pitch and no high view of their own.
    float CameraPitchOffset() const override { return 0.0f; }
    uint8_t HighView() const override { return 0; }
    float SpeedFactor() const override { return GetSpeedFactor(); }

    // --- queries ---
    bool IsFalling() const { return state == 17 || state == 18; }
    bool IsThrownOff() const { return state == 9 || state == 10; }
    // The take-off, air and landing motions.
    bool IsJumping() const { return motionIndex >= 24 && motionIndex <= 26; }
    bool IsMountMotion() const { return motionIndex == 0 || motionIndex == 2 || motionIndex == 20; }
    // The heading the bike travels along: the slide's kept heading during motions 10 and 13, else its yaw.
    float TravelHeading() const { return motionIndex == 10 || motionIndex == 13 ? turnBaseYaw : rotation.y; }
    bool IsBattleTurning() const { return (state == 7 || state == 8) && battleRide != 0; }
    bool IsAccelerating(const Player& rider) const;
    bool IsInAirMotion(const Player& rider) const;
    // How high the rider flies above the bike during a jump; 0 otherwise.
    float GetJumpHeight(const Player& rider) const;
    bool IsPlayerAbove(const Player& rider) const { return GetJumpHeight(rider) > 3.0f; }
    float GetStillCount() const { return float(stillCount); }
    float GetPitch() const { return rotation.x; }
    // sin(throttle x pi/2).
    float GetSpeedFactor() const;
    // km/h on the gauge: 150 at full boost, 100 at full throttle.
    float GetSpeedReading() const;
    Motion* GetMotion(int32_t index) const;

    // --- fields ---
    Model* model = nullptr;
    Motion** motions = nullptr;
    int32_t state = 0;
    int32_t respawnPhase = 0;
    int32_t motionIndex = -1;
    int32_t motionCount = 0;
    int32_t layerCount = 0;
    int32_t savedMotionIndex = -1;
    float steerResponse = 0.5f;
    float throttle = 0.0f; // -0.2 to 1
    float lateral = 0.0f;
    float yawRate = 0.0f;
    float yawRateSmoothed = 0.0f;
    int32_t driftActive = 0;
    int32_t driftTimer = 0;
    int32_t driftTimerReload = 5;
    float driftAngle = 0.0f;
    float accelInput = 0.0f;
    float brakeInput = 0.0f;
    float steerAngle = 0.0f;
    float wheelBase = 3.0f;
    int32_t stillCount = 0;
    float pushX = 0.0f;
    float pushZ = 0.0f;
    float frontGroundY = 0.0f;
    float rearGroundY = 0.0f;
    Vec3 position{};
    Vec3 prevPosition{};
    Vec3 frontProbePos{};
    Vec3 rearProbePos{};
    Vec3 sweepFrom{};
    Vec3 frontWheelPos{};
    Vec3 rearWheelPos{};
    Vec3 rotation{}; // pitch, yaw, roll
    Vec3 drawRotation{};
    float sweepFrontGroundY = 0.0f;
    float sweepRearGroundY = 0.0f;
    float yawCorrection = 0.0f;
    uint8_t parked = 0;
    uint8_t headOnHit = 0;
    uint8_t wallContact = 0;
    uint8_t wallContactTurn = 0;
    uint8_t firstSweep = 1;
    int32_t smokeCount = 10;
    int32_t sounds[kSoundCount];
    uint8_t boosting = 0;
    float boostGauge = 1.0f;
    int32_t boostCooldown = 0;
    float steerInput = 0.0f;
    float turnBaseYaw = 0.0f;
    int32_t turnSide = 2;
    float turnAngle = 0.0f;
    uint8_t battleRide = 0;
    uint8_t hudShown = 0;
    uint8_t cannotRideOn = 0;
    uint8_t holdAccel = 0;
    uint8_t holdBrake = 0;
    uint8_t cannotGetOff = 0;
    uint8_t forceYaw = 0;
    uint8_t mountStraight = 0;
    uint8_t engineLoopUp = 0;
    uint8_t engineSecondUp = 0;
    int32_t forceYawTimer = 0;
    float leanLeft = 0.0f;
    float leanCentre = 1.0f;
    float leanRight = 0.0f;
    GcTween steerDamper{0.0f, GcTween::kLinear};
    GcCollSphere bodySphere;
    GcCollSphere outerSphere;
    GcCollSphere sweepSphere;
    GcCollSphere frontProbe;
    GcCollSphere rearProbe;
    GcTween cameraDistance{0.0f, GcTween::kLinear};
    GcTween cameraPitch{0.0f, GcTween::kLinear};
    float cameraRoll = 0.0f;
    uint8_t reseat = 0;
    GcTween idleTimer{0.0f, GcTween::kLinear};
    int32_t engine3SoundId = -1;
    int32_t engine3Handle = -1;
    float engine3Pitch = 0.25f;
    float engine3Volume = 0.0f;
    int32_t collisionOn = 1;
    float jumpPower = 1.0f;
    float bankInput = 0.0f;
    int32_t hitSoundHandle = -1;
    uint8_t drawnThisFrame = 0;
    uint8_t soundsMuted = 0;
    float savedVolumes[7] = {};
    float hitPushX = 0.0f;
    float hitPushZ = 0.0f;
    float hitDirection = 0.0f;
    uint8_t jumpOn = 0;
    uint8_t attackMode = 0;
    uint8_t yawWindowOn = 0;
    float yawWindowCentre = 0.0f;
    float slideSpeed = 0.0f;
    float hitTimer = 0.0f;
    BikeDropObject* dropObject = nullptr;
    uint8_t shadowOff = 0;
    float enginePitch = 0.0f;
    SmokeSource* tyreSmoke = nullptr;
    DriftMarkEffect* driftMarks = nullptr;
    FlameEffect* mufflerFlames[2] = {};
    Vec3 markLeftPos{};
    Vec3 markRightPos{};
    GcTexture bodyTexture;
    // Its images bound by the load, its numbers set at construction.
    ProjectedShadowParams shadow;
    // The side probes' last answers.
    uint8_t markLeftFree = 1;
    uint8_t markRightFree = 1;

private:
    // The body texture from the table's "TEX" item and the two shadow images of the global archive.
    void LoadImages(RslTable* table);
    void ReleaseImages();
    void StepTimers();
    void UpdateMufflerFlames(float speedFactor);
    void EmitTyreSmoke(Player& rider, float speedFactor);
    void LayDriftMarks();
    bool StepGettingUp(Player& rider);
    void StepHitReaction(Player& rider);
    void StepJump(Player& rider);
    void FollowWithSounds();
    static void CloseButtonGuide();
    // A mini-demo holds the bike until it has finished.
    static bool OutsideDemoRuns();
    // The model at the bike's place (at height) and draw rotation; the spheres follow.
    void PlaceModelAt(float height);
    bool SlideSweep(const Vec3& start, Vec3& end, const Vec3& move, Vec3& normalOut, const GcCollNode*& nodeOut);
    void OnWallHit(Player& rider, const Vec3& move, const Vec3& normal, const GcCollNode* node);
    // The wheel probes: each wheel's ground below it, copied to the rider's ground record.
    void ProbeGround(Player& rider);
    // Pair motion: the rider plays table entry index (riderBlend: with the blend flag), the bike the same.
    void PlayPair(Player& rider, int32_t index, bool loop, bool riderBlend, bool force, bool keepLayers);
    // Neither the rider's motion nor the bike's slot 0 still plays.
    bool BothMotionsEnded(Player& rider) const;
    void StartLeanLayers(Player& rider);
    bool StepState(Player& rider);
    void StepRiding(Player& rider, bool accel, bool brake);
    // A slide or U-turn ends: its end motion, the ride cleared, seated.
    void EndTurn(Player& rider);
    void EndBoost(int32_t cooldown);
    void UpdateCamera(Player& rider);
    // The stage's placement of a freshly loaded bike (LoadResources' last step).
    void PlaceForStage(int32_t stage);
    void ReleaseMotions();
    void StopLayers();
};
