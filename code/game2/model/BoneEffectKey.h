#pragma once
// The key that names a model's bone-effect settings: the game-data record "boneEffectManagerData_" + key.
// A table of rules, tried in order, chooses it from the kind of actor that owns the model, the model's name
// (its file name without extension) and, last, its resource name. The rules are content of the game's
// data: the characters and models they name come with it.
#include <cstdint>
#include <span>

struct BoneEffectKeyRule {
    enum Match : uint8_t {
        kOwnerKind,    // the owner's kind equals kind; with a name, the model's name must equal it too
        kExactName,    // the model's name equals name
        kNamePrefix,   // the model's name begins with name (all of name's characters)
        kResourceName, // the model's resource name equals name
    };
    Match match;
    int32_t kind;     // kOwnerKind only
    const char* name; // null: any name (kOwnerKind only)
    const char* key;  // null: the model has no key, and the search ends here
};

// The first rule that applies gives the answer (null: no key):
// 1. a name containing "_COL" (a collision model) has no key;
// 2. an owner kind that has kOwnerKind rules is decided by those rules alone, no key when none applies;
// 3. otherwise the name rules, exact and prefix, in table order, then the resource-name rules.
// Comparisons are byte for byte (case-sensitive); a null model or resource name matches no name rule.
const char* GetBoneEffectKey(std::span<const BoneEffectKeyRule> rules, const char* modelName, int32_t ownerKind,
                             const char* resourceName);
