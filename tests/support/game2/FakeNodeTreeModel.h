#pragma once
// A model as the body dynamics see it: a tree of named nodes with local matrices (row-vector form), world
// matrices composed from them (world = local x parent's world), and a log of every node write with the
// nodes whose world matrices it recomputed. A node is a stand-in pointer holding its index + 1, never
// dereferenced. Queries the dynamics do not make answer nothing.
#include <string>
#include <vector>

#include "game2/dynamics/DynVectorOps.h"
#include "game2/model/Model.h"

class FakeNodeTreeModel final : public ModelBase {
public:
    struct Node {
        std::string name;
        int32_t parent; // -1 for a root
        Matrix44 local;
        Matrix44 world;
    };
    struct Write {
        int32_t node;
        int32_t stop; // -1 for a write of the whole subtree
        std::vector<int32_t> refreshed;
    };

    std::vector<Node> nodes;
    std::vector<Write> writes;
    const char* typeName = "fake";
    // Every write is counted; logged only while logWrites is set (the log allocates).
    bool logWrites = true;
    int32_t writeCount = 0;

    // Adds a node under parent (-1 a root) with a local matrix; returns its index.
    int32_t Add(const std::string& name, int32_t parent, const Matrix44& local = kMatrix44Identity)
    {
        nodes.push_back({name, parent, local, kMatrix44Identity});
        Recompose();
        return int32_t(nodes.size()) - 1;
    }
    // Recomputes every world matrix (parents come before their children).
    void Recompose()
    {
        for (Node& node : nodes)
            node.world = Compose(node);
    }
    // Keeps the current local matrices as the pose, which RestorePose puts back as a motion update would.
    void KeepPose()
    {
        pose.clear();
        for (const Node& node : nodes)
            pose.push_back(node.local);
    }
    void RestorePose()
    {
        for (size_t i = 0; i < nodes.size() && i < pose.size(); ++i)
            nodes[i].local = pose[i];
        Recompose();
    }
    // Whether every node's local and world matrix is finite: what no table the dynamics read may break.
    bool AllFinite() const
    {
        for (const Node& node : nodes) {
            if (!dynops::Finite(node.local) || !dynops::Finite(node.world))
                return false;
        }
        return true;
    }

