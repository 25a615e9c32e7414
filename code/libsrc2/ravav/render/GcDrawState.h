#pragma once
// The render layer's draw state: the call game code makes before a group of draws, and the single parts of
// it. Values outside a table (blend preset above 4, vertex preset above 7) are stored and change nothing
// else, so a later valid request is applied as a change. Main thread only.
#include <cstdint>

// Projection mode 0 3D or 1 2D; blend preset 0 to 4; colour-combiner preset 0 to 22; alpha flag 0 or 1;
// vertex preset 0 to 7. Drops the state caches, so everything it sets is sent even when unchanged.
void GcSetDrawState(int32_t projectionMode, int32_t blendPreset, int32_t tevPreset, int32_t alphaFlag,
                    int32_t vertexPreset);

// Left, top, right, bottom in console pixels; nothing when all four are the stored ones.
void GcSetScissor(uint32_t left, uint32_t top, uint32_t right, uint32_t bottom);
// Sends the stored rectangle; nothing without a video mode.
void GcApplyScissor();

// Key: byte 0 test on, byte 1 comparison, byte 2 bit 0 write on. Cached; nothing while the z-mode lock is
// set. The comparison becomes 7 (always) when the test is off.
void GcSetZMode(uint32_t key);
// Stores the z state pair and sets the depth mode from it.
void GcSetZState(bool test, bool write, uint32_t comparison);

// 0 additive, 1 subtractive, 2 multiply, 3 alpha blend, 4 off.
void GcSetBlendPreset(int32_t preset);
// The vertex descriptor of one of eight fixed vertex layouts.
void GcSetVertexPreset(int32_t preset);
