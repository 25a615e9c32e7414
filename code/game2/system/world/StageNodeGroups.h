#pragma once
// Services of the stage set-up and update: groups of model nodes named with a common prefix that show as
// the player's camera comes near and hide as it goes far (a near and a far distance, so that they do not
// flicker at the border), a model node's visibility by name, and the event bits that record the collectible
// pickups as taken. Main thread only.
#include <cstdint>

class Model;
struct ModelNode;

class NodeGroup {
public:
    static constexpr int32_t kMaxNodes = 100;

    NodeGroup() = default;
    ~NodeGroup();
    NodeGroup(const NodeGroup&) = delete;
    NodeGroup& operator=(const NodeGroup&) = delete;

    // Collects, depth first over the model's roots and their subtrees, up to 100 nodes whose names begin with
    // prefix (compared on the prefix's length, at most the 8 bytes of a name). None found: the group stays
    // empty and keeps its distances.
    void Build(float nearDistance, Model* model, const char* prefix, float farDistance);
    // Once per frame, with the player camera record's first and third words: the point (-x, -z). A hidden
    // node shows closer than the near distance; a shown node hides at the far distance or beyond
    // (horizontal distances to the node's world translation).
    void Update(float cameraX, float cameraZ);
    void Clear();

    int32_t Count() const { return count; }
    ModelNode* Node(int32_t i) const { return nodes[i]; }

private:
    int32_t capacity = 0;
    int32_t count = 0;
    ModelNode** nodes = nullptr;
    float nearSquared = 0;
    float farSquared = 0;
};

// Packs the name into the node key and sets that node's visible flag; the node, or null when the model
// has none of that name.
ModelNode* SetModelNodeVisible(const char* name, Model* model, bool visible);

// The pickup types of the table: 201, 206-208, 210, 212-228 and 230-234.
bool IsPickupType(int32_t type);
// The state of the type's event bit; types outside the table report true.
bool IsPickupTaken(int32_t type);
// The event bit of a pickup type, or -1 for a type outside the table.
int32_t PickupEventBit(int32_t type);
