// Fuzz target of the sound archive: any bytes as an archive image set up in memory. A refused image must
// be left as it was; an accepted one answers every query with records, labels and file images that lie
// inside it, label searches end, and archive streams read only inside it.
#include <cstdint>
#include <cstring>

#include "FuzzInput.h"
#include "mw/snd/MemorySoundArchive.h"

namespace {

using mw::snd::MemorySoundArchive;
using mw::snd::SoundArchive;

// Ids past the counts are asked as well: they must answer none.
constexpr uint32_t kIdsAsked = 40;

void AskRecords(const MemorySoundArchive& a, const FuzzCopy& copy)
{
    for (uint32_t id = 0; id < kIdsAsked; ++id) {
        a.GetSoundType(id);
        a.GetSoundUserParam(id);
        SoundArchive::SoundInfo sound;
        a.ReadSoundInfo(id, &sound);
        SoundArchive::Sound3DParam param;
        a.ReadSound3DParam(id, &param);
        SoundArchive::SeqSoundInfo seq;
        a.ReadSeqSoundInfo(id, &seq);
        SoundArchive::StrmSoundInfo strm;
        a.ReadStrmSoundInfo(id, &strm);
        SoundArchive::WaveSoundInfo wave;
        a.ReadWaveSoundInfo(id, &wave);
        SoundArchive::BankInfo bank;
        a.ReadBankInfo(id, &bank);
        SoundArchive::PlayerInfo player;
        a.ReadPlayerInfo(id, &player);
        SoundArchive::GroupInfo group;
        if (a.ReadGroupInfo(id, &group) && !copy.HoldsText(group.extFilePath))
            __builtin_trap();
        SoundArchive::GroupItemInfo item;
        a.ReadGroupItemInfo(id, 0, &item);
        SoundArchive::FileInfo file;
        if (a.ReadFileInfo(id, &file) && !copy.HoldsText(file.extFilePath))
            __builtin_trap();
        SoundArchive::FilePos pos;
        a.ReadFilePos(id, 0, &pos);
        for (const char* label : {a.GetSoundLabelString(id), a.GetBankLabelString(id), a.GetPlayerLabelString(id),
                 a.GetGroupLabelString(id)}) {
            if (label == nullptr || label[0] == '\0')
                continue;
            if (!copy.HoldsText(label))
                __builtin_trap();
            a.ConvertLabelStringToSoundId(label);
            a.ConvertLabelStringToPlayerId(label);
            a.ConvertLabelStringToGroupId(label);
        }
        SoundArchive::FilePos first;
        SoundArchive::GroupItemInfo firstItem;
        if (a.ReadFilePos(id, 0, &first) && a.ReadGroupItemInfo(first.groupId, first.index, &firstItem)) {
            const void* main = a.GetFileAddress(id);
            const void* waveData = a.GetWaveDataFileAddress(id);
            if ((main != nullptr && !copy.Inside(main, firstItem.size)) ||
                (waveData != nullptr && !copy.Inside(waveData, firstItem.waveDataSize)))
                __builtin_trap();
        }
        alignas(32) uint8_t buffer[512];
        uint8_t bytes[64];
        if (mw::ut::FileStream* stream = a.OpenGroupStream(id, buffer)) {
            stream->Seek(0, 0);
            while (stream->Read(bytes, sizeof bytes) > 0) {
            }
            stream->Close();
            stream->~FileStream();
        }
    }
    SoundArchive::SoundArchivePlayerInfo settings;
    a.ReadSoundArchivePlayerInfo(&settings);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzCopy copy(data, size);
    if (copy.bytes() == nullptr)
        return 0;
    MemorySoundArchive archive;
    if (!archive.Setup(copy.bytes(), copy.size()) && size != 0 && memcmp(copy.bytes(), data, size) != 0)
        __builtin_trap();
    AskRecords(archive, copy);
    return 0;
}
