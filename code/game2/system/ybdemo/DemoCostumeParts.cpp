/*
 * Builds the model and texture file names for the player's cut-scene costume, plus the blade
 * number. A player supplies its own piece names and blade, after which the cut-scene node may
 * replace some of the models; without a player the names are composed from the letter tables with
 * costume number 0. Index 0 is the blade, which gets no texture name.
 */
#include "game2/system/ybdemo/DemoCostumeParts.h"

#include <cstdio>
#include <cstring>

namespace {

// Body pieces 1 to 7: the model and texture letters.
constexpr char kModelLetters[kCostumePieces] = {0, 'G', 'J', 'S', 'P', 'B', 'T', 'F'};
constexpr char kTextureLetters[kCostumePieces] = {0, 'G', 'J', 'S', 'P', 'B', 'T', 'H'};

std::string Format(const char* pattern, char letter, int32_t number)
{
    // The result is cut at 31 characters. A zero letter marks a pattern that takes the number
    // alone, so the arguments match the pattern's conversions.
    char text[32];
    if (letter != 0)
        std::snprintf(text, sizeof text, pattern, letter, number);
    else
        std::snprintf(text, sizeof text, pattern, number);
    return text;
}

int32_t BladeNumberOfKind(int32_t kind)
{
    switch (kind) {
    case 1:
        return 0;
    case 2:
        return 5;
    case 3:
        return 8;
    default:
        return 3;
    }
}

} // namespace

DemoCostumeNames BuildCostumeNames(DemoCostumePlayer* player, const int32_t (&costume)[7], const char* kelNode)
{
    DemoCostumeNames names;
    names.bladeNumber = player != nullptr ? BladeNumberOfKind(player->BladeKind()) : costume[0];
    // The blade number comes from data without a player: keep the name's two digits.
    names.model[kCostumeBlade] = Format("DEMO/OBJ11%02d.GM2", 0, names.bladeNumber % 100 < 0 ? 0 : names.bladeNumber % 100);
    for (int32_t piece = 1; piece < kCostumePieces; ++piece) {
        if (player != nullptr) {
            names.model[piece] = player->PartModelName(piece);
            names.texture[piece] = player->PartTextureName(piece);
        } else {
            names.model[piece] = Format("DEMO/KEL%c1%d.GM2", kModelLetters[piece], 0);
            names.texture[piece] = Format("CHR/KEL%c00%02d.BIN", kTextureLetters[piece], 0);
        }
    }
    if (player == nullptr)
        return names;
    // From here only models change; the textures stay those of the worn costume.
    names.model[kCostumeBody] = "DEMO/KELF10.GM2";
    if (kelNode == nullptr)
        return names;
    if (std::strcmp(kelNode, "KEL11") == 0) {
        names.model[kCostumeBody] = "DEMO/KELF11.GM2";
        names.model[4] = "DEMO/KELP11.GM2";
        names.model[6] = "DEMO/KELT10.GM2";
    } else if (std::strcmp(kelNode, "KEL13") == 0) {
        names.model[kCostumeBody] = "DEMO/KELF13.GM2";
    } else if (std::strcmp(kelNode, "KEL14") == 0) {
        names.model[kCostumeBody] = "DEMO/KELF14.GM2";
    }
    return names;
}
