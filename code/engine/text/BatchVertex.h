#pragma once
// The vertex of the engine's 2D batches (the quad rings' vertex), the 2D transform their writers apply and
// a draw record of a batch: one run of one texture and primitive type.
#include <cstdint>

#include "engine/core/RefCounted.h"
#include "engine/render/QuadRenderer.h"
#include "platform/d3d11/D3D11.h"

using BatchVertex = QuadVertex;

// Maps (x, y) to (m[0][0] x + m[0][1] y + m[0][2], m[1][0] x + m[1][1] y + m[1][2]).
struct Transform2x3 {
    float m[2][3];
};

static_assert(sizeof(Transform2x3) == 24, "six floats");

inline void TransformPoint(const Transform2x3& t, float x, float y, float* outX, float* outY)
{
    *outX = t.m[0][0] * x + t.m[0][1] * y + t.m[0][2];
    *outY = t.m[1][0] * x + t.m[1][1] * y + t.m[1][2];
}

// One run. Its vertices (and indices) follow those of the record before it in the rings, except that a
// run that would pass a ring's end starts at position 0. The record holds a reference to its view.
struct BatchDrawRecord {
    ComPtr<ID3D11ShaderResourceView> view;
    uint32_t type;
    uint32_t vertexCount;
    uint32_t indexCount;
};
