/*
 * Turns a ShaderCode into one flat run of bytes and parses such bytes back, refusing what breaks
 * the layout. Writer appends words and padded byte runs, and Reader walks a range by the same
 * padding rule, so the two must change together. ReadShaderCode splits the data into chunks and
 * gives each known table a Reader over its own payload, so a bad length in one table cannot reach
 * into the next. The caller's object is untouched until the whole input has passed.
 */
#include "platform/d3d11/ShaderCode.h"

#include <cstring>

namespace {

constexpr uint32_t kMagic = ShaderCodeTag('K', 'S', 'C', '0');
constexpr uint32_t kVersion = 1;
constexpr uint32_t kGlsl = ShaderCodeTag('G', 'L', 'S', 'L');
constexpr uint32_t kInputs = ShaderCodeTag('I', 'N', 'P', 'T');
constexpr uint32_t kBlocks = ShaderCodeTag('U', 'B', 'L', 'K');
constexpr uint32_t kSamplers = ShaderCodeTag('S', 'M', 'P', 'L');

// Rounds up to a multiple of 4: 5 gives 8, and 8 stays 8.
size_t Padded(size_t n) { return (n + 3) & ~size_t(3); }

class Writer {
public:
    void Word(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(uint8_t(v >> (8 * i)));
    }
    void Bytes(const void* data, size_t n)
    {
        const uint8_t* p = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + n);
        // Pads by the total size rather than by n, which comes to the same because each public
        // write leaves the total a multiple of 4.
        bytes.resize(Padded(bytes.size()), 0);
    }
    void String(const std::string& s)
    {
        Word(uint32_t(s.size()));
        Bytes(s.data(), s.size());
    }
    // Opens a chunk; End fills in its size.
    size_t Begin(uint32_t tag)
    {
        Word(tag);
        Word(0);
        return bytes.size();
    }
    // The size leaves out the tag and size words but counts the padding of strings inside, which
    // Reader::Bytes needs to find when it reads the body's last string.
    void End(size_t start)
    {
        uint32_t size = uint32_t(bytes.size() - start);
        std::memcpy(&bytes[start - 4], &size, 4);
    }

    std::vector<uint8_t> bytes;
};

class Reader {
public:
    Reader(const uint8_t* data, size_t size) : at(data), end(data + size) {}

    bool Word(uint32_t& v)
    {
        if (end - at < 4)
            return false;
        std::memcpy(&v, at, 4);
        at += 4;
        return true;
    }
    bool Bytes(size_t n, const uint8_t*& out)
    {
        // The first test matters where size_t has 32 bits: a length of 0xFFFFFFFE pads to 0 and
        // would pass the second one alone.
        if (size_t(end - at) < n || size_t(end - at) < Padded(n))
            return false;
        out = at;
        at += Padded(n);
        return true;
    }
    bool String(std::string& s)
    {
        uint32_t n;
        const uint8_t* p;
        if (!Word(n) || !Bytes(n, p))
            return false;
        s.assign(reinterpret_cast<const char*>(p), n);
        return true;
    }
    // A count of records of at least minBytes each, which the rest of the data can hold.
    bool Count(uint32_t& n, size_t minBytes) { return Word(n) && n <= size_t(end - at) / minBytes; }
    bool AtEnd() const { return at == end; }

private:
    const uint8_t* at;
    const uint8_t* end;
};

// Also applied to the GLSL text. A zero byte inside would cut the text short for code that reads
// it as a C string.
bool NameIsValid(const std::string& s) { return !s.empty() && s.find('\0') == std::string::npos; }

bool ReadInputs(Reader& r, std::vector<ShaderCodeInput>& inputs)
{
    uint32_t count;
    // Three words and the string's length word make 16 bytes, the least an input takes. With 32
    // bytes left, a count of 3 is refused before resize allocates for it.
    if (!r.Count(count, 16))
        return false;
    inputs.resize(count);
    for (ShaderCodeInput& in : inputs) {
        uint32_t type;
        if (!r.Word(in.location) || !r.Word(in.semanticIndex) || !r.Word(type) || !r.String(in.semantic))
            return false;
        if (type > uint32_t(ShaderInputType::Sint) || !NameIsValid(in.semantic))
            return false;
        in.type = ShaderInputType(type);
    }
    return r.AtEnd();
}

bool ReadBlocks(Reader& r, std::vector<ShaderCodeBlock>& blocks)
{
    uint32_t count;
    if (!r.Count(count, 8))
        return false;
    blocks.resize(count);
    for (ShaderCodeBlock& b : blocks) {
        if (!r.Word(b.slot) || !r.String(b.name) || !NameIsValid(b.name))
            return false;
    }
    return r.AtEnd();
}

