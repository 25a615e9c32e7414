#pragma once
// Vorbis sound for the decoders' tests: frames of a tone, encoded at a low quality, as an Ogg file or as
// the bare packets a container carries.
#include <cstdint>
#include <string>
#include <vector>

// channels 1 or 2; each channel a sine of its own pitch at a quarter of full scale.
std::vector<uint8_t> WriteOggVorbis(uint32_t channels, uint32_t rate, uint32_t frames);

struct VorbisPackets {
    std::vector<std::vector<uint8_t>> headers; // identification, comment, codebooks
    std::vector<std::vector<uint8_t>> audio;
};

// What the bare packets carry: the tone at quality 0.1 by default; noise at a high quality makes large
// packets; a title goes into the comment header.
struct VorbisSound {
    float quality = 0.1f;
    bool noise = false;
    std::string title;
};

// The sound as bare packets; empty when the encoder refuses the format.
VorbisPackets EncodeVorbisPackets(uint32_t channels, uint32_t rate, uint32_t frames, const VorbisSound& sound = {});
