#include "game2/motion/MotionSoundTable.h"

#include <charconv>
#include <cstdio>
#include <cstring>

#include "game2/system/data/GdPack.h"

namespace {

MotionSoundTable g_gameTable;

bool IsSpace(char c)
{
    return c == ' ' || c == '\t';
}

// The line's words; false when there are more than two.
bool SplitWords(std::string_view line, std::string_view (&out)[2], size_t* count)
{
    *count = 0;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSpace(line[i]))
            ++i;
        if (i == line.size())
            break;
        const size_t start = i;
        while (i < line.size() && !IsSpace(line[i]))
            ++i;
        if (*count == 2)
            return false;
        out[(*count)++] = line.substr(start, i - start);
    }
    return true;
}

bool IsPrefix(std::string_view prefix)
{
    if (prefix.empty() || prefix.size() > MotionSoundTable::kMaxPrefix)
        return false;
    for (char c : prefix)
        if (static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) > 0x7E)
            return false;
    return true;
}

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

    int32_t lineNumber = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#')
            continue;
        std::string_view w[2];
        size_t count = 0;
        if (!SplitWords(line, w, &count))
            return refuse(lineNumber, "too many words");
        if (count != 2)
            return refuse(lineNumber, "an entry takes a name prefix and a sound group");
        if (!IsPrefix(w[0]))
            return refuse(lineNumber, "the prefix is too long or holds a control byte");
        int32_t group = 0;
        const auto [last, result] = std::from_chars(w[1].data(), w[1].data() + w[1].size(), group);
        if (result != std::errc() || last != w[1].data() + w[1].size() || group < -1 || group > 65535)
            return refuse(lineNumber, "the sound group is not -1 nor a whole number from 0 to 65535");
        if (entries.size() == kMaxEntries)
            return refuse(lineNumber, "too many entries");
        const size_t at = prefixes.size();
        prefixes.insert(prefixes.end(), w[0].begin(), w[0].end());
        prefixes.push_back('\0');
        entries.push_back({&prefixes[at], group});
    }
    return true;
}

const MotionSoundEntry* MotionSoundTable::Lookup(const char* name) const
{
    if (entries.empty())
        return nullptr;
    if (name != nullptr)
        for (const MotionSoundEntry& entry : entries)
            if (std::strncmp(name, entry.prefix, std::strlen(entry.prefix)) == 0)
                return &entry;
    return &entries.front();
}

void MotionSoundTable::Load()
{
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
