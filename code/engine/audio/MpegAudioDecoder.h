#pragma once
// MPEG audio files (in practice MP3): the engine finds and parses the first frame header itself, takes
// the duration from an ID3v2.3 "TLEN" frame, and leaves the decoding to a reader backend that reads the
// byte source on its own.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioDecoder.h"
#include "engine/audio/MpegAudioHeader.h"

// What decodes the frames into 16-bit samples.
class MpegAudioReader {
public:
    virtual ~MpegAudioReader() = default;
    // 0 when the reader can decode the stream, -1 when not.
    virtual int32_t Init(const MpegAudioHeader& firstFrame, AudioByteSource* source) = 0;
    virtual void Close() = 0;
    // Status 0 with *got bytes (at most bytes), -3 at the end, -1 on failure.
    virtual int32_t Read(void* buffer, uint32_t bytes, uint32_t* got) = 0;
    virtual bool Seek(uint32_t frame) = 0;
};

class MpegAudioDecoder : public AudioDecoder {
public:
    static constexpr uint32_t kScratchBytes = 4096;

    MpegAudioDecoder(AudioByteSource* source, uint32_t sampleType) : AudioDecoder(source, sampleType) {}

    bool Open() override;
    bool Clone(AudioByteSource* source, RefPtr<AudioDecoder>* out) override;
    // From the stream's start, through the reader.
    bool Seek(uint32_t frame) override;
    // The reader's reads until the request is full: its first non-zero status ends the read; kFailed
    // after 32 reads that did not fill it.
    int32_t ReadPcm16(void* buffer, uint32_t bytes, uint32_t* delivered) override;

    const MpegAudioHeader& FirstFrame() const { return firstFrame; }

protected:
    ~MpegAudioDecoder() override;
    // The platform's reader (MfMpegAudioReader).
    virtual std::unique_ptr<MpegAudioReader> CreateReader();

private:
    std::unique_ptr<MpegAudioReader> reader;
    MpegAudioHeader firstFrame = {};
};

// The duration in ms of an ID3v2.3 tag's "TLEN" frame, found among the tag's frames that lie wholly inside
// the size bytes given (the tag may run on past them); 0 when there is none.
uint32_t Id3TagLengthMs(const uint8_t* bytes, uint32_t size);
