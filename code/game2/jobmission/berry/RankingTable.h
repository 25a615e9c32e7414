#pragma once
// The shooting mini-game's ten-place high-score ranking and the flag that unlocks its fourth difficulty:
// 164 bytes kept raw in the machine's byte order, the same bytes at offset 144 of the save-file header and
// inside the game. Entries are best first; a score equal to an entry's places below it.
#include <cstdint>

struct RankingEntry {
    int32_t ship;     // 0..4: chooses the ship icon
    int32_t score;
    int32_t reserved; // stays with its slot when entries move
    char name[4];     // three characters and a terminating zero
};

struct RankingTable {
    static constexpr int32_t kEntries = 10;
    static constexpr int32_t kShips = 5;
    static constexpr int32_t kDefaultScore = 5100;
    static constexpr uint32_t kHeaderOffset = 144;

    // Entry i: ship i mod 5, score 5100, name "TQD"; SPECIAL locked.
    void InitDefaults();
    // The first place whose score is below score, -1 when there is none.
    int32_t FindRank(int32_t score) const;
    // Moves places rank..8 down (the tenth drops) and writes ship, score and up to three name bytes at rank
    // (a shorter name is zero-filled). Nothing for a rank outside 0..9.
    void Insert(int32_t rank, int32_t ship, int32_t score, const char* name);
    int32_t HighScore() const;
    bool SpecialUnlocked() const { return specialUnlocked != 0; }

    // The block stored in a save header. A stored block is data from disc: every ship index must lie in
    // 0..4 (it picks a texture) and the SPECIAL word must be 0 or 1, else the whole block is taken as
    // corrupt and the defaults stand; every name is cut to three characters and terminated.
    void LoadFromHeader(const uint8_t* header);
    void StoreToHeader(uint8_t* header) const;

    RankingEntry entries[kEntries];
    uint32_t specialUnlocked;
};

static_assert(sizeof(RankingEntry) == 16 && sizeof(RankingTable) == 164);
