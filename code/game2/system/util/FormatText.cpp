/*
 * Prints formatted text through vsnprintf; the variadic form only wraps its arguments for the
 * va_list form, whose result it returns.
 */
#include "game2/system/util/FormatText.h"

#include <cstdio>

int FormatText(char* buffer, size_t size, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int length = FormatTextV(buffer, size, format, args);
    va_end(args);
    return length;
}

int FormatTextV(char* buffer, size_t size, const char* format, va_list args)
{
    return vsnprintf(buffer, size, format, args);
}
