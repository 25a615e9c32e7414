#pragma once
// What the model drawing, its lighting and the mesh draw share between calls on the main thread: the model
// being drawn, the shadow pass's two flags, and the mesh draw's memory of the state it set last. The memory
// is cleared at the start of every model and when lighting ends, so the first mesh after either sets its
// whole state.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class Model;
struct ModelMaterial;
struct ModelNode;

struct ModelDrawState {
    Model* drawing = nullptr;
    // While set the shadow texture is being rendered: models neither set up nor end lighting themselves,
    // and the point-light setters reload the point light at once.
    uint8_t shadowTextureRender = 0;
    uint8_t receiverPass = 0;
    const ModelMaterial* lastMaterial = nullptr;
    const ModelNode* lastNode = nullptr;
    const Mtx34* lastMatrix = nullptr; // the matrix last loaded as position matrix 0

    void ClearMeshMemory()
    {
        lastMaterial = nullptr;
        lastNode = nullptr;
        lastMatrix = nullptr;
    }
};

extern ModelDrawState ModelDraw;
