#pragma once
// The flying boss's big charged shot. Two hand nodes feed a ball of energy over a charge point: hand glows
// from the second frame on; once charging, beam strands from each hand to the ball, spark streaks off the
// hands, smoke flowing in, smoke rings and electric arcs around the ball, sparks and chips off it, and a
// ball ringed by halos and shrinking rings that grows while its charging sound rises in volume and pitch.
// Fired, it flies on its velocity and explodes where it meets the stage; exploding, every layer fades out
// and the task ends once the ball is gone. Made without a stage it starts charging by itself after 120
// frames (and never flies by itself).
//
// The periodic emissions and the hand glows fire when the effect clock passes their time (every 4, 10 and
// 12 frames, and at frame 2), so a slowed or sped clock that steps over the exact values still fires them.
// Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/chrfx/CharEffectTask.h"
#include "libsrc2/ravav/coll/GcCollSphere.h"

struct ModelNode;

class DestBuster final : public CharEffectTask {
public:
    static constexpr int32_t kClassIndex = 74;
    static constexpr int32_t kHumSound = 1747;
    static constexpr int32_t kChargeSound = 1748;
    static constexpr int32_t kFireSound = 1749;
    static constexpr uint32_t kHitMask = 0x7FFFFFFDu;
    static constexpr float kBallLift = 25.0f;
    static constexpr float kFlightSpeed = 5.0f;
    // Clock counter values (1/100 frame).
    static constexpr uint32_t kGlowAt = 200;
    static constexpr uint32_t kSelfChargeAt = 12000;
    static constexpr uint32_t kStreakPeriod = 400;
    static constexpr uint32_t kSmokeRingPeriod = 1000;
    static constexpr uint32_t kShrinkRingPeriod = 1200;

    static constexpr int32_t kRings = 20;
    static constexpr int32_t kRingQuads = 8;
    static constexpr int32_t kArcs = 20;
    static constexpr int32_t kArcQuads = 4;
    static constexpr int32_t kPuffs = 100;
    static constexpr int32_t kShrinkRings = 30;
    static constexpr int32_t kStreaksPerHand = 32;
    static constexpr int32_t kStrands = 4;
    static constexpr int32_t kSegments = 32;
    static constexpr float kSegmentLength = 10.0f;
    static constexpr int32_t kSparkPairs = 60;
    static constexpr int32_t kChips = 60;

    enum State : int32_t { kIdle = 0, kCharging = 1, kFlying = 2, kExploding = 3 };

    static DestBuster* Create(ModelNode* handA, ModelNode* handB, const Vec3& point);

    // Idle over point with its hums playing; false at the first layer whose batch was set up already (the
    // later layers, the sounds and the sphere left unset).
    bool SetUp(ModelNode* handA, ModelNode* handB, const Vec3& point);
    // Only from idle: charging, the beam strands and the ball started.
    void StartCharge();
    // The ball and halos that are out light up; the charging sound starts at pitch 1.
    void StartBall();
    // The charge stopped and the ball sent toward point at 5 units a frame.
    void Fire(const Vec3& point);
    // The hums stop; hand glows, beam strands and spark streaks fade out.
    void EndCharge();
    // The explosion; every layer fades out and the charge ends.
    void Explode();
    // The explosion with the ball lit again, so that its fade-out runs to the end and ends the task.
    void Finish();
    // False while exploding; otherwise whether point lies closer than the ball size plus radius, exploding
    // on a hit when flag is 1.
    bool HitTestSphere(const Vec3& point, float radius, int32_t flag);
    // While the strands show, the line from hand A, then hand B, to the ball against the sphere: at the first
    // hit three sparks and chips there, the line's index kept; true.
    bool HitTestLines(const Vec3& point, float radius);
    // Flying on a loaded stage: the ball swept over its last step against the stage; an explosion when the
    // nearest record names an object (true).
    bool CheckStageHit();
    void SetPosition(const Vec3& point) { position = point; }

