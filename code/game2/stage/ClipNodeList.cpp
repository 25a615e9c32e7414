/*
 * Switches chosen model nodes on and off by their xz distance from the camera. Build gathers the
 * nodes and squares both distances, so Update can compare squares without a root. The list holds
 * the model's own nodes by pointer and must not be used after the model is gone.
 */
#include "game2/stage/ClipNodeList.h"

#include <cstring>

#include "game2/model/Model.h"

namespace {

void Collect(ModelNode* node, const char* prefix, size_t length, std::vector<ModelNode*>& out)
{
    for (; node != nullptr; node = node->nextSibling) {
        if (strncmp(node->record->name, prefix, length) == 0)
            out.push_back(node);
        Collect(node->firstChild, prefix, length, out);
    }
}

} // namespace

void ClipNodeList::Build(Model& model, const char* prefix, float nearDistance, float farDistance)
{
    nodes_.clear();
    // At most 8 characters of the prefix count; an empty prefix matches every node.
    Collect(model.firstRoot, prefix, strnlen(prefix, 8), nodes_);
    nearSquared_ = nearDistance * nearDistance;
    farSquared_ = farDistance * farDistance;
}

void ClipNodeList::Clear()
{
    nodes_.clear();
    nearSquared_ = farSquared_ = 0.0f;
}

void ClipNodeList::Update(float cameraX, float cameraZ)
{
    for (ModelNode* node : nodes_) {
        const Mtx34& world = node->world;
        const float dx = world.m[0][3] - cameraX, dz = world.m[2][3] - cameraZ;
        const float squared = dx * dx + dz * dz;
        if (squared < nearSquared_)
            ModelNode::SetVisible(node, true, true, false);
        else if (squared >= farSquared_)
            ModelNode::SetVisible(node, false, true, false);
    }
}
