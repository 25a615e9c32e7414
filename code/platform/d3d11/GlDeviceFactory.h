#pragma once
// Where devices come from: D3D11CreateDevice makes one over an offscreen GL context, or over the null
// driver when that is the selected one (GraphicsDriver.h); tests make either directly.
#include "platform/d3d11/D3D11.h"
#include "platform/d3d11/GlContextHost.h"

#include <memory>

// A device and its immediate context (each with a reference for the caller) over the host's context,
// which must be current on the calling thread.
HRESULT CreateGlDevice(std::unique_ptr<GlContextHost> host, ID3D11Device** device, ID3D11DeviceContext** context);

// The same over an offscreen context; E_FAIL when no OpenGL 4.5 core context can be made. Headless runs
// select SDL's offscreen video driver first.
HRESULT CreateOffscreenDevice(ID3D11Device** device, ID3D11DeviceContext** context);

// The same over the null driver (NullGlContext.h): never fails for want of a display or a GL library.
HRESULT CreateNullDevice(ID3D11Device** device, ID3D11DeviceContext** context);

// The newest feature level that D3D11CreateDevice knows; a list holding a newer one is refused with
// E_INVALIDARG, as a runtime without Direct3D 11.1 does. 11.1 unless a test lowers it.
void SetD3D11RuntimeHighestLevel(D3D_FEATURE_LEVEL level);
