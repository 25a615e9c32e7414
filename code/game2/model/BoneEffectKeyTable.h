#pragma once
// The bone-effect key rules as the game's data holds them: the text item "boneEffectKeys.txt" of the data
// pack, one rule a line, in the order the rules are tried:
//   kind N KEY          a model owned by an actor of kind N
//   kind N NAME KEY     the same, for the model named NAME only
//   exact NAME KEY      a model named NAME
//   prefix TEXT KEY     a model whose name begins with TEXT
//   resource NAME KEY   a model whose resource name is NAME
// and, at most once each, the two keys whose hair gets the story characters' own tuning (the bone effect
// manager's effect names A and B):
//   tuned a KEY         the character with side and back hair
//   tuned b KEY         the character with one back-hair chain
// Words are separated by spaces or tabs; lines end with LF or CR LF. KEY is lower-case letters and digits
// (at most 40), or "-": the model has no key (a tuned line needs a key). Empty lines and lines beginning
// with '#' are skipped. A table with any other line is refused whole, so a damaged item gives no keys
// rather than wrong ones.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game2/model/BoneEffectKey.h"

class BoneEffectKeyTable {
public:
    static constexpr size_t kMaxKey = 40;
    static constexpr size_t kMaxName = 63;
    static constexpr size_t kMaxRules = 4096;

    BoneEffectKeyTable() = default;
    BoneEffectKeyTable(const BoneEffectKeyTable&) = delete;
    BoneEffectKeyTable& operator=(const BoneEffectKeyTable&) = delete;

    // Replaces the rules with the text's. False, with no rules and error saying which line and why, for a
    // table that is refused.
    bool Parse(std::string_view text, std::string* error);
    std::span<const BoneEffectKeyRule> Rules() const { return rules; }
    // The keys of the tuned lines, or null for a line the table does not have.
    const char* TunedKeyA() const { return tunedA; }
    const char* TunedKeyB() const { return tunedB; }

private:
    // The words of every rule, each zero-terminated; the rules point into it, so it is sized once.
    std::vector<char> words;
    std::vector<BoneEffectKeyRule> rules;
    const char* tunedA = nullptr;
    const char* tunedB = nullptr;
};
