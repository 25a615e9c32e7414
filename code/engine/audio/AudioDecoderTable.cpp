#include "engine/audio/AudioDecoderTable.h"

namespace {

struct DecoderTable {
    AudioDecoderEntry entries[kAudioDecoderTableSize];
    uint32_t count = 0;
};

DecoderTable table;
const AudioDecoderEntry* engineDecoders = nullptr;
uint32_t engineDecoderCount = 0;

} // namespace

uint32_t AudioDecoderCount()
{
    return table.count;
}

const AudioDecoderEntry& AudioDecoderAt(uint32_t index)
{
    return table.entries[index];
}

bool AddAudioDecoder(const AudioDecoderEntry& entry)
{
    if (table.count >= kAudioDecoderTableSize)
        return false;
    table.entries[table.count++] = entry;
    return true;
}

void InstallEngineAudioDecoders(const AudioDecoderEntry* entries, uint32_t count)
{
    engineDecoders = entries;
    engineDecoderCount = entries ? count : 0;
}

void RegisterEngineAudioDecoders()
{
    for (uint32_t i = 0; i < engineDecoderCount; i++)
        AddAudioDecoder(engineDecoders[i]);
}

void ClearAudioDecoderTable()
{
    table.count = 0;
}
