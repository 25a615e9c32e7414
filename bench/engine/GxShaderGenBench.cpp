// Graphics emulation shader generation: the text a new pipeline key costs per stage with the shipped
// templates, and the compile of each stage's generated text.
#include <benchmark/benchmark.h>

#include <memory>

#include "console/gx/GxPipelineKey.h"
#include "console/gx/GxShaderGen.h"
#include "engine/core/TextTemplate.h"
#include "engine/files/FileSystem.h"
#include "engine/files/HostFileSystem.h"
#include "engine/files/Stream.h"
#include "platform/d3dcompiler/D3DCompiler.h"

namespace {

// The templates the build copies beside the bench program.
struct Templates {
    // Index 0 is vertex, 1 geometry and 2 pixel, the order shared by kNames, kProfiles and the
    // stage argument of BM_GxCompileGenerated. An entry stays null when its file did not open, so
    // the benchmarks test loaded before they dereference any of them.
    std::unique_ptr<StringTemplate> stages[3];
    bool loaded = false;

    Templates()
    {
        // Leaving here keeps loaded false, and the benchmarks then report a skip.
        if (!FileSystem::Create(RefPtr<FileSystemDriver>(new HostFileSystem())))
            return;
        FileSystem::MountProgramFolder();
        static const char* const kNames[3] = {"Shaders/VertexShaderTemplate.hlsl", "Shaders/GeometryShaderTemplate.hlsl",
                                              "Shaders/PixelShaderTemplate.hlsl"};
        // Set before the loop so that a single missing file clears it for good; a later file that
        // opens does not set it again.
        loaded = true;
        for (int i = 0; i < 3; ++i) {
            RefPtr<File> file = FileSystem::Open(String(kNames[i]), kOpenRead);
            if (!file) {
                loaded = false;
                continue;
            }
            stages[i] = std::make_unique<StringTemplate>();
            stages[i]->Parse(Stream::ReadAllText(*file));
        }
        // The parsed templates outlive the file system. Each file reference ends with its loop
        // pass, so none is still held at this point.
        FileSystem::Shutdown();
    }
};

Templates& Shared()
{
    // Built on the first call and kept for the whole run, so file reading and parsing stay out of
    // the timed loops. A failed load is not tried again.
    static Templates templates;
    return templates;
}

// A lit, textured key with two generators drawn as points, and two combiner stages with fog.
void TypicalKey(GxVertexShaderKey& vertex, GxPixelShaderKey& pixel)
{
    // The lines below set only some of the key's fields; the others keep what the reset gives
    // them, so the reset has to come first.
    GxResetVertexKey(vertex);
    // Each number owns a two-bit field starting at twice its value: 9, 10, 11 and 13 put a 1 at
    // bits 18, 20, 22 and 26.
    for (uint32_t n : {9u, 10u, 11u, 13u})
        GxPutBits(vertex.modes, 2 * n, 2, 1);
    // The packed values must not run into each other: 60 at bit 9 ends at bit 14, 125 at bit 17
    // ends at bit 23, and bit 25 stands alone.
    vertex.texGens[0] = 1 | 4u << 4 | 60u << 9 | 125u << 17 | 1u << 25;
    vertex.texGens[1] = 0 | 1u << 4 | 30u << 9 | 1u << 16 | 64u << 17;
    vertex.flags = 2u << 1 | 1u << 12 | 0xB8u << 14 | 1u << 22;
    vertex.channels[0] = 1 | 1u << 2 | 0x05u << 3 | 2u << 11 | 1u << 13;
    GxResetPixelKey(pixel);
    // The low 16 bits of words 0 and 1 hold four values, one every four bits, so none may exceed
    // 15. Here they are 15, 8, 10 and 15.
    pixel.tevStages[0][0] = 15 | 8u << 4 | 10u << 8 | 15u << 12 | 1u << 24;
    pixel.tevStages[0][1] = 7 | 4u << 4 | 5u << 8 | 7u << 12 | 1u << 24;
    pixel.tevStages[0][2] = 4u << 10;
    pixel.tevStages[1][0] = 0 | 14u << 4 | 13u << 8 | 15u << 12 | 1u << 20 | 1u << 24 | 12u << 27;
    // 28 takes five bits, so from bit 27 it ends exactly at bit 31; a larger value would lose its
    // top bits.
    pixel.tevStages[1][1] = 0 | 6u << 4 | 4u << 8 | 7u << 12 | 1u << 24 | 28u << 27;
    pixel.tevStages[1][2] = 1u << 4 | 1u << 7 | 4u << 10;
    pixel.alphaCompare = 4 | 7u << 3;
    pixel.flags = 2u << 3 | 2u << 10;
}

void BM_GxGenerateVertexAndGeometry(benchmark::State& state)
{
    Templates& t = Shared();
    if (!t.loaded) {
        state.SkipWithError("templates not found beside the bench program");
        return;
    }
    GxVertexShaderKey vertex;
    GxPixelShaderKey pixel;
    TypicalKey(vertex, pixel);
    GxTextTemplateWriter vs(*t.stages[0]), gs(*t.stages[1]);
    // Declared outside the loop so that the last texts are still there for the byte count. The key
    // never changes, so one pass's length stands for every pass.
    String vertexSource, geometrySource;
    for (auto _ : state) {
        GxGenerateVertexShader(&vs, &gs, vertex, vertexSource, geometrySource);
        benchmark::DoNotOptimize(vertexSource.CStr());
    }
    // The iteration count is widened first, which keeps the product in 64 bits.
    state.SetBytesProcessed(int64_t(state.iterations()) * (vertexSource.Length() + geometrySource.Length()));
}
BENCHMARK(BM_GxGenerateVertexAndGeometry);

void BM_GxGeneratePixel(benchmark::State& state)
{
    Templates& t = Shared();
    if (!t.loaded) {
        state.SkipWithError("templates not found beside the bench program");
        return;
    }
    GxVertexShaderKey vertex;
    GxPixelShaderKey pixel;
    TypicalKey(vertex, pixel);
    GxTextTemplateWriter ps(*t.stages[2]);
    String source;
    for (auto _ : state) {
        GxGeneratePixelShader(&ps, vertex, pixel, source);
        benchmark::DoNotOptimize(source.CStr());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * source.Length());
}
BENCHMARK(BM_GxGeneratePixel);

// Compile of the typical key's text for stage 0 vertex, 1 geometry, 2 pixel.
void BM_GxCompileGenerated(benchmark::State& state)
{
    Templates& t = Shared();
    if (!t.loaded) {
        state.SkipWithError("templates not found beside the bench program");
        return;
    }
    GxVertexShaderKey vertex;
    GxPixelShaderKey pixel;
    TypicalKey(vertex, pixel);
    // All three texts are generated whichever stage is asked for, but before the timed loop, so
    // only the compile is measured.
    GxTextTemplateWriter vs(*t.stages[0]), gs(*t.stages[1]), ps(*t.stages[2]);
    String sources[3];
    GxGenerateVertexShader(&vs, &gs, vertex, sources[0], sources[1]);
    GxGeneratePixelShader(&ps, vertex, pixel, sources[2]);
    static const char* const kProfiles[3] = {"vs_5_0", "gs_5_0", "ps_5_0"};
    const int stage = static_cast<int>(state.range(0));
    const String& source = sources[stage];
    for (auto _ : state) {
        ID3DBlob* code = nullptr;
        ID3DBlob* errors = nullptr;
        // There is no include handler and there are no macros, so the generated text has to be
        // complete in itself, with main as its entry point.
        const HRESULT hr = D3DCompile(source.CStr(), source.Length(), nullptr, nullptr, nullptr, "main", kProfiles[stage],
                                      D3DCOMPILE_OPTIMIZATION_LEVEL3 | D3DCOMPILE_PACK_MATRIX_COLUMN_MAJOR, 0, &code,
                                      &errors);
        // The compiler can return messages such as warnings even when it succeeds, so this blob is
        // released before the result is looked at; otherwise each pass could leak one.
        if (errors != nullptr)
            errors->Release();
        if (FAILED(hr)) {
            state.SkipWithError("generated text does not compile");
            // SkipWithError does not leave a range-based loop by itself. Breaking here also avoids
            // the Release below, as a failed compile yields no code blob.
            break;
        }
        code->Release();
    }
}
BENCHMARK(BM_GxCompileGenerated)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
