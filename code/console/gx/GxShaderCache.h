#pragma once
// One cache of compiled shaders per stage. Generated sources are identified by a 64-bit hash of their
// text, so identical text compiles once per process and a source that failed to compile is remembered
// and never retried. An entry's index is its position and never changes.
//
// The render thread reads entries by index (shader binds) while the main thread may append new ones, so
// entries live in fixed chunks that never move: a published entry stays at its address for the life of
// the cache, and the entry count is published only after the entry is complete.
#include <atomic>
#include <cstdint>

#include "engine/core/String.h"
#include "platform/d3d11/D3D11.h"
#include "platform/d3dcompiler/D3DCompiler.h"

class File;

enum GxShaderStage : uint32_t { GxStageVertex = 0, GxStageGeometry = 1, GxStagePixel = 2 };

struct GxShaderCacheEntry {
    String source; // empty for entries replayed from the pipeline cache file
    uint64_t hash = 0;
    ID3DBlob* code = nullptr;             // owned; none when compilation failed
    ID3D11DeviceChild* shader = nullptr; // owned; the stage's shader type; none without code

    GxShaderCacheEntry() = default;
    GxShaderCacheEntry(const GxShaderCacheEntry&) = delete;
    GxShaderCacheEntry& operator=(const GxShaderCacheEntry&) = delete;
    ~GxShaderCacheEntry();
};

// The compiler the caches call; D3DCompile unless a test replaces it.
using GxCompileFn = HRESULT (*)(const void* source, size_t sourceSize, const char* sourceName,
                                const D3D_SHADER_MACRO* defines, ID3DInclude* include, const char* entryPoint,
                                const char* target, UINT flags1, UINT flags2, ID3DBlob** code, ID3DBlob** errors);

class GxShaderCache {
public:
    static constexpr int32_t kNoEntry = -1;
    static constexpr uint32_t kBuckets = 1024;
    static constexpr uint32_t kChunkEntries = 1024;
    static constexpr uint32_t kMaxChunks = 256;
    static constexpr uint32_t kMaxEntries = kChunkEntries * kMaxChunks;
    // Optimisation level 3 and column-major matrices.
    static constexpr UINT kCompileFlags = D3DCOMPILE_OPTIMIZATION_LEVEL3 | D3DCOMPILE_PACK_MATRIX_COLUMN_MAJOR;

    explicit GxShaderCache(GxShaderStage stage);
    GxShaderCache(const GxShaderCache&) = delete;
    GxShaderCache& operator=(const GxShaderCache&) = delete;
    ~GxShaderCache();

    // The device that creates the shaders; not owned.
    void SetDevice(ID3D11Device* newDevice) { device = newDevice; }
    ID3D11Device* Device() const { return device; }
    GxShaderStage Stage() const { return stage; }
    // "vs_5_0", "gs_5_0" or "ps_5_0".
    const char* Profile() const;

    // The entry of this text, compiling it when its hash is new. A failed compile is reported and
    // leaves an entry without code. kNoEntry only when the cache is full.
    int32_t Compile(const String& source);

    // Appends an entry without source text; code (taken over, may be null) gets the stage's shader
    // created from it. kNoEntry, releasing code, when the cache is full.
    int32_t AppendCompiled(uint64_t hash, ID3DBlob* code);
    // Makes the hash find index, replacing the index it found before.
    void EnterHash(uint64_t hash, int32_t index);
    // The index the hash finds, or kNoEntry.
    int32_t Lookup(uint64_t hash) const;

    // Safe on any thread for an index the main thread has handed over; null for kNoEntry or an index
    // past the published entries.
    const GxShaderCacheEntry* Entry(int32_t index) const;
    uint32_t Count() const { return count.load(std::memory_order_acquire); }

    // One section of the pipeline cache file (GxPipelineCache.cpp): a count, then per entry the source
    // hash, the code size and the code, numbers in the stream's byte order. Read appends the entries and
    // enters their hashes (an entry without code is not entered); it stops at the first short read or
    // size beyond the bytes left and gives false.
    bool Read(File& file);
    bool Write(File& file) const;

    // Releases every entry and empties the index (emulation shut-down).
    void Clear();

    // h = h * 33 + signed byte, from 0, modulo 2^64.
    static uint64_t HashText(const char* text, uint32_t length);
    static uint32_t Bucket(uint64_t hash);
    static void SetCompiler(GxCompileFn compiler);

private:
    struct Node {
        uint32_t low;
        uint32_t high;
        int32_t index;
        Node* next;
    };

    // Takes a fresh entry at the end; null when the cache is full. The caller fills it, then Publish.
    GxShaderCacheEntry* Reserve();
    int32_t Publish();
    void CreateShader(GxShaderCacheEntry& entry);
    void ReportFailure(const String& source, ID3DBlob* errors) const;

    GxShaderStage stage;
    ID3D11Device* device = nullptr;
    GxShaderCacheEntry* chunks[kMaxChunks] = {};
    std::atomic<uint32_t> count{0};
    Node* buckets[kBuckets] = {};
};
