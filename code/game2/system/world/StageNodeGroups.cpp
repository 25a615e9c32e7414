/*
 * Switches the visible flags of model nodes, singly by name or in groups by camera distance, and
 * maps pickup types to event bits. NodeGroup::Build gathers the matching nodes and Update then
 * works on that list each frame. The group owns its array but not the nodes in it, so the model
 * must stay alive for as long as Update is called.
 */
#include "game2/system/world/StageNodeGroups.h"

#include <cstring>

#include "game2/model/Model.h"
#include "game2/model/ModelData.h"
#include "game2/model/ModelNode.h"
#include "game2/system/flow/GameProgress.h"

namespace {

struct PickupBit {
    int32_t type;
    int32_t bit;
};

// The bits follow no one formula (226 has 939 but 227 has 956), so each type needs its own entry.
constexpr PickupBit kPickups[] = {
    {201, 968}, {206, 967}, {207, 965}, {208, 966}, {210, 964}, {212, 953}, {213, 952}, {214, 951},
    {215, 950}, {216, 949}, {217, 948}, {218, 947}, {219, 946}, {220, 945}, {221, 944}, {222, 943},
    {223, 942}, {224, 941}, {225, 940}, {226, 939}, {227, 956}, {228, 957}, {230, 963}, {231, 959},
    {232, 962}, {233, 961}, {234, 960},
};

// An empty prefix has length 0 and matches every node that has a record; a node without a record
// never matches.
bool NameBegins(const ModelNode* node, const char* prefix, size_t length)
{
    return node->record != nullptr && strncmp(node->record->name, prefix, length) == 0;
}

// Depth first: the node, then its children, each child followed by its own; then the node's next siblings.
void Collect(ModelNode* node, const char* prefix, size_t length, ModelNode** found, int32_t& count)
{
    for (; node != nullptr; node = node->nextSibling) {
        // Once the group is full the walk goes on but stores nothing, which keeps found within its
        // kMaxNodes slots.
        if (count < NodeGroup::kMaxNodes && NameBegins(node, prefix, length))
            found[count++] = node;
        Collect(node->firstChild, prefix, length, found, count);
    }
}

} // namespace

NodeGroup::~NodeGroup()
{
    Clear();
}

void NodeGroup::Clear()
{
    delete[] nodes;
    nodes = nullptr;
    capacity = count = 0;
    nearSquared = farSquared = 0;
}

void NodeGroup::Build(float nearDistance, Model* model, const char* prefix, float farDistance)
{
    // The old list goes before the arguments are checked, so building from a null model or prefix
    // empties the group.
    delete[] nodes;
    nodes = nullptr;
    capacity = count = 0;
    if (model == nullptr || prefix == nullptr)
        return;
    size_t length = strlen(prefix);
    if (length > 8)
        length = 8; // a node name has 8 bytes
    ModelNode* found[kMaxNodes];
    int32_t n = 0;
    Collect(model->firstRoot, prefix, length, found, n);
    if (n == 0)
        return;
    nodes = new ModelNode*[n];
    capacity = count = n;
    for (int32_t i = 0; i < n; ++i)
        nodes[i] = found[i];
    nearSquared = nearDistance * nearDistance;
    farSquared = farDistance * farDistance;
}

void NodeGroup::Update(float cameraX, float cameraZ)
{
    const float px = -cameraX, pz = -cameraZ;
    for (int32_t i = 0; i < count; ++i) {
        ModelNode* node = nodes[i];
        const float dx = px - node->world.m[0][3], dz = pz - node->world.m[2][3];
        const float d2 = dx * dx + dz * dz;
        // Between the two distances a node keeps its state. Built with near 10 and far 12, the
        // bounds are 100 and 144: at distance 11 (121) a hidden node stays hidden and a shown one
        // stays shown.
        if (node->visible == 0 && d2 < nearSquared)
            node->visible = 1;
        else if (node->visible != 0 && d2 >= farSquared)
            node->visible = 0;
    }
}

ModelNode* SetModelNodeVisible(const char* name, Model* model, bool visible)
{
    if (model == nullptr || name == nullptr)
        return nullptr;
    ModelNode* node = ModelNode::FindByKey(model->firstRoot, PackNodeName(name), true);
    if (node != nullptr)
        node->visible = visible ? 1 : 0;
    return node;
}

int32_t PickupEventBit(int32_t type)
{
    for (const PickupBit& pickup : kPickups) {
        if (pickup.type == type)
            return pickup.bit;
    }
    return -1;
}

bool IsPickupType(int32_t type)
{
    return PickupEventBit(type) >= 0;
}

bool IsPickupTaken(int32_t type)
{
    const int32_t bit = PickupEventBit(type);
    // The test for a negative bit comes first, so the event bits are never asked for bit -1.
    return bit < 0 || EventBits::Check(bit);
}
