/*
 * Turns numbers into text and text into numbers. The converters build or size their text first and
 * hand it over through Deliver or DeliverFormatted, which share one capacity convention;
 * FormatByteSize writes directly instead. DoubleToTextShort gets its decimal digits from
 * ShortestDigits or ExactDigits as a Digits value, rounds them if needed and then lays them out.
 */
#include "engine/core/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/core/Format.h"
#include "engine/core/UnicodeHelper.h"

namespace {

const char kDigitAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// A double has at most 767 significant decimal digits; the exact expansion fits in 800.
constexpr int kExactDigits = 800;

// capacity comes in as the buffer size and goes out as the text length without the terminator,
// even on failure. "12345" needs a capacity of 6; with 5 the call returns false, leaves the buffer
// alone and sets capacity to 5, so a retry needs that plus one.
bool Deliver(const char* text, uint32_t n, char* buffer, uint32_t& capacity)
{
    const uint32_t room = capacity;
    capacity = n;
    if (room <= n)
        return false;
    memcpy(buffer, text, n);
    buffer[n] = 0;
    return true;
}

// Sizes the printf output first, then writes it only when it fits.
__attribute__((format(printf, 3, 4))) bool DeliverFormatted(char* buffer, uint32_t& capacity,
                                                             const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int n = vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (n < 0)
        return false;
    const uint32_t room = capacity;
    capacity = uint32_t(n);
    if (room <= uint32_t(n))
        return false;
    // The sizing pass used up the argument list, so it has to be started again.
    va_start(args, format);
    vsnprintf(buffer, room, format, args);
    va_end(args);
    return true;
}

// Text for the values that have no digits; null for a finite value.
const char* SpecialText(double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    return nullptr;
}

// Decimal digits of a positive finite double: value = 0.digits x 10^point, no leading or trailing zeros.
// An empty digit string stands for a value rounded to nothing.
struct Digits {
    // 0.00123 is held as "123" with point -2, and 1200 as "12" with point 4.
    char text[kExactDigits + 2];
    int32_t count = 0;
    int32_t point = 0;

    void StripTrailingZeros()
    {
        while (count > 0 && text[count - 1] == '0')
            --count;
        text[count] = 0;
    }

