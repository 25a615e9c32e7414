#pragma once
// Colour-combiner presets: 23 numbered programs of the emulation's combiner stages, from plain vertex
// colour to blends of up to four textures. Game code selects one through the render state's preset field
// and never programs stages itself. Two flags and a colour scale vary presets 1 to 11: the alpha flag makes
// the texture give only alpha, the colour flag only colour. Settings go through the cached setters, so
// re-applying a preset sends little more than its stage orders. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

// Programs the render state's preset with its flags and scale; a preset above 22 programs nothing.
void GcApplyTevPreset();
// Each stores and re-applies the preset when the new value differs (flags compared as true or false).
void GcSetAlphaFlag(int32_t flag);
void GcSetColorFlag(int32_t flag);
void GcSetTevColorScale(int32_t scale);

// The light-perspective texture projection that the projected presets load as post-transform matrix 0:
// 45 degrees, aspect 4/3, s and t scaled and offset by 0.5. Built on the first preset applied.
const Mtx34& GcProjectionTexMatrix();
