#pragma once
// Writers of small sound files for decoder and probe tests: RIFF wave files with chosen "fmt " fields and
// chunks, and MPEG audio streams of empty frames, optionally behind an ID3v2 tag.
#include <cstdint>
#include <cstring>
#include <string>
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

} // namespace soundfile
