#pragma once
// The look-at body (kind 2): turns a neck-and-head chain (node 0 the head) toward a target point. Each
// frame it measures the direction from an eye point on the head to the target in a head reference frame,
// turns it into a heading and an elevation, limits and fades them, smooths them with two damped followers
// and hands the head orientation to the chain step, which spreads it over the nodes through their springs.
//
// The model's bone effect manager drives it through the body values: enabled (the look switch),
// driveDirection (the target in model space, w 1), frameNode (the node limit: only nodes below it take the
// turn, and the head frame is read below it), followFrame (1: the head frame comes from a chain node; 0:
// from the model's matrix) and elevationOffset (added to the elevation before limiting).
#include <cstdint>

#include "game2/camera/DampedFollower.h"
#include "game2/dynamics/DynChain.h"
#include "game2/system/data/GameDataRef.h"

// The look-at parameter record (60 bytes, its six leading words in host order once the table is open).
struct DynLookAtParams {
    static constexpr int32_t kBytes = 60;
    static constexpr int32_t kStartNodeOffset = 24;
    static constexpr int32_t kJointTableOffset = 36;

    int32_t headNode = -1;      // chain node giving the head frame (negative: the last node)
    float eyeOffset = 0.0f;     // eye point along the head node's Z axis
    float headingRange = 0.0f;  // the heading is held within +-headingRange / 2
    float flipThreshold = 0.0f; // a larger heading that changes sign against the last aim is mirrored
    float elevationMax = 0.0f;
    float elevationMin = 0.0f;

    static DynLookAtParams Read(const uint8_t* record);
};

class alignas(16) DynLookAtBody final : public DynBody {
public:
    static constexpr int32_t kKind = 2;
    static constexpr float kFirstGain = 15.0f;
    static constexpr float kSecondGain = 7.5f;

    DynLookAtBody();
    ~DynLookAtBody() override = default;

    int32_t GetKind() override { return kKind; }
    void Setup(ModelBase& model, const GameDataRef& param) override;
    void Step(ModelBase& model) override;
    void DrawDebug(ModelBase& model) override;

    // enabled = on; the target back at the model origin; tracking ends and both followers return to zero.
    void Reset(int32_t on);
    // The eye: node 0's position moved eyeOffset along its Z row.
    Vec4 EyePoint() const;
    // The head reference frame (rows -X, Z, Y of the head node's frame, no translation), or the model's
    // matrix when followFrame is not 1. With guard set, a head turned too far from the forward axis
    // toward dir is turned back so that it never faces more than 170 degrees away from forward.
    Matrix44 HeadFrame(bool guard, const Vec4& dir, ModelBase& model) const;
    // The chain node HeadFrame reads: headNode held below the node limit and inside the chain.
    int32_t HeadIndex() const;
    // Makes this frame's aim and the orientation handed to the chain in out; the tracking flag.
    bool Aim(Matrix44& out, ModelBase& model);

    const DynLookAtParams& Params() const { return params; }
    bool Ready() const { return ready != 0; }

    uint8_t tracking = 0;
    Vec4 aim = kVec4Zero;
    DampedVec3Pair followers;
    Vec4 forward = kVec4UnitY;

private:
    GameDataRef paramRef;
    DynLookAtParams params;
    uint8_t ready = 0;
};
