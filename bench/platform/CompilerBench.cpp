// Compile time of one shader per stage through the HLSL compiler layer: the generated shaders of the
// graphics emulation are compiled on demand, so a cache miss costs this much on the frame that meets it.
#include <benchmark/benchmark.h>

#include <cstring>

#include "platform/d3dcompiler/D3DCompiler.h"

namespace {

const char* const kVertexShader = R"(
cbuffer Transform : register(b0) { float4x4 worldViewProjection; };
struct VsIn { float3 pos : POSITION; float4 color : COLOR0; float2 uv : TEXCOORD0; };
struct VsOut { float4 pos : SV_Position; float4 color : COLOR0; float2 uv : TEXCOORD0; };
VsOut main(VsIn i)
{
    VsOut o;
    o.pos = mul(worldViewProjection, float4(i.pos, 1.0));
    o.color = i.color;
    o.uv = i.uv;
    return o;
}
)";

const char* const kPixelShader = R"(
Texture2D tex : register(t0);
SamplerState smp : register(s0);
struct PsIn { float4 pos : SV_Position; float4 color : COLOR0; float2 uv : TEXCOORD0; };
float4 main(PsIn i) : SV_Target0 { return tex.Sample(smp, i.uv) * i.color; }
)";

void Compile(benchmark::State& state, const char* source, const char* target)
{
    for (auto _ : state) {
        ID3DBlob* code = nullptr;
        ID3DBlob* errors = nullptr;
        HRESULT hr = D3DCompile(source, strlen(source), "bench", nullptr, nullptr, "main", target, 0x8010, 0, &code,
            &errors);
        if (hr < 0 || code == nullptr) {
            state.SkipWithError("compile failed");
            break;
        }
        code->Release();
        if (errors)
            errors->Release();
    }
}

void BM_CompileVertexShader(benchmark::State& state)
{
    Compile(state, kVertexShader, "vs_5_0");
}
BENCHMARK(BM_CompileVertexShader)->Unit(benchmark::kMillisecond);

void BM_CompilePixelShader(benchmark::State& state)
{
    Compile(state, kPixelShader, "ps_5_0");
}
BENCHMARK(BM_CompilePixelShader)->Unit(benchmark::kMillisecond);

} // namespace
