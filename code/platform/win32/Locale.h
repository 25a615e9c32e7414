#pragma once
// The user's default locale name in the Windows form "language-Region" (for example "en-GB"). Here it
// comes from the POSIX locale variables, asked in their order of precedence (LC_ALL, LC_MESSAGES, LANG):
// "de_AT.UTF-8" becomes "de-AT", a traditional-Chinese region (TW, HK, MO) gains the script tag
// ("zh-Hant-TW") because a POSIX name carries no script, and the "C" or "POSIX" locale or no setting at
// all gives "en-US".
#include <string>

#include "platform/win32/WinTypes.h"

constexpr int LOCALE_NAME_MAX_LENGTH = 85;

// Writes the name and its terminator into buffer (cchLocaleName units) and returns the units written,
// terminator included. 0 when the buffer is too small (ERROR_INSUFFICIENT_BUFFER) or null
// (ERROR_INVALID_PARAMETER).
int GetUserDefaultLocaleName(WCHAR* lpLocaleName, int cchLocaleName);

// The Windows form of one POSIX locale value; exposed so the translation can be checked on its own.
// Empty input, "C" and "POSIX" give "en-US".
std::u16string LocaleNameFromPosix(const char* value);