    static ModelNode* NodePointer(int32_t index) { return reinterpret_cast<ModelNode*>(uintptr_t(index) + 1); }
    static int32_t IndexOf(ModelNode* node) { return int32_t(reinterpret_cast<uintptr_t>(node)) - 1; }
    ModelNode* NodeNamed(const std::string& name)
    {
        for (size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i].name == name)
                return NodePointer(int32_t(i));
        return nullptr;
    }

    const char* GetTypeName() override { return typeName; }
    int32_t GetTypeCode() override { return 0; }
    int32_t GetNodeCount() override { return int32_t(nodes.size()); }
    void GetMatrix44(Matrix44& out) override { out = kMatrix44Identity; }
    void GetNegatedTranslation(Vec4& out) override { out = kVec4Origin; }
    void GetAxisZ(Vec4& out) override { out = kVec4UnitZ; }
    ModelNode* GetLevelRootNode() override { return nodes.empty() ? nullptr : NodePointer(0); }
    const char* GetLevelRootNodeName() override { return nodes.empty() ? nullptr : nodes[0].name.c_str(); }
    ModelNode* FindNodeByName(const char* name) override { return NodeNamed(name); }
    const char* GetNodeName(ModelNode* node) override { return At(node).name.c_str(); }
    void GetNodePosition(Vec4& out, ModelNode* node) override
    {
        const Matrix44& w = At(node).world;
        out = {w.m[3][0], w.m[3][1], w.m[3][2], 1.0f};
    }
    bool GetNodePositionByName(Vec4& out, const char* name) override
    {
        ModelNode* node = NodeNamed(name);
        if (node != nullptr)
            GetNodePosition(out, node);
        return node != nullptr;
    }
    void GetNodeMatrix44(Matrix44& out, ModelNode* node, bool world) override
    {
        out = world ? At(node).world : At(node).local;
    }
    bool GetNodeMatrix44ByName(Matrix44& out, const char* name, bool world) override
    {
        ModelNode* node = NodeNamed(name);
        if (node != nullptr)
            GetNodeMatrix44(out, node, world);
        return node != nullptr;
    }
    ModelNode* GetParentNode(ModelNode* node) override
    {
        const int32_t parent = At(node).parent;
        return parent < 0 ? nullptr : NodePointer(parent);
    }
    const char* GetParentNodeName(ModelNode* node) override
    {
        ModelNode* parent = GetParentNode(node);
        return parent != nullptr ? GetNodeName(parent) : nullptr;
    }
    bool GetParentNodeMatrix44(Matrix44& out, ModelNode* node, bool world) override
    {
        ModelNode* parent = GetParentNode(node);
        if (parent != nullptr)
            GetNodeMatrix44(out, parent, world);
        return parent != nullptr;
    }
    bool GetParentNodeMatrix44ByName(Matrix44& out, const char* name, bool world) override
    {
        ModelNode* node = NodeNamed(name);
        return node != nullptr && GetParentNodeMatrix44(out, node, world);
    }
    ModelNode* GetNthParentNode(ModelNode* node, int32_t n) override
    {
        for (int32_t i = 0; i < n && node != nullptr; ++i)
            node = GetParentNode(node);
        return node;
    }
    int32_t CountChildren(ModelNode*) override { return 0; }
    ModelNode* GetFirstChild(ModelNode*) override { return nullptr; }
    ModelNode* GetNextSibling(ModelNode*) override { return nullptr; }
    void SetNodeMatrix44(ModelNode* node, const Matrix44& m) override { SetNodeMatrix44Relative(node, m, nullptr); }
    void SetNodeMatrix44Relative(ModelNode* node, const Matrix44& m, ModelNode* stop) override
    {
        const int32_t index = IndexOf(node);
        const int32_t stopIndex = stop != nullptr ? IndexOf(stop) : -1;
        nodes[size_t(index)].local = m;
        ++writeCount;
        if (!logWrites) {
            Refresh(index, stopIndex, nullptr);
            return;
        }
        Write write{index, stopIndex, {}};
        Refresh(index, stopIndex, &write.refreshed);
        writes.push_back(std::move(write));
    }
    bool SetNodeMatrix44ByName(const char*, const Matrix44&) override { return false; }
    void GetNodeOffset(Vec4& out, ModelNode*) override { out = kVec4Zero; }
    void GetNodeExtents(Vec4& out, ModelNode*) override { out = kVec4Zero; }
    void MultiplyScale(float) override {}
    bool GetNodeParam(ModelNode*, int32_t, float&) override { return false; }
    bool GetParam(int32_t, float&) override { return false; }
    const Mtx34& GetRootMatrix() override { return unused; }
    const Mtx34& GetNodeMatrix(ModelNode*, bool) override { return unused; }
    void SetNodeMatrix(ModelNode*, const Mtx34&) override {}
    void SetNodeMatrixRelative(ModelNode*, const Mtx34&, ModelNode*) override {}
    bool HasSlotMotion() override { return false; }
    const char* GetSecondName() override { return nullptr; }
    float GetSlotFrame(int32_t) override { return 0.0f; }
    float GetSlotEndFrame(int32_t) override { return 0.0f; }
    float GetSlotSpeed(int32_t) override { return 0.0f; }
    float GetFrameInfoFloat() override { return 0.0f; }

private:
    Node& At(ModelNode* node) { return nodes.at(size_t(IndexOf(node))); }
    Matrix44 Compose(const Node& node) const
    {
        if (node.parent < 0)
            return node.local;
        Matrix44 world;
        node.local.MultiplyTo(world, nodes[size_t(node.parent)].world);
        return world;
    }
    // The node's world matrix, then its children's, not below stop.
    void Refresh(int32_t index, int32_t stop, std::vector<int32_t>* refreshed)
    {
        nodes[size_t(index)].world = Compose(nodes[size_t(index)]);
        if (refreshed != nullptr)
            refreshed->push_back(index);
        if (index == stop)
            return;
        for (size_t child = 0; child < nodes.size(); ++child)
            if (nodes[child].parent == index)
                Refresh(int32_t(child), stop, refreshed);
    }

    std::vector<Matrix44> pose;
    Mtx34 unused{};
};
