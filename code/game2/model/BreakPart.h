#pragma once
// The cover flap controller (bone controller kind 1000): models that wear a coat of front flaps swing the
// middle flap forward as the upper body bends forward between the spine and the head, the left or right
// flap toward a side bend, and the flaps between by averages. Models of type code 32 use the seven-node
// list, models named "SLV10" or "SLV15" the nine-node one; any other model keeps an inactive controller.
// Flaps are turned about their own X axis on top of the pose the motion gave them, each frame anew.
#include <cstdint>

#include "game2/model/DynObject.h"

class ModelBase;
struct ModelNode;

class BreakPart final : public DynObject {
public:
    static constexpr int32_t kKind = 1000;
    static constexpr int32_t kMaxNodes = 9;

    int32_t GetKind() override { return kKind; }
    // Chooses the mode and looks the mode's nodes up by name; the flaps take no parameters.
    void Setup(ModelBase& model, const GameDataRef&) override { Setup(model); }
    void Setup(ModelBase& model);
    // Measures the bend and turns the flaps.
    void Step(ModelBase& model) override;
    // Looks count names up on model (count at most kMaxNodes).
    void SetNodes(int32_t count, const char* const* names, ModelBase& model);

    // 0 inactive, 1 the nine-node list, 2 the seven-node list.
    int32_t mode = 0;
    int32_t nodeCount = 0;
    // 0 spine, 1 head, 2 middle flap, 3 left, 4 right, 5 and 6 between the sides and the middle, 7 and 8
    // between those and the middle (nine-node list only). A node the model lacks is null and skipped.
    ModelNode* nodes[kMaxNodes] = {};
    // The flap angles of the last step, by node index.
    float angles[kMaxNodes] = {};
};
