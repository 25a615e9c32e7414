#pragma once
// A signal-light object over a model of its own and the stage node it was given.
#include "game2/enemy/SignalLight.h"

class FakeSignalLight final : public SignalLight {
public:
    FakeSignalLight(Model* model, ModelNode* stageNode) : model(model), stageNode(stageNode) {}
    Model* LightModel() override { return model; }
    ModelNode* StageNode() override { return stageNode; }

    Model* model;
    ModelNode* stageNode;
};