    // Keeps the first keep digits, rounding half to even on the dropped ones.
    void RoundTo(int32_t keep)
    {
        if (keep >= count)
            return;
        // The value is then below a tenth of the rounding unit, so nothing remains: 0.004 to one
        // decimal place has point -2 and keep -1.
        if (keep < 0) {
            count = 0;
            text[0] = 0;
            return;
        }
        const char first = text[keep];
        const bool restNonZero = keep + 1 < count; // trailing zeros are stripped
        // Decides exact ties: 2.5 to a whole number stays 2, while 3.5 becomes 4. With no digit
        // kept, the previous digit counts as an even 0.
        const bool previousOdd = keep > 0 && ((text[keep - 1] - '0') & 1) != 0;
        const bool up = first > '5' || (first == '5' && (restNonZero || previousOdd));
        count = keep;
        if (up) {
            int32_t i = count - 1;
            // Carries through nines: "199" rounded up becomes "200", which is stripped to "2" with
            // point unchanged. 9.96 to one decimal place turns "99" into "1" and raises point from
            // 1 to 2, giving 10.
            while (i >= 0 && text[i] == '9')
                text[i--] = '0';
            if (i >= 0) {
                ++text[i];
            } else {
                // all nines (or nothing kept): the value becomes the next power of ten
                text[0] = '1';
                count = 1;
                ++point;
            }
        }
        StripTrailingZeros();
    }
};

// Digits from printf's or to_chars's scientific text "d[.ddd]e[+-]x".
void ReadScientific(const char* text, Digits& out)
{
    out.count = 0;
    const char* p = text;
    for (; *p != 'e' && *p != 0; ++p) {
        if (*p != '.')
            out.text[out.count++] = *p;
    }
    const int exponent = *p == 'e' ? atoi(p + 1) : 0;
    // The scientific form has its point after the first digit, Digits before it, hence the 1:
    // "1.25e+02" becomes "125" with point 3.
    out.point = exponent + 1;
    out.StripTrailingZeros();
}

void ExactDigits(double magnitude, Digits& out)
{
    char scratch[kExactDigits + 16];
    // One digit before the point and 799 after it make 800. Rounding from the full expansion
    // avoids rounding twice: 2.675 is stored slightly below that value, so two decimal places give
    // 2.67.
    snprintf(scratch, sizeof scratch, "%.*e", kExactDigits - 1, magnitude);
    ReadScientific(scratch, out);
}

void ShortestDigits(double magnitude, Digits& out)
{
    char scratch[64];
    // to_chars writes no terminator, so one byte is held back for it.
    const auto result = std::to_chars(scratch, scratch + sizeof scratch - 1, magnitude, std::chars_format::scientific);
    *result.ptr = 0;
    ReadScientific(scratch, out);
}

// Appends the exponent as "e", its sign and at least two digits.
char* WriteExponent(char* out, int32_t exponent)
{
    return out + sprintf(out, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
}

} // namespace

char* FormatByteSize(uint64_t bytes, char* buffer, uint32_t capacity)
{
    // 1536 gives "1.50KiB". MiB is the largest unit, so 5 GiB gives "5120.00MiB". Just under a
    // limit the two decimals can round up: 1048575 gives "1024.00KiB".
    if (bytes <= 1023)
        sprintf_s(buffer, capacity, "%d", int(bytes));
    else if (bytes <= 1048575)
        sprintf_s(buffer, capacity, "%.2fKiB", double(float(bytes) / 1024.0f));
    else
        sprintf_s(buffer, capacity, "%.2fMiB", double(float(bytes) / 1048576.0f));
    return buffer;
}

bool UIntToText(uint64_t value, uint32_t radix, char* buffer, uint32_t& capacity)
{
    if (radix < 2 || radix > 36)
        return false;
    // Radix 2 needs the most room, 64 digits. They come out lowest first and are reversed below;
    // the do loop makes 0 give one digit.
    char reversed[64];
    uint32_t n = 0;
    do {
        reversed[n++] = kDigitAlphabet[value % radix];
        value /= radix;
    } while (value != 0);
    char text[65];
    for (uint32_t i = 0; i < n; ++i)
        text[i] = reversed[n - 1 - i];
    return Deliver(text, n, buffer, capacity);
}

bool IntToText(int64_t value, uint32_t radix, char* buffer, uint32_t& capacity)
{
    if (value >= 0)
        return UIntToText(uint64_t(value), radix, buffer, capacity);
    if (radix < 2 || radix > 36)
        return false;
    char text[66];
    uint32_t digits = sizeof text - 1;
    // Negating as unsigned gives the right magnitude even for INT64_MIN, which has no positive
    // int64_t. digits goes in as the room after the sign and comes back as the digit count.
    if (!UIntToText(0 - uint64_t(value), radix, text + 1, digits))
        return false;
    text[0] = '-';
    return Deliver(text, digits + 1, buffer, capacity);
}

bool DoubleToTextExp(double value, int32_t digits, char* buffer, uint32_t& capacity)
{
    if (const char* special = SpecialText(value))
        return Deliver(special, uint32_t(strlen(special)), buffer, capacity);
    if (digits < 0)
        digits = 0;
    // Zero is written without an exponent, as "0.00" for two digits, and the constant 0.0 drops
    // the sign of a negative zero.
    if (value == 0)
        return DeliverFormatted(buffer, capacity, "%.*f", int(digits), 0.0);
    return DeliverFormatted(buffer, capacity, "%.*e", int(digits), value);
}

bool DoubleToTextFixed(double value, int32_t digits, char* buffer, uint32_t& capacity)
{
    if (const char* special = SpecialText(value))
        return Deliver(special, uint32_t(strlen(special)), buffer, capacity);
    if (digits < 0)
        digits = 0;
    return DeliverFormatted(buffer, capacity, "%.*f", int(digits), value == 0 ? 0.0 : value);
}

bool DoubleToTextShort(double value, int32_t mode, int32_t count, char* buffer, uint32_t& capacity)
{
    if (const char* special = SpecialText(value))
        return Deliver(special, uint32_t(strlen(special)), buffer, capacity);
    if (value == 0)
        return Deliver("0", 1, buffer, capacity);

    // Modes 0 and 1 give the shortest digits that read back as the same double. Modes 2 and 4
    // limit the significant digits to count, modes 3 and 5 the decimal places. Modes 6 to 9 fold
    // onto 2 to 5.
    if (mode < 0 || mode > 9)
        mode = 0;
    else if (mode > 5)
        mode -= 4; // the checking variants of modes 2 to 5 give the same digits
    const double magnitude = std::fabs(value);
    Digits d;
    if (mode <= 1) {
        ShortestDigits(magnitude, d);
    } else {
        bool shortest = false;
        // Modes 4 and 5 prefer the shortest digits when they fit the limit. For 0.1 and 17 digits,
        // mode 4 gives ".1" where mode 2 gives ".10000000000000001".
        if (mode >= 4) {
            ShortestDigits(magnitude, d);
            shortest = mode == 4 ? d.count <= (count < 1 ? 1 : count) : d.count - d.point <= count;
        }
        if (!shortest) {
            ExactDigits(magnitude, d);
            // For decimal places, the digits before the point are kept as well: 1234.5 has point
            // 4, so count 1 keeps five digits. A negative count rounds left of the point: -2 gives
            // 1200.
            if (mode == 2 || mode == 4)
                d.RoundTo(count < 1 ? 1 : count);
            else
                d.RoundTo(d.point + count);
        }
    }

    // Room for the sign, the digits, the point and either an exponent or padding, which the layout
    // choice below limits to five zeros.
    char text[kExactDigits + 32];
    char* out = text;
    if (value < 0)
        *out++ = '-';
    // Small and large values take an exponent: 0.0001 (point -3) gives ".0001" but 0.00001 gives
    // "1e-05"; 100000 is written out but 1000000 (point 7, above 1 + 5) gives "1e+06".
    if (d.count == 0) {
        *out++ = '0';
    } else if (d.point <= -4 || d.point > d.count + 5) {
        *out++ = d.text[0];
        if (d.count > 1) {
            *out++ = '.';
            memcpy(out, d.text + 1, size_t(d.count - 1));
            out += d.count - 1;
        }
        out = WriteExponent(out, d.point - 1);
    } else if (d.point <= 0) {
        *out++ = '.';
        for (int32_t i = d.point; i < 0; ++i)
            *out++ = '0';
        memcpy(out, d.text, size_t(d.count));
        out += d.count;
    } else {
        for (int32_t i = 0; i < d.count; ++i) {
            *out++ = d.text[i];
            // The point is written only when digits follow it: "125" with point 2 gives "12.5",
            // with point 3 just "125".
            if (i + 1 == d.point && i + 1 < d.count)
                *out++ = '.';
        }
        for (int32_t i = d.count; i < d.point; ++i)
            *out++ = '0';
    }
    return Deliver(text, uint32_t(out - text), buffer, capacity);
}

double TextToNumber(const char* text)
{
    while (*text != 0 && UnicodeHelper::IsWhitespace(UnicodeHelper::FromByte(*text)))
        ++text;
    uint32_t radix = 0;
    // "0x1F" is read as hexadecimal and "017" as octal 15. "089" and "0.5" fail both tests and go
    // to StrToDouble, as does a text that starts with a sign.
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        radix = 16;
        text += 2;
    } else if (text[0] == '0' && text[1] >= '0' && text[1] <= '7') {
        radix = 8;
        text += 1;
    }
    if (radix == 0)
        return StrToDouble(text);
    double value = 0;
    for (;; ++text) {
        const int32_t digit = UnicodeHelper::DigitValue(UnicodeHelper::FromByte(*text), radix);
        if (digit < 0)
            break;
        // Adding up in a double means long inputs lose low digits above 2^53 instead of wrapping.
        // A prefix with no digit after it gives 0.
        value = value * radix + digit;
    }
    return value;
}
