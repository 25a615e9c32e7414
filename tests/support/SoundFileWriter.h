#pragma once
// Writers of small sound files for decoder and probe tests: RIFF wave files with chosen "fmt " fields and
// chunks, AIFF files with chosen rate fields and markers, MPEG audio streams of empty frames, optionally
// behind an ID3v2 tag, and MPEG-1 layer I streams that carry sound.
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace soundfile {

inline void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

inline void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

inline void PutChunk(std::vector<uint8_t>& out, const char id[4], const std::vector<uint8_t>& data)
{
    out.insert(out.end(), id, id + 4);
    Put32(out, uint32_t(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    if (data.size() & 1)
        out.push_back(0);
}

struct WaveFormat {
    uint16_t tag = 1;
    uint16_t channels = 2;
    uint32_t rate = 32000;
    uint16_t bits = 16;
    uint32_t chunkBytes = 16; // past 16: zero-filled extension bytes
};

// "RIFF" size "WAVE", the chunks before the format, "fmt ", then "data" of dataBytes zero bytes.
inline std::vector<uint8_t> WaveFile(const WaveFormat& format, const std::vector<std::pair<std::string, std::vector<uint8_t>>>& before = {},
                                     uint32_t dataBytes = 64)
{
    std::vector<uint8_t> body(4);
    std::memcpy(body.data(), "WAVE", 4);
    for (const auto& [id, data] : before)
        PutChunk(body, id.c_str(), data);
    std::vector<uint8_t> fmt;
    const uint32_t align = format.channels * format.bits / 8;
    Put16(fmt, format.tag);
    Put16(fmt, format.channels);
    Put32(fmt, format.rate);
    Put32(fmt, format.rate * align);
    Put16(fmt, align);
    Put16(fmt, format.bits);
    fmt.resize(format.chunkBytes, 0);
    PutChunk(body, "fmt ", fmt);
    PutChunk(body, "data", std::vector<uint8_t>(dataBytes, 0));
    std::vector<uint8_t> file(4);
    std::memcpy(file.data(), "RIFF", 4);
    Put32(file, uint32_t(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// A "fmt " chunk body: 16 bytes, or 20 with the extra size 2 and the samples per block.
inline std::vector<uint8_t> FormatChunk(uint32_t tag, uint32_t channels, uint32_t rate, uint32_t bits,
                                        uint32_t blockAlign, int32_t samplesPerBlock = -1)
{
    std::vector<uint8_t> fmt;
    Put16(fmt, tag);
    Put16(fmt, channels);
    Put32(fmt, rate);
    Put32(fmt, rate * blockAlign);
    Put16(fmt, blockAlign);
    Put16(fmt, bits);
    if (samplesPerBlock >= 0) {
        Put16(fmt, 2);
        Put16(fmt, uint32_t(samplesPerBlock));
    }
    return fmt;
}

// "RIFF" size "WAVE" and the chunks given, in order.
inline std::vector<uint8_t> WaveChunks(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& chunks)
{
    std::vector<uint8_t> body(4);
    std::memcpy(body.data(), "WAVE", 4);
    for (const auto& [id, data] : chunks)
        PutChunk(body, id.c_str(), data);
    std::vector<uint8_t> file(4);
    std::memcpy(file.data(), "RIFF", 4);
    Put32(file, uint32_t(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// 16-bit samples, little-endian or big-endian.
inline std::vector<uint8_t> Samples16(const std::vector<int16_t>& samples, bool bigEndian = false)
{
    std::vector<uint8_t> out;
    for (int16_t s : samples) {
        const uint16_t v = uint16_t(s);
        out.push_back(uint8_t(bigEndian ? v >> 8 : v));
        out.push_back(uint8_t(bigEndian ? v : v >> 8));
    }
    return out;
}

inline void PutBe16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

inline void PutBe32(std::vector<uint8_t>& out, uint32_t v)
{
    PutBe16(out, v >> 16);
    PutBe16(out, v & 0xFFFF);
}

inline void PutBeChunk(std::vector<uint8_t>& out, const char id[4], const std::vector<uint8_t>& data)
{
    out.insert(out.end(), id, id + 4);
    PutBe32(out, uint32_t(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    if (data.size() & 1)
        out.push_back(0);
}

// The 80-bit rate field: exponent field, then the mantissa's top 16 bits (the rest 0).
inline std::vector<uint8_t> AiffRate(uint16_t exponent, uint16_t mantissaTop)
{
    return {uint8_t(exponent >> 8), uint8_t(exponent), uint8_t(mantissaTop >> 8), uint8_t(mantissaTop), 0, 0, 0, 0,
            0, 0};
}

// "FORM" size "AIFF": COMM (16-bit samples, the rate field given), MARK when markers are given ({id,
// position}, each named "mk"), SSND with the offset given, block size 0 and big-endian samples.
inline std::vector<uint8_t> AiffFile(uint32_t channels, uint32_t frames, const std::vector<uint8_t>& rate,
                                     const std::vector<std::pair<uint32_t, uint32_t>>& markers, uint32_t ssndOffset,
                                     const std::vector<int16_t>& samples)
{
    std::vector<uint8_t> body = {'A', 'I', 'F', 'F'};
    std::vector<uint8_t> comm;
    PutBe16(comm, channels);
    PutBe32(comm, frames);
    PutBe16(comm, 16);
    comm.insert(comm.end(), rate.begin(), rate.end());
    PutBeChunk(body, "COMM", comm);
    if (!markers.empty()) {
        std::vector<uint8_t> mark;
        PutBe16(mark, uint32_t(markers.size()));
        for (const auto& [id, position] : markers) {
            PutBe16(mark, id);
            PutBe32(mark, position);
            // Count byte and name make an odd length: a pad byte follows.
            mark.insert(mark.end(), {2, 'm', 'k', 0});
        }
        PutBeChunk(body, "MARK", mark);
    }
    std::vector<uint8_t> ssnd;
    PutBe32(ssnd, ssndOffset);
    PutBe32(ssnd, 0);
    const std::vector<uint8_t> data = Samples16(samples, true);
    ssnd.insert(ssnd.end(), data.begin(), data.end());
    PutBeChunk(body, "SSND", ssnd);
    std::vector<uint8_t> file = {'F', 'O', 'R', 'M'};
    PutBe32(file, uint32_t(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// An ID3v2.3 tag whose body is bodyBytes zero bytes.
inline std::vector<uint8_t> Id3Tag(uint32_t bodyBytes)
{
    std::vector<uint8_t> tag = {'I', 'D', '3', 3, 0, 0};
    for (int shift = 21; shift >= 0; shift -= 7)
        tag.push_back(uint8_t(bodyBytes >> shift & 0x7F));
    tag.resize(10 + bodyBytes, 0);
    return tag;
}

// count frames of MPEG-1 layer III, 128 kbit/s, 44100 Hz, no padding (417 bytes each), zero after the
// header.
constexpr uint8_t kMpegHeader[4] = {0xFF, 0xFB, 0x90, 0x00};
constexpr uint32_t kMpegFrameBytes = 417;
inline std::vector<uint8_t> MpegFrames(uint32_t count)
{
    std::vector<uint8_t> out;
    for (uint32_t i = 0; i < count; i++) {
        out.insert(out.end(), kMpegHeader, kMpegHeader + 4);
        out.resize(out.size() + kMpegFrameBytes - 4, 0);
    }
    return out;
}

// count frames of MPEG-1 layer I at 48000 Hz, 128 kbit/s, no padding (128 bytes each, 384 samples), stereo
// or mono. Nothing is encoded: each channel's frame gives four subbands (from subband 1, 3, 6 and 10, one
// higher for the right channel) 4-bit samples whose codes run through a saw that differs by subband,
// channel and frame (shifted by seed), so the decoded sound is loud, never silent and different in every
// frame; what the decoding makes of it is for the tests to compare. At this rate the layer's frame length
// equals samples / 8 x bitrate / rate, which the engine's frame walk takes for every layer.
constexpr uint32_t kLayer1FrameBytes = 128;
constexpr uint32_t kLayer1FrameSamples = 384;
constexpr uint32_t kLayer1Rate = 48000;
inline std::vector<uint8_t> MpegLayer1Frames(uint32_t count, uint32_t channels, uint32_t seed = 0)
{
    constexpr int kSubbands[4] = {1, 3, 6, 10};
    std::vector<uint8_t> out;
    uint32_t bits = 0;
    int pending = 0;
    auto put = [&](uint32_t value, int width) {
        for (int i = width - 1; i >= 0; --i) {
            bits = bits << 1 | (value >> i & 1);
            if (++pending == 8) {
                out.push_back(uint8_t(bits));
                bits = 0;
                pending = 0;
            }
        }
    };
    auto carries = [&](int subband, uint32_t channel) {
        for (int first : kSubbands)
            if (subband == first + int(channel))
                return true;
        return false;
    };
    for (uint32_t frame = 0; frame < count; ++frame) {
        const size_t start = out.size();
        out.insert(out.end(), {0xFF, 0xFF, 0x44, uint8_t(channels == 1 ? 0xC0 : 0x00)});
        for (int subband = 0; subband < 32; ++subband) // allocation: 3 gives 4-bit samples
            for (uint32_t c = 0; c < channels; ++c)
                put(carries(subband, c) ? 3 : 0, 4);
        for (int subband = 0; subband < 32; ++subband) // scale factors: quieter up the bands
            for (uint32_t c = 0; c < channels; ++c)
                if (carries(subband, c))
                    put(uint32_t(8 + subband), 6);
        for (uint32_t sample = 0; sample < 12; ++sample) // the code 15 (all ones) is never used
            for (int subband = 0; subband < 32; ++subband)
                for (uint32_t c = 0; c < channels; ++c)
                    if (carries(subband, c))
                        put((sample + frame * 12 + seed) * uint32_t(subband + 1 + c) % 15, 4);
        if (pending != 0)
            put(0, 8 - pending);
        out.resize(start + kLayer1FrameBytes, 0);
    }
    return out;
}

} // namespace soundfile
