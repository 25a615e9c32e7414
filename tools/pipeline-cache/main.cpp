// Builds the graphics emulation's pipeline cache file, which ships beside the program and which the
// emulation replays at start-up so that listed keys are drawn without generating or compiling anything:
//   pipeline-cache --templates <folder> --out <file> <key list>...
// The templates folder holds the "Shaders" folder of the shader templates. Each key list is text: one
// pipeline key per line as the 590 hexadecimal digits of its 295 bytes in the cache file; blank lines and
// lines that begin with '#' are skipped. Every key is built as the emulation builds an unseen key (shaders
// generated from the templates and compiled, identical sources once), in list order, and the shader
// caches and the pipeline table are written out. A malformed line or a shader that does not compile stops
// the run with a message and exit code 1, and no file is written.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "console/gx/GxPipeline.h"
#include "console/gx/GxPipelineCache.h"
#include "console/gx/GxPipelineKey.h"
#include "console/gx/GxPipelineSelection.h"
#include "console/gx/GxShaderCache.h"
#include "console/gx/GxStateBlock.h"
#include "engine/core/NumberText.h"
#include "engine/files/FileSystem.h"
#include "engine/files/HostFileSystem.h"
#include "engine/files/MemoryStream.h"
#include "engine/files/Stream.h"

namespace {

bool ParseKey(const std::string& line, uint8_t bytes[kGxKeyFileBytes])
{
    if (line.size() != 2 * kGxKeyFileBytes)
        return false;
    for (uint32_t i = 0; i < kGxKeyFileBytes; ++i) {
        const int high = HexDigitValue(line[2 * i]);
        const int low = HexDigitValue(line[2 * i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes[i] = uint8_t(high << 4 | low);
    }
    return true;
}

bool Compiled(const GxShaderCache* cache, int32_t index)
{
    const GxShaderCacheEntry* entry = cache != nullptr ? cache->Entry(index) : nullptr;
    return entry != nullptr && entry->code != nullptr;
}

// Builds the key's pipeline (or finds it, for a key listed twice); false when a stage did not compile.
bool Build(const GxPipelineKey& key)
{
    GxStateBlock& state = GxState();
    state.vertexKey = key.vertex;
    state.pixelKey = key.pixel;
    state.vertexKey.dirty = 1;
    state.pixelKey.dirty = 1;
    GxSelectPipeline();
    const GxVertexProgram* vertex = state.current.vertex.Get();
    const GxPixelProgram* pixel = state.current.pixel.Get();
    return vertex != nullptr && pixel != nullptr && Compiled(vertex->vertexCache, vertex->vertexIndex)
           && (vertex->geometryIndex == GxShaderCache::kNoEntry
               || Compiled(vertex->geometryCache, vertex->geometryIndex))
           && Compiled(pixel->pixelCache, pixel->pixelIndex);
}

bool BuildList(const char* path)
{
    RefPtr<File> file = FileSystem::Open(String(path), kOpenRead);
    if (!file) {
        fprintf(stderr, "%s: cannot be read\n", path);
        return false;
    }
    const String text = Stream::ReadAllText(*file);
    const std::string all(text.CStr(), text.Length());
    size_t start = 0;
    for (uint32_t number = 1; start < all.size(); ++number) {
        size_t end = all.find('\n', start);
        end = end == std::string::npos ? all.size() : end;
        std::string line = all.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        uint8_t bytes[kGxKeyFileBytes];
        GxPipelineKey key;
        if (!ParseKey(line, bytes)) {
            fprintf(stderr, "%s:%u: not a key of %u hexadecimal digits\n", path, number, 2 * kGxKeyFileBytes);
            return false;
        }
        GxReadKeyBytes(bytes, key);
        if (!Build(key)) {
            fprintf(stderr, "%s:%u: a shader of this key does not compile\n", path, number);
            return false;
        }
    }
    return true;
}

bool WriteOut(const char* path)
{
    MemoryStream out(1 << 16);
    if (!GxWritePipelineCache(GxState(), out)) {
        fprintf(stderr, "%s: the cache does not fit in memory\n", path);
        return false;
    }
    FILE* file = fopen(path, "wb");
    const bool ok = file != nullptr && fwrite(out.buffer, 1, out.length, file) == out.length;
    if (file == nullptr || fclose(file) != 0 || !ok) {
        fprintf(stderr, "%s: cannot be written\n", path);
        remove(path);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const char* templates = nullptr;
    const char* out = nullptr;
    std::vector<const char*> lists;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--templates") == 0 && i + 1 < argc)
            templates = argv[++i];
        else if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc)
            out = argv[++i];
        else
            lists.push_back(argv[i]);
    }
    if (templates == nullptr || out == nullptr) {
        fprintf(stderr, "usage: pipeline-cache --templates <folder> --out <file> <key list>...\n");
        return 1;
    }
    FileSystem::Create(RefPtr<FileSystemDriver>(new HostFileSystem()));
    FileSystem::MountFolder(false, String(templates));
    // Without a render device the emulation generates and compiles but makes no device objects.
    GxStartEmulation();
    if (GxState().templates[GxStageVertex] == nullptr || GxState().templates[GxStagePixel] == nullptr) {
        fprintf(stderr, "%s: no shader templates in its \"Shaders\" folder\n", templates);
        return 1;
    }
    // Only the listed keys go into the file, whatever the folder's own cache file held.
    GxState().current = GxPipeline();
    GxState().pipelines.Clear();
    GxState().vertexShaders.Clear();
    GxState().geometryShaders.Clear();
    GxState().pixelShaders.Clear();
    for (const char* list : lists)
        if (!BuildList(list))
            return 1;
    return WriteOut(out) ? 0 : 1;
}
