#pragma once
// Converters between UTF-8 (String) and UTF-16 (WideString), and the single-code-point coders under them.
// Conversion is unit by unit: a UTF-16 unit is encoded as a code point of its own and a decoded code point
// is stored into one unit (its low 16 bits), so surrogate pairs are neither formed nor joined.
//
// Utf8Decode checks the shape of every sequence and is meant for text that comes from data; Utf8Reader
// trusts its input and is meant for the engine's own text. Neither reads past the end it is given.
#include <cstdint>

// Bytes that follow a lead byte: 0 for 0x00-0xBF, 1 for 0xC0-0xDF, 2, 3, 4, then 5 for 0xFC-0xFF.
extern const int8_t Utf8TrailingBytes[256];
// Subtracted from the shifted sum of a sequence, indexed by its trailing-byte count.
extern const uint32_t Utf8Offsets[6];
// Lead-byte marks indexed by the sequence length in bytes.
extern const uint8_t Utf8FirstByteMark[7];

// Decodes the sequence at text[position], of which available bytes remain. On success stores the code
// point and advances position; on a bad or cut sequence returns false, leaves position and stores the lead
// byte. Overlong forms, surrogates and values up to 0x1FFFFF are accepted; only the form of each byte and
// the length are checked.
bool Utf8Decode(uint32_t& position, uint32_t& codePoint, const char* text, uint32_t available);
// False when position equals end, else Utf8Decode with the bytes up to end.
bool Utf8DecodeAt(uint32_t& position, uint32_t& codePoint, const char* text, uint32_t end);

// Reads one sequence per call without checking its trailing bytes: a continuation byte met as a lead
// yields its own value and moves 1. The reader does not know where the text ends; its callers compare the
// cursor with an end pointer.
struct Utf8Reader {
    const char* cursor;

    uint32_t Next();
    // As Next, but a sequence cut short by end yields U+FFFD and leaves the cursor at end, so no byte at or
    // past end is read. The cursor must be before end.
    uint32_t Next(const char* end);
};

// A byte window {start, cursor, end}; the range coders read or write at the cursor, never past end.
struct Utf8Range {
    uint8_t* start;
    uint8_t* cursor;
    uint8_t* end;
};

enum Utf8RangeStatus : uint32_t {
    kUtf8Ok = 0,
    kUtf8Truncated = 2, // the sequence is longer than the bytes left
    kUtf8AtEnd = 3,     // the cursor stands at the end
    kUtf8NoRoom = 4,    // the encoded bytes do not fit before the end
};

// Sets codePoint to 0, then decodes as Utf8Reader::Next; the range is untouched unless it returns 0.
uint32_t Utf8DecodeFromRange(Utf8Range& range, uint32_t& codePoint);

// Writes 1 to 4 bytes at out and returns their number; a value above 0x10FFFF is written as U+FFFD.
uint32_t Utf8Encode(uint32_t codePoint, char* out);
// As Utf8Encode at the cursor; nothing is written when the bytes do not all fit.
uint32_t Utf8EncodeToRange(uint32_t codePoint, Utf8Range& range);

// UTF-8 bytes that count units need (1, 2 or 3 each).
uint32_t Utf8LengthOfWide(const char16_t* units, uint32_t count);
// Sequences in length bytes, stepping by the lead bytes' lengths.
uint32_t Utf8CountCodePoints(const char* text, uint32_t length);

// Encodes count units (-1: zero-terminated) into buffer, stopping before the first unit whose bytes would
// not all fit; a zero byte follows only when fewer than capacity bytes were written. Returns the bytes
// written. capacity 0 asks for the size: UTF-8 length + 1, nothing written. count 0 returns 0 at once.
uint32_t WideToUtf8(const char16_t* units, int32_t count, char* buffer, uint32_t capacity);
// Decodes length bytes (-1: zero-terminated) into at most capacity units; a zero unit follows only when
// fewer than capacity units were stored. Returns the units stored. capacity 0 asks for the size: the
// number of sequences + 1, nothing written.
uint32_t Utf8ToWide(const char* text, int32_t length, char16_t* units, uint32_t capacity);

// The calling thread's 32,768-unit buffer holding the zero-terminated UTF-16 form of text, cut at 32,767
// units. Valid until the same thread's next call; a caller that needs two names at once converts them
// itself.
const char16_t* Utf8ToWideTemp(const char* text);
// The calling thread's 32,768-byte buffer holding the zero-terminated UTF-8 form of text, each unit
// encoded on its own; a text whose form does not fit is cut before the first unit that would not fit
// with the terminator. Valid until the same thread's next call.
const char* WideToUtf8Temp(const char16_t* text);
