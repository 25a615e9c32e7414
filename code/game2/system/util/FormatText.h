#pragma once
// The game's bounded formatted print: the C runtime's printf conversions into a buffer of size bytes. The
// result is the length the whole text needs (without the terminator), or -1 on a formatting error; a text
// that does not fit is cut and still terminated, so a result of size or more tells the caller it was cut.
// A size of 0 writes nothing.
#include <cstdarg>
#include <cstddef>

int FormatText(char* buffer, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
int FormatTextV(char* buffer, size_t size, const char* format, va_list args);
