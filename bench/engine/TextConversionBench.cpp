// Formatting and wide conversion: String::Format sits under most composed engine text and Utf8ToWideTemp
// under every wide system call, so neither may allocate per call beyond the result string.
#include <benchmark/benchmark.h>

#include "engine/core/String.h"
#include "engine/core/TextTemplate.h"
#include "engine/core/Utf.h"
#include "engine/core/WideString.h"

namespace {

void BM_FormatShortInline(benchmark::State& state)
{
    for (auto _ : state) {
        String s = String::Format("%d", 42);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_FormatShortInline);

void BM_FormatPath(benchmark::State& state)
{
    for (auto _ : state) {
        String s = String::Format("shaders/%s.%s", "GxPixelShader_0123", "ps");
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_FormatPath);

void BM_Utf8ToWideTemp(benchmark::State& state)
{
    const char* path = "C:\\Users\\player\\Saved Games\\KVZ2\\saves\\savedata.bin";
    for (auto _ : state)
        benchmark::DoNotOptimize(Utf8ToWideTemp(path));
}
BENCHMARK(BM_Utf8ToWideTemp);

void BM_WideRoundTrip(benchmark::State& state)
{
    const String text("st\xC3\xA4ge_\xE3\x81\x82\xE3\x81\x84_select.bin");
    for (auto _ : state) {
        String back = String::FromWide(WideString::FromUtf8(text));
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_WideRoundTrip);

// One shader-style generation: reset, a few variables, inner blocks, then the text.
void BM_TemplateGeneration(benchmark::State& state)
{
    StringTemplate t;
    t.Parse(String("<!-- BEGIN: stage -->\n"
                   "  r$(n) = tex$(n).Sample(s$(n), uv$(n));\n"
                   "<!-- BEGIN: modulate -->  r$(n) *= color;\n<!-- END: modulate -->"
                   "<!-- END: stage -->\n"
                   "float4 main() : SV_Target { return r0; }\n"));
    const String numbers[4] = {String("0"), String("1"), String("2"), String("3")};
    const String n("n");
    for (auto _ : state) {
        t.Reset();
        for (const String& number : numbers) {
            t.SetVariable(n, number);
            t.EmitBlock("stage", "modulate");
            t.EmitBlock("stage");
        }
        String text = t.GetText();
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_TemplateGeneration);

} // namespace
