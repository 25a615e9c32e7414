#pragma once
// The limb body (kind 1): plants the foot of a three-node leg chain (node 0 the foot, node 1 the knee,
// node 2 the hip) on the ground under it. Each frame while it is switched on it probes the ground along
// the leg, lifts the contact plane by the ankle height, moves the foot target onto that plane when the
// animated foot sinks below it, pulls the target into reach, bends the leg with the two-bone solver, tilts
// the foot onto the ground with the foot aligner and feeds every joint through its spring, so that contact
// and release are smoothed. Switched off, the springs relax back to the animated pose. The model's bone
// effect manager switches it through enabled (its leg switch addresses ids 2 and 3).
//
// A body without its parameter record, or whose chain is not exactly three nodes, stays still.
#include <cstdint>

#include "game2/dynamics/DynChain.h"
#include "game2/dynamics/DynFootAligner.h"
#include "game2/dynamics/DynLimbIkParams.h"
#include "game2/dynamics/DynTwoBoneSolver.h"
#include "game2/system/data/GameDataRef.h"

class DynGroundProbe;

// The alignment weight of a foot height above the ground point: 1 up to ankleHeight, 0 from
// max(fadeHeight, 2 x ankleHeight) on, linear between (0 for a height that is not a number).
float DynFootWeight(float height, float ankleHeight, float fadeHeight);

class alignas(16) DynLimbIkBody final : public DynChain {
public:
    static constexpr int32_t kKind = 1;

    DynLimbIkBody();
    ~DynLimbIkBody() override = default;

    int32_t GetKind() override { return kKind; }
    void Setup(ModelBase& model, const GameDataRef& param) override;
    void Step(ModelBase& model) override;
    void DrawDebug(ModelBase& model) override;

    // Whether the body has its parameters and a leg to move.
    bool Ready() const { return ready != 0; }
    const DynLimbIkParams& Params() const { return params; }

    // The ground test; the stage's unless a test sets another.
    DynGroundProbe* probe;

    uint8_t probeDone = 0;
    Vec4 probeDir = kVec4UnitY;
    uint8_t hit = 0;
    Vec4 hitPoint = kVec4Origin;
    Vec4 hitNormal = kVec4UnitY;
    int32_t targetIndex = -1; // -1: no foot target
    Vec4 target = kVec4Origin;
    Vec4 effectiveTarget = kVec4Origin;
    uint8_t planeValid = 0;
    Vec4 contactNormal = kVec4UnitY;
    // The last alignment weight and blends, for inspection.
    float weight = 0.0f;
    float legBlend = 0.0f;
    float footBlend = 0.0f;
    DynTwoBoneSolver solver;
    DynFootAligner aligner;

private:
    // The ground probe along the leg, at most once until probeDone is cleared.
    void ProbeGround(ModelBase& model);
    // The foot's world frame (in its axes) in the pose of the springs' current offsets; the model is left
    // in its animated pose.
    Matrix44 SprungFootFrame(ModelBase& model);
    // Node n's rest local frame turned by its spring's offset; a spring whose offset does not give a
    // finite frame is reset and the rest frame returned.
    Matrix44 SprungLocal(int32_t n);
    // Solves the leg, steps every spring and writes the chain.
    void Apply(ModelBase& model, const Matrix44& base);

    GameDataRef paramRef;
    DynLimbIkParams params;
    uint8_t ready = 0;
};