    // The emitters of the particle layers; each takes the lowest free slot and does nothing when none is.
    void EmitSmokeRing();
    void EmitArc();
    void EmitInflow();
    void EmitStreak();
    void StartBeams();
    void EmitSpark(const Vec3& point);
    void EmitChip(const Vec3& point);

    void Update() override;
    void Draw() override;
    void OnKill() override;

    // Quad of hand h's strand k, segment j.
    EffectQuad& Segment(int32_t h, int32_t k, int32_t j) { return strands.quads[(h * kStrands + k) * kSegments + j]; }
    bool StrandsActive() const { return (strands.quads[0].flags & EffectPrim::kEnabled) != 0; }

    ModelNode* hands[2] = {nullptr, nullptr};
    Vec3 velocity = {0, 0, 0};
    Vec3 handPositions[2] = {};
    Vec3 anchor = {0, 0, 0};
    Vec3 position = {0, 0, 0};
    Vec3 handDirections[2] = {};
    float handYaws[2] = {};
    float handDistances[2] = {}; // squared
    float yaw = 0.0f;
    int32_t state = kIdle;
    Vec3 previous = {0, 0, 0};
    Vec3 hitPoints[2] = {};
    int32_t hitLine = 0;

    EffectQuadLayer<kRings * kRingQuads> smokeRings;
    float ringRadii[kRings] = {};
    Vec3 ringDirections[9] = {};
    float ringSize = 4.5f;
    EffectQuadLayer<kArcs * kArcQuads> arcs;
    float arcRadii[kArcs] = {};
    Vec3 arcDirections[5] = {};
    EffectQuadLayer<kPuffs> inflow;
    Vec3 inflowVelocities[kPuffs] = {};
    EffectQuadLayer<1> ball;
    EffectQuadLayer<kShrinkRings> shrinkRings;
    EffectQuadLayer<2> halos;
    float ballSize = 3.0f;
    EffectQuadLayer<4> handGlows;
    float glowSize = 0.0f;
    EffectQuadLayer<2 * kStreaksPerHand> streaks;
    Vec3 streakVelocities[2 * kStreaksPerHand] = {};
    EffectQuadLayer<2 * kStrands * kSegments> strands;
    float strandScroll = 0.0f;
    EffectQuadLayer<2 * kSparkPairs> sparks;
    Vec3 sparkVelocities[kSparkPairs] = {};
    EffectQuadLayer<kChips> chips;
    Vec3 chipVelocities[kChips] = {};
    uint32_t hums[2] = {0, 0};
    uint32_t chargeSound = 0;
    float chargePitch = 1.0f;
    GcCollSphere sphere;
    // The clock counter before this update's advance: the periodic emissions fire when it is passed.
    uint32_t lastCounter = 0;

private:
    DestBuster() : CharEffectTask(kClassIndex) {}
    bool SetUpLayers();
    void StartHandGlows();
    void LightShrinkRing();
    void UpdateBall();
    void UpdateHandGlows();
    void UpdateSmokeRings();
    void UpdateArcs();
    void UpdateInflow();
    void UpdateStreaks();
    void UpdateBeams();
    void UpdateSparks();
    void UpdateChips();
    // Segment (h, k, j) laid from the hand along its direction; lengths past the ball stop at it.
    void LaySegment(int32_t h, int32_t k, int32_t j);
    // Lights the first unlit one of `count` bands of `perBand` quads at the ball, turned at random (even bands
    // about x and y, odd ones about y and z), its radius starting at `size`; nothing when all are lit.
    void EmitBand(EffectQuad* quads, int32_t count, int32_t perBand, float* radii, float size, const Vec3* directions);
    // The band of ring or arc `index` (even: upright, odd: lying) between two directions at radius r.
    static void SetBand(EffectQuad& quad, int32_t index, const Vec3& a, const Vec3& b, float r);
};
