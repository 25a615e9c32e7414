/*
 * Makes both buffer rings on one device, trying the second even when the first has failed.
 */
#include "engine/render/GraphicsContext.h"

bool GraphicsContext::Create(ID3D11Device* device, ID3D11DeviceContext1* context)
{
    bool vertices = vertexRing.Create(device, context, D3D11_BIND_VERTEX_BUFFER | D3D11_BIND_INDEX_BUFFER);
    bool constants = constantRing.Create(device, context, D3D11_BIND_CONSTANT_BUFFER);
    return vertices && constants;
}
