// Fuzz target of the sound-effect timing tables: any bytes as an "STMD" table. A refused table must be left
// as it was; an accepted one must let every record start, play every entry it reaches and stop, reading
// only inside the table, and taking the converted table again must change nothing.
#include <cstdint>
#include <cstring>
#include <vector>

#include "FuzzInput.h"
#include "game2/sound/SeTiming.h"
#include "support/game2/FakeGameSoundPlayer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzCopy copy(data, size);
    if (copy.bytes() == nullptr)
        return 0;
    FakeGameSoundPlayer player;
    player.labels = {{"a", 1}};
    SeTiming::SetPlayer(&player);
    if (!SeTiming::Init(copy.bytes(), copy.size())) {
        if (memcmp(copy.bytes(), data, size) != 0)
            __builtin_trap();
        SeTiming::SetPlayer(nullptr);
        return 0;
    }
    SeTiming::FindRecord("a");
    const float position[3] = {0, 0, 0};
    for (int32_t record = 0; record < 64; ++record) {
        const int32_t handle = SeTiming::Start(record, position, 0);
        if (handle == -1)
            break;
        int32_t ids[64];
        int32_t count = 0;
        SeTiming::Update(handle, ids, 4294967296.0f, &count);
        if (count < 0 || count > 64)
            __builtin_trap();
        SeTiming::Stop(handle);
    }
    const std::vector<uint8_t> converted(copy.bytes(), copy.bytes() + size);
    if (!SeTiming::Init(copy.bytes(), copy.size()) || memcmp(copy.bytes(), converted.data(), size) != 0)
        __builtin_trap();
    SeTiming::SetPlayer(nullptr);
    SeTiming::Reset();
    return 0;
}
