#pragma once
// The console's language number, taken from the user-locale code of the host (German 4, French 2, Spanish 3
// or 21 for Mexico, Italian 5, Dutch 6). The code comes from a source that the platform registers; the game
// itself takes its language from the store client instead.
#include <cstdint>

// German 1, French 2, Spanish (Spain or Mexico) 3, Italian 4, Dutch 5, any other code 0.
uint32_t OsLanguageOfLocaleCode(uint32_t localeCode);

// The source of the user-locale code; null unregisters.
void SetOsLocaleCodeSource(uint32_t (*source)());
// The language of the registered source's code; 0 while none is registered.
uint32_t OsGetLanguage();
