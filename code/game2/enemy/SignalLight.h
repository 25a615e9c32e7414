#pragma once
// What the signal-light registry reads of a signal-light object: the object's own model (whose lamp nodes
// "b", "y" and "r" the registry switches) and the stage node the object was given, which the object records
// when it receives it. The enemy code's signal-light class implements it.
class Model;
struct ModelNode;

class SignalLight {
public:
    virtual Model* LightModel() = 0;
    // Null until the object has received its stage node.
    virtual ModelNode* StageNode() = 0;

protected:
    ~SignalLight() = default;
};
