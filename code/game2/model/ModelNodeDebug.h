#pragma once
// Debug walks over a model's node hierarchy: node names, ancestors, and node axes drawn as arrows. They
// reach the model only through the node queries below, which the model answers with its own virtual
// operations, and draw through the debug line drawing of the body-dynamics tools.
#include <cstdint>

#include "game2/model/DebugLines.h"
#include "game2/model/Matrix44.h"
#include "game2/system/util/GameVector.h"

struct ModelNode;

class ModelNodeView {
public:
    virtual int32_t GetNodeCount() = 0;
    // Node index of the model's node array, 0 to GetNodeCount() - 1.
    virtual ModelNode* GetNodeAt(int32_t index) = 0;
    virtual ModelNode* FindNodeByName(const char* name) = 0;
    virtual const char* GetNodeName(ModelNode* node) = 0;
    // The node's matrix in the row-vector form: its world matrix when world is set.
    virtual void GetNodeMatrix44(Matrix44& out, ModelNode* node, bool world) = 0;
    // Null for a root.
    virtual ModelNode* GetParentNode(ModelNode* node) = 0;

protected:
    ~ModelNodeView() = default;
};


// Asks the model for the name of every node in turn (the names are not used).
void VisitNodeNames(ModelNodeView& model);
// The named node, then up to levels steps to its parent, stopping early at a root; null when no node
// has the name.
ModelNode* GetAncestorNode(ModelNodeView& model, const char* name, int32_t levels);
// Every node's world axes as red, green and blue arrows from its translation.
void DrawNodeAxes(ModelNodeView& model, DebugLines& lines, float length);
// The world axes of the named node and of up to levels of its ancestors, one unit long.
void DrawNodeChainAxes(ModelNodeView& model, DebugLines& lines, const char* name, int32_t levels);
