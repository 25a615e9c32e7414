#pragma once
// Start-up of the graphics emulation and the selection of the pipeline that the current state needs:
// the key is derived from the state block at every primitive, found in the pipeline table or built from
// generated shaders. Main thread only.
#include <cstdint>

#include "engine/core/String.h"

struct GxPipelineKey;
struct GxStateBlock;
struct GxVertexShaderKey;
struct GxPixelShaderKey;

// Primitive codes that take a geometry stage.
constexpr uint32_t kGxLines = 0xA8;
constexpr uint32_t kGxLineStrip = 0xB0;
constexpr uint32_t kGxPoints = 0xB8;
inline bool GxPrimitiveHasGeometry(uint32_t primitive)
{
    return primitive == kGxLines || primitive == kGxLineStrip || primitive == kGxPoints;
}

// The shader generators fill the sources from a key; the geometry source is asked for only for points
// and lines. Until they are set (or after setting null) every source is empty text, which is what a
// stage without a template generates. GxStartEmulation installs the real generators when none are set.
using GxVertexShaderGenerator = void (*)(GxStateBlock& state, const GxVertexShaderKey& key, bool withGeometry,
                                         String& vertexSource, String& geometrySource);
using GxPixelShaderGenerator = void (*)(GxStateBlock& state, const GxPixelShaderKey& key, String& pixelSource);
void GxSetShaderGenerators(GxVertexShaderGenerator vertex, GxPixelShaderGenerator pixel);

// Run last by GxStartEmulation: the texture cache's creation (GxCreateTextureCache), which null restores.
using GxStartHook = void (*)();
void GxSetStartHook(GxStartHook hook);

// Told the key of every pipeline that is generated and compiled because the table had none (a key the
// cache file replayed is found and never told); null tells nobody. Main thread.
using GxNewPipelineHook = void (*)(const GxPipelineKey& key);
void GxSetNewPipelineHook(GxNewPipelineHook hook);

// Creates and publishes the context and the state block, loads the templates, replays
// "Shaders\pipeline.win32.cache" when it opens, marks everything dirty and runs the start hook.
void GxStartEmulation();
// Releases everything GxStartEmulation made and clears the published instances.
void GxShutdownEmulation();

// Derives both key halves from the state block for vertex format `format` and the primitive, selects the
// pipeline, and says whether the caller must flush its batch and apply the pipeline.
bool GxUpdatePipelineKey(uint32_t format, uint32_t primitive);
// Makes the pipeline of the current key current, building it when the table has none; false when
// nothing had to change.
bool GxSelectPipeline();
// Key, pixel and vertex constants to their defaults; no current pipeline.
void GxResetPipelineState();
// Both key flags, both vertex-constant flags and the pixel-constant flag.
void GxMarkAllDirty();
