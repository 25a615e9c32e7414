// Fuzz target of the decoder table's probes: any bytes as a sound file go through every engine probe and
// the table's choice, and as a block through the MPEG frame search. Probes stay inside what the source
// gives (the sanitizers watch), a chosen entry is one whose own probe takes the data, and the frame search
// answers a header or the end of a tag past the block.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/audio/AudioDecoderTable.h"
#include "engine/audio/MpegAudioHeader.h"
#include "support/engine/MemoryAudioByteSource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (AudioDecoderCount() == 0)
        RegisterEngineAudioDecoders();
    RefPtr<MemoryAudioByteSource> source(new MemoryAudioByteSource(std::vector<uint8_t>(data, data + size)));
    for (uint32_t i = 0; i < AudioDecoderCount(); i++)
        AudioDecoderAt(i).probe(source.Get());
    if (const AudioDecoderEntry* entry = FindAudioDecoder(source.Get()); entry && !entry->probe(source.Get()))
        abort();
    std::vector<uint8_t> block(data, data + (size < (1u << 20) ? size : (1u << 20)));
    const int32_t found = FindMpegAudioFrame(block.data(), uint32_t(block.size()));
    // An offset inside the block is a frame header; only a tag's end lies past it.
    MpegAudioHeader header;
    if (found >= 0 && uint32_t(found) < block.size() && !ParseMpegAudioHeader(block.data() + found, &header))
        abort();
    return 0;
}
