/*
 * Converts shader reflection tables to a flat byte payload and back. Writer appends words and
 * padded strings, while Reader walks the same layout with a cursor that it checks against the end
 * before each step. The write and read functions must visit the fields in the same order, so a
 * field added to one belongs at the same place in the other, and the minimum entry sizes passed to
 * Count change with it.
 */
#include "platform/d3dcompiler/ReflectionChunk.h"

namespace {

struct Writer {
    std::vector<uint8_t> bytes;
    void Word(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(uint8_t(v >> (8 * i)));
    }
    void Text(const std::string& s)
    {
        Word(uint32_t(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
        // The total size can stand in for the string's own because each earlier write left it a
        // multiple of 4: "abcde" adds 4 length bytes, 5 characters and 3 zeros.
        while (bytes.size() % 4)
            bytes.push_back(0);
    }
};

struct Reader {
    const std::vector<uint8_t>& bytes;
    size_t at = 0;
    bool Word(uint32_t& v)
    {
        // `at` stays within the payload, so this subtraction never wraps.
        if (bytes.size() - at < 4)
            return false;
        v = uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
            uint32_t(bytes[at + 3]) << 24;
        at += 4;
        return true;
    }
    bool Text(std::string& s)
    {
        uint32_t length = 0;
        if (!Word(length))
            return false;
        size_t padded = (size_t(length) + 3) / 4 * 4;
        // Where size_t has 32 bits, a length of 0xFFFFFFFF makes padded wrap to 0, and only the
        // test on the length itself refuses it.
        if (length > bytes.size() - at || padded > bytes.size() - at)
            return false;
        s.assign(reinterpret_cast<const char*>(bytes.data() + at), length);
        at += padded;
        return true;
    }
    // A count cannot exceed what the remaining bytes could hold at `minimum` bytes per entry.
    bool Count(uint32_t& n, size_t minimum)
    {
        return Word(n) && n <= (bytes.size() - at) / minimum;
    }
};

} // namespace

std::vector<uint8_t> WriteReflectionChunk(const ShaderReflectionData& data)
{
    Writer w;
    w.Word(uint32_t(data.buffers.size()));
    for (const ReflectedBuffer& b : data.buffers) {
        w.Word(b.slot);
        w.Word(b.size);
        w.Text(b.name);
        w.Word(uint32_t(b.variables.size()));
        for (const ReflectedVariable& v : b.variables) {
            for (uint32_t word : {v.offset, v.size, v.varClass, v.type, v.rows, v.columns, v.elements})
                w.Word(word);
            w.Text(v.name);
        }
    }
    w.Word(uint32_t(data.resources.size()));
    for (const ReflectedResource& r : data.resources) {
        for (uint32_t word : {r.type, r.bindPoint, r.bindCount, r.returnType, r.dimension, r.samples})
            w.Word(word);
        w.Text(r.name);
    }
    return std::move(w.bytes);
}

bool ReadReflectionChunk(const std::vector<uint8_t>& payload, ShaderReflectionData& out)
{
    Reader r{payload};
    ShaderReflectionData data;
    uint32_t count = 0;
    // An entry takes at least four words: slot, size, name length and variable count. The bound
    // keeps a corrupt count from driving a huge resize.
    if (!r.Count(count, 16))
        return false;
    data.buffers.resize(count);
    for (ReflectedBuffer& b : data.buffers) {
        uint32_t variables = 0;
        if (!r.Word(b.slot) || !r.Word(b.size) || !r.Text(b.name) || !r.Count(variables, 32))
            return false;
        b.variables.resize(variables);
        for (ReflectedVariable& v : b.variables) {
            for (uint32_t* word : {&v.offset, &v.size, &v.varClass, &v.type, &v.rows, &v.columns, &v.elements})
                if (!r.Word(*word))
                    return false;
            if (!r.Text(v.name))
                return false;
        }
    }
    if (!r.Count(count, 28))
        return false;
    data.resources.resize(count);
    for (ReflectedResource& res : data.resources) {
        for (uint32_t* word : {&res.type, &res.bindPoint, &res.bindCount, &res.returnType, &res.dimension, &res.samples})
            if (!r.Word(*word))
                return false;
        if (!r.Text(res.name))
            return false;
    }
    if (r.at != payload.size())
        return false;
    // Assigned only now, so a failed read leaves the caller's value as it was.
    out = std::move(data);
    return true;
}
