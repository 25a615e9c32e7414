/*
 * Chooses the game's language number and finds the folder for saved games. The language goes
 * through two steps: a Windows locale name or a store's language name is first mapped to a common
 * code, and GameLanguageFromCode then narrows that code to the eight languages 0 to 7.
 * SelectGameLanguage joins the steps and lets a registered store source override the locale.
 */
#include "engine/app/Language.h"

#include <atomic>
#include <cstring>

#include "engine/core/Format.h"
#include "engine/core/ServiceCensus.h"
#include "engine/core/WideString.h"
#include "platform/win32/KnownFolder.h"
#include "platform/win32/Locale.h"

namespace {

// Equal needs the whole name to match; Prefix accepts whatever follows the rule's text.
enum class Match { Equal, Prefix };

struct LocaleRule {
    Match match;
    const char16_t* text;
    int32_t code;
};

// Tested in order; the first rule that matches gives the code.
constexpr LocaleRule kLocaleRules[] = {
    {Match::Equal, u"en-GB", 18}, {Match::Prefix, u"en", 1},      {Match::Prefix, u"de", 4},
    {Match::Prefix, u"fr", 2},    {Match::Prefix, u"it", 5},      {Match::Prefix, u"es-MX", 21},
    {Match::Prefix, u"es", 3},    {Match::Prefix, u"zh-Hant", 10}, {Match::Prefix, u"zh", 11},
    {Match::Equal, u"pt-BR", 17}, {Match::Prefix, u"pt", 7},      {Match::Prefix, u"ja", 0},
    {Match::Prefix, u"nl", 6},    {Match::Prefix, u"ru", 8},      {Match::Prefix, u"ko", 9},
    {Match::Prefix, u"fi", 12},   {Match::Prefix, u"ar", 22},     {Match::Prefix, u"hu", 23},
    {Match::Prefix, u"th", 24},   {Match::Prefix, u"cs", 25},     {Match::Prefix, u"pl", 16},
    {Match::Prefix, u"tr", 19},
};
constexpr int32_t kDefaultCode = 1;

struct StoreLanguage {
    const char* name;
    int32_t code;
};

constexpr StoreLanguage kStoreLanguages[] = {
    {"english", 1}, {"japanese", 0}, {"french", 2},    {"german", 4},
    {"italian", 5}, {"spanish", 3},  {"schinese", 11}, {"tchinese", 10},
};

std::atomic<StoreLanguageSource> storeLanguageSource{nullptr};
const CensusEntry g_census("StoreLanguageSource", [] { return storeLanguageSource.load() != nullptr; });

// Compares units of a zero-terminated name, never reading past its terminator nor past the 85 units a
// locale name may have.
bool Matches(const char16_t* name, const LocaleRule& rule)
{
    // "en-US" fails the "en-GB" rule at index 3, then passes the "en" prefix rule once both
    // letters match, giving code 1.
    uint32_t i = 0;
    for (; rule.text[i] != 0; ++i) {
        if (i >= uint32_t(LOCALE_NAME_MAX_LENGTH) || name[i] != rule.text[i])
            return false;
    }
    return rule.match == Match::Prefix || (i < uint32_t(LOCALE_NAME_MAX_LENGTH) && name[i] == 0);
}

} // namespace

int32_t LocaleCodeFromName(const char16_t* name)
{
    if (name == nullptr)
        return kDefaultCode;
    // Narrow rules must stand before broad ones: with "zh" ahead of "zh-Hant", the name
    // "zh-Hant-TW" would give 11 instead of 10.
    for (const LocaleRule& rule : kLocaleRules) {
        if (Matches(name, rule))
            return rule.code;
    }
    return kDefaultCode;
}

int32_t GetUserLocaleCode()
{
    WCHAR name[LOCALE_NAME_MAX_LENGTH] = {};
    // On failure the name is made empty, which matches no rule and so gives the default code.
    if (GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH) == 0)
        name[0] = 0;
    return LocaleCodeFromName(name);
}

int32_t GetStoreLanguageCode(const char* storeName)
{
    if (storeName == nullptr)
        return kDefaultCode;
    for (const StoreLanguage& language : kStoreLanguages) {
        if (strcmp(storeName, language.name) == 0)
            return language.code;
    }
    return kDefaultCode;
}

int32_t GameLanguageFromCode(int32_t code)
{
    switch (code) {
    case 0:
        return 0;
    case 4:
        return 2;
    case 2:
        return 3;
    case 3:
    // Both Spanish codes, 3 and 21, share one game language.
    case 21:
        return 4;
    case 5:
        return 5;
    case 11:
        return 6;
    case 10:
        return 7;
    // Codes without a language of their own, such as 18 for "en-GB" or 9 for "ko", end up as 1.
    default:
        return 1;
    }
}

void SetStoreLanguageSource(StoreLanguageSource source)
{
    storeLanguageSource.store(source);
}

int32_t SelectGameLanguage()
{
    int32_t code = GetUserLocaleCode();
    // Loaded once, so the pointer tested is the one called even if another thread changes the
    // source in between.
    StoreLanguageSource source = storeLanguageSource.load();
    if (source != nullptr) {
        const char* language = source();
        DebugLog("Game Language: %s", language);
        // The store's answer replaces the locale completely: a name not in the table gives code 1,
        // not the user's locale.
        code = GetStoreLanguageCode(language);
    }
    return GameLanguageFromCode(code);
}

String GetSavedGamesFolder()
{
    PWSTR path = nullptr;
    if (FAILED(SHGetKnownFolderPath(FOLDERID_SavedGames, 0, nullptr, &path)) || path == nullptr)
        return String(".");
    uint32_t n = 0;
    while (path[n] != 0)
        ++n;
    String folder = String::FromWide(WideString(path, n));
    // The shell allocated the path, so it is released here, after the conversion has read it.
    CoTaskMemFree(path);
    return folder;
}
