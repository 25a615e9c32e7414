/*
 * Picks a text by index from the table of the current game language; an index out of range gives
 * an empty string, and a language without its own case gets English.
 */
#include "game2/ui/messages/LocalizedText.h"

#include "game2/system/main/GameSystem.h"

const char* GetLocalizedText(int32_t index)
{
    if (index < 0 || index >= kLocalizedTextCount)
        return "";
    switch (GameSystem.gameLanguage) {
    case 0:
        return kLocalizedOwn[index];
    case 2:
        return kLocalizedGerman[index];
    case 3:
        return kLocalizedFrench[index];
    case 4:
        return kLocalizedSpanish[index];
    case 5:
        return kLocalizedItalian[index];
    default:
        return kLocalizedEnglish[index];
    }
}
