#pragma once
// The glowing beam weapon of a model: the mesh under the model's node "beam" drawn ten times, each shell
// pushed out further along the normals by a flicker drawn anew every draw, additively in one colour. The
// node itself is hidden from the model's own draw. Bosses and enemies keep the task (through the beam
// maker of their base) and recolour or hide it; the cut-scene spawn list makes some too. A model without a
// "beam" node gives a beam that draws nothing. It never ends by itself. Main thread only.
#include <cstdint>

#include "game2/system/task/Task.h"

class Model;
struct ModelNode;

class ModelBeam final : public Task {
public:
    static constexpr int32_t kClassIndex = 116;
    static constexpr uint32_t kDefaultColour = 0xFF37B040u; // 0xRRGGBBAA
    static constexpr int32_t kShells = 10;
    static constexpr uint32_t kCacheKind = 3;

    // The beam of model (null: none), its node found.
    static ModelBeam* Create(Model* model, float widthScale);
    // Looks up the model's "beam" node, hides it from the model's draw and builds its vertex cache.
    void FindBeamNode();
    // Enabled, default colour, no model.
    void Reset();

    void Draw() override;

    Model* model = nullptr;
    ModelNode* node = nullptr;
    uint32_t colour = kDefaultColour;
    uint8_t enabled = 1;
    float widthScale = 1.0f;

private:
    ModelBeam() : Task(kClassIndex) {}
};
