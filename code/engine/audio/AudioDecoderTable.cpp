/*
 * Keeps the decoder list that FindAudioDecoder searches in order, and the maker that the engine's
 * own entries call. Registration and decoder creation are separate steps: entries hold function
 * pointers only, and the maker is consulted when a create runs, so it can be installed after the
 * entries are registered.
 */
#include "engine/audio/AudioDecoderTable.h"

#include "engine/audio/AudioDecoderProbes.h"
#include "engine/core/ServiceCensus.h"

namespace {

struct DecoderTable {
    AudioDecoderEntry entries[kAudioDecoderTableSize];
    uint32_t count = 0;
};

DecoderTable table;
AudioDecoderMaker* maker = nullptr;
const CensusEntry g_census("AudioDecoderMaker", [] { return maker != nullptr; });

// The format is a template argument because a create pointer receives nothing but the source.
template <AudioDecoderFormat Format>
AudioDecoder* CreateEngineDecoder(AudioByteSource* source)
{
    return maker != nullptr ? maker->Create(Format, source) : nullptr;
}

// A format added to the enum needs a row here: a missing one is filled with null pointers, and
// FindAudioDecoder would call the null probe.
constexpr AudioDecoderEntry kEngineDecoders[kAudioDecoderFormatCount] = {
    {&ProbeWavPcm16, &CreateEngineDecoder<kAudioDecoderWavPcm16>},
    {&ProbeWavImaAdpcm, &CreateEngineDecoder<kAudioDecoderWavImaAdpcm>},
    {&ProbeOggVorbis, &CreateEngineDecoder<kAudioDecoderOggVorbis>},
    {&ProbeAiff, &CreateEngineDecoder<kAudioDecoderAiff>},
    {&ProbeMpegAudio, &CreateEngineDecoder<kAudioDecoderMpegAudio>},
};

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

const AudioDecoderEntry* FindAudioDecoder(AudioByteSource* source)
{
    for (uint32_t i = 0; i < table.count; i++)
        if (table.entries[i].probe(source))
            return &table.entries[i];
    return nullptr;
}

void InstallAudioDecoderMaker(AudioDecoderMaker* installed)
{
    maker = installed;
}

void RegisterEngineAudioDecoders()
{
    // Repeated calls append copies: four calls on an empty table leave 5, 10, 15 and then 16
    // entries, with the last four additions refused.
    for (const AudioDecoderEntry& entry : kEngineDecoders)
        AddAudioDecoder(entry);
}

void ClearAudioDecoderTable()
{
    table.count = 0;
}
