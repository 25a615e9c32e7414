#pragma once
// Small routines beside the dynamics: a weighted pick of one of four from the game's generator, a float
// remainder, the virtual screen's bounds with margins, and the characters of a code-page text (a byte in
// 129-159 or 224-252 leads a two-byte character). Main thread only.
#include <cstdint>

#include "game2/system/util/GameVector.h"

// One draw n of the game's generator in 0 .. w0 + w1 + w2 + w3, then 0 when n < w0, 1 when n < w0 + w1,
// 2 when n < w0 + w1 + w2 and w2 > 0, else 3 when w3 > 0, else 0. Weights below 0 count as 0.
int32_t PickWeighted4(int32_t w0, int32_t w1, int32_t w2, int32_t w3);
// a - trunc(a / b) x b.
float FloatRemainder(float a, float b);
// True when x lies outside [marginX, screen width - marginX] or y outside [marginY, 480 - marginY]; the
// width is the current aspect mode's.
bool IsOffScreen(const Vec4& point, float marginX, float marginY);
// Pulls x and y into the same ranges; true when either changed.
bool ClampToScreen(Vec4& point, float marginX, float marginY);
// The n-th character (from 0) of text as a 16-bit code (a two-byte character as lead << 8 | trail), or 0
// past the end. A lead byte whose next byte ends the text is a character of its own and ends the text.
uint16_t NthSjisChar(const char* text, int32_t n);
// The characters of text, two-byte ones counting once.
int32_t CountSjisChars(const char* text);
