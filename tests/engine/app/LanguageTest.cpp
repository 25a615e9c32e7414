#include <gtest/gtest.h>

#include "engine/app/Language.h"
#include "support/ScopedEnvironment.h"

namespace {

// Without a store client the user's locale (here LC_ALL) decides.
TEST(GameLanguage, WithoutAStoreTheLocaleDecides)
{
    struct Case {
        const char* posixLocale; // what the host says
        int32_t localeCode;
        int32_t language;
    } cases[] = {
        {"zh_TW.UTF-8", 10, 7}, // "zh-Hant-TW"
        {"zh_CN.UTF-8", 11, 6},
        {"es_MX.UTF-8", 21, 4},
        {"es_ES.UTF-8", 3, 4},
        {"en_GB.UTF-8", 18, 1},
        {"de_AT.UTF-8", 4, 2},
        {"fr_FR.UTF-8", 2, 3},
        {"it_IT.UTF-8", 5, 5},
        {"ja_JP.UTF-8", 0, 0},
        {"pt_BR.UTF-8", 17, 1},
        {"ko_KR.UTF-8", 9, 1},
        {"sv_SE.UTF-8", 1, 1},
        {"C", 1, 1},
    };
    SetStoreLanguageSource(nullptr);
    for (const Case& c : cases) {
        ScopedEnvironment env;
        env.Set("LC_ALL", c.posixLocale);
        EXPECT_EQ(GetUserLocaleCode(), c.localeCode) << c.posixLocale;
        EXPECT_EQ(SelectGameLanguage(), c.language) << c.posixLocale;
    }
}

TEST(GameLanguage, LocaleTableTestsInOrderWithExactCase)
{
    struct Case {
        const char16_t* name;
        int32_t code;
    } cases[] = {
        {u"en-GB", 18},   {u"en-GBx", 1},   {u"en", 1},       {u"EN-GB", 1},    {u"es-MX", 21},
        {u"es-MXa", 21},  {u"es-mx", 3},    {u"zh-Hant", 10}, {u"zh-hant", 11}, {u"zh", 11},
        {u"pt-BR", 17},   {u"pt-BRx", 7},   {u"pt-PT", 7},    {u"nl-BE", 6},    {u"ru", 8},
        {u"fi-FI", 12},   {u"ar-EG", 22},   {u"hu", 23},      {u"th", 24},      {u"cs", 25},
        {u"pl", 16},      {u"tr", 19},      {u"e", 1},        {u"", 1},         {u"sw-KE", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocaleCodeFromName(c.name), c.code) << std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name));
}

const char* storeAnswer = nullptr;
const char* StoreAnswer()
{
    return storeAnswer;
}

TEST(GameLanguage, TheStoreLanguageWinsOverTheLocaleAndIsAskedAtEveryCall)
{
    ScopedEnvironment env;
    env.Set("LC_ALL", "ja_JP.UTF-8");
    SetStoreLanguageSource(StoreAnswer);
    struct Case {
        const char* store;
        int32_t language;
    } cases[] = {
        {"spanish", 4}, {"japanese", 0}, {"german", 2},  {"french", 3},  {"italian", 5},
        {"schinese", 6}, {"tchinese", 7}, {"english", 1}, {"Spanish", 1}, {"portuguese", 1},
    };
    for (const Case& c : cases) {
        storeAnswer = c.store;
        EXPECT_EQ(SelectGameLanguage(), c.language) << c.store;
    }
    SetStoreLanguageSource(nullptr);
    EXPECT_EQ(SelectGameLanguage(), 0) << "back to the locale once the store is gone";
}

TEST(SavedGamesFolder, IsTheUserDataFolderOrTheCurrentDirectory)
{
    ScopedEnvironment env;
    env.Set("XDG_DATA_HOME", "/srv/data");
    EXPECT_STREQ(GetSavedGamesFolder().CStr(), "\\srv\\data");
    env.Set("XDG_DATA_HOME", nullptr);
    env.Set("HOME", nullptr);
    EXPECT_STREQ(GetSavedGamesFolder().CStr(), ".");
}

} // namespace
