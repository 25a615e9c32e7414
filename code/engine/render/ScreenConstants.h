#pragma once
// The constant blocks of the built-in screen programs (engine/render/shaders), as ProgramConstantsCommand
// carries them to constant buffer 0 of the vertex and pixel stages.
//
// Vertex block (80 bytes): four transform rows for a row vector (clip = x * row 0 + y * row 1 + row 3)
// read by the transformed programs, then four values: for "screenpos2_col_tex2" the scale (xy) and offset
// (zw) from target pixels to clip space; the others do not read them.
// Pixel block (112 bytes): seven float4s, read by the anti-aliasing program only; the blur block (144
// bytes): texel step (2 floats), tap count, then 16 taps of {offset, weight}.
#include <cstdint>

struct ScreenVertexConstants {
    float transformRows[4][4];
    float values[4];
};

struct ScreenPixelConstants {
    float values[7][4];
};

struct ScreenBlurConstants {
    float values[9][4];
};

static_assert(sizeof(ScreenVertexConstants) == 80 && sizeof(ScreenPixelConstants) == 112
                  && sizeof(ScreenBlurConstants) == 144,
              "the block sizes the programs declare");

// Maps a width x height target's pixels (origin at the top left, y down) to clip space at the given depth,
// with zero values.
inline ScreenVertexConstants OrthographicScreenConstants(float width, float height, float depth = 0.0f)
{
    ScreenVertexConstants c = {};
    c.transformRows[0][0] = width != 0.0f ? 2.0f / width : 0.0f;
    c.transformRows[1][1] = height != 0.0f ? -2.0f / height : 0.0f;
    c.transformRows[2][2] = 1.0f;
    c.transformRows[3][0] = -1.0f;
    c.transformRows[3][1] = 1.0f;
    c.transformRows[3][2] = depth;
    c.transformRows[3][3] = 1.0f;
    return c;
}
