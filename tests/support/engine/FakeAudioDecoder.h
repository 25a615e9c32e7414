#pragma once
// A decoder that takes its source's bytes as 16-bit samples of the format the test gives (markers too),
// and clones onto a new source with the same format.
#include "engine/audio/AudioDecoder.h"

class FakeAudioDecoder final : public AudioDecoder {
public:
    FakeAudioDecoder(AudioByteSource* source, const AudioStreamFormat& given) : AudioDecoder(source, given.sampleType)
    {
        format = given;
    }

    bool Open() override
    {
        ++opens;
        return opens <= allowedOpens && source->Seek(0, AudioByteSource::kFromStart);
    }
    bool Clone(AudioByteSource* newSource, RefPtr<AudioDecoder>* out) override
    {
        *out = new FakeAudioDecoder(newSource, format);
        return true;
    }
    bool Seek(uint32_t frame) override
    {
        const uint64_t offset = uint64_t(frame) * format.channels * 2;
        return offset <= INT32_MAX && source->Seek(int32_t(offset), AudioByteSource::kFromStart);
    }
    int32_t ReadPcm16(void* buffer, uint32_t bytes, uint32_t* delivered) override
    {
        *delivered = source->Read(buffer, bytes);
        return *delivered == bytes ? kDelivered : kEnded;
    }

    int opens = 0;
    int allowedOpens = 1 << 30;
};
