#include "engine/render/DxgiFormatClass.h"

bool DxgiFormatIsBlockCompressed(uint32_t format)
{
    return (format >= 70 && format <= 84) || (format >= 94 && format <= 99);
}

bool DxgiFormatIsTypeless(uint32_t format)
{
    switch (format) {
    case 1: case 5: case 9: case 15: case 19: case 21: case 22: case 23: case 27: case 33: case 39: case 44:
    case 46: case 47: case 48: case 53: case 60: case 70: case 73: case 76: case 79: case 82: case 90: case 92:
    case 94: case 97:
        return true;
    default:
        return false;
    }
}

bool DxgiFormatIsPlanar(uint32_t format)
{
    return (format >= 103 && format <= 106) || format == 110;
}

bool DxgiFormatIsPalettized(uint32_t format)
{
    return format >= 111 && format <= 114;
}
