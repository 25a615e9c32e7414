#pragma once
// WebM movies for the movie tests: an EBML header, one segment with its info (millisecond time codes),
// the track list and clusters of simple blocks. Pictures come from the VP9 or VP8 encoder, sound from the
// Vorbis encoder; tracks and blocks may carry anything, for broken and hostile variants.
#include <cstdint>
#include <string>
#include <vector>

#include "support/OggVorbisWriter.h"

struct WebmTrack {
    uint64_t number = 1;
    uint8_t type = 1; // 1 video, 2 audio
    std::string codecId;
    std::vector<uint8_t> codecPrivate;
    uint32_t width = 0; // video
    uint32_t height = 0;
    uint32_t channels = 0; // audio
    double rate = 0.0;
};

struct WebmBlock {
    uint64_t track = 1;
    int64_t timeMs = 0;
    bool key = true;
    std::vector<uint8_t> data;
};

// Blocks go in their order; a new cluster starts every clusterBlocks blocks.
std::vector<uint8_t> WriteWebm(const std::vector<WebmTrack>& tracks, const std::vector<WebmBlock>& blocks,
                               uint32_t clusterBlocks = 8);

// Xiph lacing of header packets into codec-private data: count - 1, the lace sizes of all but the last,
// then the packets.
std::vector<uint8_t> XiphLace(const std::vector<std::vector<uint8_t>>& packets);

// VP9 key and inter frames of width x height pictures, one per luma value, each picture a flat grey of
// that value with neutral chroma.
std::vector<std::vector<uint8_t>> EncodeVp9Frames(uint32_t width, uint32_t height, const std::vector<uint8_t>& lumas);
// The same pictures from the VP8 encoder.
std::vector<std::vector<uint8_t>> EncodeVp8Frames(uint32_t width, uint32_t height, const std::vector<uint8_t>& lumas);

// How a movie lays out its tracks: the picture codec, the sound (none when soundFrames is 0), and where
// each track starts. Blocks go in time order (sound first at equal times); sound packets are spread
// evenly from soundStart over the sound's length, pictures fps apart from pictureStart.
struct MovieLayout {
    bool vp8 = false;
    uint32_t bitDepth = 8; // VP9 only: 10 or 12 for a high-depth stream
    uint32_t channels = 0;
    uint32_t rate = 0;
    uint32_t soundFrames = 0;
    VorbisSound sound;
    // The sound's packets as they are, in place of encoding it (soundFrames still tells its length).
    const VorbisPackets* packets = nullptr;
    double soundStart = 0.0;
    double pictureStart = 0.0;
};

std::vector<uint8_t> WriteMovie(uint32_t width, uint32_t height, const std::vector<uint8_t>& lumas, double fps,
                                const MovieLayout& layout);

// A movie of VP9 pictures fps apart (one per luma value) and, with soundFrames > 0, a Vorbis tone of that
// many frames from the start.
std::vector<uint8_t> WriteTestMovie(uint32_t width, uint32_t height, const std::vector<uint8_t>& lumas, double fps,
                                    uint32_t channels = 0, uint32_t rate = 0, uint32_t soundFrames = 0);
