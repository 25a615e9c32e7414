// Fuzz target of the set-motion list reader: any bytes as a motion set's list, read into the player's fixed
// buffer as the loader reads it. A list is either refused whole (nothing built) or gives at most the set's
// 160 motions, each a motion the player can release.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "game2/motion/Motion.h"
#include "game2/player/Player.h"
#include "game2/player/PlayerSetMotionList.h"
#include "libsrc2/ravav/data/RslTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The loader reads the whole file rounded up to 32 bytes, zero-filled, when it fits the buffer; a longer
    // file's length still reaches the reader, which must refuse it.
    const uint32_t capacity = Player::kSetMotionFileSize;
    const uint64_t rounded = (uint64_t(size) + 31) & ~uint64_t(31);
    const uint32_t length = rounded > 0xFFFFFFE0u ? 0xFFFFFFE0u : uint32_t(rounded);
    const uint32_t copied = length <= capacity ? length : capacity;
    auto* buffer = static_cast<uint8_t*>(std::aligned_alloc(32, copied != 0 ? copied : 32));
    if (buffer == nullptr)
        return 0;
    std::memset(buffer, 0, copied);
    std::memcpy(buffer, data, size < copied ? size : copied);
    Motion* motions[Player::kSetMotionCapacity] = {};
    RslTable* table = nullptr;
    const int32_t count =
        SetMotionList::Build(buffer, length, capacity, motions, Player::kSetMotionCapacity, &table);
    if (count < 0 && table != nullptr)
        __builtin_trap();
    if (length > capacity && count >= 0)
        __builtin_trap();
    if (count > Player::kSetMotionCapacity)
        __builtin_trap();
    for (int32_t i = 0; i < Player::kSetMotionCapacity; ++i) {
        if (i >= count && motions[i] != nullptr)
            __builtin_trap();
        delete motions[i];
    }
    std::free(buffer);
    return 0;
}
