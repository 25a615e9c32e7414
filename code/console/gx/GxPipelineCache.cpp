/*
 * Saves and restores the generated shaders and the pipelines made from them. The stream holds the
 * vertex, geometry and pixel caches in that order, then a count and fixed-size pipeline records.
 * Records name shaders by their index in those caches, so the caches must be read first and their
 * entries must keep their order. Reading rebuilds the program objects and input layouts from the
 * records; the write side has to mirror any change in layout.
 */
#include "console/gx/GxPipelineCache.h"

#include "console/gx/GxPipeline.h"
#include "console/gx/GxStateBlock.h"
#include "engine/files/FileSystem.h"

const char* const kGxPipelineCacheFile = "Shaders\\pipeline.win32.cache";

namespace {

// Used to check a count or size from the file before acting on it. An error gives 0, which makes a
// check for any nonzero size fail, and the position test keeps the subtraction from wrapping.
uint64_t BytesLeft(File& file)
{
    const uint64_t length = file.GetLength();
    const uint64_t position = file.Tell();
    if (length == kFileError64 || position == kFileError64 || position > length)
        return 0;
    return length - position;
}

bool ReadExact(File& file, void* out, uint32_t size)
{
    // A size of 0 succeeds without touching the file; a short read counts as failure.
    return size == 0 || file.Read(out, size) == size;
}

bool ReadU32(File& file, uint32_t& out)
{
    if (!ReadExact(file, &out, 4))
        return false;
    if (file.byteSwap)
        out = __builtin_bswap32(out);
    return true;
}

bool ReadU64(File& file, uint64_t& out)
{
    if (!ReadExact(file, &out, 8))
        return false;
    if (file.byteSwap)
        out = __builtin_bswap64(out);
    return true;
}

bool WriteExact(File& file, const void* bytes, uint32_t size)
{
    return size == 0 || file.Write(bytes, size) == size;
}

bool WriteU32(File& file, uint32_t value)
{
    if (file.byteSwap)
        value = __builtin_bswap32(value);
    return WriteExact(file, &value, 4);
}

bool WriteU64(File& file, uint64_t value)
{
    if (file.byteSwap)
        value = __builtin_bswap64(value);
    return WriteExact(file, &value, 8);
}

// Puts the value together byte by byte, so p needs no alignment. Bytes 01 00 00 00 give 1, or
// 0x01000000 with swap.
uint32_t LoadU32(const uint8_t* p, bool swap)
{
    uint32_t v = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16
                 | static_cast<uint32_t>(p[3]) << 24;
    return swap ? __builtin_bswap32(v) : v;
}

// The inverse of LoadU32: with the same swap flag, a stored value loads back unchanged.
void StoreU32(uint8_t* p, uint32_t v, bool swap)
{
    if (swap)
        v = __builtin_bswap32(v);
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

bool InCache(int32_t index, const GxShaderCache& cache)
{
    return index >= 0 && static_cast<uint32_t>(index) < cache.Count();
}

bool ReplayPipelines(GxStateBlock& state, File& file)
{
    uint32_t count = 0;
    // The product is taken in 64 bits, since in 32 bits a large count could wrap to a small number
    // and pass.
    if (!ReadU32(file, count) || static_cast<uint64_t>(count) * kGxPipelineRecordBytes > BytesLeft(file))
        return false;
    ID3D11Device* device = state.vertexShaders.Device();
    const bool swap = file.byteSwap != 0;
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t record[kGxPipelineRecordBytes];
        if (!ReadExact(file, record, kGxPipelineRecordBytes))
            return false;
        GxPipelineKey key;
        // The key is handed over as raw bytes; just the three indices after it follow the file's
        // byte swap here.
        GxReadKeyBytes(record, key);
        const int32_t vertexIndex = static_cast<int32_t>(LoadU32(record + kGxKeyFileBytes, swap));
        const int32_t geometryIndex = static_cast<int32_t>(LoadU32(record + kGxKeyFileBytes + 4, swap));
        const int32_t pixelIndex = static_cast<int32_t>(LoadU32(record + kGxKeyFileBytes + 8, swap));
        // Vertex and pixel shaders are required, while kNoEntry is accepted for geometry because
        // it marks a pipeline without that stage.
        if (!InCache(vertexIndex, state.vertexShaders) || !InCache(pixelIndex, state.pixelShaders)
            || (geometryIndex != GxShaderCache::kNoEntry && !InCache(geometryIndex, state.geometryShaders)))
            return false;

        GxPipeline pipeline;
        pipeline.vertex = new GxVertexProgram(&state);
        pipeline.vertex->vertexCache = &state.vertexShaders;
        pipeline.vertex->vertexIndex = vertexIndex;
        if (geometryIndex != GxShaderCache::kNoEntry) {
            pipeline.vertex->geometryTemplate = state.templates[GxStageGeometry].get();
            pipeline.vertex->geometryCache = &state.geometryShaders;
            pipeline.vertex->geometryIndex = geometryIndex;
        }
        // Must follow the assignments of vertexCache and vertexIndex, through which BuildLayout
        // finds the shader code. Its outcome is not checked: without a device or code the pipeline
        // is still stored, with usable false.
        pipeline.vertex->BuildLayout(key.vertex, device);
        pipeline.pixel = new GxPixelProgram();
        pipeline.pixel->pixelTemplate = state.templates[GxStagePixel].get();
        pipeline.pixel->pixelCache = &state.pixelShaders;
        pipeline.pixel->pixelIndex = pixelIndex;
        // When a later record fails, the entries made so far stay in the table until
        // GxReadPipelineCache clears them.
        state.pipelines.Insert(key, pipeline);
    }
    return true;
}

} // namespace

