/*
 * Picks the key in up to three sweeps over one rule table, so the type of a rule outranks its
 * position: a resource rule in first place still loses to a matching prefix rule further down. A
 * matching rule ends the search even when its key is null.
 */
#include "game2/model/BoneEffectKey.h"

#include <cstring>

namespace {

bool Equal(const char* a, const char* b)
{
    return a != nullptr && b != nullptr && std::strcmp(a, b) == 0;
}

bool BeginsWith(const char* text, const char* prefix)
{
    return text != nullptr && prefix != nullptr && std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

bool NameRuleApplies(const BoneEffectKeyRule& rule, const char* modelName)
{
    switch (rule.match) {
    case BoneEffectKeyRule::kExactName:
        return Equal(modelName, rule.name);
    case BoneEffectKeyRule::kNamePrefix:
        return BeginsWith(modelName, rule.name);
    default:
        return false;
    }
}

} // namespace

const char* GetBoneEffectKey(std::span<const BoneEffectKeyRule> rules, const char* modelName, int32_t ownerKind,
                             const char* resourceName)
{
    if (modelName != nullptr && std::strstr(modelName, "_COL") != nullptr)
        return nullptr;

    bool kindHasRules = false;
    for (const BoneEffectKeyRule& rule : rules) {
        if (rule.match != BoneEffectKeyRule::kOwnerKind || rule.kind != ownerKind)
            continue;
        // Set before the name is compared, so a kind whose named rules all fail ends with no key
        // instead of falling through to the name rules.
        kindHasRules = true;
        if (rule.name == nullptr || Equal(modelName, rule.name))
            return rule.key;
    }
    if (kindHasRules)
        return nullptr;

    for (const BoneEffectKeyRule& rule : rules) {
        if (NameRuleApplies(rule, modelName))
            return rule.key;
    }
    for (const BoneEffectKeyRule& rule : rules) {
        if (rule.match == BoneEffectKeyRule::kResourceName && Equal(resourceName, rule.name))
            return rule.key;
    }
    return nullptr;
}
