#pragma once
// Conversions between UTF-16 text and Shift-JIS bytes as Windows code page 932 maps them, with its NEC
// and IBM extension rows, the user-defined area 0xF0-0xF9 on U+E000-U+E757 and the single bytes 0xA0 and
// 0xFD-0xFF on U+F8F0-U+F8F3. Code points are taken one UTF-16 unit at a time.
#include <cstdint>

struct Cp932Reader {
    const uint8_t* cursor;
    const uint8_t* end;
};

struct Cp932Writer {
    uint8_t* cursor;
    uint8_t* end;
};

enum Cp932DecodeResult : uint32_t {
    kCp932Decoded = 0,
    kCp932Invalid = 1,   // a trail byte outside 0x40-0x7E and 0x80-0xFC
    kCp932CutLead = 2,   // a lead byte with nothing after it
    kCp932AtEnd = 3,
};

enum Cp932EncodeResult : uint32_t {
    kCp932Written = 0,
    kCp932NotRepresentable = 1,
    kCp932NoRoom = 4,
};

// Decodes one character and moves past it. A pair that the table leaves unmapped decodes to code point 0
// (result 0); on results 1 to 3 the reader stays where it was.
uint32_t Cp932DecodeChar(Cp932Reader& reader, uint32_t& codePoint);
// Decodes zero-terminated bytes into at most capacity units, terminator included. True with capacity
// set to the units stored (without the terminator); false at the first character that is invalid,
// unmapped or would not fit with the terminator.
bool Cp932DecodeString(const char* bytes, char16_t* buffer, uint32_t& capacity);
// One or two bytes at the writer's cursor; nothing is written when they do not all fit.
uint32_t Cp932EncodeChar(uint32_t codePoint, Cp932Writer& writer);
// The one or two bytes of the code point (second 0 for a single byte; both 0 when not representable).
void Cp932EncodeToPair(uint32_t codePoint, uint8_t out[2]);
// Encodes zero-terminated UTF-16 text into at most capacity bytes, terminator included; as for decoding.
bool Cp932EncodeString(const char16_t* text, char* buffer, uint32_t& capacity);
