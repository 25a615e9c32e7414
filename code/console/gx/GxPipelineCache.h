#pragma once
// The pipeline cache file: the compiled code of the vertex, geometry and pixel shader caches, then the keys
// of a set of pipelines with their three cache indices. Replayed once at start-up so that known keys are
// found without generating or compiling anything. The file is not trusted: every count, size and index
// is checked, and a fault stops the replay with an empty pipeline table, as if the file were absent.
#include <cstdint>

#include "console/gx/GxPipelineKey.h"

struct GxStateBlock;
class File;

extern const char* const kGxPipelineCacheFile;
// 295 bytes of key, then the vertex, geometry (-1: none) and pixel cache indices.
constexpr uint32_t kGxPipelineRecordBytes = kGxKeyFileBytes + 12;

// Empties the pipeline table, reads the three shader sections and replays every pipeline, then resets the
// pipeline state. False when the file was faulty; the table is then empty.
bool GxReadPipelineCache(GxStateBlock& state, File& file);
// Writes the shader caches and the pipeline table in the same layout; false on a short write.
bool GxWritePipelineCache(GxStateBlock& state, File& file);
// Opens the cache file again and replays it.
void GxReloadPipelineCache();
