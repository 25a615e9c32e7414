#pragma once
// Ogg Vorbis files, decoded by the vorbisfile layer reading the decoder's byte source. The decoding
// state lives behind the decoder, made by Open and cleared when the decoder goes.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioDecoder.h"

class OggVorbisDecoder final : public AudioDecoder {
public:
    OggVorbisDecoder(AudioByteSource* source, uint32_t sampleType);

    // False for anything vorbisfile cannot open (an Ogg stream without Vorbis too).
    bool Open() override;
    bool Clone(AudioByteSource* source, RefPtr<AudioDecoder>* out) override;
    bool Seek(uint32_t frame) override;
    // Little-endian signed 16-bit samples, interleaved; kEnded at the stream's end, kFailed after 256
    // decoder calls that did not fill the request.
    int32_t ReadPcm16(void* buffer, uint32_t bytes, uint32_t* delivered) override;
    // Float samples, interleaved.
    int32_t ReadFloat(void* buffer, uint32_t bytes, uint32_t* delivered) override;

private:
    ~OggVorbisDecoder() override;

    struct State;
    std::unique_ptr<State> state;
};
