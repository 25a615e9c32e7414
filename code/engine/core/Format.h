#pragma once
// Scanning and bounded formatting over the C runtime's printf and scanf conversions, and the logging entry
// points. String::Format (String.h) is the formatting call for engine text.
#include <cstdarg>
#include <cstddef>
#include <cstdint>

// The C runtime's sscanf over zero-terminated text: fields assigned, or -1 when input ends first.
int32_t StrScanf(const char* text, const char* format, ...) __attribute__((format(scanf, 2, 3)));

// Skip leading white space (bytes widened by sign extension), then convert the following run of at most
// 256 non-white-space bytes with atoi / atof: digits are read up to the first byte that does not fit and
// text without a number gives 0.
int32_t StrToInt(const char* text);
double StrToDouble(const char* text);

// Bounded forms of the C runtime's string functions, with the runtime's failure results: an output that
// does not fit empties the buffer (when there is one) and reports failure instead of writing past it.
// sprintf_s returns the bytes written without the terminator, or -1.
int sprintf_s(char* buffer, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
// 0, or 22 (invalid argument) / 34 (result too large) with the destination emptied.
int strcpy_s(char* to, size_t size, const char* from);
int strcat_s(char* to, size_t size, const char* from);
// Writes at most count bytes (kTruncate: as many as fit) and the terminator; -1 when the output was cut.
// A count that the buffer cannot hold and an output longer than the buffer empty it and give -1.
constexpr size_t kTruncate = ~size_t(0);
int _vsnprintf_s(char* buffer, size_t size, size_t count, const char* format, va_list args);

// Log output is compiled out: these take a log text and its arguments and do nothing with them.
template <typename... Args>
inline void DebugLog(const char* /*format*/, const Args&... /*arguments*/)
{
}
template <typename A, typename B, typename C>
inline void LogDiscard(const A&, const B&, const C&, const char* /*format*/, const char* /*name*/)
{
}
