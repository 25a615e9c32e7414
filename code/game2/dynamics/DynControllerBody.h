#pragma once
// Controller bodies: free-hanging strands of model nodes (long hair, tails, ribbons, cloth panels) solved
// by the model's strand solver. Every strand node is a ChainLink (ChainLink.h) whose end node is the
// strand node and whose pivot is its parent; the body's node operators (DynCollider.h) keep the solved
// points out of the wearer and out of outside colliders. DynControllerBody is the part both kinds share:
// it fades the effect in and out over fadeTime, captures the strands from the model when asked, runs the
// operators, compensates a scaled strand parent and writes back. The kinds (DynControllerKinds.h) set the
// strands up from their parameter records and run the solver.
//
// To the model code a body is a bone chain (BoneChain.h), and these chain fields carry its state:
//   weight    - the effect's blend, 0 to 1;
//   enabled   - the body fades in (1) or out (0);
//   started   - the strands are captured from the model at the next step;
//   direction - the rest direction handed to the solver (0, 1, 0, 0 at first);
//   reset     - the model asked for the tips to be carried with their pivots this frame;
//   links     - the controllers, row-major: controller (r, c) at r x columns + c; column 0 is a strand's
//               tip-most node, column columns - 1 hangs from the strand's root node.
// A body whose tables or nodes are missing is built empty (said once on the log): it never reads or writes
// the model. Everything is sized at set-up; the per-frame passes allocate nothing. Main thread only.
#include <cstdint>

#include "game2/dynamics/DynAlignedArray.h"
#include "game2/dynamics/DynCollider.h"
#include "game2/model/BoneChain.h"
#include "game2/model/DynObject.h"
#include "game2/model/Matrix44.h"
#include "game2/system/data/GameDataRef.h"

class DynWindOscillator;
struct DynOperatorDesc;
struct GameDataKind;

// The controllers' description table: 108-byte records laid out as ChainLinkParam (ChainLink.h), every
// word converted, named by a 28-byte reference field (27 characters, the first record in the last byte).
extern const GameDataKind kDynControllerData;

class alignas(16) DynControllerBody : public DynObject, public BoneChain, public DynOperatorBody {
public:
    static constexpr float kFadeTime = 0.65f;
    // How far the squared length of the strand parent's X row may stray from 1 before it counts as scaled.
    static constexpr float kScaleTolerance = 0.01f;

    DynControllerBody();
    ~DynControllerBody() override;
    DynControllerBody(const DynControllerBody&) = delete;
    DynControllerBody& operator=(const DynControllerBody&) = delete;

    // --- DynObject ---
    BoneChain* AsChain() override { return this; }
    const void* GetNodes() override { return GetName(); }
    void PostStep(ModelBase& model) override;
    void DrawDebug(ModelBase& model) override;

    // --- BoneChain ---
    const char* GetName() override { return ""; }
    int32_t GetGroup() override { return GetId(); }
    int32_t GetNameMatchMode() override { return GetNameMode(); }
    // The first operator of kind, when it is one the character set-up tunes.
    ChainMember* FindMember(int32_t kind) override;
    // A body at blend 0 comes on at full blend at once and recaptures its strands; one still fading out
    // fades in again from where it is.
    void Activate() override;

    // --- the body's own operations ---
    // The id by which the manager switches the body; whether it starts active; whether the rest direction
    // bends toward the strand's root; how impulse names match (1 every name, 2 the strand nodes' names).
    virtual int32_t GetId() { return 0; }
    virtual bool StartsActive() { return true; }
    virtual bool UsesTipBlend() { return false; }
    virtual int32_t GetNameMode() { return 0; }

    bool MatchesName(const char* name);
    // Adds direction x strength to controller 0's impulse when the body shows and takes the empty name.
    void PushFirst(float strength, const Vec4& direction);
    // The direction handed to the solver this frame: the rest direction, bent 30 % toward the horizontal
    // axis of the strand's root node when the body uses the tip blend.
    Vec4 TipDirection(ModelBase& model);

