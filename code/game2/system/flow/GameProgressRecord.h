#pragma once
// The game-progress record: the 2,576 bytes of a save slot, kept by the MAIN task as the current record
// and its backup. Values are stored in the host's byte order, as the save file takes the slot byte for
// byte. Only the fields the game flow itself moves are named here; the others belong to their owners.
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "game2/save/SaveFile.h"

struct GameProgressRecord {
    static constexpr uint32_t kSize = kSaveSlotSize;

    // Offsets of the named fields.
    static constexpr uint32_t kState = 0;
    static constexpr uint32_t kRank = 4;
    static constexpr uint32_t kMainMission = 8;
    static constexpr uint32_t kStageNumber = 12;
    static constexpr uint32_t kPlayTime = 16;      // int64, game-time units
    static constexpr uint32_t kPlayTimer = 24;     // int64, the first further play counter
    static constexpr uint32_t kClearedCounter = 32; // int64
    static constexpr uint32_t kClearedWord = 40;
    static constexpr uint32_t kEventBits = 44;
    static constexpr int32_t kEventBitCount = 1024; // 128 bytes up to the player snapshot
    static constexpr uint32_t kPlayerState = 172;
    static constexpr uint32_t kPlayerStateSize = 1636;
    static constexpr uint32_t kGaugeCap = 1668;    // float inside the player snapshot
    static constexpr uint32_t kSideMissions = 1808;
    static constexpr int32_t kSideMissionCount = 56;
    static constexpr uint32_t kSideMissionEntrySize = 12;
    static constexpr uint32_t kClearedWord2 = 2480;
    static constexpr uint32_t kField2484 = 2484;
    static constexpr uint32_t kOptionVolume1 = 2488;
    static constexpr uint32_t kOptionVolume2 = 2492;
    static constexpr uint32_t kVibration = 2496;
    static constexpr uint32_t kDisplayOption = 2497;
    static constexpr uint32_t kGameLevel = 2500;
    static constexpr uint32_t kMissionZeroMark = 2504;
    static constexpr uint32_t kSubtitles = 2508;
    static constexpr uint32_t kOptionA = 2516;
    static constexpr uint32_t kOptionB = 2520;
    static constexpr uint32_t kShort2524 = 2524;
    static constexpr uint32_t kShort2526 = 2526;
    static constexpr uint32_t kShort2528 = 2528;
    static constexpr uint32_t kSavePointBits = 2530; // 16 bits, one per save point
    static constexpr uint32_t kFurtherValues = 2532; // two int32
    static constexpr uint32_t kBestValues = 2540;    // eight int32
    static constexpr int32_t kBestValueCount = 8;
    static constexpr uint32_t kBestSideMissionTotal = 2572; // the record's last word

    // Side-mission entry offsets.
    static constexpr uint32_t kSideValue = 0;
    static constexpr uint32_t kSideByte4 = 4;
    static constexpr uint32_t kSideByte5 = 5;
    static constexpr uint32_t kSideFlags = 6;
    static constexpr uint32_t kSideCountdown = 8;
    static constexpr uint8_t kSideAccepted = 0x01;
    static constexpr uint8_t kSideAcceptedKept = 0x02;

    uint8_t bytes[kSize];

    template <typename T>
    T Get(uint32_t offset) const
    {
        static_assert(sizeof(T) <= 8);
        T value;
        std::memcpy(&value, bytes + offset, sizeof value);
        return value;
    }
    template <typename T>
    void Put(uint32_t offset, T value)
    {
        std::memcpy(bytes + offset, &value, sizeof value);
    }
    int32_t Word(uint32_t offset) const { return Get<int32_t>(offset); }
    void SetWord(uint32_t offset, int32_t value) { Put<int32_t>(offset, value); }

    static uint32_t SideEntry(int32_t index) { return kSideMissions + kSideMissionEntrySize * uint32_t(index); }
    static bool IsSideIndex(int32_t index) { return index >= 0 && index < kSideMissionCount; }
    static bool IsEventBit(int32_t n) { return n >= 0 && n < kEventBitCount; }

    // Bit n of the event bits; false for a number outside the array.
    bool EventBit(int32_t n) const;
    // Numbers outside the array are ignored: a script's number must never reach the record's other fields.
    void SetEventBit(int32_t n, bool on);
};

static_assert(sizeof(GameProgressRecord) == 2576 && std::is_trivially_copyable_v<GameProgressRecord>);
static_assert(GameProgressRecord::kEventBits + GameProgressRecord::kEventBitCount / 8 ==
              GameProgressRecord::kPlayerState);
static_assert(GameProgressRecord::kSideMissions +
                  GameProgressRecord::kSideMissionEntrySize * GameProgressRecord::kSideMissionCount ==
              GameProgressRecord::kClearedWord2);
