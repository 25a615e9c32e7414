#pragma once
// The tilt body (kind 4): a chain on the hips (a skirt or coat root) that leans away when either of two leg
// segments touches the stage collision, with up to three hanging sub-chains that keep their world
// orientation for a moment while the root tilts. Each frame it tests both leg segments, turns the contact
// points into two side weights (1: that side free, 0: fully lifted), derives a pitch and a roll of the
// chain's first node from them and lets the chain step spread the turn over the nodes; then it steps its
// sub-chains. Without a contact (or without stage collision) the chain relaxes to the animation.
#include <cstdint>

#include "game2/dynamics/DynChain.h"
#include "game2/dynamics/DynObjectList.h"
#include "game2/system/data/GameDataRef.h"

class DynGroundProbe;

// The tilt parameter record (148 bytes). Its table is opened without byte-order conversion, so the words
// are read here from their stored big-endian form.
struct DynTiltParams {
    static constexpr int32_t kBytes = 148;
    static constexpr int32_t kNodeNameBytes = 8;
    static constexpr int32_t kLeg0NodeOffset = 0;
    static constexpr int32_t kLeg1NodeOffset = 12;
    static constexpr int32_t kJointTableOffset = 60;
    static constexpr int32_t kSubTable0Offset = 84;
    static constexpr int32_t kSub1StartOffset = 108;
    static constexpr int32_t kSub2StartOffset = 116;
    static constexpr int32_t kSubTable12Offset = 124;

    char legNode[2][kNodeNameBytes + 1] = {};
    int32_t legUp[2] = {}; // parent steps from each leg node to its segment's upper end
    // Lateral window of a contact: rises from sideStart to 1 at sideFull, falls from sideFullEnd to 0 at
    // sideEnd. A contact counts fully below heightStart and not at all above heightEnd.
    float sideStart = 0.0f;
    float sideFull = 0.0f;
    float sideFullEnd = 0.0f;
    float sideEnd = 0.0f;
    float heightStart = 0.0f;
    float heightEnd = 0.0f;
    int32_t rollAxis = 0;   // 1: the roll turns about Y (negated); else about Z
    float rollScale = 0.0f; // radians per unit of weight difference
    float pitchScale = 0.0f; // radians at full lift

    static DynTiltParams Read(const uint8_t* record);
};

// The weight a contact at lateral distance s and height h leaves a side: 1 - D (1 - F), with D the
// lateral window and F the height fade. A window of zero width is a step at its bound; values that are
// not numbers leave the side free.
float DynTiltSideWeight(const DynTiltParams& params, float s, float h);

class alignas(16) DynTiltBody final : public DynBody {
public:
    static constexpr int32_t kKind = 4;
    static constexpr int32_t kSubChainCapacity = 3;

    DynTiltBody();
    ~DynTiltBody() override = default;

    int32_t GetKind() override { return kKind; }
    void Setup(ModelBase& model, const GameDataRef& param) override;
    void Step(ModelBase& model) override;
    // The height and side windows in node 0's frame, then every sub-chain's frames.
    void DrawDebug(ModelBase& model) override;

    // The side weights (weights[0] the -X side, weights[1] the +X side of node 0's frame) of this frame's
    // leg contacts; true when either is below 1.
    bool LegWeights(float weights[2], ModelBase& model);
    // Every sub-chain with nodes takes its first node's current world frame as its input.
    void CaptureSubChains(ModelBase& model);

    bool Ready() const { return ready != 0; }
    const DynTiltParams& Params() const { return params; }
    DynObjectList& SubChains() { return subChains; }

    // The stage's segment test unless a test sets another.
    DynGroundProbe* probe;

private:
    GameDataRef paramRef;
    DynTiltParams params;
    DynObjectList subChains;
    // The start names of sub-chains 1 and 2 as 12-byte name records (the table gives them 8 characters).
    uint8_t subStart[2][16] = {};
    uint8_t ready = 0;
};
