#pragma once
// The film-noise filter's settings: its on/off value and the seven values after it, as a "#FILTER" block
// of a parameter text gives them and as the scripts set the seven. The film-noise effect reads them.
#include <cstdint>

struct FilmNoiseParams {
    static constexpr int32_t kValues = 7;
    int32_t on = 0;
    int32_t values[kValues] = {};
};

FilmNoiseParams& FilmNoiseFilter();
