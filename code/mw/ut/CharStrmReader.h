#pragma once
// Turns a text in memory into 16-bit character codes, one per call, with the decoder of the font the text
// is written with: Shift-JIS, code page 1252, UTF-16 (host order, surrogates not joined) or UTF-8 (at most
// three bytes per code). The reader is a small value that owns nothing; the caller stops at code 0 or after
// a count of its own, and the terminating zero is read like any other code.
//
// Trail and continuation bytes are taken without a test of their form, but a zero byte never is: a
// sequence cut by the text's terminator yields its lead byte alone and leaves the reader on the zero,
// so a caller that stops at code 0 never reads past the text.
#include <cstdint>

namespace mw::ut {

class CharStrmReader {
public:
    using ReadFunc = uint16_t (CharStrmReader::*)();

    explicit CharStrmReader(ReadFunc readFunc) : mCharStrm(nullptr), mReadFunc(readFunc) {}

    // Checks that the decoder reads bytes (reported otherwise, then used unchanged) and starts at stream.
    void Set(const char* stream);
    // Checks the 2-byte alignment and that the decoder reads 16-bit units, and starts at stream.
    void Set(const char16_t* stream);

    const void* GetCurrentPos() const { return mCharStrm; }
    // The next code; the reader moves past it.
    uint16_t Next() { return (this->*mReadFunc)(); }
    // The byte or unit at offset units from the position, without moving.
    template <typename T>
    T GetChar(int32_t offset = 0) const
    {
        return static_cast<const T*>(mCharStrm)[offset];
    }
    // Moves the position on by count bytes.
    void StepStrm(int32_t count) { mCharStrm = static_cast<const uint8_t*>(mCharStrm) + count; }

    static bool IsSJISLeadByte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || b >= 0xE0; }

    uint16_t ReadNextCharUTF8();
    uint16_t ReadNextCharUTF16();
    uint16_t ReadNextCharSJIS();
    uint16_t ReadNextCharCP1252();

private:
    // The reports every decoder makes first: the reader and the position are checked.
    void CheckReader() const;

    const void* mCharStrm;
    ReadFunc mReadFunc;
};

} // namespace mw::ut
