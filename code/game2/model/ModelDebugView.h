#pragma once
// A model seen through the node queries of the debug walks (ModelNodeDebug.h): its node array by index,
// and its own lookups and matrices.
#include "game2/model/Model.h"
#include "game2/model/ModelNodeDebug.h"

class ModelDebugView final : public ModelNodeView {
public:
    explicit ModelDebugView(Model& model) : model(model) {}

    int32_t GetNodeCount() override { return int32_t(model.nodesBuilt); }
    ModelNode* GetNodeAt(int32_t index) override
    {
        return index >= 0 && uint32_t(index) < model.nodesBuilt ? &model.nodes[index] : nullptr;
    }
    ModelNode* FindNodeByName(const char* name) override { return model.FindNodeByName(name); }
    const char* GetNodeName(ModelNode* node) override { return model.GetNodeName(node); }
    void GetNodeMatrix44(Matrix44& out, ModelNode* node, bool world) override
    {
        model.GetNodeMatrix44(out, node, world);
    }
    ModelNode* GetParentNode(ModelNode* node) override { return model.GetParentNode(node); }

private:
    Model& model;
};
