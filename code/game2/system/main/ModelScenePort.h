#pragma once
// The model scene as the game's init and step drive it: the light sets, the view frustum and the emptying
// of the deferred model lists. The model drawing subsystem stands behind it once it exists; without one
// installed those steps do nothing.
#include "console/mtx/MtxTypes.h"

struct CameraLookAt;

class ModelScenePort {
public:
    // Clears the light table and the light sets.
    virtual void ResetLighting() = 0;
    virtual void EmptyDeferredLists() = 0;
    // Builds the view frustum of the game camera, then brings the light sets into view space.
    virtual void BuildView(const CameraLookAt& camera, float fieldOfView, float aspect, float nearZ, float farZ) = 0;
    // The main light's direction of the stage light sets.
    virtual Vec3 MainLightDirection() = 0;

protected:
    ~ModelScenePort() = default;
};
