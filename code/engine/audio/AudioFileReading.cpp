/*
 * Positions a sound file's byte source, at a chunk past the 12-byte header or at a 64-bit absolute
 * offset.
 */
#include "engine/audio/AudioFileReading.h"

#include "engine/audio/AudioDecoderProbes.h"

bool FindChunkAfterHeader(AudioByteSource* source, const char id[4], bool bigEndian, uint32_t* size)
{
    return source->Seek(12, AudioByteSource::kFromStart) && FindAudioChunk(source, id, bigEndian, size);
}

bool SeekTo(AudioByteSource* source, uint64_t offset)
{
    if (!source->Seek(0, AudioByteSource::kFromStart))
        return false;
    while (offset > 0) {
        // Steps stay within int32_t: 3,000,000,000 goes as 2,147,483,647 and then 852,516,353.
        const uint32_t step = offset > 0x7FFFFFFF ? 0x7FFFFFFF : uint32_t(offset);
        if (!source->Seek(int32_t(step), AudioByteSource::kFromCurrent))
            return false;
        offset -= step;
    }
    return true;
}
