#pragma once
// What the immediate draws need of the text system's generic 2D batch: its graphics context, the most
// quads one draw may carry, and its shared index buffer of 32-bit quad indices (six a quad). The text
// system's batch fills these; the rest of that batch is its own business.
#include <cstdint>

#include "platform/d3d11/D3D11.h"

class GraphicsContext;

struct GenericBatch {
    GraphicsContext* context;
    uint32_t maxQuadsPerDraw;
    ID3D11Buffer* quadIndexBuffer;
};
