/*
 * Keeps the ranking in order through two steps: FindRank gives the place for a score, and Insert
 * opens that place and fills it. The whole table is copied to and from the save header as raw
 * bytes, so its layout is also the save format.
 */
#include "game2/jobmission/berry/RankingTable.h"

#include <cstring>

void RankingTable::InitDefaults()
{
    for (int32_t i = 0; i < kEntries; ++i) {
        entries[i].ship = i % kShips;
        entries[i].score = kDefaultScore;
        entries[i].reserved = 0;
        std::memcpy(entries[i].name, "TQD", 4);
    }
    specialUnlocked = 0;
}

int32_t RankingTable::FindRank(int32_t score) const
{
    // Against a fresh table 5100 finds no place and 5101 finds place 0.
    for (int32_t i = 0; i < kEntries; ++i)
        if (entries[i].score < score)
            return i;
    return -1;
}

void RankingTable::Insert(int32_t rank, int32_t ship, int32_t score, const char* name)
{
    if (rank < 0 || rank >= kEntries)
        return;
    // Runs from the bottom up so that each entry is copied before it is overwritten.
    for (int32_t i = kEntries - 1; i > rank; --i) {
        entries[i].ship = entries[i - 1].ship;
        entries[i].score = entries[i - 1].score;
        std::memcpy(entries[i].name, entries[i - 1].name, sizeof entries[i].name);
    }
    RankingEntry& entry = entries[rank];
    entry.ship = ship;
    entry.score = score;
    std::memset(entry.name, 0, sizeof entry.name);
    for (int32_t i = 0; i < 3 && name != nullptr && name[i] != '\0'; ++i)
        entry.name[i] = name[i];
}

int32_t RankingTable::HighScore() const
{
    // Looks at every entry because a loaded table is not checked for order.
    int32_t best = entries[0].score;
    for (const RankingEntry& entry : entries)
        best = entry.score > best ? entry.score : best;
    return best;
}

void RankingTable::LoadFromHeader(const uint8_t* header)
{
    // The checks work on a local copy, so the live table is replaced only as a whole.
    RankingTable stored;
    std::memcpy(&stored, header + kHeaderOffset, sizeof stored);
    bool sound = stored.specialUnlocked <= 1;
    for (RankingEntry& entry : stored.entries) {
        sound = sound && entry.ship >= 0 && entry.ship < kShips;
        entry.name[3] = '\0';
    }
    if (sound)
        *this = stored;
    else
        InitDefaults();
}

void RankingTable::StoreToHeader(uint8_t* header) const
{
    std::memcpy(header + kHeaderOffset, this, sizeof *this);
}
