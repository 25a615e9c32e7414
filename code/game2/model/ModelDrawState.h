#pragma once
// What the model drawing, its lighting and the mesh draw share between calls on the main thread: the model
// being drawn, the shadow pass's flags, colour and light view, the draw-wide switches the mesh draw reads,
// and the mesh draw's memory of the state it set last. The memory is cleared at the start of every model
// and when lighting ends, so the first mesh after either sets its whole state.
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
    // Red, green, blue and the shadow strength (alpha); zero until something sets it: no visible shadow.
    uint8_t shadowColour[4] = {};
    // World to the shadow's light view, loaded for the receiver pass's projected texture.
    Mtx34 lightView = {};
    // While set every mesh is drawn without lights.
    uint8_t unlit = 0;
    // The toon stages' colour scale code: 0 (x1) when the stage's colour scale is 1, else 1 (x2).
    uint8_t toonScaleCode = 1;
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
