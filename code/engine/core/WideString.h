#pragma once
// The UTF-16 twin of String, for the places that talk to wide-character system interfaces: 12 bytes, one
// unit inline, literals referenced without a copy, two or more units in a shared heap buffer
// {count, units, 0} that copies share.
#include <cstdint>

#include "engine/core/SharedText.h"
#include "engine/core/String.h"

class WideString : public SharedText<char16_t> {
public:
    WideString() = default;
    WideString(const char16_t* units, uint32_t n) { Assign(n, units); }

    // Sets the string up for n units and returns where they go (the caller fills them in): below 2 units
    // inline, else a new buffer of count 1 with its zero unit already written after the n units.
    using SharedText::Allocate;
    // Replaces the text with an owned copy of n units, which may lie in this string's own buffer.
    using SharedText::Assign;
    // Refers to static zero-terminated text without copying it.
    WideString& AssignLiteral(const char16_t* text);
    // The same for the n units at text, which a zero unit follows.
    WideString& AssignLiteral(const char16_t* text, uint32_t n);

    // The first count units; all of them when count is negative or beyond the length.
    WideString Left(int32_t count) const;
    // Without its leading and trailing blank units (UnicodeHelper::IsWhitespace): empty when every unit is
    // blank, this string itself (sharing its buffer) when none is, else a copy of the units between.
    WideString Trim() const;

    // One unit per UTF-8 sequence (Utf8Reader rules): code points above U+FFFF keep their low 16 bits.
    static WideString FromUtf8(const String& text);
};

static_assert(sizeof(WideString) == 12);

struct WideConcat;

// One side of a wide concatenation: a unit (kind 0), counted units (kind 1) or a nested node (kind 2).
struct WideConcatOperand {
    uint32_t kind;
    uintptr_t a;
    uintptr_t b;

    WideConcatOperand(char16_t unit) : kind(0), a(unit), b(0) {}
    WideConcatOperand(const WideString& s) : kind(1), a(s.Length()), b(uintptr_t(s.CStr())) {}
    WideConcatOperand(const char16_t* text);
    WideConcatOperand(const WideConcat& node) : kind(2), a(uintptr_t(&node)), b(0) {}

    uint32_t Length() const;
    char16_t* WriteTo(char16_t* out) const;
};

// A lazily evaluated wide concatenation; becomes a WideString with one allocation at most.
struct WideConcat {
    WideConcatOperand left;
    WideConcatOperand right;

    uint32_t Length() const { return left.Length() + right.Length(); }
    WideString ToString() const;
    operator WideString() const { return ToString(); }
};

inline WideConcat operator+(const WideConcatOperand& a, const WideConcatOperand& b)
{
    return WideConcat{a, b};
}

// Units before the zero unit.
uint32_t WideStrLength(const char16_t* text);
// Compares as unsigned 16-bit units: -1 when a is smaller at the first difference, 1 when larger, else 0.
int32_t WideStrCompare(const char16_t* a, const char16_t* b);
