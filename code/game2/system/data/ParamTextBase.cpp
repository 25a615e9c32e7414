/*
 * Splits a text of 8-bit or 16-bit units into tokens with one cursor that runs from start_ to
 * end_. ReadToken calls SkipSpace, which asks the derived class whether a comment begins at the
 * cursor, and the key search and the number readers are built on ReadToken. A lookup that must not
 * consume its input saves the cursor first and puts it back.
 */
#include "game2/system/data/ParamTextBase.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <new>

#include "game2/system/data/ParamText.h"
#include "game2/system/data/WideParamText.h"
#include "libsrc2/ravav/file/GcFile.h"

namespace {

// A unit as the readers compare it: 8-bit text as signed bytes, so 0x80-0xFF lie below '0'; 16-bit units
// unsigned.
int32_t Ordinal(char c)
{
    return int8_t(c);
}

int32_t Ordinal(char16_t c)
{
    return int32_t(c);
}

template <typename Unit>
bool IsCSpace(Unit c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

template <typename Derived, typename Unit>
bool ParamTextBase<Derived, Unit>::OpenFile(const char* path)
{
    Close();
    GcFile file;
    if (path == nullptr || !file.Open(path))
        return false;
    const uint32_t length = file.GetAlignedLength();
    // An empty file still gets four zeroed bytes; zero is a separator, so the text is open but
    // holds no token.
    const uint32_t bytes = length != 0 ? length : 4;
    if (bytes > uint32_t(INT32_MAX))
        return false;
    Unit* buffer = new (std::nothrow) Unit[bytes / sizeof(Unit)]();
    if (buffer == nullptr)
        return false;
    // The fields are set only after the read succeeds, so a failure leaves the reader as Close
    // left it.
    if (length != 0 && file.ReadSync(buffer, -1) == nullptr) {
        delete[] buffer;
        return false;
    }
    file.Close();
    owned_ = buffer;
    start_ = cursor_ = buffer;
    length_ = int32_t(bytes / sizeof(Unit));
    end_ = buffer + length_;
    open_ = 1;
    borrowed_ = 0;
    return true;
}

template <typename Derived, typename Unit>
void ParamTextBase<Derived, Unit>::Close()
{
    delete[] owned_;
    owned_ = nullptr;
    open_ = 0;
    borrowed_ = 0;
    start_ = end_ = cursor_ = nullptr;
    length_ = 0;
}

template <typename Derived, typename Unit>
void ParamTextBase<Derived, Unit>::Borrow(const Unit* text, int32_t units)
{
    // owned_ is left alone, so the caller closes the reader first; with owned_ null, a later Close
    // does not free the borrowed buffer.
    start_ = cursor_ = text;
    end_ = text + units;
    length_ = units;
    open_ = 1;
    borrowed_ = 1;
}

template <typename Derived, typename Unit>
bool ParamTextBase<Derived, Unit>::SetCursor(const Unit* position)
{
    // end_ is refused too, so the position PeekKey returns for a key that ends the text cannot be
    // set here.
    if (position == nullptr || position < start_ || position >= end_)
        return false;
    cursor_ = position;
    return true;
}

template <typename Derived, typename Unit>
Unit ParamTextBase<Derived, Unit>::PeekChar()
{
    return SkipSpace() ? *cursor_ : Unit(0);
}

template <typename Derived, typename Unit>
const Unit* ParamTextBase<Derived, Unit>::PeekPos()
{
    return SkipSpace() ? cursor_ : nullptr;
}

template <typename Derived, typename Unit>
bool ParamTextBase<Derived, Unit>::SkipSpace()
{
    while (cursor_ < end_) {
        const int32_t comment = Self().SkipComment();
        if (comment < 0)
            return false;
        // A comment may end exactly at end_, so the loop tests the bound again before it reads a
        // unit.
        if (comment > 0)
            continue;
        if (IsNotSpace(*cursor_))
            return true;
        while (cursor_ < end_ && !IsNotSpace(*cursor_))
            ++cursor_;
    }
    return false;
}

template <typename Derived, typename Unit>
bool ParamTextBase<Derived, Unit>::ReadToken(Unit* destination, size_t capacity)
{
    if (!SkipSpace())
        return false;
    TokenSink<Unit> token(destination, capacity < kTokenSize ? capacity : kTokenSize);
    const bool quoted = *cursor_ == '"';
    if (quoted)
        ++cursor_;
    while (cursor_ < end_) {
        const Unit c = *cursor_;
        // Comments are not looked for inside a token: a slash pair in the middle of a bare word is
        // part of that word.
        if (quoted ? c == '"' : !IsNotSpace(c))
            break;
        // The unit after a lead byte belongs to its character, whatever it is.
        if (Derived::StartsPair(c) && end_ - cursor_ >= 2) {
            token.PutPair(c, cursor_[1]);
            cursor_ += 2;
            continue;
        }
        if (!quoted || (c != '\t' && c != '\n' && c != '\r'))
            token.Put(c);
        ++cursor_;
    }
    if (quoted && cursor_ < end_)
        ++cursor_; // the closing quote
    token.Finish();
    return true;
}

template <typename Derived, typename Unit>
bool ParamTextBase<Derived, Unit>::ReadKeyToken(Unit (&token)[kTokenSize])
{
    return ReadToken(token, kTokenSize);
}

template <typename Derived, typename Unit>
bool ParamTextBase<Derived, Unit>::TokenEquals(const Unit* a, const Unit* b)
{
    while (*a != 0 && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

template <typename Derived, typename Unit>
bool ParamTextBase<Derived, Unit>::FindKey(const Unit* key)
{
    if (key == nullptr)
        return false;
    const Unit* remembered = cursor_;
    Unit token[kTokenSize];
    while (ReadKeyToken(token))
        if (TokenEquals(token, key))
            return true;
    cursor_ = remembered;
    return false;
}

template <typename Derived, typename Unit>
const Unit* ParamTextBase<Derived, Unit>::PeekKey(const Unit* key)
{
    const Unit* remembered = cursor_;
    const Unit* found = FindKey(key) ? cursor_ : nullptr;
    // FindKey restores the cursor only when it fails, so a hit has to be undone here.
    cursor_ = remembered;
    return found;
}

template <typename Derived, typename Unit>
bool ParamTextBase<Derived, Unit>::ReadNumberToken(Unit (&token)[kTokenSize])
{
    const Unit* remembered = cursor_;
    if (!ReadKeyToken(token))
        return false;
    // 7 and 12 pass; 1.5 passes because '.' lies below '9'; 1a is refused because 'a' lies above
    // it, and +5 because '+' lies below '0'.
    const int32_t first = Ordinal(token[0]);
    // A one-unit token's second unit is its terminator.
    const bool accepted = first == '-' || first == '@' || (first >= '0' && Ordinal(token[1]) <= '9');
    if (!accepted)
        cursor_ = remembered;
    return accepted;
}

template <typename Derived, typename Unit>
const Unit* ParamTextBase<Derived, Unit>::SkipLeadingZeros(const Unit* token)
{
    // 007 becomes 7, and 0 becomes an empty text that converts to 0. 0x10 becomes x10, so strtod
    // sees no hexadecimal prefix and gives 0.
    if (token[0] == '0')
        while (*token == '0')
            ++token;
    return token;
}

template <typename Derived, typename Unit>
int32_t ParamTextBase<Derived, Unit>::DecimalValue(const Unit* token)
{
    while (IsCSpace(*token))
        ++token;
    const bool negative = *token == '-';
    if (*token == '-' || *token == '+')
        ++token;
    int64_t value = 0;
    for (; *token >= '0' && *token <= '9'; ++token) {
        value = value * 10 + (*token - '0');
        // The cap is 2147483648, the magnitude of INT32_MIN, so -2147483648 converts exactly while
        // a positive 2147483648 ends as 2147483647. Capping after each digit also keeps the next
        // multiplication well inside 64 bits.
        if (value > int64_t(INT32_MAX) + 1)
            value = int64_t(INT32_MAX) + 1; // saturated; further digits keep it there
    }
    if (negative)
        return int32_t(-value);
    return value > INT32_MAX ? INT32_MAX : int32_t(value);
}

template <typename Derived, typename Unit>
bool ParamTextBase<Derived, Unit>::ReadFloat(float* out)
{
    Unit token[kTokenSize];
    if (!ReadNumberToken(token))
        return false;
    // The conversion reads 8-bit text; a unit outside ASCII ends a number like any other letter.
    char narrow[kTokenSize];
    const Unit* from = SkipLeadingZeros(token);
    size_t n = 0;
    // Cutting a unit to eight bits could make a digit of it: U+0131 would become 0x31, '1'. The
    // 0x7F put in its place stops strtod.
    for (; from[n] != 0; ++n)
        narrow[n] = Ordinal(from[n]) > 0 && Ordinal(from[n]) < 0x80 ? char(from[n]) : '\x7f';
    narrow[n] = 0;
    const double value = strtod(narrow, nullptr);
    if (out != nullptr) {
        // Casting a double beyond the float range is undefined, so a token such as 10e38 is turned
        // into infinity explicitly.
        if (std::isnan(value) || std::fabs(value) <= FLT_MAX)
            *out = float(value);
        else
            *out = value < 0 ? -HUGE_VALF : HUGE_VALF;
    }
    return true;
}

template <typename Derived, typename Unit>
bool ParamTextBase<Derived, Unit>::ReadHex(int32_t* out)
{
    Unit token[kTokenSize];
    if (!ReadKeyToken(token))
        return false;
    size_t length = 0;
    while (token[length] != 0)
        ++length;
    uint32_t value = 0, place = 1; // wrapping: only the last eight digits count
    bool valid = true;
    for (size_t i = length; i-- > 0;) {
        const int32_t c = Ordinal(token[i]);
        uint32_t digit;
        if (c >= '0' && c <= '9')
            digit = uint32_t(c - '0');
        else if (c >= 'a' && c <= 'z')
            digit = uint32_t(c - 'a' + 10);
        else if (c >= 'A' && c <= 'Z')
            digit = uint32_t(c - 'A' + 10);
        else {
            valid = false;
            break;
        }
        // 1F gives 15 * 1 + 1 * 16 = 31. The letter x counts 33, so 0x10 gives 16 + 33 * 256 =
        // 8464.
        value += digit * place;
        place *= 16;
    }
    // FFFFFFFF also gives -1, so only the return value tells it from a refused token.
    if (out != nullptr)
        *out = valid ? int32_t(value) : -1;
    return valid;
}

// The member bodies are defined in this source, so a further reader type needs its own
// instantiation here.
template class ParamTextBase<ParamText, char>;
template class ParamTextBase<WideParamText, char16_t>;
