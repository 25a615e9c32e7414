/*
 * Scans a held text one character at a time for strings, character literals, identifiers and
 * numbers, or up to one of several given words. Setting a text calls Reset, which loads the first
 * character; after that Advance does the moving, and current holds the character not yet consumed.
 * The string, identifier and number readers gather decoded bytes in token, each clearing it first,
 * while captureIt copies the source characters passed over into capture. Errors go to OnError,
 * after which a reader returns what it has, or NaN for a number.
 */
#include "engine/core/Lexer.h"

#include <limits>

#include "engine/core/Format.h"
#include "engine/core/UnicodeHelper.h"
#include "engine/files/Stream.h"

namespace {

uint16_t CodeOf(int32_t c)
{
    return uint16_t(c);
}

bool IsDigit(int32_t c)
{
    return UnicodeHelper::IsDigit(CodeOf(c));
}

bool IsLetter(int32_t c)
{
    return UnicodeHelper::IsLetter(CodeOf(c));
}

// The value of c as a digit of radix (a letter or digit with a numeric value below it), or -1.
int32_t RadixDigit(int32_t c, int32_t radix)
{
    uint16_t code = CodeOf(c);
    if (!UnicodeHelper::IsLetterOrDigit(code))
        return -1;
    int32_t value = UnicodeHelper::NumericValue(code);
    return value >= 0 && value < radix ? value : -1;
}

// The control byte of a simple escape letter, or -1.
int32_t SimpleEscape(int32_t c)
{
    switch (c) {
    case 'a': return 7;
    case 'b': return 8;
    case 'f': return 12;
    case 'n': return 10;
    case 'r': return 13;
    case 't': return 9;
    case 'v': return 11;
    default: return -1;
    }
}

double QuietNaN()
{
    return std::numeric_limits<double>::quiet_NaN();
}

} // namespace

bool Lexer::SetText(const String& source)
{
    text = source;
    Reset();
    return true;
}

bool Lexer::SetTextFromStream(RefPtr<File> file)
{
    // A null file gives an empty text. The text has to be in place before Reset, which reads its
    // first character.
    text = file ? Stream::ReadAllText(*file) : String();
    file.Reset();
    Reset();
    return true;
}

void Lexer::Reset()
{
    position = 0;
    line = 1;
    column = 0;
    token.Clear();
    capture.length = 0;
    if (capture.data != nullptr)
        capture.data[0] = 0;
    current = -1;
    Advance(false);
}

// position is the index of current plus one. For "ab" it is 1 after Reset, 2 on the b and 3 at the
// end, where further calls keep it, so position - 1 then indexes the terminator. Counting lines is
// left to the callers.
int32_t Lexer::Advance(bool captureIt)
{
    // The character being left is captured, not the one arriving, so this comes before current
    // changes.
    if (captureIt && current >= 0)
        capture.AppendChar(char(current));
    ++column;
    if (position < text.Length()) {
        current = int8_t(text.CStr()[position]);
        ++position;
    } else {
        current = -1;
        position = text.Length() + 1;
    }
    return current;
}

void Lexer::AcceptChar(bool captureIt)
{
    // The cast undoes the sign extension in Advance: 0xE9 is held as -23 and stored as 0xE9 again.
    token.Append(uint8_t(current));
    Advance(captureIt);
}

// Points into text, so the pointer must not be kept once the text is replaced.
const char* Lexer::CurrentPointer() const
{
    return text.CStr() + (position - 1);
}

String Lexer::TokenText() const
{
    return String(reinterpret_cast<const char*>(token.Data()), token.Count());
}

