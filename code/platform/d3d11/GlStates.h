#pragma once
// Validation of buffer and state descriptions as Direct3D checks them, and the GL values of their
// enumerations.
#include "platform/d3d11/D3D11.h"
#include "platform/d3d11/GlApi.h"

HRESULT ValidateBufferDesc(const D3D11_BUFFER_DESC& desc, const D3D11_SUBRESOURCE_DATA* initialData);
// Blend factors and operations are checked for the targets that blend; alpha factors may not name a
// colour.
bool BlendDescIsValid(const D3D11_BLEND_DESC& desc);
bool DepthStencilDescIsValid(const D3D11_DEPTH_STENCIL_DESC& desc);
bool RasterizerDescIsValid(const D3D11_RASTERIZER_DESC& desc);
bool SamplerDescIsValid(const D3D11_SAMPLER_DESC& desc);

GLenum GlCompareFunc(D3D11_COMPARISON_FUNC func);
GLenum GlStencilOp(D3D11_STENCIL_OP op);
GLenum GlBlendFactor(D3D11_BLEND factor);
GLenum GlBlendEquation(D3D11_BLEND_OP op);

// Sets a GL sampler object to a sampler description, its anisotropy held to at most maxAnisotropy (0: the
// context has no anisotropy parameter to set).
void ConfigureGlSampler(GlApi& gl, GLuint sampler, const D3D11_SAMPLER_DESC& desc, GLfloat maxAnisotropy);

// The descriptions Direct3D uses when no state object is bound.
D3D11_BLEND_DESC DefaultBlendDesc();
D3D11_DEPTH_STENCIL_DESC DefaultDepthStencilDesc();
D3D11_RASTERIZER_DESC DefaultRasterizerDesc();
D3D11_SAMPLER_DESC DefaultSamplerDesc();
