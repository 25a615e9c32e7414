/*
 * Compiles generated shader text and hands out stable indices for the results. Compile hashes the
 * text, returns the known index when the hash is found, and otherwise goes through Reserve, the
 * compiler, CreateShader, Publish and EnterHash in that order. Another thread sees new entries
 * through the entry count, which is raised with release order after the entry is filled and read
 * with acquire order in Entry. Appending takes no lock and has to stay on one thread.
 */
#include "console/gx/GxShaderCache.h"

#include "console/gx/GxPixelState.h"
#include "engine/core/StringBuilder.h"
#include "engine/render/NumberedSource.h"

namespace {

GxCompileFn g_compiler = D3DCompile;

const char* const kProfiles[3] = {"vs_5_0", "gs_5_0", "ps_5_0"};

} // namespace

GxShaderCacheEntry::~GxShaderCacheEntry()
{
    if (shader != nullptr)
        shader->Release();
    if (code != nullptr)
        code->Release();
}

GxShaderCache::GxShaderCache(GxShaderStage stage) : stage(stage)
{
    // Chunk 0 exists for the life of the cache: Clear empties it but leaves it allocated, so the
    // destructor frees it separately.
    chunks[0] = new GxShaderCacheEntry[kChunkEntries];
}

GxShaderCache::~GxShaderCache()
{
    Clear();
    delete[] chunks[0];
}

const char* GxShaderCache::Profile() const
{
    return kProfiles[stage];
}

void GxShaderCache::SetCompiler(GxCompileFn compiler)
{
    g_compiler = compiler != nullptr ? compiler : D3DCompile;
}

uint64_t GxShaderCache::HashText(const char* text, uint32_t length)
{
    uint64_t h = 0;
    // The cast to int8_t fixes the sign whatever the platform's char is, so hashes kept in a cache
    // file still match. The text ab gives 97 * 33 + 98 = 3299; a byte 0xFF counts as -1.
    for (uint32_t i = 0; i < length; ++i)
        h = h * 33 + static_cast<uint64_t>(static_cast<int64_t>(static_cast<int8_t>(text[i])));
    return h;
}

uint32_t GxShaderCache::Bucket(uint64_t hash)
{
    // Multiplying the low half and keeping the top 10 bits gives 0 to 1023, one value per bucket:
    // hash 1 lands in 632. The high half plays no part, so Lookup must compare both.
    return (static_cast<uint32_t>(hash) * 0x9E3779B9u) >> 22;
}

int32_t GxShaderCache::Lookup(uint64_t hash) const
{
    const uint32_t low = static_cast<uint32_t>(hash);
    const uint32_t high = static_cast<uint32_t>(hash >> 32);
    for (const Node* node = buckets[Bucket(hash)]; node != nullptr; node = node->next)
        if (node->low == low && node->high == high)
            return node->index;
    return kNoEntry;
}

void GxShaderCache::EnterHash(uint64_t hash, int32_t index)
{
    const uint32_t low = static_cast<uint32_t>(hash);
    const uint32_t high = static_cast<uint32_t>(hash >> 32);
    Node*& head = buckets[Bucket(hash)];
    for (Node* node = head; node != nullptr; node = node->next) {
        if (node->low == low && node->high == high) {
            node->index = index;
            return;
        }
    }
    head = new Node{low, high, index, head};
}

const GxShaderCacheEntry* GxShaderCache::Entry(int32_t index) const
{
    if (index < 0 || static_cast<uint32_t>(index) >= Count())
        return nullptr;
    // Index 1500, for example, is slot 476 of chunk 1.
    const uint32_t i = static_cast<uint32_t>(index);
    return &chunks[i / kChunkEntries][i % kChunkEntries];
}

GxShaderCacheEntry* GxShaderCache::Reserve()
{
    // The count is not advanced here: until Publish, another call returns the same slot. A relaxed
    // read is enough for the thread that does the appending.
    const uint32_t i = count.load(std::memory_order_relaxed);
    if (i >= kMaxEntries)
        return nullptr;
    GxShaderCacheEntry*& chunk = chunks[i / kChunkEntries];
    if (chunk == nullptr)
        chunk = new GxShaderCacheEntry[kChunkEntries];
    return &chunk[i % kChunkEntries];
}

int32_t GxShaderCache::Publish()
{
    // The value before the increment is the index of the slot Reserve gave out.
    return static_cast<int32_t>(count.fetch_add(1, std::memory_order_release));
}

