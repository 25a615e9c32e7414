#pragma once
// A rain of 12 slanted beams that strike the ground around a focus point one after another, 51 frames
// apart, each lit by a yellow light flash, striking for 220 frames and then finished. No beam lands within
// 50 of the keep-out point. The task ends once every beam is done (or its owner kills it); its owner tests
// the player against the live beams. Timers count whole frames. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/system/task/Task.h"

class GenBeam;

// One beam of the rain.
struct SolBeamRecord {
    enum State : int32_t { kFree = 0, kStriking = 1, kFinishing = 2, kDone = 3 };

    GenBeam* beam = nullptr;
    TaskHandle beamRef;
    int32_t state = kFree;
    int32_t timer = 0;
    Vec3 point{};
    uint8_t sounded = 0;

    // Whether the record's beam still lives; a dead beam's record forgets it.
    bool BeamLives();
    // Kills the beam when it still lives, and forgets it.
    void KillBeam();
};

class AstSolYellow final : public Task {
public:
    static constexpr int32_t kClassIndex = 143;
    static constexpr int32_t kBeams = 12;
    static constexpr int32_t kStrikeFrames = 220;
    static constexpr int32_t kSpawnGap = 50;
    static constexpr float kKeepOut = 50.0f;
    static constexpr int32_t kAttackSound = 2066;
    static constexpr int32_t kImpactSounds[2] = {2072, 2073};
    static constexpr int32_t kEndSound = 2074;

    // Beams land near *focus and never within 50 of *keepOut; both kept alive by the caller for the task's
    // life. Null (nothing made) when the records cannot be had.
    static AstSolYellow* Create(const Vec3* focus, const Vec3* keepOut);

    // Where a beam strikes for three fractions u of 0 to 1: from focus toward keepOut by 60 + 20 u0, then
    // 10 + 70 u1 along the side vector, the player's yaw turned by pi u2 - pi / 2; a point closer than 50
    // to keepOut (by D) goes a further 50 - D along the side vector.
    static Vec3 StrikePoint(const Vec3& focus, const Vec3& keepOut, float playerYaw, const float u[3]);

    // Whether a live beam of a record not done touches the sphere (the first that does).
    bool HitTestSphere(const Vec3& centre, float radius);

    void Update() override;
    void OnKill() override;

    SolBeamRecord* records = nullptr;
    int32_t capacity = 0;
    int32_t count = 0;
    const Vec3* focus = nullptr;
    const Vec3* keepOut = nullptr;
    int32_t spawnTimer = 0;
    uint32_t sound = 0;
    int32_t spawned = 0;

private:
    AstSolYellow() : Task(kClassIndex) {}
    void Spawn();
};
