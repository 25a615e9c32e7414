/*
 * Constant tables and small lookups turn a grunt's weapon kind, and for guarding its rank, into
 * the numbers its fighting runs on. Callers fetch a row, then pass one of its ranges to ZakoDraw
 * to get a random counter; scaling the draw is left to them. The voice and blade lock functions
 * answer directly with a number. Nothing here keeps state of its own, but a draw advances the
 * shared C runtime generator. Inputs outside the tables are answered with null, a clamped rank or
 * a default value.
 */
#include "game2/enemy/ZakoCombatTables.h"

#include "platform/crt/CrtRand.h"

namespace {

// Both tables and the bounds checks of the row lookups use this count, so a new weapon kind needs
// a row in each table as well as a higher count.
constexpr int32_t kKinds = 13;
constexpr int32_t kRanks = 5;

// Indexed by weapon kind, with the columns in the order of ZakoReactionRow. Kind 0 draws a
// durability of 4 to 6, which times 30 makes 120, 150 or 180. Its react range of 3 to 5, doubled,
// gives 6, 8 or 10.
constexpr ZakoReactionRow kReactions[kKinds] = {
    {{3, 5}, {0, 1}, {5, 8}, {4, 6}, {0, 0}, 18},
    {{2, 4}, {0, 1}, {4, 7}, {5, 7}, {0, 0}, 20},
    {{4, 10}, {0, 1}, {3, 5}, {3, 5}, {0, 0}, 10},
    {{4, 10}, {0, 1}, {3, 5}, {2, 4}, {0, 0}, 8},
    {{0, 1}, {0, 3}, {2, 4}, {3, 5}, {0, 0}, 14},
    {{1, 3}, {1, 2}, {0, 2}, {9, 12}, {0, 1}, 14},
    {{2, 3}, {1, 3}, {1, 4}, {9, 12}, {0, 1}, 14},
    {{0, 2}, {2, 4}, {1, 3}, {9, 12}, {1, 2}, 0},
    {{8, 20}, {0, 1}, {4, 8}, {9, 12}, {1, 2}, 0},
    {{8, 20}, {0, 1}, {3, 6}, {9, 12}, {1, 2}, 0},
    {{8, 20}, {0, 1}, {1, 3}, {12, 15}, {1, 2}, 0},
    {{8, 20}, {0, 1}, {1, 5}, {12, 15}, {1, 2}, 0},
    {{8, 20}, {0, 1}, {1, 3}, {12, 15}, {1, 2}, 0},
};

// Each pair of -1 makes ZakoDraw return -2. Weapon kinds 2 and 5 use this row at all ranks.
constexpr ZakoGuardRow kNever = {{-1, -1}, {-1, -1}, {-1, -1}};

// Indexed by weapon kind, then rank. Rank makes a difference only for kinds 0, 1, 6 and 7; for
// kind 0 the block range falls from 12-25 at rank 0 to 5-10 at rank 4, while the cycle range rises
// from 0-1 to 2-3.
constexpr ZakoGuardRow kGuards[kKinds][kRanks] = {
    {{{12, 25}, {0, 1}, {30, 50}}, {{9, 20}, {0, 1}, {30, 50}}, {{7, 15}, {1, 2}, {30, 50}},
     {{6, 12}, {1, 2}, {30, 50}}, {{5, 10}, {2, 3}, {30, 50}}},
    {{{9, 18}, {0, 1}, {30, 50}}, {{8, 17}, {1, 1}, {30, 50}}, {{7, 15}, {1, 2}, {30, 50}},
     {{7, 15}, {2, 3}, {30, 50}}, {{5, 12}, {3, 4}, {30, 50}}},
    {kNever, kNever, kNever, kNever, kNever},
    {{{2, 5}, {0, 3}, {30, 60}}, {{2, 5}, {0, 3}, {30, 60}}, {{2, 5}, {0, 3}, {30, 60}},
     {{2, 5}, {0, 3}, {30, 60}}, {{2, 5}, {0, 3}, {30, 60}}},
    {{{2, 5}, {1, 3}, {30, 60}}, {{2, 5}, {1, 3}, {30, 60}}, {{2, 5}, {1, 3}, {30, 60}},
     {{2, 5}, {1, 3}, {30, 60}}, {{2, 5}, {1, 3}, {30, 60}}},
    {kNever, kNever, kNever, kNever, kNever},
    {{{2, 5}, {0, 2}, {15, 30}}, {{2, 3}, {0, 4}, {15, 30}}, {{1, 3}, {1, 6}, {15, 30}},
     {{1, 3}, {2, 7}, {15, 30}}, {{1, 3}, {3, 9}, {15, 30}}},
    {{{1, 3}, {2, 5}, {10, 20}}, {{1, 3}, {3, 8}, {10, 20}}, {{1, 2}, {4, 7}, {10, 20}},
     {{0, 1}, {5, 9}, {10, 20}}, {{0, 0}, {7, 13}, {10, 20}}},
    {{{7, 12}, {2, 5}, {60, 90}}, {{7, 12}, {2, 5}, {60, 90}}, {{7, 12}, {2, 5}, {60, 90}},
     {{7, 12}, {2, 5}, {60, 90}}, {{7, 12}, {2, 5}, {60, 90}}},
    {{{2, 5}, {0, 1}, {60, 90}}, {{2, 5}, {0, 1}, {60, 90}}, {{2, 5}, {0, 1}, {60, 90}},
     {{2, 5}, {0, 1}, {60, 90}}, {{2, 5}, {0, 1}, {60, 90}}},
    {{{2, 5}, {0, 1}, {60, 90}}, {{2, 5}, {0, 1}, {60, 90}}, {{2, 5}, {0, 1}, {60, 90}},
     {{2, 5}, {0, 1}, {60, 90}}, {{2, 5}, {0, 1}, {60, 90}}},
    {{{2, 5}, {0, 1}, {60, 90}}, {{2, 5}, {0, 1}, {60, 90}}, {{2, 5}, {0, 1}, {60, 90}},
     {{2, 5}, {0, 1}, {60, 90}}, {{2, 5}, {0, 1}, {60, 90}}},
    {{{2, 5}, {0, 1}, {60, 90}}, {{2, 5}, {0, 1}, {60, 90}}, {{2, 5}, {0, 1}, {60, 90}},
     {{2, 5}, {0, 1}, {60, 90}}, {{2, 5}, {0, 1}, {60, 90}}},
};

// Voice kinds 0 to 7, sets 0 and 1, motion groups 0 to 4.
constexpr int16_t kVoices[8][2][5] = {
    {{1179, 1110, 1145, 1068, -1}, {1180, 1111, 1146, 1069, 1146}},
    {{1147, 1078, 1114, 1037, -1}, {1148, 1079, 1115, 1038, 1115}},
    {{1149, 1080, 1116, 1039, -1}, {1149, 1081, 1116, 1039, 1116}},
    {{1164, 1095, 1130, 1053, -1}, {1164, 1095, 1130, 1053, 1130}},
    {{1151, 1082, 1117, 1040, -1}, {1151, 1082, 1117, 1040, 1117}},
    {{1178, 1109, 1144, 1067, -1}, {1178, 1109, 1144, 1067, 1144}},
    {{1076, 1076, 1112, 1036, -1}, {1076, 1076, 1112, 1036, 1112}},
    {{1077, 1077, 1113, 1035, -1}, {1077, 1077, 1113, 1035, 1113}},
};

} // namespace

