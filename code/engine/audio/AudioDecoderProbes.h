#pragma once
// The probes of the engine's decoder table entries: each tells from the first bytes of a source whether
// its decoder takes the data. Every probe seeks the source to 0 first and leaves the position where its
// reads ended; a short read or a failed seek refuses.
#include <cstdint>

class AudioByteSource;

// RIFF "WAVE" whose "fmt " chunk (at most 20 bytes) has format tag 1, 1 or 2 channels, 16-bit samples.
bool ProbeWavPcm16(AudioByteSource* source);
// The same with format tag 17 (IMA ADPCM) and 4-bit samples.
bool ProbeWavImaAdpcm(AudioByteSource* source);
// "OggS" at 0.
bool ProbeOggVorbis(AudioByteSource* source);
// "FORM" at 0 and "AIFF" at 8.
bool ProbeAiff(AudioByteSource* source);
// Two frames in a row near the start: the first header found in the first 4096 bytes (past an ID3v2
// tag that opens the data, those of the 4096 bytes after the tag's size from there), and a valid header
// where that frame ends, both within the first 4092 bytes of the block.
bool ProbeMpegAudio(AudioByteSource* source);

// Chunk search from the source's position: chunk headers of a 4-byte id and a 4-byte size (big-endian
// with bigEndian) are read and their data skipped (with the pad byte of an odd size) until id. True with
// the position at the chunk's data and its size in *size; false on a failed seek or short read.
bool FindAudioChunk(AudioByteSource* source, const char id[4], bool bigEndian, uint32_t* size);
