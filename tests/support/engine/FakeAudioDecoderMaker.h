#pragma once
// The decoder maker of the decoder table's engine entries, installed for its lifetime: it records what it
// is asked for and gives the decoder it holds (null unless a test sets one).
#include <vector>

#include "engine/audio/AudioDecoderTable.h"

class FakeAudioDecoderMaker final : public AudioDecoderMaker {
public:
    struct Request {
        AudioDecoderFormat format;
        AudioByteSource* source;
    };

    FakeAudioDecoderMaker() { InstallAudioDecoderMaker(this); }
    ~FakeAudioDecoderMaker() { InstallAudioDecoderMaker(nullptr); }

    AudioDecoder* Create(AudioDecoderFormat format, AudioByteSource* source) override
    {
        requests.push_back({format, source});
        return decoder;
    }

    std::vector<Request> requests;
    AudioDecoder* decoder = nullptr;
};
