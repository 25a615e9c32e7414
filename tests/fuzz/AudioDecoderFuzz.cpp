// Fuzz target of the engine's decoders: any bytes as a WAV, IMA ADPCM, AIFF, Ogg Vorbis or MPEG audio file
// (its tag and first frame, then its frames through the platform's source reader) are opened by each
// decoder, read to their end in uneven pieces as 16-bit and float samples, and sought about. Reads never
// deliver more than asked, and every decoder stays inside its buffers (the sanitizers watch).
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/audio/AudioFormat.h"
#include "engine/audio/MpegAudioDecoder.h"
#include "engine/audio/OggVorbisDecoder.h"
#include "engine/audio/PcmRegionDecoders.h"
#include "engine/audio/WavImaAdpcmDecoder.h"
#include "support/engine/MemoryAudioByteSource.h"

namespace {

void Exercise(AudioDecoder* decoder)
{
    RefPtr<AudioDecoder> held(decoder);
    if (!decoder->Open())
        return;
    std::vector<uint8_t> buffer(8192 + 4);
    const uint32_t pieces[] = {8192, 6, 4096, 3, 1000};
    for (uint32_t round = 0; round < 40; ++round) {
        const uint32_t asked = pieces[round % 5];
        uint32_t got = 0;
        const int32_t status = round % 3 == 2 ? decoder->ReadFloat(buffer.data(), asked, &got)
                                              : decoder->ReadPcm16(buffer.data() + (round & 1), asked, &got);
        if (got > asked)
            abort();
        if (status != AudioDecoder::kDelivered && round > 20)
            break;
    }
    decoder->Seek(0);
    decoder->Seek(decoder->Format().durationMs);
    decoder->Seek(7);
    uint32_t got = 0;
    decoder->ReadPcm16(buffer.data(), 64, &got);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> bytes(data, data + size);
    Exercise(new WavPcmDecoder(new MemoryAudioByteSource(bytes), kAudioSampleInt16));
    Exercise(new WavImaAdpcmDecoder(new MemoryAudioByteSource(bytes), kAudioSampleFloat32));
    Exercise(new AiffDecoder(new MemoryAudioByteSource(bytes), kAudioSampleInt16));
    Exercise(new OggVorbisDecoder(new MemoryAudioByteSource(bytes), kAudioSampleFloat32));
    Exercise(new OggVorbisDecoder(new MemoryAudioByteSource(bytes), kAudioSampleInt16));
    Exercise(new MpegAudioDecoder(new MemoryAudioByteSource(bytes), kAudioSampleInt16));
    // The tag walk over exactly the bytes given.
    Id3TagLengthMs(bytes.data(), uint32_t(bytes.size() < (1u << 20) ? bytes.size() : (1u << 20)));
    return 0;
}
