#pragma once
// The game's text language and the user-locale code it is chosen from. Game languages: 0 Japanese,
// 1 English, 2 German, 3 French, 4 Spanish, 5 Italian, 6 simplified Chinese, 7 traditional Chinese.
// Locale codes are the console's language codes (1 English, 18 British English, 21 Mexican Spanish...).
#include <cstdint>

#include "engine/core/String.h"

// The code of the user's default locale name; 1 (English) for a name the table does not know.
int32_t GetUserLocaleCode();
// The code of a locale name (UTF-16, at most 85 units looked at), compared exactly and with letter case.
int32_t LocaleCodeFromName(const char16_t* name);
// The code of the store's name for a game language ("english", "schinese"...); 1 for any other name.
int32_t GetStoreLanguageCode(const char* storeName);
// The game language number (0 to 7) of a locale code; 1 for a code without a game language.
int32_t GameLanguageFromCode(int32_t code);

// How the store client, when one is running, gives the game's current language name. Null (the state at
// start) means there is no store client and the user's locale decides.
using StoreLanguageSource = const char* (*)();
void SetStoreLanguageSource(StoreLanguageSource source);

// The game language, asked afresh at every call (the store's setting may change while the game runs).
int32_t SelectGameLanguage();

// The user's Saved Games folder as a UTF-8 host path in Windows form; "." when it cannot be had, so that
// paths built on it are relative to the current directory.
String GetSavedGamesFolder();
