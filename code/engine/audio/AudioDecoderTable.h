#pragma once
// The process-wide table of sound-file decoders: up to 16 {probe, create} pairs, searched from entry 0 by
// whoever opens a sound file; the first probe that answers true picks the decoder. Device creation fills
// it (CreateAudioDevice). No lock: it is written only while a device is created.
#include <cstdint>

class AudioByteSource;
class AudioDecoder;

struct AudioDecoderEntry {
    // True when the source holds data this decoder takes; may seek and read the source.
    bool (*probe)(AudioByteSource* source);
    // A new decoder on the source, or null.
    AudioDecoder* (*create)(AudioByteSource* source);
};

constexpr uint32_t kAudioDecoderTableSize = 16;

uint32_t AudioDecoderCount();
// Entry index, which must be below AudioDecoderCount().
const AudioDecoderEntry& AudioDecoderAt(uint32_t index);
// Appends the entry while the table has room; false when it is full.
bool AddAudioDecoder(const AudioDecoderEntry& entry);
// The first entry whose probe takes the source, or null when none does.
const AudioDecoderEntry* FindAudioDecoder(AudioByteSource* source);

// The formats of the engine's own decoders, in the order every device creation registers them.
enum AudioDecoderFormat : uint32_t {
    kAudioDecoderWavPcm16,
    kAudioDecoderWavImaAdpcm,
    kAudioDecoderOggVorbis,
    kAudioDecoderAiff,
    kAudioDecoderMpegAudio,
    kAudioDecoderFormatCount,
};

// Where the engine's entries get their decoders: the decoder library installs its maker; until then
// (and after an install of null) every engine entry's create gives null.
class AudioDecoderMaker {
public:
    virtual AudioDecoder* Create(AudioDecoderFormat format, AudioByteSource* source) = 0;

protected:
    ~AudioDecoderMaker() = default;
};
void InstallAudioDecoderMaker(AudioDecoderMaker* maker);

// Registers the engine's five entries once more, each only while the table has room.
void RegisterEngineAudioDecoders();
// Empties the table; for tests that count registrations.
void ClearAudioDecoderTable();
