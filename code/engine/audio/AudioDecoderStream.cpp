/*
 * Joins a decoder to its byte source and forwards the stream calls to it. Until Open has set a
 * decoder, Read gives 0 bytes, Seek fails and the format is empty. Clone pairs a copied source
 * with a matching decoder, so the new stream doesn't read through this one's source object.
 */
#include "engine/audio/AudioDecoderStream.h"

#include "engine/audio/AudioDecoderTable.h"
#include "engine/audio/AudioFormat.h"

AudioDecoderStream::~AudioDecoderStream() = default;

bool AudioDecoderStream::Open(AudioByteSource* byteSource, AudioDecoder* chosen)
{
    source = byteSource;
    decoder = chosen;
    if (!decoder) {
        const AudioDecoderEntry* entry = FindAudioDecoder(byteSource);
        if (entry == nullptr)
            return false;
        decoder = entry->create(byteSource);
    }
    return decoder && decoder->Open();
}

bool AudioDecoderStream::Clone(RefPtr<AudioStream>* out)
{
    *out = nullptr;
    AudioByteSource* copy = nullptr;
    if (!source || !decoder || !source->Clone(&copy))
        return false;
    RefPtr<AudioByteSource> held(copy);
    RefPtr<AudioDecoder> twin;
    if (!decoder->Clone(copy, &twin) || !twin)
        return false;
    RefPtr<AudioDecoderStream> stream(new AudioDecoderStream);
    // The twin arrives unopened, and passing it in skips the table search, so no probe runs on the
    // copied source.
    if (!stream->Open(copy, twin.Get()))
        return false;
    *out = stream.Get();
    return true;
}

uint32_t AudioDecoderStream::Read(void* buffer, uint32_t bytes)
{
    if (!decoder)
        return 0;
    // Stays 0 when the sample type is neither of the two below. The decoder's status is dropped,
    // so callers learn of an end or a failure only through the byte count.
    uint32_t delivered = 0;
    if (decoder->Format().sampleType == kAudioSampleFloat32)
        decoder->ReadFloat(buffer, bytes, &delivered);
    else if (decoder->Format().sampleType == kAudioSampleInt16)
        decoder->ReadPcm16(buffer, bytes, &delivered);
    return delivered <= bytes ? delivered : bytes;
}

bool AudioDecoderStream::Seek(uint32_t frame)
{
    return decoder && decoder->Seek(frame);
}

AudioStreamFormat AudioDecoderStream::GetFormat()
{
    return decoder ? decoder->Format() : AudioStreamFormat{};
}

String AudioDecoderStream::GetName()
{
    return source ? source->GetName() : String();
}
