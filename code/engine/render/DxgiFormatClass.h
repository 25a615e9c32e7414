#pragma once
// The classes of DXGI formats (by format number) that the texture file code sorts formats into.
#include <cstdint>

bool DxgiFormatIsBlockCompressed(uint32_t format);
// Includes the partly typeless depth formats (21, 22, 46, 47).
bool DxgiFormatIsTypeless(uint32_t format);
bool DxgiFormatIsPlanar(uint32_t format);
bool DxgiFormatIsPalettized(uint32_t format);
