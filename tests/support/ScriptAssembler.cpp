/*
 * Code words are collected per function, and Build then lays the whole image out in one growing
 * zero-filled buffer. It reserves header, tables and records before any text or code, so their
 * places are known and WriteRecord can fill them in while the variable parts are appended behind.
 * Places are passed around as byte offsets, not pointers, because growth may move the buffer.
 * ImageWriter alone handles the byte order; the code words stay in host order until they are
 * written.
 */
#include "ScriptAssembler.h"

#include <cstring>

namespace {

uint32_t Align4(uint32_t n) { return (n + 3) & ~3u; }

// Mirrors the bits of one byte: 0x01 becomes 0x80, 0x06 becomes 0x60.
uint8_t ReverseBits(uint8_t b)
{
    uint8_t r = 0;
    for (int i = 0; i < 8; ++i)
        if (b & (1 << i))
            r |= uint8_t(0x80 >> i);
    return r;
}

class ImageWriter {
public:
    explicit ImageWriter(bool swapped) : swapped_(swapped) {}

    // Appends room and returns its offset. The size is rounded up to 4, so the next part starts
    // aligned too; padding and fields nobody writes stay 0.
    uint32_t Reserve(uint32_t bytes)
    {
        uint32_t at = uint32_t(bytes_.size());
        bytes_.resize(at + Align4(bytes));
        return at;
    }
    void Put16(uint32_t at, uint16_t v)
    {
        if (swapped_)
            v = uint16_t(v >> 8 | v << 8);
        std::memcpy(&bytes_[at], &v, 2);
    }
    void Put32(uint32_t at, uint32_t v)
    {
        if (swapped_)
            v = __builtin_bswap32(v);
        std::memcpy(&bytes_[at], &v, 4);
    }
    // Flag bits are numbered from the low bit of the first byte in host order, from its high bit in the
    // opposite order; the bytes keep their places.
    void PutFlags(uint32_t at, uint32_t flags)
    {
        for (int i = 0; i < 4; ++i) {
            uint8_t b = uint8_t(flags >> (8 * i));
            bytes_[at + i] = swapped_ ? ReverseBits(b) : b;
        }
    }
    // The terminating null is stored as well: "abc" takes 4 bytes, "abcd" takes 8 after rounding.
    uint32_t PutText(const std::string& text)
    {
        uint32_t at = Reserve(uint32_t(text.size()) + 1);
        std::memcpy(&bytes_[at], text.c_str(), text.size() + 1);
        return at;
    }
    std::vector<uint8_t>& Bytes() { return bytes_; }

private:
    bool swapped_;
    std::vector<uint8_t> bytes_;
};

// Fills a 24-byte record reserved earlier and appends what it points to. Offsets inside a record
// count from the record's own start, unlike the table entries, which count from the start of the
// image; 0 stands for an absent part.
void WriteRecord(ImageWriter& w, uint32_t record, const ScriptAsmFunction& f)
{
    // A negative override means none. The count is written even when the type array is left out.
    uint16_t argCount = f.argCountOverride >= 0 ? uint16_t(f.argCountOverride) : uint16_t(f.argTypes.size());
    if (f.hasName)
        w.Put32(record, w.PutText(f.name) - record);
    w.Put16(record + 4, f.resultType);
    w.Put16(record + 6, argCount);
    if (f.hasArgTypes && !f.argTypes.empty()) {
        uint32_t at = w.Reserve(uint32_t(f.argTypes.size()) * 2);
        for (size_t i = 0; i < f.argTypes.size(); ++i)
            w.Put16(at + uint32_t(i) * 2, f.argTypes[i]);
        w.Put32(record + 8, at - record);
    }
    if (!f.code.words.empty()) {
        uint32_t at = w.Reserve(uint32_t(f.code.words.size()) * 2);
        for (size_t i = 0; i < f.code.words.size(); ++i)
            w.Put16(at + uint32_t(i) * 2, f.code.words[i]);
        w.Put32(record + 12, at - record);
    }
    // The length is in 16-bit words, not bytes.
    w.Put32(record + 16, uint32_t(f.code.words.size()));
    w.PutFlags(record + 20, f.exported ? 1u : 0u);
}

} // namespace

ScriptCode& ScriptCode::Int64(int64_t v)
{
    // The low word goes first. A swapped image swaps the bytes within each word but keeps this
    // word order.
    uint64_t u = uint64_t(v);
    return Emit({0x4003, uint16_t(u), uint16_t(u >> 16), uint16_t(u >> 32), uint16_t(u >> 48)});
}

