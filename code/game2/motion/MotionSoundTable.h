#pragma once
// The motion sound-effect name table: which sound group carries a character's motion sounds, chosen by the
// beginning of the character's resource name. The game's data holds it as the text item
// "motionSoundGroups.txt" of the data pack, one entry a line, in the order the entries are tried:
//   PREFIX GROUP
// PREFIX is 1 to 31 printable bytes without spaces, compared case-sensitively with the start of a name;
// GROUP is a sound group id from 0 to 65535, or -1 for none. Words are separated by spaces or tabs; lines
// end with LF or CR LF. Blank lines and lines whose first non-blank byte is '#' are skipped. A table with
// any other line is refused whole, so a damaged item gives no entries rather than wrong ones.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct MotionSoundEntry {
    const char* prefix;
    int32_t soundGroup;
};

class MotionSoundTable {
public:
    static constexpr size_t kMaxPrefix = 31;
    static constexpr size_t kMaxEntries = 1024;
    static constexpr const char* kItemName = "motionSoundGroups.txt";

    MotionSoundTable() = default;
    MotionSoundTable(const MotionSoundTable&) = delete;
    MotionSoundTable& operator=(const MotionSoundTable&) = delete;

    // Replaces the entries with the text's. False, with no entries and error saying which line and why, for
    // a table that is refused.
    bool Parse(std::string_view text, std::string* error);
    std::span<const MotionSoundEntry> Entries() const { return entries; }
    // The first entry whose prefix begins name; the first entry when none does (or name is null); null only
    // for an empty table.
    const MotionSoundEntry* Lookup(const char* name) const;

    // The game's table: read again from the data pack's item (no pack or no item: empty; a refused item:
    // empty, said on stderr). The start-up calls it once the pack is indexed.
    static void Load();
    // Lookup in the game's table.
    static const MotionSoundEntry* Find(const char* name);

private:
    // Every prefix, each zero-terminated; the entries point into it, so it is sized once.
    std::vector<char> prefixes;
    std::vector<MotionSoundEntry> entries;
};
