#pragma once
// Writes an image set as a DDS file: the header (a legacy pixel format where one describes the texture,
// else the "DX10" extension), then every sub-image at its tight pitch, in the set's own order.
#include <cstdint>

#include "engine/files/File.h"
#include "engine/render/DdsFormat.h"
#include "engine/render/TextureImages.h"

constexpr uint32_t kDdsMaxHeaderBytes = kDdsDx10DataOffset;

// Fills header (kDdsMaxHeaderBytes bytes) and gives in required the bytes of it that belong in the file:
// 128 with a legacy pixel format, 148 with the extension. kResultNotSupported for the formats 111 to
// 114; E_INVALIDARG for more than 0xFFFF levels or array items, or a cube set whose array size is not a
// whole number of cubes; E_FAIL for an unknown dimension; a pitch failure as DxgiComputePitch gives it.
HRESULT EncodeDdsHeader(const TextureMetadata& metadata, uint8_t* header, uint32_t* required);

// Writes through file->Write only. E_INVALIDARG for a null file; E_FAIL for a short write, a missing
// sub-image or one whose rows do not fit its own slice; E_POINTER for a sub-image without pixels. On a
// failure the bytes already written stay in the file.
HRESULT WriteDdsFile(const TextureImages& images, File* file);
