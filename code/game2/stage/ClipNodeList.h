#pragma once
// The nodes of a model whose names begin with a prefix, shown near the camera and hidden far from it. The
// gap between the near and far distance keeps a node at the boundary from flickering.
#include <cstddef>
#include <cstdint>
#include <vector>

class Model;
struct ModelNode;

class ClipNodeList {
public:
    // Collects the model's nodes whose names begin with prefix (depth first from the first root, through
    // the following roots); distances are kept squared.
    void Build(Model& model, const char* prefix, float nearDistance, float farDistance);
    void Clear();
    // A node becomes visible (with its subtree) when the camera's xz distance to it is below near, and
    // invisible at or beyond far; in between it keeps its state.
    void Update(float cameraX, float cameraZ);
    int32_t Count() const { return int32_t(nodes_.size()); }
    ModelNode* Node(int32_t i) const { return nodes_[size_t(i)]; }

private:
    std::vector<ModelNode*> nodes_;
    float nearSquared_ = 0.0f;
    float farSquared_ = 0.0f;
};
