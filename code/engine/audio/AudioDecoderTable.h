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
    AudioDecoder* (*create)(AudioByteSource* source);
};

constexpr uint32_t kAudioDecoderTableSize = 16;

uint32_t AudioDecoderCount();
// Entry index, which must be below AudioDecoderCount().
const AudioDecoderEntry& AudioDecoderAt(uint32_t index);
// Appends the entry while the table has room; false when it is full.
bool AddAudioDecoder(const AudioDecoderEntry& entry);

// The engine's own decoders, in the order every device creation registers them. They are installed by
// the decoder library at start-up (tests install stand-ins); until then the list is empty. entries must
// outlive every later device creation.
void InstallEngineAudioDecoders(const AudioDecoderEntry* entries, uint32_t count);
// Registers the installed list once more, each entry only while the table has room.
void RegisterEngineAudioDecoders();
// Empties the table; for tests that count registrations.
void ClearAudioDecoderTable();