void Lexer::ReadStringEscape(bool captureIt)
{
    Advance(captureIt); // past the backslash
    int32_t c = current;
    if (c == -1) {
        OnError("invalid escape");
        return;
    }
    if (c == '\n') {
        token.Append('\n');
        Advance(captureIt);
        ++line;
        return;
    }
    // A first digit up to 3 keeps three octal digits within a byte: \377 is (3 * 8 + 7) * 8 + 7 =
    // 255. All three digits are expected; \1z reports an error and still appends 1.
    if (c >= '0' && c <= '3') {
        Advance(captureIt);
        int32_t digits = 0;
        token.Append(uint8_t(ReadEscapeDigits(c - '0', 8, 2, "invalid octal number", captureIt, digits)));
        return;
    }
    if (c == 'x' || c == 'X') {
        Advance(captureIt);
        int32_t digits = 0;
        int32_t value = ReadEscapeDigits(0, 16, 2, "invalid hexal number", captureIt, digits);
        // The digit count tells \x without digits, which appends nothing, from \x00, which appends
        // a zero byte.
        if (digits != 0)
            token.Append(uint8_t(value));
        return;
    }
    int32_t simple = SimpleEscape(c);
    token.Append(uint8_t(simple >= 0 ? simple : c));
    Advance(captureIt);
}

int32_t Lexer::ReadEscapeDigits(int32_t value, int32_t radix, int32_t count, const char* message, bool captureIt,
    int32_t& digits)
{
    for (digits = 0; digits < count; ++digits) {
        int32_t digit = RadixDigit(current, radix);
        if (digit < 0) {
            OnError(message);
            break;
        }
        value = value * radix + digit;
        Advance(captureIt);
    }
    return value;
}

// Expects the opening quote as current and does not check it. The result has its escapes decoded
// and holds neither quote; text that ends right after the opening quote gives an empty string
// without a report.
String Lexer::ReadString(int32_t quote, bool captureIt)
{
    token.Clear();
    if (Advance(captureIt) == -1)
        return String();
    while (current != quote) {
        if (current == -1 || current == '\n') {
            // The line feed stays current: the caller sees where the string broke off.
            OnError("unclosed string sequence");
            return TokenText();
        }
        if (current == '\\') {
            ReadStringEscape(captureIt);
            continue;
        }
        AcceptChar(captureIt);
    }
    Advance(captureIt);
    return TokenText();
}

int32_t Lexer::ReadCharLiteral(bool captureIt)
{
    Advance(captureIt);
    int32_t result;
    if (current == '\\') {
        Advance(captureIt);
        // Escapes here are decimal, unlike the octal ones in strings: \65 gives 65. A value such
        // as 200 is reported and wraps to -56.
        if (current >= '0' && current <= '9') {
            int32_t value = 0;
            for (int i = 0; i < 3 && current >= '0' && current <= '9'; ++i) {
                value = value * 10 + (current - '0');
                Advance(captureIt);
            }
            if (value > 127)
                OnError("escape sequence too large");
            result = int8_t(uint8_t(value));
        } else {
            int32_t simple = SimpleEscape(current);
            result = simple >= 0 ? simple : current;
            Advance(captureIt);
        }
    } else {
        result = current;
        Advance(captureIt);
    }
    if (current == '\'')
        Advance(captureIt);
    else
        OnError("unclosed character sequence");
    return result;
}

// The first character is taken unchecked, so the caller must have seen that it starts an
// identifier.
String Lexer::ReadIdentifier(bool captureIt)
{
    token.Clear();
    AcceptChar(captureIt);
    while (IsLetter(current) || IsDigit(current) || current == '_')
        AcceptChar(captureIt);
    return TokenText();
}

