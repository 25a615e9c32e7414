#pragma once
// The cat's weights as the displays write them: grams in decimal, or pounds for the language that uses
// them (grams x 2.2046 / 1000 printed with six decimals and cut to four characters, so 5000 g reads
// "11.0"). Texts never pass the buffer: they are cut to size - 1 characters.
#include <cstddef>
#include <cstdint>

// The language whose displays show pounds.
constexpr int32_t kCatPoundsLanguage = 1;

void CatGramsText(int32_t grams, char* out, size_t size);
void CatPoundsText(int32_t grams, char* out, size_t size);
// Grams or pounds by the language.
void CatWeightText(int32_t grams, int32_t language, char* out, size_t size);
