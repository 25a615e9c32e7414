/*
 * Converts text between UTF-8, UTF-16 and 32-bit wide strings, going through one code point at a
 * time. Malformed input never fails a conversion: each bad unit becomes U+FFFD and decoding
 * continues. The UTF-8 reader works by length and passes embedded zeros on, while the other two
 * stop at the terminator and treat null as empty.
 */
#include "platform/hid/HidText.h"

namespace hid {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsScalar(char32_t c)
{
    return c < 0x110000 && (c < 0xD800 || c > 0xDFFF);
}

void AppendUtf16(std::u16string& out, char32_t c)
{
    if (!IsScalar(c))
        c = kReplacement;
    if (c < 0x10000) {
        out.push_back(char16_t(c));
        return;
    }
    // U+1F600 leaves 0xF600, whose upper bits give 0xD83D and lower ten bits 0xDC00 + 0x200 =
    // 0xDE00.
    c -= 0x10000;
    out.push_back(char16_t(0xD800 + (c >> 10)));
    out.push_back(char16_t(0xDC00 + (c & 0x3FF)));
}

// Does no checking, so the caller must pass a valid scalar value. U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(char(c));
    } else if (c < 0x800) {
        out.push_back(char(0xC0 | (c >> 6)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(char(0xE0 | (c >> 12)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (c >> 18)));
        out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    }
}

} // namespace

std::u16string Utf8ToUtf16(std::string_view text)
{
    std::u16string out;
    size_t i = 0;
    while (i < text.size()) {
        const uint8_t lead = uint8_t(text[i]);
        // Length 0 marks a byte that cannot start a sequence, such as a stray continuation byte.
        const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) {
            AppendUtf16(out, kReplacement);
            ++i;
            continue;
        }
        // The mask keeps the lead's payload bits: 0x1F, 0x0F and 0x07 for lengths 2, 3 and 4.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (size_t k = 1; k < length; ++k) {
            const uint8_t next = uint8_t(text[i + k]);
            valid = valid && (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // Smallest code point that needs each length, indexed by length. It rejects overlong forms
        // such as C0 80, which decodes to 0.
        static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (!valid || c < kSmallest[length] || !IsScalar(c)) {
            AppendUtf16(out, kReplacement);
            // Only one byte is skipped, so C3 41 gives U+FFFD and then 'A' instead of losing the
            // letter.
            ++i;
            continue;
        }
        AppendUtf16(out, c);
        i += length;
    }
    return out;
}

std::u16string Utf32ToUtf16(const wchar_t* text)
{
    std::u16string out;
    for (; text != nullptr && *text != 0; ++text)
        AppendUtf16(out, char32_t(*text));
    return out;
}

std::string Utf16ToUtf8(const char16_t* text)
{
    std::string out;
    for (; text != nullptr && *text != 0; ++text) {
        char32_t c = *text;
        // Reading text[1] is within the string because *text is not the terminator; a high
        // surrogate at the very end sees 0 there and is replaced.
        if (c >= 0xD800 && c <= 0xDBFF && text[1] >= 0xDC00 && text[1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[1] - 0xDC00);
            ++text;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacement;
        }
        AppendUtf8(out, c);
    }
    return out;
}

} // namespace hid
