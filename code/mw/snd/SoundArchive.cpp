/*
 * Answers sound archive queries by passing them to the attached reader, and turns file and group
 * ids into byte spans that open as streams. Setup must attach the reader first. To open a stream,
 * the Read methods fetch group and item records, OpenSpan picks archive or external storage, and
 * the concrete archive's OpenStream or OpenExtStream builds the stream in the caller's buffer.
 * Relative external paths get extFileRoot in front, so the root has to be set before they are
 * opened.
 */
#include "mw/snd/SoundArchive.h"

#include <cstring>

#include "mw/db/DbCheck.h"
#include "mw/snd/SoundArchiveReader.h"

namespace mw::snd {

SoundArchive::SoundArchive()
{
    // The array has no initialiser of its own, and OpenExternalStream runs strlen over it, so it
    // must hold a terminated text from the start.
    strcpy(extFileRoot, "/");
}

SoundArchive::~SoundArchive() = default;

void SoundArchive::Setup(SoundArchiveReader* reader)
{
    MW_NOT_NULL_TEXT_AT(MW_HERE, reader, "fileReader");
    // The pointer is kept, not owned: nothing here deletes it, so the reader has to stay alive
    // until Shutdown or the next Setup.
    fileReader = reader;
}

void SoundArchive::Shutdown()
{
    fileReader = nullptr;
    strcpy(extFileRoot, "/");
}

uint32_t SoundArchive::GetSoundCount() const { return fileReader != nullptr ? fileReader->GetSoundCount() : 0; }
uint32_t SoundArchive::GetBankCount() const { return fileReader != nullptr ? fileReader->GetBankCount() : 0; }
uint32_t SoundArchive::GetPlayerCount() const { return fileReader != nullptr ? fileReader->GetPlayerCount() : 0; }
uint32_t SoundArchive::GetGroupCount() const { return fileReader != nullptr ? fileReader->GetGroupCount() : 0; }
uint32_t SoundArchive::GetFileCount() const { return fileReader != nullptr ? fileReader->GetFileCount() : 0; }

SoundArchive::SoundType SoundArchive::GetSoundType(uint32_t soundId) const
{
    return fileReader != nullptr ? fileReader->GetSoundType(soundId) : SOUND_TYPE_INVALID;
}

uint32_t SoundArchive::GetSoundUserParam(uint32_t soundId) const
{
    return fileReader != nullptr ? fileReader->GetSoundUserParam(soundId) : 0;
}

// Without a reader the && stops before the call and info keeps whatever it held, so use it only
// after a true result. The other Read methods that ask the reader follow the same pattern.
bool SoundArchive::ReadSoundInfo(uint32_t soundId, SoundInfo* info) const
{
    return fileReader != nullptr && fileReader->ReadSoundInfo(soundId, info);
}

bool SoundArchive::ReadSound3DParam(uint32_t soundId, Sound3DParam* param) const
{
    return fileReader != nullptr && fileReader->ReadSound3DParam(soundId, param);
}

bool SoundArchive::ReadSeqSoundInfo(uint32_t soundId, SeqSoundInfo* info) const
{
    return fileReader != nullptr && fileReader->ReadSeqSoundInfo(soundId, info);
}

bool SoundArchive::ReadStrmSoundInfo(uint32_t soundId, StrmSoundInfo* info) const
{
    return fileReader != nullptr && fileReader->ReadStrmSoundInfo(soundId, info);
}

bool SoundArchive::ReadWaveSoundInfo(uint32_t soundId, WaveSoundInfo* info) const
{
    return fileReader != nullptr && fileReader->ReadWaveSoundInfo(soundId, info);
}

bool SoundArchive::ReadBankInfo(uint32_t bankId, BankInfo* info) const
{
    return fileReader != nullptr && fileReader->ReadBankInfo(bankId, info);
}

bool SoundArchive::ReadPlayerInfo(uint32_t playerId, PlayerInfo* info) const
{
    return fileReader != nullptr && fileReader->ReadPlayerInfo(playerId, info);
}

bool SoundArchive::ReadGroupInfo(uint32_t groupId, GroupInfo* info) const
{
    return fileReader != nullptr && fileReader->ReadGroupInfo(groupId, info);
}

bool SoundArchive::ReadGroupItemInfo(uint32_t groupId, uint32_t index, GroupItemInfo* info) const
{
    return fileReader != nullptr && fileReader->ReadGroupItemInfo(groupId, index, info);
}

bool SoundArchive::ReadFileInfo(uint32_t fileId, FileInfo* info) const
{
    return fileReader != nullptr && fileReader->ReadFileInfo(fileId, info);
}

bool SoundArchive::ReadFilePos(uint32_t fileId, uint32_t index, FilePos* pos) const
{
    return fileReader != nullptr && fileReader->ReadFilePos(fileId, index, pos);
}

bool SoundArchive::ReadSoundArchivePlayerInfo(SoundArchivePlayerInfo* info) const
{
    return fileReader != nullptr && fileReader->ReadSoundArchivePlayerInfo(info);
}

const char* SoundArchive::GetSoundLabelString(uint32_t soundId) const
{
    return fileReader != nullptr ? fileReader->GetSoundLabelString(soundId) : "";
}

const char* SoundArchive::GetBankLabelString(uint32_t bankId) const
{
    return fileReader != nullptr ? fileReader->GetBankLabelString(bankId) : "";
}

const char* SoundArchive::GetPlayerLabelString(uint32_t playerId) const
{
    return fileReader != nullptr ? fileReader->GetPlayerLabelString(playerId) : "";
}

const char* SoundArchive::GetGroupLabelString(uint32_t groupId) const
{
    return fileReader != nullptr ? fileReader->GetGroupLabelString(groupId) : "";
}

uint32_t SoundArchive::ConvertLabelStringToSoundId(const char* label) const
{
    return fileReader != nullptr ? fileReader->FindLabelId(SoundArchiveReader::kSoundTree, label) : kInvalidId;
}

uint32_t SoundArchive::ConvertLabelStringToPlayerId(const char* label) const
{
    return fileReader != nullptr ? fileReader->FindLabelId(SoundArchiveReader::kPlayerTree, label) : kInvalidId;
}

uint32_t SoundArchive::ConvertLabelStringToGroupId(const char* label) const
{
    return fileReader != nullptr ? fileReader->FindLabelId(SoundArchiveReader::kGroupTree, label) : kInvalidId;
}

void SoundArchive::SetExternalFileRoot(const char* root)
{
    // The null test has to come first, since strlen needs a real text. No slash is added later:
    // root "Sound" and path "a.bin" would join as "Sounda.bin".
    if (!MW_NOT_NULL(root) || !MW_ASSERT_TEXT_AT(MW_HERE, strlen(root) < kFilePathMax, "strlen(root) < FILE_PATH_MAX"))
        return;
    strcpy(extFileRoot, root);
}

ut::FileStream* SoundArchive::OpenExternalStream(
    void* buffer, uint32_t size, const char* path, uint32_t begin, uint32_t length) const
{
    if (path[0] == '/')
        return OpenExtStream(buffer, size, path, begin, length);
    const size_t rootLength = strlen(extFileRoot);
    const size_t pathLength = strlen(path);
    // The >= leaves room for the terminator: a root of 6 and a path of 249 characters fill the 256
    // bytes exactly, while a path of 250 is refused.
    if (rootLength + pathLength >= kFilePathMax) {
        db::ReportWarning(__FILE__, __LINE__, "Too long file path \"%s/%s\"", extFileRoot, path);
        return nullptr;
    }
    char fullPath[kFilePathMax];
    memcpy(fullPath, extFileRoot, rootLength);
    memcpy(fullPath + rootLength, path, pathLength + 1);
    // fullPath ends with this call, so an OpenExtStream that needs the path after it returns has
    // to copy it.
    return OpenExtStream(buffer, size, fullPath, begin, length);
}

ut::FileStream* SoundArchive::OpenSpan(
    const char* extFilePath, void* buffer, uint32_t size, uint32_t begin, uint32_t length) const
{
    // Null, not an empty text, selects the archive's own storage.
    return extFilePath != nullptr ? OpenExternalStream(buffer, size, extFilePath, begin, length)
                                  : OpenStream(buffer, size, begin, length);
}

bool SoundArchive::ReadFirstItem(uint32_t fileId, GroupInfo* group, GroupItemInfo* item) const
{
    FilePos pos;
    // Each read needs the result of the one before it: position 0 of the file gives the group id
    // and item index. Position {groupId 3, index 2} leads to group 3 and its item 2. Further
    // positions are not tried, and a late failure can leave group filled but item not.
    return ReadFilePos(fileId, 0, &pos) && ReadGroupInfo(pos.groupId, group) &&
        ReadGroupItemInfo(pos.groupId, pos.index, item);
}

ut::FileStream* SoundArchive::OpenFileStream(uint32_t fileId, void* buffer, uint32_t size) const
{
    FileInfo file;
    if (!ReadFileInfo(fileId, &file))
        return nullptr;
    // A file of its own (a stream) is opened whole: its reader knows its length from its own header,
    // and the record's size has never cut it short.
    if (file.extFilePath != nullptr)
        return OpenExternalStream(buffer, size, file.extFilePath, 0, 0);
    GroupInfo group;
    GroupItemInfo item;
    // item.offset counts from the group's image, so the two are added: group 0x1000 and item 0x200
    // open at 0x1200. The test subtracts because the sum could wrap: with group.offset 0xFFFFFF00
    // the largest item offset accepted is 0xFF.
    if (!ReadFirstItem(fileId, &group, &item) || item.offset > UINT32_MAX - group.offset)
        return nullptr;
    return OpenSpan(group.extFilePath, buffer, size, group.offset + item.offset, item.size);
}

ut::FileStream* SoundArchive::OpenFileWaveDataStream(uint32_t fileId, void* buffer, uint32_t size) const
{
    GroupInfo group;
    GroupItemInfo item;
    // Same lookup and wrap test with the wave data offsets. The file record is not read here, so
    // the group's path alone decides where the data is opened.
    if (!ReadFirstItem(fileId, &group, &item) || item.waveDataOffset > UINT32_MAX - group.waveDataOffset)
        return nullptr;
    return OpenSpan(
        group.extFilePath, buffer, size, group.waveDataOffset + item.waveDataOffset, item.waveDataSize);
}

ut::FileStream* SoundArchive::OpenGroupStream(uint32_t groupId, void* buffer) const
{
    GroupInfo group;
    if (!ReadGroupInfo(groupId, &group))
        return nullptr;
    // The buffer's size is not a parameter: 512 bytes are assumed, so the caller has to supply at
    // least that many.
    return OpenSpan(group.extFilePath, buffer, kGroupStreamBufferSize, group.offset, group.size);
}

ut::FileStream* SoundArchive::OpenGroupWaveDataStream(uint32_t groupId, void* buffer) const
{
    GroupInfo group;
    if (!ReadGroupInfo(groupId, &group))
        return nullptr;
    return OpenSpan(group.extFilePath, buffer, kGroupStreamBufferSize, group.waveDataOffset, group.waveDataSize);
}

} // namespace mw::snd
