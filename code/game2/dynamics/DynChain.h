#pragma once
// The chain classes of the body dynamics. DynChain is every dynamics object built on a chain of model
// nodes; DynBody adds the input-following spring step. Kinds derive from them and answer their own kind
// number; DynChain and DynBody themselves answer 0 and are never made alone.
//
// Through the controller interface a chain answers GetNodes with its name record (the record whose
// leading 12 characters name its first node) and AsBody with itself: the body values the model's tuning
// reads are part of every chain. Objects are 16-byte aligned and sized at set-up; the per-frame passes
// allocate nothing. Game thread only.
#include <cstdint>

#include "game2/dynamics/DynPointArrays.h"
#include "game2/model/DynBodyFields.h"
#include "game2/model/DynObject.h"

class alignas(16) DynChain : public DynObject, public DynBodyFields {
public:
    DynChain() = default;
    ~DynChain() override = default;

    const void* GetNodes() override { return points.NameRecord(); }
    DynBodyFields* AsBody() override { return this; }
    // Axes of every node and the anchor at their current world matrices.
    void DrawDebug(ModelBase& model) override;
    // Only the limb body tracks a limb.
    void TrackLimb(const char*, const char*, ModelBase&) override {}

    // Builds the chain from the chain table named by jointField (24 bytes: 23 characters of the item
    // name, then the first record) in param's pack, its first node the one startName names (a 12-byte
    // name record that must outlive the chain). An empty name or a missing table builds an empty chain.
    // False for an empty chain.
    bool SetupChain(ModelBase& model, const GameDataRef& param, const uint8_t* jointField, const uint8_t* startName);

    DynPointArrays points;
};

class alignas(16) DynBody : public DynChain {
public:
    static constexpr int32_t kNoNodeLimit = 10000;

    // The step below with an input matrix in the world: each node from the last down to node 0 chases the
    // input's rotation as seen in its own frame (scaled by its record's weight; nodes at or past the node
    // limit and weights of 0 or less chase zero), and writes its rest frame turned by its spring's offset.
    // Without input and with the chain at rest it does nothing. order is the Euler convention (0 to 3).
    void StepChain(ModelBase& model, bool hasInput, const Matrix44& input, uint32_t order);
    // The same for node 0 alone, its target the input angles times its record's weight.
    void StepSingle(ModelBase& model, bool hasInput, const Vec4& input, uint32_t order);
    // The previous input's axes at node 0's set-up position.
    void DrawDebug(ModelBase& model) override;

    // Only nodes below the limit take the input rotation.
    int32_t nodeLimit = kNoNodeLimit;
    // The last input matrix given to StepChain.
    Matrix44 previousInput = kMatrix44Identity;

private:
    // Spring i toward target, then node i written (its whole subtree for node 0, else down to node 0).
    void StepNode(ModelBase& model, int32_t i, const Vec4& target, uint32_t order);
};
