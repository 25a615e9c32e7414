/*
 * Hands every caller the same settings, built on the first call.
 */
#include "game2/effect/FilmNoiseParams.h"

FilmNoiseParams& FilmNoiseFilter()
{
    static FilmNoiseParams params;
    return params;
}
