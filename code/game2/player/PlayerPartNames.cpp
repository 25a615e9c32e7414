/*
 * Unpacks the bit fields of a part code and prints them into file names. GetLetter decides whether
 * a name gets its numbered ending at all, and both name builders rely on its 0 for that.
 */
#include "game2/player/PlayerPartNames.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr char kLetters[8] = {0, 'G', 'J', 'S', 'P', 'B', 'H', 'T'};

} // namespace

uint32_t PlayerPart::GetVariant(uint32_t code)
{
    return code >> 15 & 1u;
}

uint32_t PlayerPart::GetModelNumber(uint32_t code)
{
    return code >> 16 & 0xFu;
}

uint32_t PlayerPart::GetTextureNumber(uint32_t code)
{
    return code >> 20 & 0x3FFu;
}

char PlayerPart::GetLetter(uint32_t code)
{
    // Five bits reach 31 but the table ends at 7, hence the bound check.
    const uint32_t category = code >> 10 & 0x1Fu;
    return category < 8 ? kLetters[category] : 0;
}

// Code 0x00738400 has category 1, variant 1, model 3 and texture 7: it gives CHR/KELG13.GM2 here
// and CHR/KELG1007.BIN from TextureFileName.
void PlayerPart::ModelFileName(char* buffer, size_t size, uint32_t code, bool cutscene)
{
    const char* prefix = cutscene ? "DEMO/KEL" : "CHR/KEL";
    const char letter = GetLetter(code);
    if (letter == 0)
        snprintf(buffer, size, "%s", prefix);
    else
        snprintf(buffer, size, "%s%c%u%u.GM2", prefix, letter, cutscene ? 1u : GetVariant(code),
                 GetModelNumber(code));
}

void PlayerPart::TextureFileName(char* buffer, size_t size, uint32_t code)
{
    const char letter = GetLetter(code);
    if (letter == 0)
        snprintf(buffer, size, "CHR/KEL");
    else
        snprintf(buffer, size, "CHR/KEL%c%u%03u.BIN", letter, GetVariant(code), GetTextureNumber(code));
}

bool NameListContains(const char* name, int32_t count, const char* const* names)
{
    const char* dot = name != nullptr ? strchr(name, '.') : nullptr;
    if (dot == nullptr || names == nullptr)
        return false;
    const size_t stem = size_t(dot - name);
    for (int32_t i = 0; i < count; ++i) {
        // Equal lengths are required first, or a listed KELG1 would match KELG13.GM2.
        if (names[i] != nullptr && strlen(names[i]) == stem && strncmp(name, names[i], stem) == 0)
            return true;
    }
    return false;
}