ScriptCode& ScriptCode::Float(float v)
{
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return Emit({0x4004, uint16_t(bits), uint16_t(bits >> 16)});
}

ScriptCode& ScriptCode::JumpTo(uint32_t target)
{
    // Measured from the literal's first word, so it must be taken before Int16 moves Here(). At
    // word 10 a jump to word 4 emits 0x4001, 0xFFFA (-6), 0x0103. The distance has to fit in an
    // int16.
    int32_t distance = int32_t(target) - int32_t(Here());
    Int16(int16_t(distance));
    return Emit({0x0103});
}

uint32_t ScriptCode::JumpAhead()
{
    const uint32_t jump = Here();
    // Aimed at itself for now, with distance 0, which reserves the three words that LandJump later
    // patches.
    JumpTo(jump);
    return jump;
}

ScriptCode& ScriptCode::LandJump(uint32_t jump)
{
    // The distance is the second word of the jump's int16 literal.
    words[jump + 1] = uint16_t(int16_t(int32_t(Here()) - int32_t(jump)));
    return *this;
}

ScriptAsmFunction& ScriptAssembler::AddFunction(const std::string& name, uint16_t resultType,
    std::vector<uint16_t> argTypes, bool exported)
{
    // Adding at the end of a deque doesn't move its elements, so references handed out earlier
    // still hold.
    functions.push_back({name, true, resultType, std::move(argTypes), true, -1, exported, {}});
    return functions.back();
}

ScriptAsmFunction& ScriptAssembler::AddImport(const std::string& name, uint16_t resultType, std::vector<uint16_t> argTypes)
{
    imports.push_back({name, true, resultType, std::move(argTypes), true, -1, false, {}});
    return imports.back();
}

uint16_t ScriptAssembler::AddString(const std::string& text)
{
    // Equal texts are not merged; each call gets its own index.
    strings.push_back(text);
    return uint16_t(strings.size() - 1);
}

std::vector<uint8_t> ScriptAssembler::Build(ScriptByteOrder order) const
{
    ImageWriter w(order == ScriptByteOrder::Swapped);
    w.Reserve(28);
    // An empty list gets no table, and its header offset stays 0.
    uint32_t functionTable = functions.empty() ? 0 : w.Reserve(uint32_t(functions.size()) * 4);
    uint32_t importTable = imports.empty() ? 0 : w.Reserve(uint32_t(imports.size()) * 4);
    uint32_t stringTable = strings.empty() ? 0 : w.Reserve(uint32_t(strings.size()) * 4);
    std::vector<uint32_t> functionRecords, importRecords;
    // All records are reserved before any is filled, which keeps them in one run. With two
    // functions, one import and one string, the tables lie at 28, 36 and 40, the records at 44, 68
    // and 92, and the first name at 116.
    for (size_t i = 0; i < functions.size(); ++i)
        functionRecords.push_back(w.Reserve(24));
    for (size_t i = 0; i < imports.size(); ++i)
        importRecords.push_back(w.Reserve(24));
    for (size_t i = 0; i < functions.size(); ++i) {
        w.Put32(functionTable + uint32_t(i) * 4, functionRecords[i]);
        WriteRecord(w, functionRecords[i], functions[i]);
    }
    for (size_t i = 0; i < imports.size(); ++i) {
        w.Put32(importTable + uint32_t(i) * 4, importRecords[i]);
        WriteRecord(w, importRecords[i], imports[i]);
    }
    for (size_t i = 0; i < strings.size(); ++i)
        w.Put32(stringTable + uint32_t(i) * 4, w.PutText(strings[i]));

    std::vector<uint8_t>& bytes = w.Bytes();
    // Copied as plain bytes, past the swapping of Put32, so the tag is spelled out reversed for
    // the swapped order.
    std::memcpy(bytes.data(), order == ScriptByteOrder::Swapped ? "0RCS" : "SCR0", 4);
    w.PutFlags(4, headerFlags);
    w.Put16(8, uint16_t(functions.size()));
    w.Put16(10, uint16_t(imports.size()));
    w.Put32(12, functionTable);
    w.Put32(16, importTable);
    w.Put16(20, uint16_t(strings.size()));
    w.Put32(24, stringTable);
    return bytes;
}
