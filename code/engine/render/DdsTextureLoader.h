#pragma once
// Direct3D 11 textures from DDS data in memory: header checks, legacy pixel formats mapped to DXGI
// formats, size limits, per-level initial data and creation of the texture and its view. Every failure
// is a result code and hands out nothing; file data is never trusted for sizes or counts.
#include <cstddef>
#include <cstdint>

#include "engine/render/DdsFormat.h"
#include "engine/render/DxgiFormatInfo.h"
#include "platform/d3d11/D3D11.h"

// The largest sizes Direct3D 11 accepts.
constexpr uint32_t kTextureMaxMipLevels = 15;
constexpr uint32_t kTexture1DMaxWidth = 16384;
constexpr uint32_t kTexture2DMaxSize = 16384;
constexpr uint32_t kTextureCubeMaxSize = 16384;
constexpr uint32_t kTexture3DMaxSize = 2048;
constexpr uint32_t kTextureMaxArraySize = 2048;

// The full form. context (may be null) is used only to generate mips for a one-level texture when a
// view is asked for; maxSize 0 keeps every level. alphaMode (may be null) gets a DdsAlphaMode on success.
HRESULT CreateDdsTextureFromMemory(ID3D11Device* device, ID3D11DeviceContext* context, const uint8_t* data,
                                   size_t size, size_t maxSize, bool forceSrgb, ID3D11Resource** texture,
                                   ID3D11ShaderResourceView** view, uint32_t* alphaMode);
HRESULT CreateDdsTextureFromMemory(ID3D11Device* device, const uint8_t* data, size_t size, size_t maxSize,
                                   bool forceSrgb, ID3D11Resource** texture, ID3D11ShaderResourceView** view,
                                   uint32_t* alphaMode);
HRESULT CreateDdsTextureFromMemory(ID3D11Device* device, const uint8_t* data, size_t size, bool forceSrgb,
                                   ID3D11Resource** texture);

// header and extension (null unless the code is "DX10") as read from the file; data is the pixel data
// after them.
HRESULT CreateTextureFromDds(ID3D11Device* device, ID3D11DeviceContext* context, const DdsHeader& header,
                             const DdsHeaderDx10* extension, const uint8_t* data, size_t size, size_t maxSize,
                             bool forceSrgb, ID3D11Resource** texture, ID3D11ShaderResourceView** view);

// Lays the levels of every array item out over data into initData (mipCount x arraySize records). Levels
// larger than maxSize (when given) are dropped; those of the first item count in skipMip. The size of
// the first kept level is returned in the out sizes.
HRESULT DdsFillInitData(uint32_t width, uint32_t height, uint32_t depth, uint32_t mipCount, uint32_t arraySize,
                        DXGI_FORMAT format, size_t maxSize, size_t bitSize, const uint8_t* bitData,
                        uint32_t* outWidth, uint32_t* outHeight, uint32_t* outDepth, uint32_t* skipMip,
                        D3D11_SUBRESOURCE_DATA* initData);

HRESULT DdsCreateResources(ID3D11Device* device, uint32_t resourceDimension, uint32_t width, uint32_t height,
                           uint32_t depth, uint32_t mipCount, uint32_t arraySize, DXGI_FORMAT format,
                           D3D11_USAGE usage, uint32_t bindFlags, uint32_t cpuAccessFlags, uint32_t miscFlags,
                           bool forceSrgb, bool isCubeMap, const D3D11_SUBRESOURCE_DATA* initData,
                           ID3D11Resource** texture, ID3D11ShaderResourceView** view);

// The DXGI format of a legacy pixel format, or DXGI_FORMAT_UNKNOWN.
DXGI_FORMAT DdsGetDxgiFormat(const DdsPixelFormat& pixelFormat);
// Bytes of one image (one level of one item, one slice) and of its rows.
HRESULT DdsGetSurfaceInfo(uint32_t width, uint32_t height, DXGI_FORMAT format, size_t* outBytes,
                          size_t* outRowBytes);
// extension: null unless the code is "DX10".
uint32_t DdsGetAlphaMode(const DdsHeader& header, const DdsHeaderDx10* extension);
