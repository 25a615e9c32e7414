#pragma once
// Small pieces the burst effects (explosion, smoke, muzzle flash, hit burst, point spark, finish blow)
// share: colour words, random directions and the scaled-time rule. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/effect/EffectPrim.h"

// A colour word with red in bits 0-7, then green, blue, and alpha in bits 24-31, as four channels.
EffectColor EffectColorFromLowRed(uint32_t word);
// v scaled to length 1; a vector whose three components are all 0 takes x = 1 first.
Vec3 UnitOrPlusX(Vec3 v);
// Three GameRandom draws of -1000..1000 (x, y, z), normalised; (1, 0, 0) when all three are 0.
Vec3 RandomBurstDirection();
// The time scale the scaled effects step by: the game's, while a player exists whose special mode is not
// running; 1.0 otherwise.
float EffectTimeRate();
// A frame count kept within what a quad's fade counts (0 to 65535).
uint16_t FadeFrames(int32_t frames);
