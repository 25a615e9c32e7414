#include "engine/audio/MfMpegAudioReader.h"

int32_t MfMpegAudioReader::Init(const MpegAudioHeader& firstFrame, AudioByteSource* source)
{
    header = firstFrame;
    stream = std::make_unique<MfByteStream>(source);
    stream->SetValid(true);
    if (FAILED(MFCreateSourceReaderFromByteStream(stream.get(), nullptr, &reader)) || reader == nullptr)
        return -1;
    return 0;
}

void MfMpegAudioReader::Close()
{
    reader = nullptr;
    stream.reset();
}

int32_t MfMpegAudioReader::Read(void*, uint32_t, uint32_t* got)
{
    *got = 0;
    return -1;
}

bool MfMpegAudioReader::Seek(uint32_t)
{
    return false;
}
