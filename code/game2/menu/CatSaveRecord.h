#pragma once
// The motel cat's persistent record, kept by the player with the game progress and read and written by the
// cat care. Its layout is stored data: five done flags, three unused bytes, the weight and the mood.
#include <cstdint>
#include <type_traits>

struct CatSaveRecord {
    static constexpr int32_t kActions = 5; // 0..3 the timed exercises, 4 feeding
    static constexpr int32_t kFeedAction = 4;
    static constexpr int32_t kMinWeight = 1000;
    static constexpr int32_t kMaxWeight = 99999;
    static constexpr int32_t kMaxMood = 50;

    // A new game's cat: overweight and half content.
    static constexpr int32_t kStartWeight = 11000;
    static constexpr int32_t kStartMood = 30;

    // Plain data: it lies inside the player's persistent record, which is copied and cleared as bytes.
    uint8_t doneFlags[kActions];
    uint8_t unused[3];
    int32_t weight; // grams
    int32_t mood;   // 0..50 once loaded into the cat

    // False for any kind outside 0..4.
    bool IsDone(int32_t kind) const { return kind >= 0 && kind < kActions && doneFlags[kind] == 1; }
    bool AllDone() const
    {
        for (uint8_t flag : doneFlags) {
            if (flag != 1)
                return false;
        }
        return true;
    }
    // What the script's reset of the cat menu does: every action may be chosen again.
    void ClearDone()
    {
        for (uint8_t& flag : doneFlags)
            flag = 0;
    }
    // A stored weight or mood outside its range (an old or damaged save) is brought into it here, when the
    // values go to the cat; storing them back is an unclamped copy.
    int32_t LoadedWeight() const
    {
        return weight < kMinWeight ? kMinWeight : weight > kMaxWeight ? kMaxWeight : weight;
    }
    int32_t LoadedMood() const { return mood < 0 ? 0 : mood > kMaxMood ? kMaxMood : mood; }
};
static_assert(sizeof(CatSaveRecord) == 16 && std::is_trivial_v<CatSaveRecord>);
