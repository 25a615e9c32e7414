/*
 * Turns the data pack's text item into a list of prefix and sound-group entries and searches it in
 * file order. Load fills one file-wide table through Parse, and Find searches that same table, so
 * a lookup before Load gives null. Entry pointers handed out stay good only until the table is
 * parsed again.
 */
#include "game2/motion/MotionSoundTable.h"

#include <charconv>
#include <cstdio>
#include <cstring>

#include "game2/system/data/GdPack.h"
#include "game2/system/data/WordLines.h"

namespace {

MotionSoundTable g_gameTable;

} // namespace

bool MotionSoundTable::Parse(std::string_view text, std::string* error)
{
    prefixes.clear();
    entries.clear();
    // Every prefix is copied with its terminator, so the text's size plus one bounds the storage.
    prefixes.reserve(text.size() + 1);
    auto refuse = [&](int32_t line, const char* why) {
        prefixes.clear();
        entries.clear();
        if (error != nullptr)
            *error = "line " + std::to_string(line) + ": " + why;
        return false;
    };

    WordLines lines(text);
    std::string_view line;
    int32_t lineNumber = 0;
    while (lines.Next(&line, &lineNumber)) {
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#')
            continue;
        std::string_view w[2];
        size_t count = 0;
        if (!WordLines::SplitWords(line, w, &count))
            return refuse(lineNumber, "too many words");
        if (count != 2)
            return refuse(lineNumber, "an entry takes a name prefix and a sound group");
        if (!WordLines::IsVisibleWord(w[0], kMaxPrefix))
            return refuse(lineNumber, "the prefix is too long or holds a control byte");
        int32_t group = 0;
        const auto [last, result] = std::from_chars(w[1].data(), w[1].data() + w[1].size(), group);
        // from_chars stops at the first character that is no digit, so the end check is what
        // refuses "12x", of which 12 was read.
        if (result != std::errc() || last != w[1].data() + w[1].size() || group < -1 || group > 65535)
            return refuse(lineNumber, "the sound group is not -1 nor a whole number from 0 to 65535");
        // Tested before adding: 1024 entries pass, and one more refuses the whole table.
        if (entries.size() == kMaxEntries)
            return refuse(lineNumber, "too many entries");
        const size_t at = prefixes.size();
        prefixes.insert(prefixes.end(), w[0].begin(), w[0].end());
        prefixes.push_back('\0');
        // The stored pointer holds only because the reserve above rules out a reallocation. The
        // text "ab 5" reserves 5 bytes and uses 3.
        entries.push_back({&prefixes[at], group});
    }
    return true;
}

const MotionSoundEntry* MotionSoundTable::Lookup(const char* name) const
{
    if (entries.empty())
        return nullptr;
    // The first match wins: with "ab" listed before "abc", the name "abcd" gets the "ab" entry, so
    // a longer prefix has to stand first.
    if (name != nullptr)
        for (const MotionSoundEntry& entry : entries)
            if (std::strncmp(name, entry.prefix, std::strlen(entry.prefix)) == 0)
                return &entry;
    return &entries.front();
}

void MotionSoundTable::Load()
{
    // Parsing empty text clears the old table, so the early return below leaves no entries.
    g_gameTable.Parse({}, nullptr);
    const GdPackEntry* item = GdPackInstance != nullptr ? GdPackInstance->FindExact(kItemName) : nullptr;
    if (item == nullptr || item->data == nullptr || item->size <= 0)
        return;
    std::string error;
    if (!g_gameTable.Parse({reinterpret_cast<const char*>(item->data), size_t(item->size)}, &error))
        std::fprintf(stderr, "motion sounds: %s is refused (%s); no character has a motion sound group\n",
                     kItemName, error.c_str());
}

const MotionSoundEntry* MotionSoundTable::Find(const char* name)
{
    return g_gameTable.Lookup(name);
}
