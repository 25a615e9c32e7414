#pragma once
// The MPEG audio reader over Media Foundation's source reader, which reads the byte source through an
// MfByteStream of its own. No platform here offers a source reader for MPEG audio, so Init answers -1
// and MPEG files open to nothing.
#include <memory>

#include "engine/audio/MfByteStream.h"
#include "engine/audio/MpegAudioDecoder.h"

class MfMpegAudioReader final : public MpegAudioReader {
public:
    // The first frame's header and the byte source; the byte stream over it and the source reader.
    int32_t Init(const MpegAudioHeader& firstFrame, AudioByteSource* source) override;
    void Close() override;
    int32_t Read(void* buffer, uint32_t bytes, uint32_t* got) override;
    bool Seek(uint32_t frame) override;

private:
    MpegAudioHeader header = {};
    std::unique_ptr<MfByteStream> stream;
    IMFSourceReader* reader = nullptr;
};
