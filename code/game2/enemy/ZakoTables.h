#pragma once
// The grunt's tuning by weapon kind: walk speed, the eight range thresholds, the texture variation by
// rank and the decision dice.
#include <cstdint>

struct ZakoKindRow {
    float walkSpeed;
    float ranges[8];
    // 12-byte names by rank 0 to 4; empty for the kinds without variations.
    char textures[5][12];
    uint8_t decisionDice;
};

// Null outside kinds 0 to 12.
const ZakoKindRow* ZakoKindRowOf(int32_t weaponKind);
// The texture variation of a kind and rank (rank clamped to 0 to 4); null outside kinds 0 to 12.
const char* ZakoTextureName(int32_t weaponKind, int32_t rank);
// The gun kinds (2, 3, 11, 12) and the knife (4) keep a list of their live projectiles.
bool UsesBulletList(int32_t weaponKind);
