/*
 * Keeps a script text in one buffer owned by its string, and turns numbers into text. Assignments
 * and appends of texts and numbers end in AssignBytes or AppendBytes, which call Reserve before
 * they write, so growth is handled in one place. While a buffer exists its text is
 * zero-terminated; length leaves that zero out and capacity has room for it. The void methods
 * don't report a failed allocation, so a caller sees it only as unchanged text. Comparisons first
 * ask whether there is text to compare and answer false if not.
 */
#include "game2/system/script/ScriptString.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "game2/system/script/ScriptMemory.h"

namespace {

constexpr uint32_t kMinBuffer = 64;
// 2^31 is the largest power of two a uint32_t can hold, so rounding up a size within this limit
// cannot overflow.
constexpr uint32_t kMaxBuffer = 0x80000000u;

} // namespace

ScriptString::ScriptString(const char* source)
{
    Assign(source);
}

// If the allocation fails, the new string is left without a buffer, just like a copy of a null
// string.
ScriptString::ScriptString(const ScriptString& other)
{
    if (other.text)
        AssignBytes(other.text, other.length);
}

// The source must give up its pointer, or both destructors would free the same block.
ScriptString::ScriptString(ScriptString&& other) noexcept
    : text(other.text), capacity(other.capacity), length(other.length)
{
    other.text = nullptr;
    other.capacity = 0;
    other.length = 0;
}

ScriptString::~ScriptString()
{
    ScriptTextFree(text);
}

ScriptString& ScriptString::operator=(const ScriptString& other)
{
    if (this == &other)
        return *this;
    if (other.text)
        AssignBytes(other.text, other.length);
    else
        Clear();
    return *this;
}

ScriptString& ScriptString::operator=(ScriptString&& other) noexcept
{
    // Without this test, moving a string onto itself would free its buffer and then lose the text.
    if (this != &other) {
        ScriptTextFree(text);
        text = other.text;
        capacity = other.capacity;
        length = other.length;
        other.text = nullptr;
        other.capacity = 0;
        other.length = 0;
    }
    return *this;
}

// Being noexcept, it may return null; the new expression then yields null without running the
// constructor, so callers have to test the result.
void* ScriptString::operator new(size_t size) noexcept
{
    return ScriptTextAlloc(size);
}

void ScriptString::operator delete(void* block)
{
    ScriptTextFree(block);
}

void ScriptString::Clear()
{
    ScriptTextFree(text);
    text = nullptr;
    capacity = 0;
    length = 0;
}

bool ScriptString::Reserve(uint32_t n)
{
    if (n > kMaxBuffer)
        return false;
    // A request for 65 bytes gives 128, and one for 0 gives 64. Reserving on a null string
    // therefore turns it into an empty text with a buffer.
    uint32_t size = std::bit_ceil(n < kMinBuffer ? kMinBuffer : n);
    if (capacity >= size)
        return true;
    char* buffer = static_cast<char*>(ScriptTextAlloc(size));
    if (!buffer)
        return false;
    // The extra byte carries the terminating zero along. The old buffer is freed only after this
    // copy.
    if (text)
        std::memcpy(buffer, text, length + 1);
    else
        buffer[0] = '\0';
    ScriptTextFree(text);
    text = buffer;
    capacity = size;
    return true;
}

// bytes may point into this string's own buffer, which a reserve can move: the source is found again
// by its offset after the reserve.
void ScriptString::AssignBytes(const char* bytes, uint32_t n)
{
    bool inside = text && bytes >= text && bytes < text + capacity;
    size_t offset = inside ? size_t(bytes - text) : 0;
    // For UINT32_MAX, n + 1 would wrap to 0 and the reserve would succeed with far too little
    // room. With n of 0 a buffer is still made, which keeps an empty text distinct from a null
    // string.
    if (n == UINT32_MAX || !Reserve(n + 1))
        return;
    if (inside)
        bytes = text + offset;
    // The source may overlap the destination when it is a later part of this same text, which
    // memcpy does not allow.
    std::memmove(text, bytes, n);
    text[n] = '\0';
    length = n;
}

