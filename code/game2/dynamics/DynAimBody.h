#pragma once
// The aim body (kind 6): turns a chain of model nodes (an arm from the shoulder
// or elbow down) so that a line fixed to the chain, the aim line, points at a
// target point: freely within a cone around the aim frame's third axis (mode
// 0), or only by turning node 0 about that frame's third axis between two
// angles (any other mode). The turn goes through the chain's springs, so it
// eases in and out, and relaxes once the body is switched off.
//
// The model's bone effect manager drives it through the body values: enabled
// (the aim switch) and driveDirection (the target, in the node matrices' space:
// the manager negates the world point). For some characters the manager also
// refreshes the aim line every frame from two named nodes (TrackLimb).
#include <cstdint>

#include "game2/dynamics/DynChain.h"
#include "game2/system/data/GameDataRef.h"

// The aim parameter record (112 bytes, its 22 leading words in host order once
// the table is open).
struct DynAimDesc {
    static constexpr int32_t kBytes = 112;
    static constexpr int32_t kWordBytes = 88;
    static constexpr int32_t kJointTableOffset = 88;

    int32_t mode = 0;     // 0 aims within a cone, anything else turns about one axis
    float first = 0.0f;   // mode 0: the planar flag (0.5 or more); else the largest
                          // turn angle
    float second = 0.0f;  // mode 0: cosine of the largest angle to the frame's
                          // third axis; else the smallest turn
    float start[3] = {};  // aim line start, model space
    float end[3] = {};    // aim line end, model space
    float frame[12] = {}; // aim frame, model space: third axis, second axis, first axis, origin
    int32_t order = 0;    // Euler order of the chain step (0 to 3)

    static DynAimDesc Read(const uint8_t* record);
    // The aim frame as a matrix (rows third, second, first axis, origin with w
    // 1).
    Matrix44 Frame() const;
};

class alignas(16) DynAimBody final : public DynBody {
public:
    static constexpr int32_t kKind = 6;

    DynAimBody();
    ~DynAimBody() override = default;

    int32_t GetKind() override { return kKind; }
    void Setup(ModelBase& model, const GameDataRef& param) override;
    // While enabled, the pose chain takes the animated pose before any body
    // writes.
    void PreStep(ModelBase& model) override;
    void Step(ModelBase& model) override;
    // The target as a blue sphere while enabled.
    void DrawDebug(ModelBase& model) override;
    // Captures the aim line from the world positions of startNode and endNode,
    // and the aim frame from node 0's current world frame, all in model space. A
    // missing node leaves the line as it was.
    void TrackLimb(const char* startNode, const char* endNode, ModelBase& model) override;

    bool Ready() const { return ready != 0; }
    const DynAimDesc& Desc() const { return desc; }
    bool Planar() const { return planar != 0; }
    float ConeLimit() const { return coneLimit; }
    float LargestTurn() const { return largestTurn; }
    float SmallestTurn() const { return smallestTurn; }

    // The direction d (unit, in the space of frame A whose third row is the arm)
    // limited the way the cone step limits it: planar folding, then the cone
    // around A's third row. A direction too short to have one gives the arm
    // itself, (0, 0, 1).
    static Vec4 LimitInArmSpace(const Vec4& d, bool planar, float coneLimit);
    // The turn about the aim frame's third axis that the axis step asks for, held
    // to [smallest, largest].
    static float HoldTurn(float angle, float smallest, float largest);

    DynPointArrays pose;

private:
    // The aim line and frame taken from model space to the world of this frame's
    // pose.
    struct Geometry {
        Vec4 start;
        Vec4 end;
        Matrix44 frame;
    };
    Geometry WorldGeometry(ModelBase& model) const;
    void ConeStep(ModelBase& model, bool on);
    void AxisStep(ModelBase& model, bool on);

    GameDataRef paramRef;
    DynAimDesc desc;
    int32_t planar = 0;
    float coneLimit = 0.0f;
    float largestTurn = 0.0f;
    float smallestTurn = 0.0f;
    uint8_t ready = 0;
};
