#pragma once
// A generated pipeline: a vertex program (vertex shader, optional geometry shader for points and lines,
// input layout and the vertex layout the converters use) and a pixel program, both counted. The pipeline
// table keeps every pipeline ever built for the rest of the process, so the plain program pointers that
// render commands carry stay valid.
#include <cstdint>

#include "console/gx/GxPipelineKey.h"
#include "console/gx/GxShaderCache.h"
#include "console/gx/GxVertexLayout.h"
#include "engine/core/RefCounted.h"
#include "engine/core/String.h"

struct GxStateBlock;
class StringTemplate;

class GxVertexProgram : public RefCounted {
public:
    explicit GxVertexProgram(GxStateBlock* owner) : owner(owner) {}

    // Compiles the layout from the key and creates the input layout from its elements and the code of
    // the vertex cache entry, releasing an earlier one. Decides whether the program may draw.
    void BuildLayout(const GxVertexShaderKey& key, ID3D11Device* device);

    GxVertexLayout layout;
    ID3D11InputLayout* inputLayout = nullptr; // owned
    GxStateBlock* owner;
    String source;
    GxShaderCache* vertexCache = nullptr;
    int32_t vertexIndex = GxShaderCache::kNoEntry;
    StringTemplate* geometryTemplate = nullptr;
    GxShaderCache* geometryCache = nullptr;
    int32_t geometryIndex = GxShaderCache::kNoEntry;
    String geometrySource;
    // False when no draw may run with this program: its format has no converter, or its vertex shader has
    // no code and so no input layout. Primitives under it are consumed without a draw.
    bool usable = false;

protected:
    ~GxVertexProgram() override;
};

class GxPixelProgram : public RefCounted {
public:
    StringTemplate* pixelTemplate = nullptr;
    GxShaderCache* pixelCache = nullptr;
    String source;
    int32_t pixelIndex = GxShaderCache::kNoEntry;
};

struct GxPipeline {
    RefPtr<GxVertexProgram> vertex;
    RefPtr<GxPixelProgram> pixel;

    bool CanDraw() const { return vertex && vertex->usable; }
};

// Key to pipeline, 1024 buckets; new entries go to the head of their bucket and none is removed while
// the emulation runs.
class GxPipelineTable {
public:
    static constexpr uint32_t kBuckets = 1024;
    struct Entry {
        GxPipelineKey key;
        GxPipeline pipeline;
        Entry* next;
    };

    GxPipelineTable() = default;
    GxPipelineTable(const GxPipelineTable&) = delete;
    GxPipelineTable& operator=(const GxPipelineTable&) = delete;
    ~GxPipelineTable() { Clear(); }

    static uint32_t Bucket(uint32_t hash) { return (hash * 0x9E3779B9u) >> 22; }
    const Entry* Find(const GxPipelineKey& key) const;
    // The entry takes its own references to both programs.
    const Entry* Insert(const GxPipelineKey& key, const GxPipeline& pipeline);
    // Releases every pipeline and frees the entries.
    void Clear();
    uint32_t Count() const { return count; }
    const Entry* Head(uint32_t bucket) const { return heads[bucket]; }

private:
    uint32_t count = 0;
    Entry* heads[kBuckets] = {};
};
