#pragma once
// What the run draws need of the quad renderer: its graphics context, the most quads one draw may carry,
// and its shared index buffer of 32-bit quad indices (six a quad).
#include <cstdint>

#include "platform/d3d11/D3D11.h"

class GraphicsContext;

struct BatchDrawTarget {
    GraphicsContext* context;
    uint32_t maxQuadsPerDraw;
    ID3D11Buffer* quadIndexBuffer;
};
