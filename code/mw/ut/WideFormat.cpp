/*
 * Expands a printf format of 16-bit units into a bounded buffer. FormatWide copies plain units to
 * an Output and rebuilds a % directive as a narrow one for snprintf, whose bytes Output then
 * widens in place. 16-bit strings and characters bypass snprintf and go through PutUnits instead.
 * The first step that fails ends the loop, and Finish terminates the text so far and turns the
 * failure mark into -1.
 */
#include "mw/ut/WideFormat.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace mw::ut {

namespace {

// The output so far; a write that does not fit marks it failed and is dropped.
class Output {
public:
    // size must be at least 1: Room subtracts the terminator's unit, and with 0 it would wrap to a
    // huge count. FormatWide turns 0 away before it builds an Output.
    Output(char16_t* buffer, uint32_t size) : mBuffer(buffer), mSize(size) {}

    // Room for units, keeping one unit for the terminator.
    uint32_t Room() const { return mSize - 1 - mUsed; }
    bool Put(char16_t unit, uint32_t count = 1)
    {
        // All or nothing: padding of 10 units with room for 4 writes none of them.
        if (count > Room())
            return Fail();
        for (uint32_t i = 0; i < count; ++i)
            mBuffer[mUsed++] = unit;
        return true;
    }
    // Runs snprintf with the narrow directive into the unused tail of the buffer, seen as bytes (twice as many
    // as the units left), then widens the bytes in place from the last, each unit landing at or after
    // the bytes still to be read.
    template <typename T>
    bool PutFormatted(const char* directive, T value)
    {
        char* narrow = reinterpret_cast<char*>(mBuffer + mUsed);
        const size_t bytes = size_t(mSize - mUsed) * 2;
        const int n = snprintf(narrow, bytes, directive, value);
        // snprintf returns the length it wanted even when it cut the text, so one comparison
        // covers both a cut text and one that fits as bytes but not as units. With 10 units left,
        // 15 characters fit the 20 bytes, yet only 9 units are free.
        if (n < 0 || uint32_t(n) > Room())
            return Fail();
        // Unit i covers bytes 2i and 2i + 1, so going upwards would overwrite byte 1 with unit 0
        // before it was read. The cast through unsigned char keeps a byte such as 0xE9 at 0x00E9
        // where char is signed.
        for (int i = n - 1; i >= 0; --i)
            mBuffer[mUsed + uint32_t(i)] = char16_t(static_cast<unsigned char>(narrow[i]));
        mUsed += uint32_t(n);
        return true;
    }
    int32_t Finish()
    {
        // mUsed never passes mSize - 1, so this slot always exists. After a failed PutFormatted it
        // also cuts off the narrow bytes snprintf left behind the accepted text.
        mBuffer[mUsed] = 0;
        return mFailed ? -1 : int32_t(mUsed);
    }
    // Returns false so that a caller can mark the failure and pass it on in one statement. The
    // mark is never cleared.
    bool Fail()
    {
        mFailed = true;
        return false;
    }

private:
    char16_t* mBuffer;
    uint32_t mSize;
    uint32_t mUsed = 0;
    bool mFailed = false;
};

bool IsDigit(char16_t c)
{
    return c >= '0' && c <= '9';
}

// A decimal count of a format, kept below a bound that no output can reach.
uint32_t ReadCount(const char16_t*& p)
{
    uint32_t value = 0;
    while (IsDigit(*p)) {
        // Once the value reaches 0x1000000, further digits are skipped but not counted. The
        // largest result is 16777215 x 10 + 9 = 167772159, which still fits the int32_t the
        // callers convert it to.
        if (value < 0x1000000)
            value = value * 10 + uint32_t(*p - '0');
        ++p;
    }
    return value;
}

// A 16-bit string or character, padded to width with spaces.
bool PutUnits(Output& out, const char16_t* units, uint32_t count, uint32_t width, bool leftAlign)
{
    // Width 5 with 3 units gives 2 spaces. A text wider than the field gets none, as the unsigned
    // difference would wrap.
    const uint32_t pad = width > count ? width - count : 0;
    if (!leftAlign && !out.Put(u' ', pad))
        return false;
    for (uint32_t i = 0; i < count; ++i)
        if (!out.Put(units[i]))
            return false;
    return leftAlign ? out.Put(u' ', pad) : true;
}

} // namespace