    // --- DynOperatorBody ---
    int32_t Rows() override { return rows; }
    int32_t Columns() override { return columns; }
    Vec4 Point(int32_t i) override { return controllers[i].tip; }
    ModelNode* Node(int32_t i) override { return controllers[i].endNode; }
    ModelNode* ParentNode(int32_t i) override { return controllers[i].pivotNode; }
    uint32_t AxisCode(int32_t i) override;
    float SegmentLength(int32_t i) override { return controllers[i].length; }
    Vec4 PatchNormal(int32_t i) override { return normals[i]; }
    float RowSpacing() override { return rowSpacing; }
    // The node the strands hang from (the pivot of the last controller), which also orients the body.
    ModelNode* RootNode() override;
    ModelNode* ReferenceNode() override { return RootNode(); }
    void SetSolverMode(int32_t mode) override { solverMode = mode; }

    int32_t ControllerCount() const { return controllers.Count(); }
    ChainLink& Controller(int32_t i) { return controllers[i]; }
    DynColliderList& Operators() { return operators; }
    DynWindOscillator* Wind() { return wind; }
    float Blend() const { return weight; }
    float FadeTimer() const { return fadeTimer; }
    bool Active() const { return enabled != 0; }
    bool NeedsInit() const { return started != 0; }
    bool Written() const { return written != 0; }
    bool Scaled() const { return scale.flag != 0; }
    float ScaleValue() const { return scale.scale; }
    int32_t SolverMode() const { return solverMode; }
    float WeightA(int32_t i) const { return weightA[i]; }
    float WeightB(int32_t i) const { return weightB[i]; }
    int32_t SnapshotCount() const { return snapshot.Count(); }

protected:
    // Sizes the body for rows strands of columns controllers described by table (from its record index on;
    // each record serves as many consecutive controllers as its first word says, the table's last record
    // all that remain), resets every controller and sets the fade by StartsActive. False, leaving the body
    // empty, when the table is missing or not a description table, or memory runs out.
    bool Allocate(int32_t rowCount, int32_t columnCount, const GameDataRef& table);
    // Binds strand r from its tip node down: controller (r, c) takes node, then node's parent is the next
    // controller's node. False (said once) when the model lacks node or a parent on the way.
    bool BindStrand(ModelBase& model, int32_t r, ModelNode* node);
    // Builds the wind from a 28-byte table field (none when it names nothing) and the operators from desc.
    void SetupExtras(ModelBase& model, GdPack* pack, const uint8_t* windField, const DynOperatorDesc& desc);
    // Forgets every controller and weight: the body stays still.
    void MakeEmpty();

    // The shared start of both kinds' step: recapture when asked (or while a cut-scene warps the camera),
    // fade, unscale, wind, operators and snapshot. False when the body is not shown this frame.
    bool PrepareStep(ModelBase& model, float dt);
    // The per-controller part of the solver's context for controller c.
    void SetJoint(ChainStepContext& context, ModelNode* tipwardEnd, const ChainLink* rootward, int32_t c);
    // Steps 3 of both kinds: the nodes that the solver follows move their last positions on.
    void TrackNodes(ModelBase& model);
    // Puts back what the unscaling changed and ends the frame's write.
    void Finish(ModelBase& model);

    int32_t rows = 0;
    int32_t columns = 0;
    // Per-controller weights handed to the solver (1 unless the kind fills them).
    DynAlignedArray<float> weightA;
    DynAlignedArray<float> weightB;

private:
    struct ScaleRecord {
        uint8_t flag = 0;
        float scale = 1.0f;
    };

    void Capture(ModelBase& model);
    void Fade(float dt);
    void Unscale(ModelBase& model);
    void UpdateNormals();
    // The strands' parent: the parent of the last controller's pivot.
    ModelNode* StrandParent(ModelBase& model);

    uint8_t written = 0;
    DynWindOscillator* wind = nullptr;
    DynColliderList operators;
    ScaleRecord scale;
    DynAlignedArray<Matrix44> snapshot;
    float fadeTime = kFadeTime;
    float fadeTimer = 0.0f;
    float rowSpacing = 0.0f;
    int32_t solverMode = 0;
    DynAlignedArray<ChainLink> controllers;
    // The descriptions the controllers point at, copied from the table (its records need not be aligned).
    DynAlignedArray<ChainLinkParam> descriptions;
    DynAlignedArray<Vec4> normals;
    // The unscaling's saves: the strand parent's local matrix, and per strand the local translations of
    // its root node and of every controller's node (rows x (columns + 1)), sized at set-up.
    Matrix44 savedParent = kMatrix44Identity;
    DynAlignedArray<Vec4> savedTranslations;
    bool unscaled = false;
    GameDataRef controllerTable;
};
