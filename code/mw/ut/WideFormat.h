#pragma once
// The bounded formatter of 16-bit texts: printf conversions over a UTF-16 format. %s and %c take byte
// strings and characters (their bytes become units one for one), %ls and %lc 16-bit ones; numbers are
// formatted as the C library formats them. %n is refused.
#include <cstdarg>
#include <cstdint>

namespace mw::ut {

// Formats into buffer (size units, terminator included) and returns the units written without the
// terminator, or -1 when the text does not fit, the format is malformed or size is 0. The buffer holds a
// terminated text whenever size is at least 1, even on failure (then it may hold a cut prefix).
int32_t FormatWide(char16_t* buffer, uint32_t size, const char16_t* format, va_list args);

} // namespace mw::ut
