#pragma once
// The swap chain of an SDL window made for GL. Its one back buffer is an ordinary 2D texture of the
// device, addressed from its top row as every texture of the layer is; Present copies it, turned upside
// down and stretched to the window's drawable, into the window's framebuffer with the device's own
// context, then swaps the window. Present runs on the thread that owns the immediate context.
//
// Differences from the system's swap chains: only buffer 0 exists whatever the count (the discard
// effect lets nobody see the others); ResizeBuffers does not refuse while references to the old buffer
// are held elsewhere: those keep the old texture alive, and it is no longer presented; multisampled
// buffers are refused.
#include "platform/d3d11/D3D11.h"

// The factory's CreateSwapChain: `device` must be a device of this layer and desc->OutputWindow an
// SDL window (HWND is the SDL_Window*) that the device's context can present to: one created with
// SDL_WINDOW_OPENGL, or any window for the null driver.
HRESULT CreateGlSwapChain(IDXGIFactory* factory, IUnknown* device, const DXGI_SWAP_CHAIN_DESC* desc,
    IDXGISwapChain** swapChain);

constexpr UINT DXGI_PRESENT_TEST = 0x1;
constexpr HRESULT DXGI_ERROR_NOT_CURRENTLY_AVAILABLE = int32_t(0x887A0022);
