#pragma once
// The draw record types the batches store: the device's topology numbers.
#include <cstdint>

#include "platform/d3d11/D3D11.h"

constexpr uint32_t kLineList = D3D11_PRIMITIVE_TOPOLOGY_LINELIST;
constexpr uint32_t kLineStrip = D3D11_PRIMITIVE_TOPOLOGY_LINESTRIP;
constexpr uint32_t kTriangleList = D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST;
constexpr uint32_t kTriangleStrip = D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP;
