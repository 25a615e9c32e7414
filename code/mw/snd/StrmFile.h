#pragma once
// The stream file "RSTM": a header block describing the stream, its tracks and channels (HEAD), the
// DSP-ADPCM history at the start of every data block (ADPC), and the sample data cut into blocks, each
// holding one slice of every channel (DATA). A stream is never loaded whole: StrmFileLoader reads the file
// header and the HEAD block once into the stream players' shared load buffer and hands out its fields
// through StrmFileReader; data blocks and ADPC entries are read later at offsets computed from them.
//
// Only the loaded prefix (file header to the HEAD block's end) is converted to machine order; the ADPC
// entries and the samples stay as stored.
#include <cstdint>

#include "mw/snd/AxVoice.h"
#include "mw/snd/BinaryFile.h"

namespace mw::ut {
class FileStream;
}

namespace mw::snd {

namespace StrmFile {
constexpr uint32_t SIGNATURE_FILE = Signature("RSTM");
constexpr uint32_t SIGNATURE_HEAD_BLOCK = Signature("HEAD");
constexpr uint16_t kVersion = 0x0100;
// The header area read first: the file header and the three block table pairs (HEAD, ADPC, DATA).
constexpr uint32_t kHeaderAreaSize = 64;
// Data blocks hold at most this many bytes of one channel; a load reads two channels of one block.
constexpr uint32_t kBlockSizeMax = 8192;
constexpr int32_t kTrackMax = 8;
constexpr int32_t kChannelMax = 16;
constexpr int32_t kTrackChannelIndexMax = 32;
} // namespace StrmFile

// The stream data info of the HEAD block, its format as a SampleFormat.
struct StrmInfo {
    uint32_t format = kSampleFormatDspAdpcm;
    bool loopFlag = false;
    int32_t channelCount = 0;
    uint32_t sampleRate = 0;
    uint16_t blockHeaderOffset = 0;
    uint32_t loopStart = 0;
    uint32_t loopEnd = 0;
    uint32_t dataOffset = 0;
    uint32_t numBlocks = 0;
    uint32_t blockSize = 0;
    uint32_t blockSamples = 0;
    uint32_t lastBlockSize = 0;
    uint32_t lastBlockSamples = 0;
    uint32_t lastBlockPaddedSize = 0;
    uint32_t adpcmDataInterval = 0;
    uint32_t adpcmDataSize = 0;
};

struct StrmTrackInfo {
    uint8_t volume = 127;
    uint8_t pan = 64;
    int32_t channelCount = 0;
    uint8_t channelIndexTable[StrmFile::kTrackChannelIndexMax] = {};
};

// Samples that bytes of sample data hold in a format (DSP-ADPCM frames of 8 bytes hold 14); 0 for an
// unknown format.
uint32_t StrmBytesToSamples(uint32_t format, uint32_t bytes);

// Reads a converted header-and-HEAD image. Every place it follows lies inside the HEAD block.
class StrmFileReader {
public:
    StrmFileReader() = default;
    // The image from its file header to the end of its HEAD block, converted; size is its length.
    // Reports a HEAD block kind other than "HEAD" and a block size that is not a multiple of 32.
    void Setup(const void* strmData, uint32_t size);
    bool IsAvailable() const { return mHeader != nullptr; }

    // Signature "RSTM" and version 0x0100 of a converted header.
    static bool IsValidFileHeader(const void* strmData);

    int32_t GetTrackCount() const;
    int32_t GetChannelCount() const;
    // Always true once set up; values that are not multiples of 32 are reported and copied.
    bool ReadStrmInfo(StrmInfo* info) const;
    // False for an index at or past the track count, or a track info outside the HEAD block.
    bool ReadStrmTrackInfo(StrmTrackInfo* info, int32_t trackIndex) const;
    // False unless the stream is DSP-ADPCM and the channel has an ADPCM info.
    bool ReadAdpcmInfo(AdpcmParam* adpcmParam, AdpcmLoopParam* adpcmLoopParam, int32_t channelIndex) const;

private:
    // The record the reference at body offset `at` names, recordSize bytes of it inside the block.
    const uint8_t* Follow(uint32_t at, uint32_t expectedDataType, uint32_t recordSize) const;
    const uint8_t* DataInfo() const;
    const uint8_t* Table(uint32_t field) const;

    const uint8_t* mHeader = nullptr;
    const uint8_t* mHeadBody = nullptr;
    FileSpan mHeadSpan;
};

// Reads a stream file's header and HEAD block into a load buffer and ADPC entries from the file.
class StrmFileLoader {
public:
    explicit StrmFileLoader(ut::FileStream& stream) : stream(stream) {}

    // The file's header and HEAD block into the buffer (size bytes), converted and checked. False for a
    // short read, a header other than "RSTM" 0x0100, an ADPC block beyond 0x4000, a HEAD block that does
    // not fit the buffer or is broken, and stream data the player cannot play safely (block sizes that are
    // 0, above 8192 or not multiples of 32, a last block larger than a block, block samples the block's
    // bytes do not hold, a loop that ends at or before its start, a loop starting past the last block).
    bool LoadFileHeader(void* buffer, uint32_t size);
    // The history of the first channelCount channels at the start of a data block (at most 16 written).
    // One 32-byte piece is read, which holds 8 channels: for more, the report "readDataSize <= 32" is made
    // and the further channels get a history of 0.
    bool ReadAdpcBlockData(int16_t* yn1, int16_t* yn2, uint32_t blockIndex, int32_t channelCount);

    // The reader's answers; 0 or false before a header is loaded.
    int32_t GetTrackCount() const { return reader.IsAvailable() ? reader.GetTrackCount() : 0; }
    int32_t GetChannelCount() const { return reader.IsAvailable() ? reader.GetChannelCount() : 0; }
    bool ReadStrmInfo(StrmInfo* info) const { return reader.IsAvailable() && reader.ReadStrmInfo(info); }
    bool ReadStrmTrackInfo(StrmTrackInfo* info, int32_t index) const
    {
        return reader.IsAvailable() && reader.ReadStrmTrackInfo(info, index);
    }
    bool ReadAdpcmInfo(AdpcmParam* param, AdpcmLoopParam* loopParam, int32_t index) const
    {
        return reader.IsAvailable() && reader.ReadAdpcmInfo(param, loopParam, index);
    }

private:
    ut::FileStream& stream;
    StrmFileReader reader;
    uint32_t adpcBlockOffset = 0;
};

} // namespace mw::snd
