#pragma once
// A hanging chain driven by another body (kind 5): a tilt or sway body hands it, on the frames it moves,
// the orientation its first node should keep, and the chain step lets the nodes follow through their
// springs. Without a new input it only steps while its springs are still away from rest, relaxing back to
// the animation. Its owner sets its chain up directly; Setup does nothing.
#include <cstdint>

#include "game2/dynamics/DynChain.h"

class DynObjectList;

class alignas(16) DynSubChain final : public DynBody {
public:
    static constexpr int32_t kKind = 5;

    int32_t GetKind() override { return kKind; }
    void Setup(ModelBase&, const GameDataRef&) override {}
    // Refreshes the frames and runs the chain step (with the pending input, if any) when there is an input
    // or the chain still moves; the input is then consumed.
    void Step(ModelBase& model) override;

    // 1 while input waits for the next step.
    uint8_t pending = 0;
    // The world frame, in node 0's axis order, the chain is driven toward.
    Matrix44 input = kMatrix44Identity;
};

// Makes a sub-chain, appends it to list and builds its chain from reference (its first node named by
// startName, a name record that outlives the chain, or by the reference's record when null). Null when
// memory runs out or the list cannot take it.
DynSubChain* AddDynSubChain(DynObjectList& list, ModelBase& model, const GameDataRef& reference,
                            const uint8_t* startName);
