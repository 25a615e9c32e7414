/*
 * Finds the first locale variable that is set, rewrites its value in Windows form and copies that
 * to the caller's buffer. LocaleNameFromPosix has no failure result, since it falls back to
 * "en-US"; errors come only from the buffer checks.
 */
#include "platform/win32/Locale.h"

#include <cstdlib>
#include <cstring>

#include "platform/win32/LastError.h"

namespace {

bool IsTraditionalChineseRegion(const std::string& region)
{
    return region == "TW" || region == "HK" || region == "MO";
}

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

std::u16string LocaleNameFromPosix(const char* value)
{
    // language[_territory][.codeset][@modifier]
    std::string text = value != nullptr ? value : "";
    // Cutting at whichever mark comes first turns "de_DE.UTF-8@euro" into "de_DE", and "C.UTF-8"
    // into "C" in time for the test below.
    size_t end = text.find_first_of(".@");
    if (end != std::string::npos)
        text.resize(end);
    if (text.empty() || text == "C" || text == "POSIX")
        return u"en-US";
    std::string language = text;
    std::string region;
    size_t underscore = text.find('_');
    if (underscore != std::string::npos) {
        language = text.substr(0, underscore);
        region = text.substr(underscore + 1);
    }
    std::string name = language;
    // "zh_TW" gives "zh-Hant-TW", while "zh_CN" gives "zh-CN" without a script tag.
    if (language == "zh" && IsTraditionalChineseRegion(region))
        name += "-Hant";
    if (!region.empty())
        name += "-" + region;
    std::u16string wide;
    for (char c : name) {
        // Locale names are ASCII; anything else cannot come from a valid setting.
        if (!IsAsciiLetter(c) && c != '-' && !(c >= '0' && c <= '9'))
            return u"en-US";
        wide += char16_t(c);
    }
    return wide;
}

int GetUserDefaultLocaleName(WCHAR* lpLocaleName, int cchLocaleName)
{
    if (lpLocaleName == nullptr || cchLocaleName <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const char* value = nullptr;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        value = getenv(variable);
        if (value != nullptr && value[0] != '\0')
            break;
        // An empty variable counts as unset; clearing the pointer also makes the result null when
        // the last one is empty.
        value = nullptr;
    }
    std::u16string name = LocaleNameFromPosix(value);
    // The terminator counts, so "en-US" needs 6 units. Nothing is written when the name does not
    // fit.
    if (name.size() + 1 > size_t(cchLocaleName) || name.size() + 1 > size_t(LOCALE_NAME_MAX_LENGTH)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    memcpy(lpLocaleName, name.c_str(), (name.size() + 1) * sizeof(WCHAR));
    return int(name.size() + 1);
}