// Each turn of the loop handles one plain unit or one whole directive. Arguments are taken from
// args as the directives need them, so the caller must not read further from its list afterwards.
int32_t FormatWide(char16_t* buffer, uint32_t size, const char16_t* format, va_list args)
{
    if (size == 0)
        return -1;
    Output out(buffer, size);
    for (const char16_t* p = format; *p != 0;) {
        if (*p != '%') {
            if (!out.Put(*p++))
                break;
            continue;
        }
        ++p;
        // The narrow directive: flags, width and precision with '*' resolved, length modifier, conversion.
        char directive[64] = "%";
        size_t at = 1;
        bool leftAlign = false;
        while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0') {
            leftAlign |= *p == '-';
            directive[at++] = char(*p++);
            // Seven flags pass and an eighth fails, which keeps the directive array large enough
            // for the longest width and precision that can follow.
            if (at > 8)
                return out.Fail(), out.Finish();
        }
        int32_t width = 0;
        if (*p == '*') {
            ++p;
            width = va_arg(args, int);
            // A negative '*' width means left alignment in a field of its magnitude: -8 becomes
            // the flag '-' and width 8. INT32_MIN has no positive counterpart, so it takes the
            // largest width instead.
            if (width < 0) {
                leftAlign = true;
                directive[at++] = '-';
                width = width == INT32_MIN ? INT32_MAX : -width;
            }
        } else {
            width = int32_t(ReadCount(p));
        }
        // -1 stands for no precision, and a negative '*' value has the same effect. A '.' without
        // digits reads as 0.
        int32_t precision = -1;
        if (*p == '.') {
            ++p;
            if (*p == '*') {
                ++p;
                precision = va_arg(args, int);
            } else {
                precision = int32_t(ReadCount(p));
            }
        }
        // The resolved numbers are written as digits, so the snprintf call in PutFormatted needs
        // just the one value to print and no '*' arguments.
        if (width > 0)
            at += size_t(snprintf(directive + at, sizeof(directive) - at, "%d", int(width)));
        if (precision >= 0)
            at += size_t(snprintf(directive + at, sizeof(directive) - at, ".%d", int(precision)));
        int longs = 0;
        char modifier = 0;
        while (*p == 'h' || *p == 'l' || *p == 'z' || *p == 'j' || *p == 't' || *p == 'L') {
            if (*p == 'l')
                ++longs;
            modifier = char(*p);
            // Leaves space for this modifier, the conversion and the terminator, however many
            // modifiers the format repeats.
            if (at > sizeof(directive) - 4)
                return out.Fail(), out.Finish();
            directive[at++] = char(*p++);
        }
        const char16_t conversion = *p;
        // A format that ends inside a directive, such as "100%", fails here before p can step past
        // the terminator.
        if (conversion == 0)
            return out.Fail(), out.Finish();
        ++p;
        // A unit above 0xFF is cut here, but the switch tests the whole unit and refuses it.
        directive[at++] = char(conversion);
        directive[at] = 0;

        bool ok = true;
        switch (conversion) {
        case '%':
            // Flags and width are ignored, so "%5%" gives a single percent sign.
            ok = out.Put(u'%');
            break;
        case 'd':
        case 'i':
            // The type read must match what the caller passed, or this argument and those after it
            // would be misread. Values for h and hh arrive as int through the usual promotions,
            // and snprintf narrows them again.
            if (longs >= 2)
                ok = out.PutFormatted(directive, va_arg(args, long long));
            else if (longs == 1)
                ok = out.PutFormatted(directive, va_arg(args, long));
            else if (modifier == 'z' || modifier == 't')
                ok = out.PutFormatted(directive, va_arg(args, ptrdiff_t));
            else if (modifier == 'j')
                ok = out.PutFormatted(directive, va_arg(args, intmax_t));
            else
                ok = out.PutFormatted(directive, va_arg(args, int));
            break;
        case 'u':
        case 'o':
        case 'x':
        case 'X':
            if (longs >= 2)
                ok = out.PutFormatted(directive, va_arg(args, unsigned long long));
            else if (longs == 1)
                ok = out.PutFormatted(directive, va_arg(args, unsigned long));
            else if (modifier == 'z' || modifier == 't')
                ok = out.PutFormatted(directive, va_arg(args, size_t));
            else if (modifier == 'j')
                ok = out.PutFormatted(directive, va_arg(args, uintmax_t));
            else
                ok = out.PutFormatted(directive, va_arg(args, unsigned));
            break;
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            // A float argument arrives as double, so only L needs a type of its own.
            if (modifier == 'L')
                ok = out.PutFormatted(directive, va_arg(args, long double));
            else
                ok = out.PutFormatted(directive, va_arg(args, double));
            break;
        case 'p':
            ok = out.PutFormatted(directive, va_arg(args, void*));
            break;
        case 'c':
            // snprintf would take %lc and %ls as the host's wide characters and convert them by
            // locale, so 16-bit units are placed directly.
            if (longs != 0) {
                const char16_t unit = char16_t(va_arg(args, int));
                ok = PutUnits(out, &unit, 1, uint32_t(width), leftAlign);
            } else {
                ok = out.PutFormatted(directive, va_arg(args, int));
            }
            break;
        case 's':
            if (longs != 0) {
                const char16_t* text = va_arg(args, const char16_t*);
                if (text == nullptr)
                    text = u"(null)";
                uint32_t count = 0;
                while (text[count] != 0 && (precision < 0 || count < uint32_t(precision)))
                    ++count;
                ok = PutUnits(out, text, count, uint32_t(width), leftAlign);
            } else {
                ok = out.PutFormatted(directive, va_arg(args, const char*));
            }
            break;
        // The type of an unknown conversion's argument is unknown as well, so the arguments after
        // it could not be found; the whole format fails.
        default: // %n and anything unknown
            ok = out.Fail();
            break;
        }
        if (!ok)
            break;
    }
    return out.Finish();
}

} // namespace mw::ut
