#pragma once
// Words of the vertex and pixel shader keys, built field by field the way the graphics emulation lays them out.
#include <cstdint>

// Texture coordinate generator word: type, source row, matrix, post matrix and normalisation.
inline uint32_t TexGen(uint32_t type, uint32_t source, uint32_t matrix, uint32_t post = 125, bool normalise = false)
{
    return type | source << 4 | matrix << 9 | (normalise ? 1u : 0u) << 16 | post << 17;
}

// Channel control bits: lighting, ambient source, material source, light mask, diffuse and attenuation.
inline uint32_t Channel(bool lit, uint32_t ambient, uint32_t material, uint32_t mask = 0, uint32_t diffuse = 0,
                        uint32_t attenuation = 2)
{
    return (lit ? 1u : 0u) | ambient << 1 | material << 2 | mask << 3 | diffuse << 11 | attenuation << 13;
}

// Combiner colour word: inputs a-d, operation, bias, scale, clamp, output register and constant selection.
inline uint32_t ColorWord(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t op = 0, uint32_t bias = 0,
                          uint32_t scale = 0, bool clamp = true, uint32_t out = 0, uint32_t ksel = 0)
{
    return a | b << 4 | c << 8 | d << 12 | op << 16 | bias << 20 | scale << 22 | (clamp ? 1u : 0u) << 24 | out << 25
           | ksel << 27;
}

// Combiner stage order word: texture coordinate, texture map, colour channel and the two swap tables.
inline uint32_t Order(uint32_t texCoord, uint32_t texMap, uint32_t channel = 4, uint32_t rasSwap = 0,
                      uint32_t texSwap = 0)
{
    return rasSwap | texSwap << 2 | texCoord << 4 | texMap << 7 | channel << 10;
}
