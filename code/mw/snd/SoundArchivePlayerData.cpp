// The archive player's data side: the table of loaded groups, where a file's data lies in memory, group
// loads, forgetting groups whose memory is given back, and the banks and waves of its sounds.
#include "mw/db/DbCheck.h"
#include "mw/db/DbReport.h"
#include "mw/snd/BankFile.h"
#include "mw/snd/Channel.h"
#include "mw/snd/SeqTrack.h"
#include "mw/snd/SoundArchiveLoader.h"
#include "mw/snd/SoundArchivePlayer.h"
#include "mw/snd/WsdFile.h"

namespace mw::snd {

namespace {

void ReportNoGroupTable(const char* operation)
{
    db::ReportWarning(__FILE__, __LINE__,
        "Failed to SoundArchivePlayer::%s because group table is not allocated.\n", operation);
}

// Both ends count as inside, so an entry whose address equals end is matched too. The addresses
// are compared as integers because they may come from unrelated memory blocks, where the order of
// raw pointers is not specified. A null address becomes 0 and stays outside unless start is null
// as well.
bool InRange(const void* address, const void* start, const void* end)
{
    const auto a = uintptr_t(address);
    return a >= uintptr_t(start) && a <= uintptr_t(end);
}

} // namespace

// Lookup for reading. A missing table is reported under the caller's name, but an id past the
// table gives null without a report, so FindInLoadedGroups can ask for whatever group a file
// position names and move on. The result points into the shared table, not to a copy.
SoundArchivePlayer::GroupAddress* SoundArchivePlayer::GroupEntry(uint32_t id, const char* operation) const
{
    if (groupTable == nullptr) {
        ReportNoGroupTable(operation);
        return nullptr;
    }
    return id < groupTable->count ? &groupTable->items[id] : nullptr;
}

// Lookup for writing. Unlike in GroupEntry, an id past the table goes through a range check here:
// with 8 entries, ids 0 to 7 give an entry and 8 gives null, which the setters take as nothing to
// store.
SoundArchivePlayer::GroupAddress* SoundArchivePlayer::GroupEntryToSet(uint32_t id, const char* operation)
{
    if (groupTable == nullptr) {
        ReportNoGroupTable(operation);
        return nullptr;
    }
    // Widened to a signed 64-bit value so that the bounds and the id share one signed type and ids
    // above 2147483647 stay positive.
    const int64_t groupId = id;
    return MW_MINMAXLT_ASSERT(groupId, 0, int64_t(groupTable->count)) ? &groupTable->items[id] : nullptr;
}

const void* SoundArchivePlayer::GetGroupAddress(uint32_t groupId) const
{
    const GroupAddress* entry = GroupEntry(groupId, "GetGroupAddress");
    return entry != nullptr ? entry->address : nullptr;
}

void SoundArchivePlayer::SetGroupAddress(uint32_t groupId, const void* address)
{
    if (GroupAddress* entry = GroupEntryToSet(groupId, "SetGroupAddress"))
        entry->address = address;
}

const void* SoundArchivePlayer::GetGroupWaveDataAddress(uint32_t groupId) const
{
    const GroupAddress* entry = GroupEntry(groupId, "GetGroupWaveDataAddress");
    return entry != nullptr ? entry->waveDataAddress : nullptr;
}

void SoundArchivePlayer::SetGroupWaveDataAddress(uint32_t groupId, const void* address)
{
    if (GroupAddress* entry = GroupEntryToSet(groupId, "SetGroupWaveDataAddress"))
        entry->waveDataAddress = address;
}

// A group already in the table is a success before the allocator is looked at, so a null allocator
// is acceptable for a loaded group. A group counts as loaded by its main address, the one
// InvalidateData clears.
bool SoundArchivePlayer::LoadGroup(uint32_t groupId, SoundAllocator* allocator, uint32_t loadBlockSize)
{
    MW_NOT_NULL(mSoundArchive);
    MW_ALIGNED_AT(MW_HERE, loadBlockSize, 32, "loadBlockSize");
    if (!IsAvailable() || groupId >= mSoundArchive->GetGroupCount())
        return false;
    if (GetGroupAddress(groupId) != nullptr)
        return true;
    if (allocator == nullptr)
        return false;
    SoundArchiveLoader loader(*mSoundArchive);
    void* waveData = nullptr;
    void* group = loader.LoadGroup(groupId, allocator, &waveData, loadBlockSize);
    if (group == nullptr)
        return false;
    // The table is written after the loader has delivered, so a failed load leaves both entries as
    // they were. From here on FindInLoadedGroups can reach the group's files. If waveData is still
    // null, the wave part is treated as absent.
    SetGroupAddress(groupId, group);
    SetGroupWaveDataAddress(groupId, waveData);
    return true;
}

bool SoundArchivePlayer::LoadGroup(const char* label, SoundAllocator* allocator, uint32_t loadBlockSize)
{
    if (!MW_NOT_NULL(mSoundArchive))
        return false;
    const uint32_t groupId = mSoundArchive->ConvertLabelStringToGroupId(label);
    return groupId != SoundArchive::kInvalidId && LoadGroup(groupId, allocator, loadBlockSize);
}

uint32_t SoundArchivePlayer::GetGroupLoadSize(uint32_t groupId) const
{
    SoundArchive::GroupInfo info;
    if (mSoundArchive == nullptr || !mSoundArchive->ReadGroupInfo(groupId, &info))
        return 0;
    // Main part plus wave part: 4096 and 65536 give 69632. The 0 returned above for an unreadable
    // group looks the same as an empty one.
    return info.size + info.waveDataSize;
}

uint32_t SoundArchivePlayer::GetGroupLoadSize(const char* label) const
{
    if (mSoundArchive == nullptr)
        return 0;
    return GetGroupLoadSize(mSoundArchive->ConvertLabelStringToGroupId(label));
}

// Tries the file's positions in archive order until one lies in a loaded group. The address is the
// group's base plus the item's offset: a base of 0x1000 and an offset of 0x240 give 0x1240.
// waveData selects both base and offset, which must match because a group's two parts are held at
// separate addresses. Callers check mSoundArchive first; it is used here without a test.
const void* SoundArchivePlayer::FindInLoadedGroups(uint32_t fileId, bool waveData) const
{
    SoundArchive::FileInfo file;
    if (!mSoundArchive->ReadFileInfo(fileId, &file))
        return nullptr;
    for (uint32_t i = 0; i < file.filePosCount; ++i) {
        SoundArchive::FilePos pos;
        SoundArchive::GroupItemInfo item;
        // An unreadable position or a group that is not in memory is passed over instead of ending
        // the search, since a later position may still serve.
        if (!mSoundArchive->ReadFilePos(fileId, i, &pos))
            continue;
        const void* group = waveData ? GetGroupWaveDataAddress(pos.groupId) : GetGroupAddress(pos.groupId);
        if (group == nullptr || !mSoundArchive->ReadGroupItemInfo(pos.groupId, pos.index, &item))
            continue;
        return static_cast<const uint8_t*>(group) + (waveData ? item.waveDataOffset : item.offset);
    }
    return nullptr;
}

// The first source with an address wins: the file manager, then the archive, then the loaded
// groups. On null, PrepareSeqImpl falls back to a stream while PrepareWaveSoundImpl refuses the
// start.
const void* SoundArchivePlayer::GetFileAddress(uint32_t fileId) const
{
    if (mSoundArchive == nullptr)
        return nullptr;
    if (fileManager != nullptr)
        if (const void* address = fileManager->GetFileAddress(fileId))
            return address;
    if (const void* address = mSoundArchive->GetFileAddress(fileId))
        return address;
    return FindInLoadedGroups(fileId, false);
}

const void* SoundArchivePlayer::GetFileWaveDataAddress(uint32_t fileId) const
{
    if (mSoundArchive == nullptr)
        return nullptr;
    // The archive comes before the file manager here, the reverse of GetFileAddress, so wave data
    // known to both is taken from the archive.
    if (const void* address = mSoundArchive->GetWaveDataFileAddress(fileId))
        return address;
    if (fileManager != nullptr)
        if (const void* address = fileManager->GetFileWaveDataAddress(fileId))
            return address;
    return FindInLoadedGroups(fileId, true);
}

uint32_t SoundArchivePlayer::FileSize(uint32_t fileId) const
{
    SoundArchive::FileInfo file;
    return mSoundArchive != nullptr && mSoundArchive->ReadFileInfo(fileId, &file) ? file.fileSize : 0;
}

uint32_t SoundArchivePlayer::WaveDataFileSize(uint32_t fileId) const
{
    SoundArchive::FileInfo file;
    return mSoundArchive != nullptr && mSoundArchive->ReadFileInfo(fileId, &file) ? file.waveDataFileSize : 0;
}

// Forgets addresses without freeing anything. A group is matched by its start address. This has to
// happen when the memory is given back, or GetFileAddress would go on handing out pointers into it
// and LoadGroup would still report the group as loaded.
void SoundArchivePlayer::InvalidateData(const void* start, const void* end)
{
    if (groupTable == nullptr)
        return;
    for (uint32_t i = 0; i < groupTable->count; ++i)
        if (InRange(groupTable->items[i].address, start, end))
            groupTable->items[i].address = nullptr;
}

void SoundArchivePlayer::InvalidateWaveData(const void* start, const void* end)
{
    if (groupTable == nullptr)
        return;
    for (uint32_t i = 0; i < groupTable->count; ++i)
        if (InRange(groupTable->items[i].waveDataAddress, start, end))
            groupTable->items[i].waveDataAddress = nullptr;
}

// Follows a chain: the player's id is the sound id, which leads to the bank, the bank's file and
// wave data, the instrument for program, key and velocity, and at last the wave. A missing link
// gives null, and because the channel is allocated after the chain is complete, those exits have
// nothing to give back.
Channel* SoundArchivePlayer::SeqNoteOnCallback::NoteOn(SeqPlayer* seqPlayer, int32_t, const NoteOnInfo& info)
{
    // The bank is the sound's own; the number the sequence passes is not used.
    const SoundArchive* arc = player.mSoundArchive;
    if (arc == nullptr || seqPlayer == nullptr)
        return nullptr;
    SoundArchive::SeqSoundInfo seqInfo;
    SoundArchive::BankInfo bankInfo;
    if (!arc->ReadSeqSoundInfo(seqPlayer->GetId(), &seqInfo) || !arc->ReadBankInfo(seqInfo.bankId, &bankInfo))
        return nullptr;
    const void* bankFile = player.GetFileAddress(bankInfo.fileId);
    const void* waveData = player.GetFileWaveDataAddress(bankInfo.fileId);
    if (bankFile == nullptr || waveData == nullptr)
        return nullptr;
    const BankFileReader bank(const_cast<void*>(bankFile), player.FileSize(bankInfo.fileId));
    InstInfo inst;
    WaveData wave;
    if (!bank.ReadInstInfo(&inst, info.prgNo, info.key, info.velocity) ||
        !bank.ReadWaveInfo(&wave, inst.waveDataLocation, waveData, player.WaveDataFileSize(bankInfo.fileId), nullptr))
        return nullptr;
    // A wave of 6 channels is played with 2, while a mono wave takes 1.
    const int32_t channels = wave.channelCount < 2 ? int32_t(wave.channelCount) : 2;
    Channel* channel =
        Channel::Allocate(channels, info.voiceOutCount, info.priority, info.channelCallback, info.channelCallbackData);
    if (channel == nullptr)
        return nullptr;
    channel->SetKey(info.key);
    channel->SetOriginalKey(int32_t(inst.originalKey));
    channel->SetTuneRatio(inst.tune);
    channel->SetAttack(int32_t(inst.attack));
    channel->SetDecay(int32_t(inst.decay));
    channel->SetSustain(int32_t(inst.sustain));
    channel->SetHold(int32_t(inst.hold));
    channel->SetRelease(int32_t(inst.release));
    channel->SetIgnoreNoteOff(inst.noteOffType == InstInfo::kNoteOffIgnore);
    channel->SetKeyGroupId(int32_t(inst.keyGroup));
    channel->SetInitSurroundPan(0.0f);
    // Velocity counts squared: 127 gives 1.0 and 64 about 0.25, which the instrument's volume then
    // scales linearly.
    const float velocity = float(info.velocity) / 127.0f;
    channel->SetInitVolume(velocity * velocity * (float(inst.volume) / 127.0f));
    // Instrument pan is centred on 64: 64 gives 0.0, 127 gives 1.0 and 1 gives -1.0. The note's
    // initPan is an offset around 0 on the same scale.
    channel->SetInitPan((float(inst.pan) - 64.0f) / 63.0f + float(info.initPan) / 63.0f);
    channel->Start(wave, info.length, 0);
    return channel;
}

bool SoundArchivePlayer::WaveSoundCallback::GetWaveSoundData(WaveSoundInfo* info, WaveSoundNoteInfo* noteInfo,
    WaveData* waveData, const void* waveSoundData, int32_t index, int32_t noteIndex, uintptr_t callbackData) const
{
    if (player.mSoundArchive == nullptr || waveSoundData == nullptr)
        return false;
    // PrepareWaveSoundImpl passes the file id as the callback data. It is needed here because the
    // data pointer alone tells neither the file's size nor where its waves are.
    const auto fileId = uint32_t(callbackData);
    const WsdFileReader reader(const_cast<void*>(waveSoundData), player.FileSize(fileId));
    if (!reader.ReadWaveSoundInfo(info, index) || !reader.ReadNoteInfo(noteInfo, index, noteIndex))
        return false;
    // The note has to be read before this, as its waveIndex chooses the wave.
    return reader.ReadWaveInfo(
        noteInfo->waveIndex, waveData, player.GetFileWaveDataAddress(fileId), player.WaveDataFileSize(fileId));
}

} // namespace mw::snd
