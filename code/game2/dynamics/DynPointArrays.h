#pragma once
// The chain of one dynamics body: node 0 is the model node named by the chain's first record, node k its
// k-th ancestor, and the anchor the parent of the last node. Each node keeps its rest local frame and its
// world frame at set-up in its own axis order (AxisFrame.h: the code's first, second and third axis are
// the frame's Z', Y' and X'), and each has a spring. The chain's records are read in place from the chain
// table through the held description reference.
//
// A chain whose table is missing, whose first record lies past the table, or whose first node the model
// lacks is built empty (said once on the error output): an empty chain never reads or writes the model.
#include <cstdint>

#include "game2/dynamics/DynAlignedArray.h"
#include "game2/dynamics/DynChainNodeDesc.h"
#include "game2/dynamics/DynSpring.h"
#include "game2/model/Matrix44.h"
#include "game2/system/data/GameDataRef.h"

class DynPointArrays;
class ModelBase;
struct ModelNode;

struct alignas(16) DynChainNode {
    ModelNode* node = nullptr;
    int32_t axisCode = 9;
    Matrix44 restLocal = kMatrix44Identity;
    // The world frame at set-up: the code's third, second and first axis, and the position (w 1).
    Vec4 worldThird = kVec4UnitX;
    Vec4 worldSecond = kVec4UnitY;
    Vec4 worldFirst = kVec4UnitZ;
    Vec4 worldPosition = kVec4Origin;
    float segmentLength = 0.0f; // to the parent, when the chain measures lengths
    DynChainNode* next = nullptr; // toward the root: node k + 1, the anchor after the last, null for the anchor

    // The next node's axis code, or the own one without a next node.
    int32_t ReferenceCode() const { return next != nullptr ? next->axisCode : axisCode; }
    // Takes the rest local frame and the world frame from the model's current matrices; with measure, the
    // distance to the parent node as well. Nothing without a model node.
    void Capture(ModelBase& model, bool measure);
    // The node's current world (or local) matrix in its axis order.
    void GetFrame(Matrix44& out, ModelBase& model, bool world) const;
    // The node's current world matrix read in its own axes: rows X', Y' and Z' of its axis code (the
    // node's third, second and first axis, as Capture stores them) and its position with w 1.
    void GetWorldAxes(Matrix44& out, ModelBase& model) const;
    // Writes frame (in the node's axis order) back as the node's local matrix: with stopIndex below 0 the
    // node's whole subtree follows, else the world matrices are recomputed down to chain node stopIndex's
    // model node and not below it.
    void Write(ModelBase& model, const Matrix44& frame, int32_t stopIndex, const DynPointArrays& chain) const;
};

class DynPointArrays {
public:
    DynPointArrays() = default;
    ~DynPointArrays() { Release(); }
    DynPointArrays(const DynPointArrays&) = delete;
    DynPointArrays& operator=(const DynPointArrays&) = delete;

    // Builds the chain from the record that reference selects; overrideName, when given, is the record
    // whose leading name names the first node instead. Springs that exist keep their state; new ones take
    // the spring defaults, then every spring takes its record's six parameters. False for an empty chain.
    bool Setup(ModelBase& model, const GameDataRef& reference, const uint8_t* overrideName);
    // Finds the nodes from the name record, links them and captures them (measuring when the chain measures
    // lengths), then the anchor without measuring. A hierarchy shorter than the chain ends it at the root.
    void ResolveNodes(ModelBase& model);
    // Takes other's reference, records and node count and rebuilds the nodes; nothing when other is this.
    void CopyFrom(ModelBase& model, const DynPointArrays& other);
    // Recaptures every node and the anchor from the model's current matrices.
    void RefreshFrames(ModelBase& model);
    // Frees both arrays and releases the reference.
    void Release();

    // The moving flag becomes 1 when any spring is away from rest, else 0 (also without springs).
    void UpdateMoving();

    // --- chain utilities ---
    // Every node's rest local frame written back, from the last node down to node 0 (each stopping at the
    // node below it; node 0 refreshes its whole subtree).
    void WriteRestPose(ModelBase& model) const;
    // The segment lengths of nodes 0 to n - 2.
    float ChainLength() const;
    // Points node index at another model node and next node, then captures it.
    void Reaim(ModelBase& model, int32_t index, ModelNode* node, DynChainNode* next, bool measure);
    // Spring index's blend set to blend when use is true (else 0), then stepped toward target.
    bool StepSpringBlended(int32_t index, bool use, float blend, float dt, const Vec4& target);
    // Spring 0's blend (0 without springs); every spring's blend.
    float GetBlend() const;
    void SetBlend(float blend);
    // Every spring's followers back to zero.
    void ResetSprings();

    int32_t NodeCount() const { return nodes.Count(); }
    DynChainNode& Node(int32_t i) { return nodes[i]; }
    const DynChainNode& Node(int32_t i) const { return nodes[i]; }
    DynSpring& Spring(int32_t i) { return springs[i]; }
    const DynSpring& Spring(int32_t i) const { return springs[i]; }
    DynChainNode& Anchor() { return anchor; }
    const DynChainNode& Anchor() const { return anchor; }
    // Record k of the chain (k below the node count).
    DynChainNodeDesc Record(int32_t k) const;
    const uint8_t* FirstRecord() const { return firstRecord; }
    const uint8_t* NameRecord() const { return nameRecord; }
    const GameDataRef& Description() const { return description; }
    bool Moving() const { return moving != 0; }

    uint8_t measureLengths = 0;
    uint8_t moving = 0;

private:
    // The node count the table gives for the first record; 0 (said once) when the chain cannot be built.
    int32_t CountNodes() const;
    // Empties both arrays, keeping their storage.
    void Clear();

    GameDataRef description;
    const uint8_t* firstRecord = nullptr;
    const uint8_t* nameRecord = nullptr;
    DynAlignedArray<DynChainNode> nodes;
    DynChainNode anchor;
    DynAlignedArray<DynSpring> springs;
};
