/*
 * Converts wave info records inside a file image and later turns a converted record into the
 * WaveData a voice starts with. ConvertWaveInfo is the gate: it follows the record to its channel
 * table, channel infos and ADPCM infos and fails the walk when one leaves the image.
 * WaveFileReader then follows the same offsets without testing them again, so it needs a record
 * that passed that walk. Sample ranges are tested in one of two places: during conversion when the
 * samples share the image, or in GetWaveDataAddress when they come as separate wave data.
 */
#include "mw/snd/WaveFile.h"

#include <cstring>

#include "mw/db/DbCheck.h"
#include "mw/snd/AxVoice.h"

namespace mw::snd {

namespace {

// The one accepted location type: the data location is an offset. Both the conversion and the
// reader refuse other values.
constexpr uint8_t kLocationOffset = 0;

// Bytes from the data start up to and including the sample at the stored engine address.
uint64_t SampleBytesThrough(uint8_t storedFormat, uint32_t lastAddress)
{
    // The address counts samples for PCM and nibbles for DSP-ADPCM, and names the last one, hence
    // the + 1. Address 99 gives 100 bytes as PCM8 and 200 as PCM16; nibble 17 lies in the ninth
    // byte, so 17 / 2 + 1 = 9. The result is at least 1.
    switch (storedFormat) {
    case 0: return uint64_t(lastAddress) + 1;
    case 1: return (uint64_t(lastAddress) + 1) * 2;
    default: return uint64_t(lastAddress) / 2 + 1; // DSP-ADPCM nibbles
    }
}

void ReportAddressLocation(uint32_t type)
{
    db::ReportPanic(__FILE__, __LINE__, "wave data location type %u in a file is not accepted", unsigned(type));
}

} // namespace

bool ConvertWaveInfo(FileConverter& c, uint32_t info, uint32_t end, bool samplesInImage)
{
    // The records are read in place as words: each must sit on its words' boundary.
    if (end > c.Size() || uint64_t(info) + sizeof(WaveInfo) > end || info % 4 != 0)
        return c.Fail();
    uint8_t format;
    uint8_t channelCount;
    uint8_t locationType;
    uint32_t loopEnd;
    uint32_t tableOffset;
    uint32_t dataLocation;
    if (!c.Byte(info, &format) || !c.Byte(info + 1) || !c.Byte(info + 2, &channelCount) || !c.Byte(info + 3) ||
        !c.Field16(info + 4) || !c.Byte(info + 6, &locationType) || !c.Field32(info + 8) ||
        !c.Field32(info + 12, &loopEnd) || !c.Field32(info + 16, &tableOffset) || !c.Field32(info + 20, &dataLocation))
        return false;
    if (locationType != kLocationOffset) {
        // Only a check pass gets here: the converting pass runs after a check that held.
        ReportAddressLocation(locationType);
        return c.Fail();
    }
    // The channel table, channel infos and ADPCM infos all count from the record's start. The sums
    // are 64-bit so that a huge offset fails the test against end instead of wrapping back into
    // the image.
    const uint64_t table = uint64_t(info) + tableOffset;
    if (table + uint64_t(channelCount) * 4 > end || table % 4 != 0 || !c.Fields32(uint32_t(table), channelCount))
        return c.Fail();
    for (uint32_t channel = 0; channel < channelCount; ++channel) {
        uint32_t channelOffset;
        if (!c.Field32(uint32_t(table) + 4 * channel, &channelOffset))
            return false;
        const uint64_t channelInfo = uint64_t(info) + channelOffset;
        uint32_t dataOffset;
        uint32_t adpcmOffset;
        if (channelInfo + sizeof(WaveChannelInfo) > end || channelInfo % 4 != 0 ||
            !c.Field32(uint32_t(channelInfo), &dataOffset) ||
            !c.Field32(uint32_t(channelInfo) + 4, &adpcmOffset) || !c.Fields32(uint32_t(channelInfo) + 8, 4))
            return c.Fail();
        // Offset 0 means the channel has no ADPCM info. Otherwise the info is 23 halfwords (46
        // bytes), so an even position is enough.
        if (adpcmOffset != 0) {
            const uint64_t adpcm = uint64_t(info) + adpcmOffset;
            if (adpcm + sizeof(WaveAdpcmInfo) > end || adpcm % 2 != 0 ||
                !c.Fields16(uint32_t(adpcm), sizeof(WaveAdpcmInfo) / 2))
                return c.Fail();
        }
        if (samplesInImage) {
            // This must name the same place as GetWaveDataAddress without a base: record + 8 +
            // data location + channel offset. That function does no range test in this case and
            // relies on this one.
            const uint64_t data = uint64_t(info) + WaveFile::kDataLocationBase + dataLocation + dataOffset;
            if (data + SampleBytesThrough(format, loopEnd) > end)
                return c.Fail();
        }
    }
    return true;
}

// Follows the block table without range tests, so the image must already be converted. On a failed
// check mWaveInfo stays null, and ReadWaveInfo then returns false.
WaveFileReader::WaveFileReader(const void* waveFile)
{
    if (!MW_NOT_NULL(waveFile))
        return;
    const auto* bytes = static_cast<const uint8_t*>(waveFile);
    BinaryFileHeader header;
    memcpy(&header, bytes, sizeof header);
    if (!MW_ASSERT_TEXT_AT(MW_HERE, header.signature == WaveFile::SIGNATURE_FILE,
            "waveFileHeader->fileHeader.signature == WaveFile::SIGNATURE_FILE"))
        return;
    BinaryBlockEntry info;
    memcpy(&info, bytes + sizeof header + WaveFile::kInfoBlock * sizeof info, sizeof info);
    BinaryBlockHeader block;
    memcpy(&block, bytes + info.offset, sizeof block);
    if (!MW_ASSERT_TEXT_AT(MW_HERE, block.kind == WaveFile::SIGNATURE_INFO_BLOCK,
            "infoBlock->blockHeader.kind == WaveFile::SIGNATURE_INFO_BLOCK"))
        return;
    mWaveInfo = reinterpret_cast<const WaveInfo*>(bytes + info.offset + sizeof block);
}

// An unknown code is taken as DSP-ADPCM, which matches the default case of SampleBytesThrough.
// Keep the two switches in step, or the range test would measure another format than the one
// played.
uint32_t WaveFileReader::GetSampleFormat(uint8_t storedFormat)
{
    switch (storedFormat) {
    case 0: return kSampleFormatPcm8;
    case 1: return kSampleFormatPcm16;
    case 2: return kSampleFormatDspAdpcm;
    default:
        db::ReportPanic(__FILE__, __LINE__, "Unknown wave data format %d", int(storedFormat));
        return kSampleFormatDspAdpcm;
    }
}

bool WaveFileReader::ReadWaveInfo(WaveData* waveData, const void* waveDataBase, uint32_t waveDataSize) const
{
    if (!MW_NOT_NULL(mWaveInfo))
        return false;
    const WaveInfo& info = *mWaveInfo;
    if (info.dataLocationType != kLocationOffset) {
        ReportAddressLocation(info.dataLocationType);
        return false;
    }
    const auto* record = reinterpret_cast<const uint8_t*>(mWaveInfo);
    WaveData& out = *waveData;
    // Set before the loop points, because their conversion from engine addresses to samples
    // depends on the format.
    out.format = GetSampleFormat(info.format);
    out.loop = info.loopFlag != 0;
    out.channelCount = info.channelCount;
    // A 24-bit rate in two parts: 96000 is stored as high byte 1 and low half 0x7700, and 65536 +
    // 30464 gives it back.
    out.sampleRate = uint32_t(info.sampleRateHigh) << 16 | info.sampleRate;
    out.loopStart = AxVoice::GetSampleByDspAddress(nullptr, info.loopStart, out.format);
    // The stored address names the last sample, while WaveData wants the one after it.
    out.loopEnd = AxVoice::GetSampleByDspAddress(nullptr, info.loopEnd, out.format) + 1;

    // Limits the loop to the two entries of channelParam, whatever channel count the record holds.
    const uint32_t filled = info.channelCount < WaveData::kChannelMax ? info.channelCount : WaveData::kChannelMax;
    for (uint32_t channel = 0; channel < filled; ++channel) {
        uint32_t channelOffset;
        memcpy(&channelOffset, record + info.channelInfoTableOffset + 4 * channel, 4);
        const auto* channelInfo = reinterpret_cast<const WaveChannelInfo*>(record + channelOffset);
        WaveChannelParam& param = out.channelParam[channel];
        // Without an ADPCM info the channel's decoder parameters stay as the caller passed them
        // in.
        if (channelInfo->adpcmOffset != 0) {
            WaveAdpcmInfo adpcm;
            memcpy(&adpcm, record + channelInfo->adpcmOffset, sizeof adpcm);
            memcpy(param.adpcmParam.coefficients, adpcm.coefficients, sizeof adpcm.coefficients);
            param.adpcmParam.gain = adpcm.gain;
            param.adpcmParam.predictorScale = adpcm.predictorScale;
            param.adpcmParam.history1 = adpcm.history1;
            param.adpcmParam.history2 = adpcm.history2;
            param.adpcmLoopParam = {adpcm.loopPredictorScale, adpcm.loopHistory1, adpcm.loopHistory2};
        }
        param.dataAddr = GetWaveDataAddress(channelInfo, waveDataBase, waveDataSize);
        // The format, loop points and earlier channels are already written by now, so after false
        // the caller must not use waveData.
        if (param.dataAddr == nullptr) {
            db::ReportPanic(__FILE__, __LINE__, "wave data of channel %u lies outside its %u bytes", unsigned(channel),
                unsigned(waveDataSize));
            return false;
        }
    }
    return true;
}

const void* WaveFileReader::GetWaveDataAddress(
    const WaveChannelInfo* channelInfo, const void* waveDataBase, uint32_t waveDataSize) const
{
    if (!MW_NOT_NULL(mWaveInfo) || !MW_NOT_NULL_TEXT_AT(MW_HERE, channelInfo, "waveChannelInfo"))
        return nullptr;
    if (mWaveInfo->dataLocationType != kLocationOffset)
        return nullptr;
    // Summed in 64 bits so that two large offsets cannot wrap to a small one that passes the range
    // test below.
    const uint64_t offset = uint64_t(mWaveInfo->dataLocation) + channelInfo->channelDataOffset;
    if (waveDataBase != nullptr) {
        // Separate wave data: its samples must lie inside it, as many as the loop end names.
        if (offset + SampleBytesThrough(mWaveInfo->format, mWaveInfo->loopEnd) > waveDataSize)
            return nullptr;
        return static_cast<const uint8_t*>(waveDataBase) + offset;
    }
    // Inside the image: data location 0x40 and channel offset 0x20 give record + 8 + 0x60 = record
    // + 0x68.
    return reinterpret_cast<const uint8_t*>(mWaveInfo) + WaveFile::kDataLocationBase + offset;
}

} // namespace mw::snd
