#pragma once
// Small sound files in the layouts the engine's decoders read: RIFF WAVE (PCM or IMA ADPCM) and FORM
// AIFF, chunk by chunk, so a test can put odd chunks, markers or damaged fields where it wants them.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class SoundFileWriter {
public:
    explicit SoundFileWriter(bool bigEndian) : bigEndian(bigEndian) {}

    void U8(uint32_t v) { bytes.push_back(uint8_t(v)); }
    void U16(uint32_t v)
    {
        if (bigEndian) {
            U8(v >> 8);
            U8(v);
        } else {
            U8(v);
            U8(v >> 8);
        }
    }
    void U32(uint32_t v)
    {
        if (bigEndian) {
            U16(v >> 16);
            U16(v);
        } else {
            U16(v);
            U16(v >> 16);
        }
    }
    void Text(const char* id) { bytes.insert(bytes.end(), id, id + 4); }
    void Raw(const std::vector<uint8_t>& data) { bytes.insert(bytes.end(), data.begin(), data.end()); }
    // A chunk with its pad byte after an odd size.
    void Chunk(const char* id, const std::vector<uint8_t>& body)
    {
        Text(id);
        U32(uint32_t(body.size()));
        Raw(body);
        if (body.size() & 1)
            U8(0);
    }
    // The 12-byte file header ("RIFF"/"FORM", size, form type), the size fixed by Finish.
    void Header(const char* kind, const char* form)
    {
        Text(kind);
        U32(0);
        Text(form);
    }
    std::vector<uint8_t> Finish()
    {
        SoundFileWriter size(bigEndian);
        size.U32(uint32_t(bytes.size() - 8));
        std::copy(size.bytes.begin(), size.bytes.end(), bytes.begin() + 4);
        return bytes;
    }

    std::vector<uint8_t> bytes;
    bool bigEndian;
};

// The body of a "fmt " chunk: 16 bytes, or 20 with the extra size 2 and the samples per block.
inline std::vector<uint8_t> WaveFormat(uint32_t tag, uint32_t channels, uint32_t rate, uint32_t bits,
                                       uint32_t blockAlign, int32_t samplesPerBlock = -1)
{
    SoundFileWriter w(false);
    w.U16(tag);
    w.U16(channels);
    w.U32(rate);
    w.U32(rate * blockAlign);
    w.U16(blockAlign);
    w.U16(bits);
    if (samplesPerBlock >= 0) {
        w.U16(2);
        w.U16(uint32_t(samplesPerBlock));
    }
    return w.bytes;
}

// A WAVE file of the chunks given, in order.
inline std::vector<uint8_t> WaveFile(const std::vector<std::pair<const char*, std::vector<uint8_t>>>& chunks)
{
    SoundFileWriter w(false);
    w.Header("RIFF", "WAVE");
    for (const auto& [id, body] : chunks)
        w.Chunk(id, body);
    return w.Finish();
}

// 16-bit little-endian samples.
inline std::vector<uint8_t> Samples16(const std::vector<int16_t>& samples)
{
    SoundFileWriter w(false);
    for (int16_t s : samples)
        w.U16(uint16_t(s));
    return w.bytes;
}

// An AIFF file: COMM with the 10-byte rate field as given, MARK when markers are given ({id, position}),
// SSND with the offset and block size given and big-endian samples.
inline std::vector<uint8_t> AiffFile(uint32_t channels, uint32_t frames, const std::vector<uint8_t>& rate,
                                     const std::vector<std::pair<uint32_t, uint32_t>>& markers,
                                     uint32_t ssndOffset, const std::vector<int16_t>& samples)
{
    SoundFileWriter w(true);
    w.Header("FORM", "AIFF");
    SoundFileWriter comm(true);
    comm.U16(channels);
    comm.U32(frames);
    comm.U16(16);
    comm.Raw(rate);
    w.Chunk("COMM", comm.bytes);
    if (!markers.empty()) {
        SoundFileWriter mark(true);
        mark.U16(uint32_t(markers.size()));
        for (const auto& [id, position] : markers) {
            mark.U16(id);
            mark.U32(position);
            mark.U8(2); // a two-letter name, then its pad byte
            mark.Text("mk\0\0");
            mark.bytes.resize(mark.bytes.size() - 1);
        }
        w.Chunk("MARK", mark.bytes);
    }
    SoundFileWriter ssnd(true);
    ssnd.U32(ssndOffset);
    ssnd.U32(0);
    for (int16_t s : samples)
        ssnd.U16(uint16_t(s));
    w.Chunk("SSND", ssnd.bytes);
    return w.Finish();
}

// The 80-bit rate field: exponent field, then the mantissa's top 16 bits (the rest 0).
inline std::vector<uint8_t> AiffRate(uint16_t exponent, uint16_t mantissaTop)
{
    return {uint8_t(exponent >> 8), uint8_t(exponent), uint8_t(mantissaTop >> 8), uint8_t(mantissaTop), 0, 0, 0, 0,
            0, 0};
}
