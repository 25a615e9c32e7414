// Fuzz target of the "#FILTER" block of a scene's parameter text: any bytes, with their size. The read must
// stay inside the text, leave the filter either on (off byte clear) or off, and change the parameters only
// when the block's first value asks to replace them.
#include <cstdint>
#include <cstring>
#include <vector>

#include "game2/effect/FilmFilter.h"
#include "game2/effect/FilmNoiseParams.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A copy of exactly size bytes, so the sanitizer sees any read past the text.
    std::vector<char> text(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size);
    FilmNoiseParams& params = FilmNoiseFilter();
    for (int32_t i = 0; i < FilmNoiseParams::kValues; ++i)
        params.values[i] = 1000 + i;
    const FilmNoiseParams before = params;
    ReadFilterParams(text.data(), int32_t(size < 0x7FFFFFFF ? size : 0x7FFFFFFF));
    const bool on = FilmFilter::Enabled();
    if (FilmFilter::IsOff() == on)
        __builtin_trap();
    const bool changed = std::memcmp(before.values, params.values, sizeof params.values) != 0;
    if (changed && !on)
        __builtin_trap();
    return 0;
}
