#pragma once
// The stream over a sound file: a decoder of the decoder table reading a byte source.
#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioStream.h"

// A stream decoding a byte source.
class AudioDecoderStream final : public AudioStream {
public:
    // Keeps the source; without a decoder the table's first entry whose probe takes the source makes one.
    // Then the decoder's Open. False when no entry takes the source or the decoder cannot open it.
    bool Open(AudioByteSource* source, AudioDecoder* decoder);

    bool Clone(RefPtr<AudioStream>* out) override;
    uint32_t Read(void* buffer, uint32_t bytes) override;
    bool Seek(uint32_t frame) override;
    AudioStreamFormat GetFormat() override;
    String GetName() override;

private:
    ~AudioDecoderStream() override;

    RefPtr<AudioDecoder> decoder;
    RefPtr<AudioByteSource> source;
};
