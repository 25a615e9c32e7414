#pragma once
// The local store's file of one user's values for one product: the language the game runs in, every
// statistic that was ever set and every unlocked achievement with the time it was unlocked. Text, one
// value a line:
//
//     store-user-data 1
//     language english
//     int ST_MASS_KILL 75
//     float ST_DISTANCE 12.5
//     achieved ACH_MASS_KILL 1709802300
//
// Values of names the product no longer lists are kept and written back, so a changed listing loses
// nothing. A file that breaks these rules is refused whole rather than read in part.
#include <cstdint>
#include <map>
#include <string>

struct StoreUserValues {
    struct Stat {
        bool isFloat = false;
        int32_t intValue = 0;
        float floatValue = 0;
    };

    std::string language = "english";
    std::map<std::string, Stat> stats;
    // Key -> unlock time (seconds since 1970).
    std::map<std::string, int64_t> achieved;
};

enum class StoreFileResult { Ok, Missing, Unreadable, Malformed };

// Keys and names: 1 to 127 printable bytes without spaces.
bool IsStoreName(const std::string& name);

std::string FormatStoreUserValues(const StoreUserValues& values);
// False for text that breaks the format; values is then left as it was.
bool ParseStoreUserValues(const std::string& text, StoreUserValues& values);

// Host paths. Reading refuses a file above 1 MB: no honest file comes near it.
StoreFileResult ReadStoreUserFile(const std::string& path, StoreUserValues& values);
// Writes a new file beside the old one (its name led by '~', keeping the extension, so that whoever lists
// the folder by extension treats both alike), flushes it to the disc and renames it over the old one: the
// file holds either the old or the new values whatever happens meanwhile.
bool WriteStoreUserFile(const std::string& path, const StoreUserValues& values);
