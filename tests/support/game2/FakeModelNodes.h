#pragma once
// A model's node hierarchy as the debug walks see it: nodes with names, parents and world matrices, and a
// count of the name queries. A node is a stand-in pointer holding its index + 1, never dereferenced.
#include <cstdint>
#include <string>
#include <vector>

#include "game2/model/ModelNodeDebug.h"

class FakeModelNodes : public ModelNodeView {
public:
    struct Node {
        std::string name;
        int32_t parent; // -1 for a root
        Matrix44 world;
    };

    std::vector<Node> nodes;
    int32_t nameQueries = 0;

    static ModelNode* NodePointer(int32_t index) { return reinterpret_cast<ModelNode*>(uintptr_t(index) + 1); }
    static int32_t IndexOf(ModelNode* node) { return int32_t(reinterpret_cast<uintptr_t>(node)) - 1; }

    int32_t GetNodeCount() override { return int32_t(nodes.size()); }
    ModelNode* GetNodeAt(int32_t index) override { return NodePointer(index); }
    ModelNode* FindNodeByName(const char* name) override
    {
        for (size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i].name == name)
                return NodePointer(int32_t(i));
        return nullptr;
    }
    const char* GetNodeName(ModelNode* node) override
    {
        ++nameQueries;
        return nodes[size_t(IndexOf(node))].name.c_str();
    }
    void GetNodeMatrix44(Matrix44& out, ModelNode* node, bool world) override
    {
        out = world ? nodes[size_t(IndexOf(node))].world : kMatrix44Zero;
    }
    ModelNode* GetParentNode(ModelNode* node) override
    {
        const int32_t parent = nodes[size_t(IndexOf(node))].parent;
        return parent < 0 ? nullptr : NodePointer(parent);
    }
};
