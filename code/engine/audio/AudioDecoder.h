#pragma once
// The base of the engine's sound-file decoders: a decoder reads its byte source and delivers 16-bit or
// float samples. Open fills the format; the sample type is the one the decoder was made for.
#include <cstdint>

#include "engine/audio/AudioByteSource.h"
#include "engine/audio/AudioStream.h"
#include "engine/core/RefCounted.h"

class AudioDecoder : public RefCounted {
public:
    // Read results.
    static constexpr int32_t kDelivered = 0; // every requested byte
    static constexpr int32_t kEnded = -3;    // the data ended: fewer bytes
    static constexpr int32_t kFailed = -1;

    virtual bool Open() = 0;
    // A new, unopened decoder of the same kind on source; false when the kind cannot.
    virtual bool Clone(AudioByteSource* /*source*/, RefPtr<AudioDecoder>* out)
    {
        *out = nullptr;
        return false;
    }
    virtual bool Seek(uint32_t frame) = 0;
    // Float samples through ReadPcm16: half the bytes of 16-bit samples, each x 2^-15; *delivered counts
    // float bytes.
    virtual int32_t ReadFloat(void* buffer, uint32_t bytes, uint32_t* delivered);
    virtual int32_t ReadPcm16(void* buffer, uint32_t bytes, uint32_t* delivered) = 0;

    const AudioStreamFormat& Format() const { return format; }
    AudioByteSource* Source() const { return source.Get(); }

protected:
    AudioDecoder(AudioByteSource* source, uint32_t sampleType) : source(source), format{sampleType, 0, 0, 0, 0, 0} {}
    ~AudioDecoder() override = default;

    RefPtr<AudioByteSource> source;
    AudioStreamFormat format;
};
