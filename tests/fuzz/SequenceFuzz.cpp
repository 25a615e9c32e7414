// Fuzz target of sequence files and their commands: any bytes as a sequence file; when it is taken, its
// sequence runs from the start and from every label for a number of ticks on a track of a player that
// starts no channels. A refused file must be left as it was; a track never reads outside its data and
// no tick runs for ever.
#include <cstdint>
#include <cstring>

#include "FuzzInput.h"
#include "mw/snd/MmlParser.h"
#include "mw/snd/SeqFile.h"
#include "support/mw/FakeSeqTrackPlayer.h"

namespace {

constexpr int32_t kTicks = 48;

void Run(const mw::snd::SeqFileReader& reader, uint32_t offset)
{
    FakeSeqTrackPlayer player;
    mw::snd::MmlParser parser;
    mw::snd::MmlSeqTrack track;
    mw::snd::MmlSeqTrack other;
    for (mw::snd::MmlSeqTrack* t : {&track, &other}) {
        t->SetSeqPlayer(&player);
        t->SetMmlParser(&parser);
    }
    player.tracks[0] = &track;
    player.tracks[1] = &other;
    uint32_t mask;
    const uint32_t start = mw::snd::MmlParser::ParseAllocTrack(reader.GetBaseAddress(), reader.GetBaseSize(), offset, &mask);
    track.SetSeqData(reader.GetBaseAddress(), reader.GetBaseSize(), start);
    for (int32_t tick = 0; tick < kTicks; ++tick) {
        const bool running = track.ParseNextTick(tick % 2 == 0) == 1;
        const bool second = other.ParseNextTick(true) == 1;
        if (!running && !second)
            break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzCopy copy(data, size);
    if (copy.bytes() == nullptr)
        return 0;
    mw::snd::SeqFileReader reader(copy.bytes(), copy.size());
    if (!reader.IsAvailable()) {
        if (size != 0 && memcmp(copy.bytes(), data, size) != 0)
            __builtin_trap();
        return 0;
    }
    if (!copy.Inside(reader.GetBaseAddress(), reader.GetBaseSize()))
        __builtin_trap();
    Run(reader, 0);
    for (const char* label : {"A", "Main", "SE_JUMP"}) {
        uint32_t offset;
        if (reader.ReadOffsetByLabel(label, &offset))
            Run(reader, offset);
    }
    uint32_t length;
    const char* name = reader.GetLabelByOffset(0, &length);
    if (name != nullptr && !copy.Inside(name, length))
        __builtin_trap();
    return 0;
}
