#pragma once
// The MPEG audio reader over Media Foundation's source reader, which reads the byte source through an
// MfByteStream of its own and decodes the first audio stream to 16-bit PCM. Decoded samples wait in the
// reader's sample buffer until reads have taken them.
#include <memory>
#include <vector>

#include "engine/audio/MfByteStream.h"
#include "engine/audio/MpegAudioDecoder.h"
#include "platform/win32/MediaFoundationReader.h"

class MfMpegAudioReader final : public MpegAudioReader {
public:
    ~MfMpegAudioReader() override { Close(); }

    // The first frame's header and the byte source; the byte stream over it, the source reader with the
    // first audio stream alone selected and decoding to PCM, and that stream's output type. -1 when the
    // source reader cannot be made or refuses a step.
    int32_t Init(const MpegAudioHeader& firstFrame, AudioByteSource* source) override;
    void Close() override;
    // Hands out the sample buffer's bytes, reading the next sample when it is used up: -3 at the end of
    // the stream, -1 when the source reader fails.
    int32_t Read(void* buffer, uint32_t bytes, uint32_t* got) override;
    // Moves the source reader to the frame's time (100-ns units); decoded samples not yet handed out are
    // dropped.
    bool Seek(uint32_t frame) override;

    // The first audio stream's output type, null before Init.
    IMFMediaType* CurrentType() const { return currentType; }

private:
    MpegAudioHeader header = {};
    std::unique_ptr<MfByteStream> stream;
    IMFSourceReader* reader = nullptr;
    IMFMediaType* currentType = nullptr;
    // The last sample's bytes: length of them filled, position of them handed out.
    std::vector<uint8_t> samples;
    uint32_t length = 0;
    uint32_t position = 0;
};
