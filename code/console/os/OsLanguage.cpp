/*
 * Turns the code read from a registered source into a console language number, falling back to 0.
 */
#include "console/os/OsLanguage.h"

#include "engine/core/ServiceCensus.h"

namespace {

uint32_t (*localeCodeSource)() = nullptr;
// The lambda reads the pointer when it is called, so it reports the registration as it stands
// then, not at start-up.
const CensusEntry g_census("OsLocaleCodeSource", [] { return localeCodeSource != nullptr; });

} // namespace

uint32_t OsLanguageOfLocaleCode(uint32_t localeCode)
{
    switch (localeCode) {
    case 4:
        return 1; // German
    case 2:
        return 2; // French
    case 3:
    case 21:
        return 3; // Spanish, Spain or Mexico
    case 5:
        return 4; // Italian
    case 6:
        return 5; // Dutch
    default:
        return 0;
    }
}

void SetOsLocaleCodeSource(uint32_t (*source)())
{
    localeCodeSource = source;
}

uint32_t OsGetLanguage()
{
    return localeCodeSource != nullptr ? OsLanguageOfLocaleCode(localeCodeSource()) : 0;
}
