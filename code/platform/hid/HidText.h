#pragma once
// Text conversions at the edge of the HID layer: hidapi speaks UTF-32 (wchar_t) and UTF-8 paths, callers
// speak UTF-16. Ill-formed input becomes U+FFFD; nothing is dropped silently.
#include <cstdint>
#include <string>
#include <string_view>

namespace hid {

std::u16string Utf8ToUtf16(std::string_view text);
std::u16string Utf32ToUtf16(const wchar_t* text);
// text ends at its first 0 code unit.
std::string Utf16ToUtf8(const char16_t* text);

} // namespace hid
