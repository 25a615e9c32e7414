#pragma once
// Wave descriptions as files store them: the wave info record (the body of a wave file's INFO block, and
// the records of the WAVE blocks of banks and wave sound files), its channel infos and DSP-ADPCM infos,
// and the reader that turns one into the WaveData a channel is started with.
//
// A wave info is only read after the image that holds it was converted through ConvertWaveInfo, which
// checks that its channel table, channel infos and ADPCM infos lie inside the image and refuses sample data
// named by address: only offsets are accepted from files.
#include <cstdint>

#include "mw/snd/BinaryFile.h"
#include "mw/snd/FileConverter.h"
#include "mw/snd/WaveData.h"

namespace mw::snd {

struct WaveInfo {
    uint8_t format; // 0 PCM8, 1 PCM16, 2 DSP-ADPCM
    uint8_t loopFlag;
    uint8_t channelCount;
    uint8_t sampleRateHigh; // bits 16..23 of the rate
    uint16_t sampleRate;    // bits 0..15
    uint8_t dataLocationType;
    uint8_t reserved;
    uint32_t loopStart; // engine addresses with data start 0
    uint32_t loopEnd;   // of the last sample
    uint32_t channelInfoTableOffset; // from the record's start
    uint32_t dataLocation;
};
static_assert(sizeof(WaveInfo) == 24);

struct WaveChannelInfo {
    uint32_t channelDataOffset; // added to the data location
    uint32_t adpcmOffset;       // from the wave info's start; 0 none
    uint32_t reserved[4];
};
static_assert(sizeof(WaveChannelInfo) == 24);

struct WaveAdpcmInfo {
    uint16_t coefficients[16];
    uint16_t gain;
    uint16_t predictorScale;
    uint16_t history1;
    uint16_t history2;
    uint16_t loopPredictorScale;
    uint16_t loopHistory1;
    uint16_t loopHistory2;
};
static_assert(sizeof(WaveAdpcmInfo) == 46);

namespace WaveFile {
constexpr uint32_t SIGNATURE_FILE = Signature("RWAV");
constexpr uint32_t SIGNATURE_INFO_BLOCK = Signature("INFO");
constexpr uint32_t SIGNATURE_DATA_BLOCK = Signature("DATA");
// The wave file's block table: INFO, then DATA.
constexpr uint32_t kInfoBlock = 0;
constexpr uint32_t kDataBlock = 1;
// Where a wave info's own samples begin when no separate wave data is given: its data location counts
// from 8 bytes past the record's start.
constexpr uint32_t kDataLocationBase = 8;
} // namespace WaveFile

// The wave info record at offset, its channel table, channel infos and ADPCM infos, everything before
// end. A data location type other than 0 (an address from the file) is reported and fails the walk. With
// samplesInImage the samples lie in the same image (a wave file of an archive): each channel's samples,
// as many as the loop end names, must lie before end as well.
bool ConvertWaveInfo(FileConverter& converter, uint32_t offset, uint32_t end, bool samplesInImage);

class WaveFileReader {
public:
    // A wave file whose image was converted by the archive that holds it.
    explicit WaveFileReader(const void* waveFile);
    // A wave info record of a converted WAVE block.
    explicit WaveFileReader(const WaveInfo* waveInfo) : mWaveInfo(waveInfo) {}

    // The WaveData of the wave; samples in the waveDataSize bytes at waveDataBase (the file's separately
    // loaded wave data) or, when null, inside the image (checked by its conversion). false, after a
    // report, without a wave info, for sample data by address, or for samples outside the wave data.
    bool ReadWaveInfo(WaveData* waveData, const void* waveDataBase = nullptr, uint32_t waveDataSize = 0) const;
    // A channel's samples; null when a base is given and its samples do not lie inside it.
    const void* GetWaveDataAddress(
        const WaveChannelInfo* channelInfo, const void* waveDataBase, uint32_t waveDataSize = 0) const;
    // Stored 0 PCM8, 1 PCM16, 2 DSP-ADPCM as the voice's codes; others reported and taken as DSP-ADPCM.
    static uint32_t GetSampleFormat(uint8_t storedFormat);
    const WaveInfo* GetWaveInfo() const { return mWaveInfo; }

private:
    const WaveInfo* mWaveInfo = nullptr;
};

} // namespace mw::snd
