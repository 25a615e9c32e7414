/*
 * Keeps one constant row of tuning per weapon kind and answers lookups into it. ZakoKindRowOf
 * holds the range check, and ZakoTextureName goes through it, so a bad kind ends as null in both.
 * UsesBulletList compares the kind directly and needs no row. Nothing here changes at run time, so
 * the pointers handed out stay valid throughout.
 */
#include "game2/enemy/ZakoTables.h"

namespace {

// The position of a row is its weapon kind, so rows must not be reordered. The thresholds rise
// from left to right in each row. A texture name of 11 characters plus its terminator fills the 12
// bytes exactly.
constexpr ZakoKindRow kRows[13] = {
    {0.245f, {19, 25, 28, 32, 40, 45, 70, 90}, {"EAA0000.BIN", "EAA0001.BIN", "EAA0002.BIN", "EAA0100.BIN", "EAA0101.BIN"}, 3},
    {0.26f, {19, 25, 28, 32, 40, 45, 60, 80}, {"EAB0000.BIN", "EAB0001.BIN", "EAB0002.BIN", "EAB0100.BIN", "EAB0101.BIN"}, 3},
    {0.26f, {85, 90, 105, 120, 140, 160, 170, 180}, {"EAC0000.BIN", "EAC0001.BIN", "EAC0002.BIN", "EAC0003.BIN", "EAC0004.BIN"}, 2},
    {0.26f, {45, 50, 65, 70, 80, 90, 100, 110}, {"EAD0000.BIN", "EAD0001.BIN", "EAD0002.BIN", "EAD0100.BIN", "EAD0101.BIN"}, 2},
    {0.8f, {25, 32, 34, 37, 50, 60, 85, 90}, {"EBA0000.BIN", "EBA0001.BIN", "EBA0100.BIN", "EBA0101.BIN", "EBA0200.BIN"}, 0},
    {0.26f, {17, 18, 22, 27, 32, 35, 50, 70}, {"ECA0000.BIN", "ECA0001.BIN", "ECA0002.BIN", "ECA0100.BIN", "ECA0101.BIN"}, 1},
    {0.26f, {17, 20, 25, 30, 57, 75, 80, 90}, {"ECB0000.BIN", "ECB0001.BIN", "ECB0002.BIN", "ECB0003.BIN", "ECB0004.BIN"}, 0},
    {0.26f, {17, 20, 25, 30, 57, 75, 80, 90}, {"ECC0000.BIN", "ECC0001.BIN", "ECC0002.BIN", "ECC0003.BIN", "ECC0004.BIN"}, 0},
    {0.18f, {27, 35, 39, 40, 55, 65, 70, 80}, {"EDA0000.BIN", "EDA0001.BIN", "EDA0002.BIN", "EDA0100.BIN", "EDA0101.BIN"}, 3},
    {0.26f, {27, 35, 39, 40, 55, 65, 70, 80}, {"EDB0000.BIN", "EDB0001.BIN", "EDB0002.BIN", "EDB0003.BIN", "EDB0004.BIN"}, 3},
    {0.26f, {27, 35, 39, 40, 55, 65, 70, 80}, {"", "", "", "", ""}, 0},
    {0.26f, {85, 90, 105, 120, 140, 160, 170, 180}, {"", "", "", "", ""}, 0},
    {0.26f, {45, 50, 65, 70, 80, 90, 100, 110}, {"", "", "", "", ""}, 0},
};

} // namespace

const ZakoKindRow* ZakoKindRowOf(int32_t weaponKind)
{
    // The 13 repeats the array's size; both must change together.
    return weaponKind >= 0 && weaponKind < 13 ? &kRows[weaponKind] : nullptr;
}

const char* ZakoTextureName(int32_t weaponKind, int32_t rank)
{
    const ZakoKindRow* row = ZakoKindRowOf(weaponKind);
    if (row == nullptr)
        return nullptr;
    // Rank -1 reads entry 0 and rank 7 entry 4. Kinds 10 to 12 yield an empty string here, not
    // null.
    rank = rank < 0 ? 0 : rank > 4 ? 4 : rank;
    return row->textures[rank];
}

bool UsesBulletList(int32_t weaponKind)
{
    return weaponKind == 2 || weaponKind == 3 || weaponKind == 4 || weaponKind == 11 || weaponKind == 12;
}