// Decimal numbers are collected as text in token and converted once at the end; hexadecimal and
// octal ones are summed directly and return early.
double Lexer::ReadNumber(uint32_t flags, bool captureIt)
{
    token.Clear();
    enum State { Start, LeadingZero, Integer, Fraction };
    State state = Start;
    if (flags & kInFraction) {
        // The caller has already consumed the point, so it is put back for the conversion: 5
        // becomes .5.
        token.Append('.');
        state = Fraction;
    }
    const bool pointAllowed = (flags & kNoPoint) == 0;
    bool ended = false;
    while (!ended) {
        int32_t c = current;
        switch (state) {
        case Start:
            if (c == '0' && (flags & (kHexAfterZero | kOctalAfterZero))) {
                AcceptChar(captureIt);
                state = LeadingZero;
            } else if (IsDigit(c)) {
                AcceptChar(captureIt);
                state = Integer;
            } else if (c == '.' && pointAllowed) {
                AcceptChar(captureIt);
                state = Fraction;
            } else if (c == '-') {
                // The state stays Start, so white space may follow the sign; it is not stored, and
                // "- 5" converts as -5.
                AcceptChar(captureIt);
            } else if (c != -1 && UnicodeHelper::IsWhitespace(CodeOf(c))) {
                Advance(captureIt);
            } else {
                OnError("invalid number");
                return QuietNaN();
            }
            break;
        case LeadingZero:
            if (c == 'x' || c == 'X') {
                if ((flags & kHexAfterZero) == 0) {
                    ended = true;
                    break;
                }
                Advance(captureIt);
                if (RadixDigit(current, 16) < 0) {
                    OnError("invalid hex value");
                    return QuietNaN();
                }
                // Unsigned arithmetic keeps the low 32 bits: 0x1FFFFFFFF gives 4294967295.
                uint32_t value = 0;
                for (int32_t digit; (digit = RadixDigit(current, 16)) >= 0;) {
                    value = value * 16u + uint32_t(digit);
                    Advance(captureIt);
                }
                return double(value);
            }
            if (RadixDigit(c, 8) >= 0) {
                if (flags & kOctalAfterZero) {
                    uint32_t value = 0;
                    for (int32_t digit; (digit = RadixDigit(current, 8)) >= 0;) {
                        value = value * 8u + uint32_t(digit);
                        Advance(captureIt);
                    }
                    return double(value);
                }
                // Only kHexAfterZero is set here, so 017 is read as decimal 17.
                AcceptChar(captureIt);
                state = Integer;
                break;
            }
            // Nothing is consumed: the Integer state looks at the same character next, which
            // handles 0.5, 09 and a lone 0.
            state = Integer;
            break;
        case Integer:
        case Fraction:
            if (IsDigit(c)) {
                AcceptChar(captureIt);
            } else if (c == '.' && pointAllowed && state == Integer) {
                AcceptChar(captureIt);
                state = Fraction;
            } else if ((c == 'e' || c == 'E') && (flags & kExponent)) {
                token.Append('e');
                Advance(captureIt);
                if (current == '-')
                    AcceptChar(captureIt);
                if (!IsDigit(current)) {
                    OnError("expected exponent value");
                    return QuietNaN();
                }
                while (IsDigit(current))
                    AcceptChar(captureIt);
                ended = true;
            } else {
                ended = true;
            }
            break;
        }
    }
    // StrToDouble needs a terminator; removing it afterwards leaves just the number's text in
    // token.
    token.Append(0);
    double value = StrToDouble(reinterpret_cast<const char*>(token.Data()));
    token.PopBack();
    return value;
}

// Returns the index of the candidate found, with its first character still current, or -1 at the
// end. When several match at one place the earliest in the list wins, so with "a" listed before
// "ab" the second is never returned.
int32_t Lexer::SkipTo(const char* const* candidates, uint32_t count, bool ignoreCase, bool captureIt)
{
    Array<uint32_t> lengths;
    for (uint32_t i = 0; i < count; ++i)
        lengths.Append(StrLength(candidates[i]));
    if (current < 0)
        return -1;
    const char* all = text.CStr();
    const uint32_t total = text.Length();
    for (;;) {
        if (current == '\n') {
            ++line;
            column = 0;
        }
        // current is not negative here, so at is below total and total - at cannot wrap.
        const uint32_t at = position - 1;
        for (uint32_t i = 0; i < count; ++i) {
            const char* candidate = candidates[i];
            const uint32_t n = lengths[i];
            // An empty candidate matches only the zero byte, as its terminator is its first byte.
            if (n > total - at || (n == 0 && current != 0))
                continue;
            bool match = true;
            for (uint32_t k = 0; k < n && match; ++k) {
                char a = all[at + k];
                char b = candidate[k];
                match = ignoreCase ? UnicodeHelper::ToLower(UnicodeHelper::FromByte(a)) ==
                            UnicodeHelper::ToLower(UnicodeHelper::FromByte(b))
                                   : a == b;
            }
            if (match)
                return int32_t(i);
        }
        if (Advance(captureIt) < 0)
            return -1;
    }
}