bool ReadSamplers(Reader& r, std::vector<ShaderCodeSampler>& samplers)
{
    uint32_t count;
    if (!r.Count(count, 12))
        return false;
    samplers.resize(count);
    for (ShaderCodeSampler& s : samplers) {
        if (!r.Word(s.textureSlot) || !r.Word(s.samplerSlot) || !r.String(s.name) || !NameIsValid(s.name))
            return false;
    }
    return r.AtEnd();
}

} // namespace

std::vector<uint8_t> WriteShaderCode(const ShaderCode& code)
{
    Writer w;
    w.Word(kMagic);
    w.Word(kVersion);
    w.Word(uint32_t(code.stage));
    w.Word(uint32_t(4 + code.extra.size()));

    size_t chunk = w.Begin(kGlsl);
    w.Bytes(code.glsl.data(), code.glsl.size());
    // The payload size counts the text only, not its padding.
    uint32_t textSize = uint32_t(code.glsl.size());
    // End would store 8 for a 5-byte text, and the reader would then take the three padding zeros
    // as text and refuse it in NameIsValid.
    std::memcpy(&w.bytes[chunk - 4], &textSize, 4);

    chunk = w.Begin(kInputs);
    w.Word(uint32_t(code.inputs.size()));
    for (const ShaderCodeInput& in : code.inputs) {
        w.Word(in.location);
        w.Word(in.semanticIndex);
        w.Word(uint32_t(in.type));
        w.String(in.semantic);
    }
    w.End(chunk);

    chunk = w.Begin(kBlocks);
    w.Word(uint32_t(code.blocks.size()));
    for (const ShaderCodeBlock& b : code.blocks) {
        w.Word(b.slot);
        w.String(b.name);
    }
    w.End(chunk);

    chunk = w.Begin(kSamplers);
    w.Word(uint32_t(code.samplers.size()));
    for (const ShaderCodeSampler& s : code.samplers) {
        w.Word(s.textureSlot);
        w.Word(s.samplerSlot);
        w.String(s.name);
    }
    w.End(chunk);

    // An extra chunk must not reuse one of the four tags above: the reader would see a repeat and
    // refuse the whole code.
    for (const ShaderCodeChunk& extra : code.extra) {
        w.Word(extra.tag);
        w.Word(uint32_t(extra.bytes.size()));
        w.Bytes(extra.bytes.data(), extra.bytes.size());
    }
    return std::move(w.bytes);
}

bool ReadShaderCode(const void* data, size_t size, ShaderCode& out)
{
    if (!data)
        return false;
    Reader r(static_cast<const uint8_t*>(data), size);
    uint32_t magic, version, stage, chunks;
    if (!r.Word(magic) || !r.Word(version) || !r.Word(stage) || !r.Word(chunks))
        return false;
    if (magic != kMagic || version != kVersion || stage > uint32_t(ShaderCodeStage::Pixel))
        return false;

    ShaderCode code;
    code.stage = ShaderCodeStage(stage);
    bool seenGlsl = false, seenInputs = false, seenBlocks = false, seenSamplers = false;
    // A huge chunk count does no harm, since each round uses up at least 8 bytes or fails.
    for (uint32_t i = 0; i < chunks; ++i) {
        uint32_t tag, chunkSize;
        const uint8_t* payload;
        if (!r.Word(tag) || !r.Word(chunkSize) || !r.Bytes(chunkSize, payload))
            return false;
        Reader body(payload, chunkSize);
        bool* seen = nullptr;
        bool ok = true;
        switch (tag) {
        case kGlsl:
            seen = &seenGlsl;
            code.glsl.assign(reinterpret_cast<const char*>(payload), chunkSize);
            ok = NameIsValid(code.glsl);
            break;
        case kInputs:
            seen = &seenInputs;
            ok = ReadInputs(body, code.inputs);
            break;
        case kBlocks:
            seen = &seenBlocks;
            ok = ReadBlocks(body, code.blocks);
            break;
        case kSamplers:
            seen = &seenSamplers;
            ok = ReadSamplers(body, code.samplers);
            break;
        default:
            code.extra.push_back({tag, std::vector<uint8_t>(payload, payload + chunkSize)});
            break;
        }
        // Chunks with unknown tags leave seen null, so they may repeat and keep their order.
        if (!ok || (seen && *seen))
            return false;
        if (seen)
            *seen = true;
    }
    // Only the GLSL chunk is required; a table that is absent leaves its vector empty.
    if (!seenGlsl || !r.AtEnd())
        return false;
    out = std::move(code);
    return true;
}
