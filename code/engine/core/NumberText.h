#pragma once
// Number-to-text and text-to-number helpers beside String::Format.
//
// The converters that take a capacity build their text aside, store its length (without the terminator)
// back into capacity, and copy the text with its terminator only when the buffer holds both (the capacity
// given is more than that length); otherwise they return false and leave the buffer alone.
//
// Floating-point text: 0 gives "0" (followed by "." and the digits' zeros in the exponent and fixed forms),
// a negative value a leading "-", an infinite value "Infinity" after the sign and a NaN "NaN". The digits
// are a correctly rounded decimal form of the double (ties to even).
#include <cstdint>

// The value of a hexadecimal digit of either case, or -1 for any other character.
inline int32_t HexDigitValue(int32_t c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// "%d" up to 1,023 bytes, "%.2fKiB" below 1 MiB, else "%.2fMiB", the quotient taken in single precision.
// Written with sprintf_s, so a buffer that is too small comes back empty. Returns buffer.
char* FormatByteSize(uint64_t bytes, char* buffer, uint32_t capacity);

// "-" for a negative value, then the magnitude's digits from "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ", most
// significant first. A radix outside 2 to 36 gives false.
bool IntToText(int64_t value, uint32_t radix, char* buffer, uint32_t& capacity);
bool UIntToText(uint64_t value, uint32_t radix, char* buffer, uint32_t& capacity);

// d.ddd e±XX: the first digit, "." and the next digits (zero-padded, none when digits is 0), then the
// exponent with at least two digits. A negative digit count counts as 0.
bool DoubleToTextExp(double value, int32_t digits, char* buffer, uint32_t& capacity);
// The integer digits ("0" below 1), then "." and exactly digits fraction digits when digits > 0.
bool DoubleToTextFixed(double value, int32_t digits, char* buffer, uint32_t& capacity);
// The digits of a conversion in the given mode, without trailing zeros: 0 and 1 the shortest that reads
// back as the same double, 2 count significant digits (at least 1), 3 digits up to count places after
// the point (a negative count rounds to tens, hundreds...), 4 and 5 as 2 and 3 unless the shortest form is
// shorter; other modes as 0. With the value read as 0.digits x 10^e, the text takes the exponent form
// (without added zeros) when e is below -3 or more than 5 beyond the number of digits; otherwise it is
// plain, a value below 1 starting with "." (no "0" before it) and large values padded with zeros up to
// the point. A value that rounds to nothing gives "0".
bool DoubleToTextShort(double value, int32_t mode, int32_t count, char* buffer, uint32_t& capacity);

// Skips white space as String::Trim does; "0x" or "0X" starts hexadecimal digits and "0" followed by an
// octal digit starts octal digits, each read while they are digits of that radix; any other text goes to
// StrToDouble.
double TextToNumber(const char* text);
