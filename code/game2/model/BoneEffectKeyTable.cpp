/*
 * Reads the rule table from text, one rule or tuned key per line, and stops at the first bad line.
 * Accepted words are copied into one character store, and the rules and tuned keys point into it,
 * so the store must neither move nor be cleared while they are in use. Each line is fully checked
 * before its words are kept.
 */
#include "game2/model/BoneEffectKeyTable.h"

#include <charconv>

#include "game2/system/data/WordLines.h"

namespace {

bool IsKey(std::string_view key)
{
    if (key == "-")
        return true;
    if (key.empty() || key.size() > BoneEffectKeyTable::kMaxKey)
        return false;
    for (char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

} // namespace

bool BoneEffectKeyTable::Parse(std::string_view text, std::string* error)
{
    words.clear();
    rules.clear();
    tunedA = tunedB = nullptr;
    // Every word is copied with its terminator, so the text's size plus one bounds the storage.
    words.reserve(text.size() + 1);
    // The returned pointers stay valid only because the reserve above keeps insert and push_back
    // from reallocating. The line "kind 5 ab x" has 11 characters and stores 5 bytes, "ab" and "x"
    // with their terminators.
    auto keep = [&](std::string_view word) -> const char* {
        const size_t at = words.size();
        words.insert(words.end(), word.begin(), word.end());
        words.push_back('\0');
        return &words[at];
    };
    // Empties the whole table, so a failed parse leaves no rules from the lines before the bad
    // one.
    auto refuse = [&](int32_t line, const char* why) {
        words.clear();
        rules.clear();
        tunedA = tunedB = nullptr;
        if (error != nullptr)
            *error = "line " + std::to_string(line) + ": " + why;
        return false;
    };

    WordLines lines(text);
    std::string_view line;
    int32_t lineNumber = 0;
    while (lines.Next(&line, &lineNumber)) {
        std::string_view w[4];
        size_t count = 0;
        if (!WordLines::SplitWords(line, w, &count))
            return refuse(lineNumber, "too many words");
        // The count is tested first because an empty line has no w[0] to look into.
        if (count == 0 || w[0][0] == '#')
            continue;
        if (w[0] == "tuned") {
            if (count != 3 || (w[1] != "a" && w[1] != "b"))
                return refuse(lineNumber, "a tuned line takes a or b and a key");
            // A reference to the chosen member, so the assignment below fills tunedA or tunedB
            // itself.
            const char*& tuned = w[1] == "a" ? tunedA : tunedB;
            if (tuned != nullptr)
                return refuse(lineNumber, "a tuned key is given twice");
            // IsKey accepts "-" as the mark for no key, which a tuned line may not use, so it is
            // ruled out separately.
            if (w[2] == "-" || !IsKey(w[2]))
                return refuse(lineNumber, "the key is not lower-case letters and digits");
            tuned = keep(w[2]);
            continue;
        }
        if (rules.size() == kMaxRules)
            return refuse(lineNumber, "too many rules");

        BoneEffectKeyRule rule{};
        std::string_view name, key;
        if (w[0] == "kind") {
            if (count != 3 && count != 4)
                return refuse(lineNumber, "a kind rule takes a kind, an optional model name and a key");
            const auto [last, result] = std::from_chars(w[1].data(), w[1].data() + w[1].size(), rule.kind);
            // The number must use up the whole word: "12x" stops at the x and is refused, as is a
            // value too large for 32 bits, while "-3" passes.
            if (result != std::errc() || last != w[1].data() + w[1].size())
                return refuse(lineNumber, "the kind is not a whole number");
            rule.match = BoneEffectKeyRule::kOwnerKind;
            if (count == 4)
                name = w[2];
            // The key is the last word, at index 2 or 3. With three words the name stays empty and
            // becomes null below, which matches any model.
            key = w[count - 1];
        } else {
            if (count != 3)
                return refuse(lineNumber, "a name rule takes a name and a key");
            if (w[0] == "exact")
                rule.match = BoneEffectKeyRule::kExactName;
            else if (w[0] == "prefix")
                rule.match = BoneEffectKeyRule::kNamePrefix;
            else if (w[0] == "resource")
                rule.match = BoneEffectKeyRule::kResourceName;
            else
                return refuse(lineNumber, "unknown rule");
            name = w[1];
            key = w[2];
        }
        if (!name.empty() && !WordLines::IsVisibleWord(name, kMaxName))
            return refuse(lineNumber, "the name is empty, too long or holds a control byte");
        if (!IsKey(key))
            return refuse(lineNumber, "the key is not lower-case letters and digits, nor \"-\"");
        rule.name = name.empty() ? nullptr : keep(name);
        rule.key = key == "-" ? nullptr : keep(key);
        rules.push_back(rule);
    }
    return true;
}
