#include <gtest/gtest.h>

#include <string>

#include "game2/model/BoneEffectKey.h"

namespace {

using Rule = BoneEffectKeyRule;

// A small key table in the shape of the game's: bosses by kind (one with name variants and a keyless model),
// the weapon-model kind with its one listed model, grunt weapons by exact name, characters by overlapping
// prefixes, a prefix whose unlisted names have no key, object models, and stage objects by resource name.
constexpr Rule kRules[] = {
    {Rule::kOwnerKind, 20, nullptr, "bossa"},
    {Rule::kOwnerKind, 21, "BSB02", "bossb2"},
    {Rule::kOwnerKind, 21, "BSB09", nullptr},
    {Rule::kOwnerKind, 21, nullptr, "bossb"},
    {Rule::kOwnerKind, 1001, "OBJ2001", "blade"},
    {Rule::kExactName, 0, "EPIPA", "pipe1"},
    {Rule::kExactName, 0, "EPIPB", "pipe2"},
    {Rule::kExactName, 0, "ESMGA", "smg1"},
    {Rule::kNamePrefix, 0, "ESM", "smg2"},
    {Rule::kNamePrefix, 0, "CHRA", "heroine"},
    {Rule::kNamePrefix, 0, "CHRAX", "heroinealt"},
    {Rule::kExactName, 0, "NPCKA", "kid1"},
    {Rule::kExactName, 0, "NPCKB", "kid2"},
    {Rule::kNamePrefix, 0, "NPCK", nullptr},
    {Rule::kExactName, 0, "OBJ3003", "flag"},
    {Rule::kResourceName, 0, "BREAKWALL", "wall"},
    {Rule::kNamePrefix, 0, "OBJ", "anyobject"},
};

TEST(BoneEffectKey, RulesApplyInTheirOrder)
{
    struct Case {
        const char* model;
        int32_t kind;
        const char* resource;
        const char* key; // null: no key
    };
    const Case cases[] = {
        // Collision models have no key, even for a boss.
        {"BSA01_COL", 20, nullptr, nullptr},
        {"ESMGA_COLX", 0, nullptr, nullptr},
        // Owner kinds decide alone: name variants first, a listed model without key, then the kind's own key.
        {"BSA01", 20, nullptr, "bossa"},
        {"BSB02", 21, nullptr, "bossb2"},
        {"BSB09", 21, nullptr, nullptr},
        {"BSB01", 21, nullptr, "bossb"},
        {"OBJ2001", 1001, nullptr, "blade"},
        {"OBJ2002", 1001, nullptr, nullptr},
        {"EPIPA", 1001, nullptr, nullptr},
        // Other kinds go by the name: exact grunt weapons, an exact code before its family's prefix.
        {"EPIPA", 3, nullptr, "pipe1"},
        {"EPIPB", 1000, nullptr, "pipe2"},
        {"ESMGA", 0, nullptr, "smg1"},
        {"ESMGB", 0, nullptr, "smg2"},
        {"EPIP", 0, nullptr, nullptr},
        // The four-letter prefix is tried before the five-letter one of the same family.
        {"CHRAX1", 0, nullptr, "heroine"},
        {"CHR", 0, nullptr, nullptr},
        {"chra1", 0, nullptr, nullptr},
        // Listed names of a prefix have keys, its other names none.
        {"NPCKB", 0, nullptr, "kid2"},
        {"NPCKZ", 0, nullptr, nullptr},
        // Name rules before resource rules, whatever the table's order.
        {"OBJ3003", 0, "BREAKWALL", "flag"},
        {"OBJ3004", 0, "BREAKWALL", "anyobject"},
        {"STG01", 0, "BREAKWALL", "wall"},
        {"STG01", 0, "BREAKWALLS", nullptr},
        {nullptr, 0, nullptr, nullptr},
        {"", 0, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const char* key = GetBoneEffectKey(kRules, c.model, c.kind, c.resource);
        const std::string label = std::string(c.model != nullptr ? c.model : "(null)") + " kind " +
                                  std::to_string(c.kind);
        if (c.key == nullptr) {
            EXPECT_EQ(key, nullptr) << label << " gave " << key;
        } else {
            EXPECT_STREQ(key, c.key) << label;
        }
    }
}

} // namespace
