#pragma once
// The traffic signal post (common objects 170, 171 and 172): a bumpable street object whose lamps "b",
// "r" and, on three-lamp posts, "y" the town's signal registry switches. It binds itself to the registry's
// head made from its stage node when it receives the node, and leaves it when it unloads or goes.
// Game thread only.
#include "game2/actor/StreetObject.h"
#include "game2/enemy/SignalLight.h"

class TrafficSignal final : public StreetObject, public SignalLight {
public:
    // Leaves the registry when it still holds a head.
    ~TrafficSignal() override;

    // The common object's loader; on success every node's matrices are kept up to date while hidden.
    bool LoadResources() override;
    // The common object's unload; once it succeeds the registry's head forgets the post.
    bool Unload() override;
    // The common object's protection rule and the model's node, then the post binds to its head.
    void SetModelDrawFlag(void* stageNode) override;

    // --- what the signal registry reads ---
    Model* LightModel() override { return model; }
    ModelNode* StageNode() override { return stageNode; }

    ModelNode* stageNode = nullptr;
    uint8_t bound = 0;
};
