/*
 * Accumulates scaled time; starting whole at -1 lets frame 0 count as new.
 */
#include "game2/effect/EffectWholeFrame.h"

#include "game2/effect/EffectBurstParts.h"

bool EffectWholeFrame::Advance()
{
    scale = EffectTimeRate();
    time += scale;
    const int32_t w = int32_t(time);
    if (w == whole)
        return false;
    whole = w;
    return true;
}
