#pragma once
// The engine's text type: 12 bytes, text up to 3 bytes inline, literals referenced without a copy, longer
// text in a shared heap buffer {count, bytes, 0} that copies share. Text is bytes (UTF-8 where it matters).
#include <cstdarg>
#include <cstdint>

#include "engine/core/Array.h"
#include "engine/core/SharedText.h"

class WideString;

class String : public SharedText<char> {
public:
    String() = default;
    String(const char* text);
    String(const char* bytes, uint32_t n) { Assign(n, bytes); }

    String& operator=(const char* text) { return AssignText(text); }

    // Replaces the text with an owned copy of n bytes: up to 3 inline, else a new buffer with count 1.
    using SharedText::Assign;
    // Replaces the text with an owned copy of text.
    String& AssignText(const char* text);
    // Refers to static text without copying it.
    String& AssignLiteral(const char* text);

    bool Equal(const String& other) const;
    bool NotEqual(const String& other) const { return !Equal(other); }
    bool EqualNoCase(const String& other) const;
    bool StartsWithNoCase(const char* prefix, int32_t n) const;
    bool StartsWith(const char* text) const;
    bool EndsWith(const char* text) const;
    // First position at or after start where the text occurs, or -1.
    int32_t Find(const char* text, uint32_t textLength, int32_t start = 0) const;
    // Last position at or before start whose byte is in set, or -1.
    int32_t FindLastOf(const char* set, int32_t start) const;
    uint32_t Hash() const { return Hash(CStr(), Length()); }
    // h = h * 33 + b over the bytes taken as signed 8-bit values.
    static uint32_t Hash(const char* bytes, uint32_t n);

    String Substring(int32_t start, int32_t n) const;
    String Trim() const;
    // The same length with every byte below 0x80 lower-cased through the character table; other bytes
    // (parts of UTF-8 sequences) are kept.
    String ToLower() const;
    String Replace(const String& from, const String& to) const;
    // Appends the pieces between separators to pieces (not cleared first); returns its new count.
    uint32_t Split(const String& separator, Array<String>& pieces, bool trim) const;

    // printf conversions through the calling thread's 32,768-byte buffer: at most 32,767 bytes of the
    // output, the empty string on a formatting error. The result never shares the buffer.
    static String Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static String FormatV(const char* format, va_list args);
    // StrToInt and StrToDouble of the text.
    int32_t ToInt() const;
    double ToDouble() const;
    // UTF-8 form of a wide string, one sequence per unit (a surrogate pair becomes two 3-byte sequences).
    static String FromWide(const WideString& wide);

    bool operator==(const String& other) const { return Equal(other); }

private:
    friend struct StringConcat;
};

static_assert(sizeof(String) == 12);

using StringArray = Array<String>;

// A counted view of text that does not own it: {1, length, text}.
struct StringRef {
    uint32_t kind = 1;
    uint32_t length;
    const char* text;

    explicit StringRef(const String& s) : length(s.Length()), text(s.CStr()) {}
};

struct StringConcat;

// One side of a concatenation: a character (kind 0), counted text (kind 1) or a nested node (kind 2).
struct StringConcatOperand {
    uint32_t kind;
    uintptr_t a;
    uintptr_t b;

    StringConcatOperand(char c) : kind(0), a(uint8_t(c)), b(0) {}
    StringConcatOperand(const String& s) : kind(1), a(s.Length()), b(uintptr_t(s.CStr())) {}
    StringConcatOperand(const StringRef& r) : kind(1), a(r.length), b(uintptr_t(r.text)) {}
    StringConcatOperand(const char* text);
    StringConcatOperand(const StringConcat& node) : kind(2), a(uintptr_t(&node)), b(0) {}

    uint32_t Length() const;
    char* WriteTo(char* out) const;
};

// A lazily evaluated concatenation: the chain lives on the stack until it becomes a String, which then
// costs one allocation at most.
struct StringConcat {
    StringConcatOperand left;
    StringConcatOperand right;

    uint32_t Length() const { return left.Length() + right.Length(); }
    String ToString() const;
    operator String() const { return ToString(); }
};

static_assert(sizeof(StringConcatOperand) == 12 && sizeof(StringConcat) == 24);

inline StringConcat operator+(const StringConcatOperand& a, const StringConcatOperand& b)
{
    return StringConcat{a, b};
}

// Functions on zero-terminated texts.
uint32_t StrLength(const char* text);
// Compares with both bytes folded through UnicodeHelper::ToLower after sign extension; returns the
// folded difference at the first place they differ or a ends.
int32_t StrCompareNoCase(const char* a, const char* b);
int32_t StrCompareNoCaseN(const char* a, const char* b, uint32_t n);
// Lower-cases the bytes below 0x80 in place, as String::ToLower.
void StrToLowerInPlace(char* text);
// The last occurrence of byte c in text, or null.
const char* StrFindLast(const char* text, char c);
// The first occurrence of pattern in text, or null; an empty pattern gives text.
const char* StrFind(const char* text, const char* pattern);
void StrCopy(char* to, const char* from);
void StrAppend(char* to, const char* from);
