#pragma once
// Ogg Vorbis files for the decoder's tests: frames of a tone, encoded at a low quality.
#include <cstdint>
#include <vector>

// channels 1 or 2; each channel a sine of its own pitch at a quarter of full scale.
std::vector<uint8_t> WriteOggVorbis(uint32_t channels, uint32_t rate, uint32_t frames);
