#include "engine/core/String.h"

#include <cstring>

#include "engine/core/UnicodeHelper.h"

namespace {

uint16_t Fold(char b)
{
    return UnicodeHelper::ToLower(UnicodeHelper::FromByte(b));
}

bool IsSpaceByte(char b)
{
    return UnicodeHelper::IsWhitespace(UnicodeHelper::FromByte(b));
}

} // namespace

String::String(const char* text)
{
    Assign(StrLength(text), text);
}

String& String::AssignText(const char* text)
{
    String copy(text);
    return *this = std::move(copy);
}

String& String::AssignLiteral(const char* text)
{
    Refer(text, StrLength(text));
    return *this;
}

bool String::Equal(const String& other) const
{
    return Length() == other.Length() && memcmp(CStr(), other.CStr(), Length()) == 0;
}

bool String::EqualNoCase(const String& other) const
{
    return Length() == other.Length() && StrCompareNoCase(CStr(), other.CStr()) == 0;
}

bool String::StartsWithNoCase(const char* prefix, int32_t n) const
{
    return n < 1 || StrCompareNoCaseN(CStr(), prefix, uint32_t(n)) == 0;
}

bool String::StartsWith(const char* text) const
{
    uint32_t n = StrLength(text);
    return n <= Length() && memcmp(CStr(), text, n) == 0;
}

bool String::EndsWith(const char* text) const
{
    uint32_t n = StrLength(text);
    return n <= Length() && memcmp(CStr() + Length() - n, text, n) == 0;
}

int32_t String::Find(const char* text, uint32_t textLength, int32_t start) const
{
    if (start < 0)
        start = 0;
    if (textLength > Length() || uint32_t(start) > Length() - textLength)
        return -1;
    const char* s = CStr();
    for (uint32_t i = uint32_t(start); i + textLength <= Length(); ++i) {
        if (memcmp(s + i, text, textLength) == 0)
            return int32_t(i);
    }
    return -1;
}

int32_t String::FindLastOf(const char* set, int32_t start) const
{
    if (Length() == 0 || set[0] == 0)
        return -1;
    if (start > int32_t(Length()) - 1)
        start = int32_t(Length()) - 1;
    const char* s = CStr();
    for (int32_t i = start; i >= 0; --i) {
        if (s[i] != 0 && strchr(set, s[i]) != nullptr)
            return i;
    }
    return -1;
}

uint32_t String::Hash(const char* bytes, uint32_t n)
{
    uint32_t h = 0;
    for (uint32_t i = 0; i < n; ++i)
        h = h * 33 + uint32_t(int32_t(int8_t(bytes[i])));
    return h;
}

String String::Substring(int32_t start, int32_t n) const
{
    if (start < 0)
        start = 0;
    if (uint32_t(start) >= Length())
        return String();
    uint32_t rest = Length() - uint32_t(start);
    uint32_t take = (n < 0 || uint32_t(n) > rest) ? rest : uint32_t(n);
    return String(CStr() + start, take);
}

String String::Trim() const
{
    const char* s = CStr();
    uint32_t begin = 0;
    uint32_t end = Length();
    while (begin < end && IsSpaceByte(s[begin]))
        ++begin;
    while (end > begin && IsSpaceByte(s[end - 1]))
        --end;
    if (begin == 0 && end == Length())
        return *this;
    return String(s + begin, end - begin);
}

namespace {

char LowerByte(char b)
{
    const auto byte = uint8_t(b);
    return byte < 0x80 ? char(UnicodeHelper::ToLower(byte)) : b;
}

} // namespace

String String::ToLower() const
{
    String result;
    char* out = result.Allocate(Length());
    const char* in = CStr();
    for (uint32_t i = 0; i < Length(); ++i)
        out[i] = LowerByte(in[i]);
    return result;
}

void StrToLowerInPlace(char* text)
{
    for (; *text != 0; ++text)
        *text = LowerByte(*text);
}

String String::Replace(const String& from, const String& to) const
{
    const uint32_t fromLength = from.Length();
    uint32_t occurrences = 0;
    for (int32_t at = Find(from.CStr(), fromLength, 0); at >= 0;
         at = Find(from.CStr(), fromLength, at + int32_t(fromLength)))
        ++occurrences;
    if (occurrences == 0)
        return *this;

    String result;
    char* out = result.Allocate(Length() + (to.Length() - fromLength) * occurrences);
    const char* s = CStr();
    uint32_t copied = 0;
    for (int32_t at = Find(from.CStr(), fromLength, 0); at >= 0;
         at = Find(from.CStr(), fromLength, at + int32_t(fromLength))) {
        memcpy(out, s + copied, uint32_t(at) - copied);
        out += uint32_t(at) - copied;
        memcpy(out, to.CStr(), to.Length());
        out += to.Length();
        copied = uint32_t(at) + fromLength;
    }
    memcpy(out, s + copied, Length() - copied);
    return result;
}

uint32_t String::Split(const String& separator, Array<String>& pieces, bool trim) const
{
    const char* s = CStr();
    const uint32_t sepLength = separator.Length();
    uint32_t begin = 0;
    auto emit = [&](uint32_t end) {
        String piece(s + begin, end - begin);
        if (trim) {
            piece = piece.Trim();
            if (piece.IsEmpty())
                return;
        }
        pieces.Append(piece);
    };
    for (int32_t at = Find(separator.CStr(), sepLength, 0); at >= 0;
         at = Find(separator.CStr(), sepLength, int32_t(begin))) {
        emit(uint32_t(at));
        begin = uint32_t(at) + sepLength;
    }
    if (begin == Length() && Length() != 0)
        pieces.Append(String()); // a text that ends right after a separator ends with one empty piece
    else
        emit(Length());
    return pieces.count;
}

StringConcatOperand::StringConcatOperand(const char* text) : kind(1), a(StrLength(text)), b(uintptr_t(text)) {}

uint32_t StringConcatOperand::Length() const
{
    switch (kind) {
    case 0: return 1;
    case 1: return uint32_t(a);
    default: return reinterpret_cast<const StringConcat*>(a)->Length();
    }
}

char* StringConcatOperand::WriteTo(char* out) const
{
    switch (kind) {
    case 0:
        *out = char(a);
        return out + 1;
    case 1:
        memcpy(out, reinterpret_cast<const char*>(b), a);
        return out + a;
    default: {
        const auto* node = reinterpret_cast<const StringConcat*>(a);
        return node->right.WriteTo(node->left.WriteTo(out));
    }
    }
}

String StringConcat::ToString() const
{
    String result;
    char* out = result.Allocate(Length());
    right.WriteTo(left.WriteTo(out));
    return result;
}

uint32_t StrLength(const char* text)
{
    return uint32_t(strlen(text));
}

int32_t StrCompareNoCaseN(const char* a, const char* b, uint32_t n)
{
    for (uint32_t i = 0;; ++i) {
        int32_t fa = Fold(a[i]);
        int32_t fb = Fold(b[i]);
        if (fa == 0 || fa != fb || i + 1 >= n)
            return fa - fb;
    }
}

int32_t StrCompareNoCase(const char* a, const char* b)
{
    return StrCompareNoCaseN(a, b, UINT32_MAX);
}

const char* StrFindLast(const char* text, char c)
{
    return strrchr(text, c);
}

const char* StrFind(const char* text, const char* pattern)
{
    return strstr(text, pattern);
}

void StrCopy(char* to, const char* from)
{
    strcpy(to, from);
}

void StrAppend(char* to, const char* from)
{
    strcat(to, from);
}