void GxShaderCache::CreateShader(GxShaderCacheEntry& entry)
{
    // Without code or a device the entry keeps a null shader, so SetDevice must come before
    // entries are added.
    if (entry.code == nullptr || device == nullptr)
        return;
    const void* bytes = entry.code->GetBufferPointer();
    const SIZE_T size = entry.code->GetBufferSize();
    HRESULT hr = E_FAIL;
    switch (stage) {
    case GxStageVertex: {
        ID3D11VertexShader* shader = nullptr;
        hr = device->CreateVertexShader(bytes, size, nullptr, &shader);
        entry.shader = shader;
        break;
    }
    case GxStageGeometry: {
        ID3D11GeometryShader* shader = nullptr;
        hr = device->CreateGeometryShader(bytes, size, nullptr, &shader);
        entry.shader = shader;
        break;
    }
    case GxStagePixel: {
        ID3D11PixelShader* shader = nullptr;
        hr = device->CreatePixelShader(bytes, size, nullptr, &shader);
        entry.shader = shader;
        break;
    }
    }
    if (FAILED(hr) && entry.shader != nullptr) {
        entry.shader->Release();
        entry.shader = nullptr;
    }
}

void GxShaderCache::ReportFailure(const String& source, ID3DBlob* errors) const
{
    StringBuilder report;
    report.Format("Shader compile error: %s, entry point: %s, target: %s\n", "memory", "main", Profile());
    BuildNumberedSource(source.CStr(), report);
    report.AppendChar('\n');
    if (errors != nullptr && errors->GetBufferSize() != 0) {
        const char* log = static_cast<const char*>(errors->GetBufferPointer());
        uint32_t n = static_cast<uint32_t>(errors->GetBufferSize());
        // The log's terminating zeros are dropped because Append is given a length.
        while (n != 0 && log[n - 1] == '\0')
            --n;
        report.Append(log, n);
    }
    GxWarn(report.CStr());
}

int32_t GxShaderCache::Compile(const String& source)
{
    const uint64_t hash = HashText(source.CStr(), source.Length());
    const int32_t known = Lookup(hash);
    if (known != kNoEntry)
        return known;

    // Taken before compiling, so a full cache costs no compile.
    GxShaderCacheEntry* entry = Reserve();
    if (entry == nullptr) {
        GxWarn("Shader cache full: shader not compiled");
        return kNoEntry;
    }
    ID3DBlob* code = nullptr;
    // Empty text comes only from a stage without its template, which the template load has named: it is
    // kept as a failed entry without a compile whose report would only blame an empty shader.
    if (source.Length() != 0) {
        ID3DBlob* errors = nullptr;
        const HRESULT hr = g_compiler(source.CStr(), source.Length(), nullptr, nullptr, nullptr, "main", Profile(),
                                      kCompileFlags, 0, &code, &errors);
        if (FAILED(hr) || code == nullptr) {
            ReportFailure(source, errors);
            if (code != nullptr)
                code->Release();
            code = nullptr;
        }
        if (errors != nullptr)
            errors->Release();
    }

    // A failed compile arrives here with null code and is published like a success, which keeps
    // its text from being compiled again.
    entry->source = source;
    entry->hash = hash;
    entry->code = code;
    CreateShader(*entry);
    const int32_t index = Publish();
    EnterHash(hash, index);
    return index;
}

int32_t GxShaderCache::AppendCompiled(uint64_t hash, ID3DBlob* code)
{
    GxShaderCacheEntry* entry = Reserve();
    if (entry == nullptr) {
        if (code != nullptr)
            code->Release();
        return kNoEntry;
    }
    entry->hash = hash;
    entry->code = code;
    CreateShader(*entry);
    // The hash is not entered here; a caller that wants it found uses EnterHash with the returned
    // index.
    return Publish();
}

void GxShaderCache::Clear()
{
    // Zeroing the count first makes Entry return null for old indices, but a pointer obtained
    // earlier would lead to released data, so no thread may still be using entries.
    const uint32_t n = count.exchange(0, std::memory_order_acq_rel);
    for (uint32_t c = 0; c < kMaxChunks; ++c) {
        if (chunks[c] == nullptr)
            continue;
        for (uint32_t i = 0; i < kChunkEntries && c * kChunkEntries + i < n; ++i) {
            GxShaderCacheEntry& entry = chunks[c][i];
            entry.source = String();
            entry.hash = 0;
            if (entry.shader != nullptr)
                entry.shader->Release();
            if (entry.code != nullptr)
                entry.code->Release();
            // Nulled because deleting the chunk runs the entry destructor, which would release
            // again, and because chunk 0 is reused.
            entry.shader = nullptr;
            entry.code = nullptr;
        }
        if (c != 0) {
            delete[] chunks[c];
            chunks[c] = nullptr;
        }
    }
    for (Node*& head : buckets) {
        while (head != nullptr) {
            Node* next = head->next;
            delete head;
            head = next;
        }
    }
}
