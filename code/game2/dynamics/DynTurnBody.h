#pragma once
// The turn body (kind 3): turns a chain so that its first node faces a target point, with separate gains
// and limits for heading and elevation, lets the chain step spread the turn over the nodes through their
// springs, and then gives a second, separately named node (the follow node) the first node's resulting
// orientation at its own position. The model's bone effect manager switches it (enabled, the second value
// of its look switch) and gives it its target (driveDirection, model space, w 1).
#include <cstdint>

#include "game2/dynamics/DynChain.h"
#include "game2/system/data/GameDataRef.h"

struct ModelNode;

// The turn parameter record (64 bytes). Its table is opened without byte-order conversion, so the six
// leading floats are read here from their stored big-endian form.
struct DynTurnParams {
    static constexpr int32_t kBytes = 64;
    static constexpr int32_t kStartNodeOffset = 24;
    static constexpr int32_t kFollowNameOffset = 32;
    static constexpr int32_t kNodeNameBytes = 8;
    static constexpr int32_t kJointTableOffset = 40;

    float headingGain = 0.0f;
    float headingRange = 0.0f;  // the heading is held within +-headingRange / 2
    float flipThreshold = 0.0f; // a larger heading of the opposite sign to node 0's spring is mirrored
    float elevationGain = 0.0f;
    float elevationMax = 0.0f;
    float elevationMin = 0.0f;

    static DynTurnParams Read(const uint8_t* record);
};

class alignas(16) DynTurnBody final : public DynBody {
public:
    static constexpr int32_t kKind = 3;

    DynTurnBody() = default;
    ~DynTurnBody() override = default;

    int32_t GetKind() override { return kKind; }
    void Setup(ModelBase& model, const GameDataRef& param) override;
    void Step(ModelBase& model) override;
    // Draws nothing.
    void DrawDebug(ModelBase&) override {}

    const DynTurnParams& Params() const { return params; }
    bool Ready() const { return ready != 0; }

    ModelNode* turnNode = nullptr;
    ModelNode* followNode = nullptr;

private:
    // The turn node's orientation given to the follow node at position P.
    void Follow(ModelBase& model, const Vec4& P);
    // The input orientation for the target, seen from node 0's frame at the midpoint of its position and
    // P; false when the target gives no direction.
    bool TurnInput(Matrix44& out, ModelBase& model, const Vec4& P) const;

    GameDataRef paramRef;
    DynTurnParams params;
    // The start node's name as a 12-byte name record (the table gives it 8 characters).
    uint8_t startName[16] = {};
    uint8_t ready = 0;
};
