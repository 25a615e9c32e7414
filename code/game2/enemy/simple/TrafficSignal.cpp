/*
 * Ties the post's registry binding to its lifetime: receiving a stage node binds it, a successful
 * unload or the destructor unbinds it.
 */
#include "game2/enemy/simple/TrafficSignal.h"

#include "game2/camera/SignalLightRegistry.h"
#include "game2/model/Model.h"

TrafficSignal::~TrafficSignal()
{
    if (bound != 0)
        SignalLights().UnbindObject(this);
}

bool TrafficSignal::LoadResources()
{
    const bool loaded = CommonCharacter::LoadResources();
    if (loaded && model != nullptr)
        model->SetUpdateWhenHidden();
    return loaded;
}

bool TrafficSignal::Unload()
{
    // A failed unload returns early and so keeps both the binding and the flag.
    if (!CommonCharacter::Unload())
        return false;
    SignalLights().UnbindObject(this);
    bound = 0;
    return true;
}

void TrafficSignal::SetModelDrawFlag(void* node)
{
    CommonCharacter::SetModelDrawFlag(node);
    stageNode = static_cast<ModelNode*>(node);
    if (stageNode == nullptr)
        return;
    SignalLights().BindObject(this);
    bound = 1;
}