const ZakoReactionRow* ZakoReactionRowOf(int32_t weaponKind)
{
    // The pointer leads into a constant table that lasts for the whole program, so callers may
    // keep it and must not free it.
    return weaponKind >= 0 && weaponKind < kKinds ? &kReactions[weaponKind] : nullptr;
}

const ZakoGuardRow* ZakoGuardRowOf(int32_t weaponKind, int32_t rank)
{
    if (weaponKind < 0 || weaponKind >= kKinds)
        return nullptr;
    // Unlike a bad kind, a bad rank still gets a row: -3 reads as rank 0 and 9 as rank 4.
    rank = rank < 0 ? 0 : rank >= kRanks ? kRanks - 1 : rank;
    return &kGuards[weaponKind][rank];
}

int32_t ZakoDraw(ZakoRange range)
{
    if (range.low == -1 && range.high == -1)
        return -2;
    // Both ends can be drawn: 3 to 5 has a span of 3, so the remainder 0 to 2 gives 3, 4 or 5. A
    // reversed pair such as 2 to 1 has a span of 0 and returns its low end, which avoids a
    // division by zero.
    const int32_t span = int32_t(range.high) - int32_t(range.low) + 1;
    return int32_t(range.low) + (span > 0 ? CrtRand() % span : 0);
}

int32_t ZakoVoiceId(int32_t voiceKind, int32_t set, int32_t motionGroup)
{
    // A valid index can give -1 too: set 0 has no voice for motion group 4 in any voice kind.
    if (voiceKind < 0 || voiceKind >= 8 || set < 0 || set > 1 || motionGroup < 0 || motionGroup >= 5)
        return -1;
    return kVoices[voiceKind][set][motionGroup];
}

int32_t ZakoAttackVoiceId(int32_t weaponKind, int32_t variant)
{
    // Kinds 0, 1, 5, 6 and 7 ignore the variant. The others cry out for one variant only: kind 4
    // gives 932 for variant 0 and -1 for variant 1.
    switch (weaponKind) {
    case 0: return 934;
    case 1: return 948;
    case 2:
    case 3:
    case 11:
    case 12: return variant == 1 ? 946 : -1;
    case 4:
    case 10: return variant == 0 ? 932 : -1;
    case 5: return 950;
    case 6: return 940;
    case 7: return 942;
    case 8: return variant == 0 ? 938 : -1;
    case 9: return variant == 0 ? 944 : -1;
    default: return -1;
    }
}

int32_t ZakoGuardVoiceId(int32_t weaponKind)
{
    switch (weaponKind) {
    case 0: return 935;
    case 1: return 949;
    case 4: return 933;
    case 5: return 952;
    case 6:
    case 10: return 941;
    case 7: return 943;
    case 8: return 939;
    case 9: return 945;
    case 2:
    case 3:
    case 11:
    case 12: return 947;
    // Kinds 0 to 12 all have a case, so this is reached only from outside them: -1 below the
    // range, 0 above it.
    default: return weaponKind > 12 ? 0 : -1;
    }
}

int32_t ZakoBladeLockStrength(int32_t weaponKind)
{
    switch (weaponKind) {
    case 0: return 3;
    case 1: return 4;
    case 4: return 1;
    case 5: return 6;
    case 6: return 20;
    case 7: return 15;
    case 8: return 25;
    case 9:
    case 10:
    case 11:
    case 12: return 30;
    // Kinds 2 and 3 end up here, along with any number outside the known kinds.
    default: return 2;
    }
}

float ZakoBladeLockLengthFactor(int32_t weaponKind)
{
    // A lock with kinds 6 and 7 gets 0.3 of the full length, with kinds 8 to 12 only 0.1. Any
    // other number, even one outside the table, gets the full length.
    if (weaponKind == 6 || weaponKind == 7)
        return 0.3f;
    if (weaponKind >= 8 && weaponKind <= 12)
        return 0.1f;
    return 1.0f;
}