void ScriptString::AppendBytes(const char* bytes, uint32_t n)
{
    // Summed in 64 bits so that two large lengths cannot wrap past the limit test. The 1 is for
    // the terminating zero.
    uint64_t total = uint64_t(length) + n + 1;
    if (total > kMaxBuffer)
        return;
    bool inside = text && bytes >= text && bytes < text + capacity;
    size_t offset = inside ? size_t(bytes - text) : 0;
    if (!Reserve(uint32_t(total)))
        return;
    if (inside)
        bytes = text + offset;
    // Appending "abc" to itself reserves 7 bytes, copies 3 to offset 3 and puts the zero at offset
    // 6. The count was taken before length changes, so the copy doesn't run on into the new text.
    std::memmove(text + length, bytes, n);
    length += n;
    text[length] = '\0';
}

void ScriptString::Assign(const ScriptString& other)
{
    if (other.text)
        AssignBytes(other.text, other.length);
}

void ScriptString::Assign(const char* source)
{
    if (source)
        AssignBytes(source, uint32_t(std::strlen(source)));
}

void ScriptString::AssignInt(int32_t value)
{
    char buffer[kScriptNumberTextSize];
    AssignBytes(buffer, FormatScriptInt(value, buffer));
}

void ScriptString::AssignFloat(float value)
{
    char buffer[kScriptNumberTextSize];
    AssignBytes(buffer, FormatScriptFloat(value, buffer));
}

void ScriptString::Append(const ScriptString& other)
{
    if (other.text)
        AppendBytes(other.text, other.length);
}

void ScriptString::Append(const char* source)
{
    if (source)
        AppendBytes(source, uint32_t(std::strlen(source)));
}

void ScriptString::AppendInt(int32_t value)
{
    char buffer[kScriptNumberTextSize];
    AppendBytes(buffer, FormatScriptInt(value, buffer));
}

void ScriptString::AppendFloat(float value)
{
    char buffer[kScriptNumberTextSize];
    AppendBytes(buffer, FormatScriptFloat(value, buffer));
}

ScriptString ScriptString::Concat(const ScriptString& other) const
{
    // A null string on the left adds nothing, so the result is the other text alone; if both are
    // null, so is the result. If the append cannot get its buffer, the result holds only the left
    // text.
    ScriptString result(*this);
    result.Append(other);
    return result;
}

ScriptString ScriptString::Concat(const char* source) const
{
    ScriptString result(*this);
    result.Append(source);
    return result;
}

ScriptString ScriptString::Concat(int32_t value) const
{
    ScriptString result(*this);
    result.AppendInt(value);
    return result;
}

ScriptString ScriptString::Concat(float value) const
{
    ScriptString result(*this);
    result.AppendFloat(value);
    return result;
}

char ScriptString::CharAt(int32_t position) const
{
    if (!text || position < 0 || uint32_t(position) >= length)
        return '\0';
    return text[position];
}

bool ScriptString::CopyTo(char* out, uint32_t size) const
{
    if (!text || !out || size == 0)
        return false;
    // Size 0 was turned away above, since size - 1 would wrap. With size 4, "abcdef" is copied as
    // "abc".
    uint32_t n = length < size - 1 ? length : size - 1;
    std::memcpy(out, text, n);
    out[n] = '\0';
    return true;
}

// On false, sign is not written, so callers must test the result first. The comparisons start sign
// at 0, and reading it alone would make a null string equal to everything.
bool ScriptString::Order(const char* other, int* sign) const
{
    if (!text || !other)
        return false;
    // strcmp orders bytes as unsigned char, and a text before any longer text it begins.
    *sign = std::strcmp(text, other);
    return true;
}

bool ScriptString::TextLength(uint32_t* n) const
{
    if (!text)
        return false;
    *n = uint32_t(std::strlen(text));
    return true;
}

