#pragma once
// The enemies of the shooting mini-game and what every enemy and boss shares: the values of its kind at
// creation, the shots it fires and the common step that ends every update (drift, model, the player's shots
// that hit it, scoring and the bounds of the playfield).
//
// Kinds: 0 diver, 1 bomber, 2 ground runner, 3 flower turret, 4 hand turret, 5 swooper, 6 large weaver,
// 7 the first boss, 8 the second boss, 9 dart, 10 small weaver, 11 timed weaver. Angles of shots are
// radians with 0 straight down the screen: a shot flies along (sin a, 0, cos a). f is the enemy's own frame
// counter (0 at its first update), and "every n frames" means f mod n = 0.
#include <cstdint>
#include <memory>

#include "game2/jobmission/berry/BerryActor.h"

class BerryShip;
class BerryShot;
class BerryStage;

class BerryEnemy : public BerryModelActor {
public:
    static constexpr int32_t kBossOne = 7, kBossTwo = 8, kKindCount = 12;
    static constexpr int32_t kSoundHit = 2443, kSoundKill = 2439, kSoundBigKill = 2440, kSoundBossEnd = 2441;
    static constexpr int32_t kHealthFrameTexture = 32;

    // The actor of a kind (0 to 11) at (x, 0, z) with its values, model and, for bosses, motion 0 looping;
    // null for any other kind.
    static std::unique_ptr<BerryEnemy> Make(int32_t kind, BerryStage& stage, float x, float z, int32_t parameter);

    void Update() override;
    void Draw() override;
    // After the values of the kind and the model are set: the kind's own set-up.
    virtual void Setup() {}

    // A shot of the enemy: type 4, owner 1, damage 5, radius 1, size 6 for texture 2 and 5 otherwise.
    BerryShot* Fire(float angle, float shotSpeed, const Vec3& start, int32_t texture);
    // At the ship's current position.
    BerryShot* FireAimed(float shotSpeed, const Vec3& start, int32_t texture);
    // From 2.5 left of the enemy, texture 1.
    BerryShot* FireSide(float angle, float shotSpeed);
    // Starts at its speed and gains 0.05 a frame up to 3; texture 3, size 5.
    BerryShot* FireAccelerating(float angle, float shotSpeed, const Vec3& start);
    // Its picture turns 0.05 radians a frame; texture 2, size 6.
    BerryShot* FireSpinning(float angle, float shotSpeed, const Vec3& start);
    // The angle from a point to the ship.
    float AimFrom(const Vec3& start) const;

    bool IsBoss() const { return type == kBoss; }
    int32_t Difficulty() const;

    Vec3 direction = {0.0f, 0.0f, 1.0f};
    int32_t lean = 0; // degrees: the model's x rotation
    BerryShip* ship = nullptr;
    BerryStage* stage = nullptr;
    int32_t hitFlash = 0;
    int32_t state = 0;
    uint8_t touch = 1;
    uint8_t drift = 0;
    int32_t kind = 0;
    float yaw = 0.0f;    // the model's facing, radians
    float facing = 0.0f; // of movement and aim, shot angle convention
    int32_t parameter = 0;
    int32_t stateFrames = 0;
    float centreX = 0.0f;
    float phase = 0.0f; // radians
    int32_t rockStep = 1;
    int32_t nodeA = -1; // kind 3 "flower", kind 4 "hand", kind 6 "spnA"
    int32_t nodeB = -1; // kind 3 "Shot", kind 6 "spnB"
    float nodeAngle = 0.0f;
    float nodeAngleB = 0.0f;
    int32_t nodeSpin = 1;
    uint8_t flowerShown = 1;

protected:
    BerryEnemy() = default;
    // Every update ends here. Hits on the player's shots, destruction and scoring for enemies; a boss only
    // loses hit points.
    void UpdateCommon();
    // Moves by direction x speed x 0.5.
    void Move();
    void Destroyed();
    void Kill(float explosionSize, int32_t sound);
    // The end of both bosses (phase 10): explosions for 300 frames while the ship cannot be hit, then the
    // boss goes, its score counts, and the game is cleared or, after the first boss on SPECIAL, the second
    // boss is asked for. True on the frame the boss went.
    bool UpdateDeath(bool firstBoss);
    void DrawHealthBar();
    void Fan(const float* angles, int32_t count, float shotSpeed, int32_t texture);
    void FanFrom(const Vec3& from, float centre, const float* offsets, int32_t count, float shotSpeed, int32_t texture);
    Vec3 NodeOr(int32_t node, const Vec3& fallback);

    int32_t deathFrames = 0;

private:
    void UpdateDiver();
    void UpdateBomber();
    void UpdateRunner();
    void UpdateFlower();
    void UpdateHandTurret();
    void UpdateSwooper();
    void UpdateWeaver(float amplitude, float phaseStepDegrees);
    void UpdateLargeWeaver();
    void UpdateDart();
    void UpdateSmallWeaver();
    void UpdateTimedWeaver();
    void TurnFacingTowards(float target, float maxStep);
};

// Turns an angle towards a target by at most maxStep, across the shorter way round.
float BerryTurnTowards(float angle, float target, float maxStep);
