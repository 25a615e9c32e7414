/*
 * Checks the saved-games folder lookup and the user locale name against the POSIX values that
 * decide them. The table-driven tests feed in environment settings or locale names and compare the
 * result, narrowed to bytes, with the expected Windows form. Refused calls are checked for their
 * error and for what they leave in the caller's output.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/win32/KnownFolder.h"
#include "platform/win32/LastError.h"
#include "platform/win32/Locale.h"
#include "support/ScopedEnvironment.h"

namespace {

// Keeps one byte per UTF-16 unit, so it is right only for ASCII text, which the expected strings
// here are.
std::string Narrow(const std::u16string& text)
{
    return std::string(text.begin(), text.end());
}

// The folder the lookup gives, or "(failed)".
std::string SavedGames()
{
    PWSTR path = nullptr;
    HRESULT hr = SHGetKnownFolderPath(FOLDERID_SavedGames, 0, nullptr, &path);
    if (FAILED(hr)) {
        EXPECT_EQ(path, nullptr);
        return "(failed)";
    }
    std::string out = Narrow(path);
    // The caller owns the returned string, so it is freed once out holds its own copy.
    CoTaskMemFree(path);
    return out;
}

TEST(KnownFolder, SavedGamesFollowsTheUserDataFolderRule)
{
    // A data home counts only when absolute: "relative/data" falls back to .local/share under
    // home, and with no absolute home either the lookup fails. Trailing slashes are dropped.
    struct Case {
        const char* dataHome;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/data/home", "/home/u", "\\data\\home"},
        {"/data/home/", "/home/u", "\\data\\home"},
        {"relative/data", "/home/u", "\\home\\u\\.local\\share"},
        {"", "/home/u/", "\\home\\u\\.local\\share"},
        {nullptr, "/home/u", "\\home\\u\\.local\\share"},
        {nullptr, nullptr, "(failed)"},
        {"relative", "also-relative", "(failed)"},
    };
    for (const Case& c : cases) {
        ScopedEnvironment env;
        env.Set("XDG_DATA_HOME", c.dataHome);
        env.Set("HOME", c.home);
        EXPECT_EQ(SavedGames(), c.expected) << (c.dataHome ? c.dataHome : "(unset)");
    }
}

TEST(KnownFolder, RefusesOtherFoldersAndANullOut)
{
    KNOWNFOLDERID other = FOLDERID_SavedGames;
    other.Data1 ^= 1;
    // Starts non-null, so the null check below proves that the call cleared it.
    PWSTR path = reinterpret_cast<PWSTR>(1);
    EXPECT_EQ(SHGetKnownFolderPath(other, 0, nullptr, &path), E_INVALIDARG);
    EXPECT_EQ(path, nullptr);
    EXPECT_EQ(SHGetKnownFolderPath(FOLDERID_SavedGames, 0, nullptr, nullptr), E_INVALIDARG);
}

TEST(Locale, PosixNamesBecomeWindowsNames)
{
    struct Case {
        const char* posix;
        const char* windows;
    } cases[] = {
        {"en_GB.UTF-8", "en-GB"},  {"de_AT", "de-AT"},           {"pt_BR.utf8@euro", "pt-BR"},
        {"ja", "ja"},              {"zh_TW.UTF-8", "zh-Hant-TW"}, {"zh_HK", "zh-Hant-HK"},
        {"zh_CN.GB18030", "zh-CN"}, {"C", "en-US"},                {"POSIX", "en-US"},
        {"C.UTF-8", "en-US"},      {"", "en-US"},                 {"bad name", "en-US"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Narrow(LocaleNameFromPosix(c.posix)), c.windows) << c.posix;
}

TEST(Locale, DefaultNameTakesTheVariablesInPrecedenceAndHonoursTheBuffer)
{
    ScopedEnvironment env;
    // Set but empty counts as not set, so the choice passes on to LC_MESSAGES, which beats LANG.
    env.Set("LC_ALL", "");
    env.Set("LC_MESSAGES", "fr_CA.UTF-8");
    env.Set("LANG", "de_DE.UTF-8");
    WCHAR name[LOCALE_NAME_MAX_LENGTH];
    ASSERT_EQ(GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH), 6);
    EXPECT_EQ(Narrow(name), "fr-CA");

    env.Set("LC_ALL", "it_IT");
    ASSERT_EQ(GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH), 6);
    EXPECT_EQ(Narrow(name), "it-IT");

    // Five units hold "it-IT" but not its terminator; the full need is the 6 returned above.
    WCHAR small[5] = {u'x', u'x', u'x', u'x', u'x'};
    EXPECT_EQ(GetUserDefaultLocaleName(small, 5), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(small[0], u'x') << "nothing written when it does not fit";
    EXPECT_EQ(GetUserDefaultLocaleName(nullptr, 10), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

} // namespace
