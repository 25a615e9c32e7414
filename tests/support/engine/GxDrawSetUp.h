#pragma once
// Draw set-ups that tests and benchmarks give the graphics emulation through its entry points, the way
// game code does.
#include <cstdint>

// Clip-space x and y are the eye position (an orthographic projection, position matrix 0 the identity and
// current), over a viewport and scissor of width x height console pixels.
void GxSetClipSpaceView(uint32_t width, uint32_t height);
// No depth test or write, no blending, colour and alpha written, no culling; one colour channel, unlit.
void GxSetFlatDrawState();
// Vertex format 0 as a position of three floats and colour 0 in RGBA8 only, no texture coordinates, and one
// combiner stage that gives the rasterised colour and alpha alone.
void GxSetVertexColourOnly();