// Each use defines the three overloads of one comparison. NotEqual is false for a null string just
// as Equal is, so neither may be replaced by the negation of the other. Against an integer, a
// negative n turns into a huge unsigned number: "abc" is Less than -1, because 3 is below
// 4294967295.
#define SCRIPT_STRING_COMPARISON(Name, op)                                      \
    bool ScriptString::Name(const ScriptString& other) const                    \
    {                                                                           \
        return Name(other.text);                                                \
    }                                                                           \
    bool ScriptString::Name(const char* other) const                            \
    {                                                                           \
        int sign = 0;                                                           \
        return Order(other, &sign) && sign op 0;                                \
    }                                                                           \
    bool ScriptString::Name(int32_t n) const                                    \
    {                                                                           \
        uint32_t textLength = 0;                                                \
        return TextLength(&textLength) && textLength op uint32_t(n);            \
    }

SCRIPT_STRING_COMPARISON(Less, <)
SCRIPT_STRING_COMPARISON(Greater, >)
SCRIPT_STRING_COMPARISON(LessEqual, <=)
SCRIPT_STRING_COMPARISON(GreaterEqual, >=)
SCRIPT_STRING_COMPARISON(NotEqual, !=)
SCRIPT_STRING_COMPARISON(Equal, ==)

#undef SCRIPT_STRING_COMPARISON

uint32_t FormatScriptInt(int32_t value, char (&out)[kScriptNumberTextSize])
{
    return uint32_t(std::snprintf(out, sizeof out, "%d", value));
}

uint32_t FormatScriptFloat(float value, char (&out)[kScriptNumberTextSize])
{
    // The sign is written apart from the digits because the integer part of -0.25 is 0, which
    // would lose the minus.
    const char* sign = value < 0.0f ? "-" : "";
    if (std::isnan(value))
        return uint32_t(std::snprintf(out, sizeof out, "nan"));
    if (std::isinf(value))
        return uint32_t(std::snprintf(out, sizeof out, "%sinf", sign));

    float magnitude = std::fabs(value);
    // The limit is 2^31, from which the cast to int32_t would be undefined. The longest result, a
    // sign, 39 digits, the point and three decimals, still fits the 48 bytes with its zero.
    int n = magnitude < 2147483648.0f
        ? std::snprintf(out, sizeof out, "%s%d.", sign, int32_t(magnitude))
        : std::snprintf(out, sizeof out, "%s%.0f.", sign, double(magnitude)); // a whole number, exact

    // The digits as the script machine has always made them, while every product fits 32 bits.
    float t = magnitude;
    int digits[3] = {};
    bool fits = true;
    for (int i = 0; i < 3 && fits; ++i) {
        // t keeps its integer part and grows, and the remainder by 10 picks out the newest digit:
        // 1.5 gives 15, 150 and 1500, so the digits are 5, 0 and 0.
        t = t * 10.0f;
        fits = t < 2147483648.0f;
        // The range test has to come before this cast; a product that fails it gives 0 and ends
        // the loop.
        digits[i] = fits ? int32_t(t) % 10 : 0;
    }
    // Past that, the true fraction cut to three digits: exact in double precision below 2^24, and 0 from
    // there on, where every float is a whole number.
    if (!fits && magnitude < 16777216.0f) {
        // For 3000000.25 the third product passes 2^31, so all three digits are made again here:
        // 3000000250 modulo 1000 is 250, giving 2, 5 and 0.
        int thousandths = int(std::fmod(std::floor(double(magnitude) * 1000.0), 1000.0));
        digits[0] = thousandths / 100;
        digits[1] = thousandths / 10 % 10;
        digits[2] = thousandths % 10;
    } else if (!fits) {
        // Digits taken before the product grew too large are dropped as well, as they may come
        // from rounding in single precision.
        digits[0] = digits[1] = digits[2] = 0;
    }
    // n is the length snprintf returned, so the first digit overwrites its terminating zero and a
    // new one is needed after the last.
    for (int digit : digits)
        out[n++] = char('0' + digit);
    out[n] = '\0';
    return uint32_t(n);
}