bool GxShaderCache::Read(File& file)
{
    uint32_t entries = 0;
    // Each entry takes at least its hash and its size.
    if (!ReadU32(file, entries) || static_cast<uint64_t>(entries) * 12 > BytesLeft(file))
        return false;
    for (uint32_t i = 0; i < entries; ++i) {
        uint64_t hash = 0;
        uint32_t size = 0;
        // The size is held against the rest of the file before a blob of that size is allocated.
        if (!ReadU64(file, hash) || !ReadU32(file, size) || size > BytesLeft(file))
            return false;
        ID3DBlob* code = nullptr;
        if (size != 0) {
            if (FAILED(D3DCreateBlob(size, &code)) || code == nullptr)
                return false;
            if (!ReadExact(file, code->GetBufferPointer(), size)) {
                // The blob has not been passed on yet, so it has to be released here.
                code->Release();
                return false;
            }
        }
        const int32_t index = AppendCompiled(hash, code);
        if (index == kNoEntry)
            return false;
        // An entry without code still takes an index, which keeps the indices after it in step
        // with the records, but its hash is not entered.
        if (size != 0)
            EnterHash(hash, index);
    }
    return true;
}

bool GxShaderCache::Write(File& file) const
{
    const uint32_t entries = Count();
    if (!WriteU32(file, entries))
        return false;
    for (uint32_t i = 0; i < entries; ++i) {
        const GxShaderCacheEntry& entry = *Entry(static_cast<int32_t>(i));
        // A shader without code is written with size 0 and not left out, for the sake of the
        // indices after it.
        const uint32_t size = entry.code != nullptr ? static_cast<uint32_t>(entry.code->GetBufferSize()) : 0;
        if (!WriteU64(file, entry.hash) || !WriteU32(file, size)
            || (size != 0 && !WriteExact(file, entry.code->GetBufferPointer(), size)))
            return false;
    }
    return true;
}

bool GxReadPipelineCache(GxStateBlock& state, File& file)
{
    state.current = GxPipeline();
    // Clearing drops the table's references to the programs. Render commands hold plain pointers
    // to them, so none may still be waiting to run.
    state.pipelines.Clear();
    // Stops at the first part that fails. The pipelines are then cleared, but shader entries
    // already read are not taken back here.
    const bool ok = state.vertexShaders.Read(file) && state.geometryShaders.Read(file) && state.pixelShaders.Read(file)
                    && ReplayPipelines(state, file);
    if (!ok)
        state.pipelines.Clear();
    state.ResetPipelineState();
    return ok;
}

bool GxWritePipelineCache(GxStateBlock& state, File& file)
{
    // The count goes ahead of the records and must equal the number of entries in the chains,
    // which Insert and Clear keep true.
    if (!state.vertexShaders.Write(file) || !state.geometryShaders.Write(file) || !state.pixelShaders.Write(file)
        || !WriteU32(file, state.pipelines.Count()))
        return false;
    const bool swap = file.byteSwap != 0;
    for (uint32_t bucket = 0; bucket < GxPipelineTable::kBuckets; ++bucket) {
        // Chains are written from the newest entry to the oldest, and reading inserts at the head,
        // so a save and load reverses each chain. Lookup compares keys and does not depend on that
        // order.
        for (const GxPipelineTable::Entry* entry = state.pipelines.Head(bucket); entry != nullptr; entry = entry->next) {
            uint8_t record[kGxPipelineRecordBytes];
            GxWriteKeyBytes(entry->key, record);
            const GxVertexProgram* vertex = entry->pipeline.vertex.Get();
            const GxPixelProgram* pixel = entry->pipeline.pixel.Get();
            // Both programs are dereferenced unchecked, so a pipeline in the table must have both.
            StoreU32(record + kGxKeyFileBytes, static_cast<uint32_t>(vertex->vertexIndex), swap);
            StoreU32(record + kGxKeyFileBytes + 4, static_cast<uint32_t>(vertex->geometryIndex), swap);
            StoreU32(record + kGxKeyFileBytes + 8, static_cast<uint32_t>(pixel->pixelIndex), swap);
            if (!WriteExact(file, record, kGxPipelineRecordBytes))
                return false;
        }
    }
    return true;
}

void GxReloadPipelineCache()
{
    // If the file cannot be opened, the present pipelines stay as they are; if it opens but fails
    // to read, the table ends up empty.
    if (RefPtr<File> file = FileSystem::Open(kGxPipelineCacheFile, kOpenRead | kOpenLoadToMemory)) {
        GxReadPipelineCache(GxState(), *file);
        file->Close();
    }
}
