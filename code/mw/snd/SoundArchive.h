#pragma once
// The middleware's view of one sound archive: sounds, banks, players, groups and files by id or label,
// and streams over the data files, whether they lie in the archive's own storage or in external files
// under a root folder. The answers come from the archive's reader; without one every query answers none
// (0, false, -1, null or the empty text). A concrete archive supplies the file addresses and builds the
// streams inside buffers its callers give.
//
// Streams built by the openers live in the caller's buffer; the caller closes and destroys them
// (stream->Close(), then stream->~FileStream()).
#include <cstdint>

#include "mw/ut/IOStream.h"

namespace mw::snd {

class SoundArchiveReader;

class SoundArchive {
public:
    enum SoundType : uint32_t {
        SOUND_TYPE_INVALID = 0,
        SOUND_TYPE_SEQ = 1,
        SOUND_TYPE_STRM = 2,
        SOUND_TYPE_WAVE = 3,
    };
    static constexpr uint32_t kInvalidId = 0xFFFFFFFFu;
    static constexpr uint32_t kFilePathMax = 256; // the root's room, terminator included
    // What OpenGroupStream and OpenGroupWaveDataStream give the openers as room.
    static constexpr uint32_t kGroupStreamBufferSize = 512;

    struct SoundInfo {
        uint32_t fileId;
        uint32_t playerId;
        uint32_t actorPlayerId;
        uint32_t playerPriority;
        uint32_t volume;
        uint32_t remoteFilter;
        uint32_t panMode;
        uint32_t panCurve;
    };
    struct Sound3DParam {
        uint32_t flags;
        uint32_t decayCurve;
        uint32_t decayRatio;
        uint32_t dopplerFactor;
    };
    struct SeqSoundInfo {
        uint32_t dataOffset;
        uint32_t bankId;
        uint32_t allocTrack;
        uint32_t channelPriority;
        bool releasePriorityFixFlag;
    };
    struct StrmSoundInfo {
        uint32_t startPosition;
        uint32_t allocChannelCount;
        uint32_t allocTrackFlag;
    };
    struct WaveSoundInfo {
        uint32_t subNo;
        uint32_t channelPriority;
        bool releasePriorityFixFlag;
    };
    struct BankInfo {
        uint32_t fileId;
    };
    struct PlayerInfo {
        uint32_t playableSoundCount;
        uint32_t heapSize;
    };
    struct GroupInfo {
        uint32_t itemCount;
        const char* extFilePath; // null when the images lie inside the archive
        uint32_t offset;
        uint32_t size;
        uint32_t waveDataOffset;
        uint32_t waveDataSize;
    };
    struct GroupItemInfo {
        uint32_t fileId;
        uint32_t offset;
        uint32_t size;
        uint32_t waveDataOffset;
        uint32_t waveDataSize;
    };
    struct FileInfo {
        uint32_t fileSize;
        uint32_t waveDataFileSize;
        const char* extFilePath; // null when the file lies inside the archive
        uint32_t filePosCount;
    };
    struct FilePos {
        uint32_t groupId;
        uint32_t index;
    };
    struct SoundArchivePlayerInfo {
        uint32_t seqSoundCount;
        uint32_t seqTrackCount;
        uint32_t strmSoundCount;
        uint32_t strmTrackCount;
        uint32_t strmChannelCount;
        uint32_t waveSoundCount;
        uint32_t waveTrackCount;
    };

    SoundArchive();
    SoundArchive(const SoundArchive&) = delete;
    SoundArchive& operator=(const SoundArchive&) = delete;
    virtual ~SoundArchive();

    // Address of a file's main image or wave data image when the archive holds it in memory, else null.
    virtual const void* GetFileAddress(uint32_t fileId) const = 0;
    virtual const void* GetWaveDataFileAddress(uint32_t fileId) const = 0;
    // Bytes of buffer OpenStream needs.
    virtual uint32_t GetRequiredStreamBufferSize() const = 0;
    // A stream over [begin, begin + length) of the archive, built in buffer; null on failure.
    virtual ut::FileStream* OpenStream(void* buffer, uint32_t size, uint32_t begin, uint32_t length) const = 0;
    // A stream over an external file, built in buffer; null on failure.
    virtual ut::FileStream* OpenExtStream(
        void* buffer, uint32_t size, const char* path, uint32_t begin, uint32_t length) const = 0;

    // Keeps the reader the queries answer from (a null reader is reported and kept as none).
    void Setup(SoundArchiveReader* reader);
    // Forgets the reader and sets the root back to "/".
    void Shutdown();
    bool IsAvailable() const { return fileReader != nullptr; }

    uint32_t GetSoundCount() const;
    uint32_t GetBankCount() const;
    uint32_t GetPlayerCount() const;
    uint32_t GetGroupCount() const;
    uint32_t GetFileCount() const;
    SoundType GetSoundType(uint32_t soundId) const;
    uint32_t GetSoundUserParam(uint32_t soundId) const;
    bool ReadSoundInfo(uint32_t soundId, SoundInfo* info) const;
    bool ReadSound3DParam(uint32_t soundId, Sound3DParam* param) const;
    bool ReadSeqSoundInfo(uint32_t soundId, SeqSoundInfo* info) const;
    bool ReadStrmSoundInfo(uint32_t soundId, StrmSoundInfo* info) const;
    bool ReadWaveSoundInfo(uint32_t soundId, WaveSoundInfo* info) const;
    bool ReadBankInfo(uint32_t bankId, BankInfo* info) const;
    bool ReadPlayerInfo(uint32_t playerId, PlayerInfo* info) const;
    bool ReadGroupInfo(uint32_t groupId, GroupInfo* info) const;
    bool ReadGroupItemInfo(uint32_t groupId, uint32_t index, GroupItemInfo* info) const;
    bool ReadFileInfo(uint32_t fileId, FileInfo* info) const;
    bool ReadFilePos(uint32_t fileId, uint32_t index, FilePos* pos) const;
    bool ReadSoundArchivePlayerInfo(SoundArchivePlayerInfo* info) const;

    // Labels by id: the empty text for a record that does not exist or has no label.
    const char* GetSoundLabelString(uint32_t soundId) const;
    const char* GetBankLabelString(uint32_t bankId) const;
    const char* GetPlayerLabelString(uint32_t playerId) const;
    const char* GetGroupLabelString(uint32_t groupId) const;
    // Ids by label: kInvalidId when the label is unknown.
    uint32_t ConvertLabelStringToSoundId(const char* label) const;
    uint32_t ConvertLabelStringToPlayerId(const char* label) const;
    uint32_t ConvertLabelStringToGroupId(const char* label) const;

    // The root put in front of every relative external path (at most 255 characters; the game sets
    // "Sound/"). A longer text is reported and left as it was.
    void SetExternalFileRoot(const char* root);
    const char* GetExternalFileRoot() const { return extFileRoot; }

    // The root and path go to OpenExtStream: a path starting with "/" as it is; otherwise the root
    // directly followed by the path, refused with a warning when the two come to 256 characters or more.
    ut::FileStream* OpenExternalStream(
        void* buffer, uint32_t size, const char* path, uint32_t begin, uint32_t length) const;
    // Streams over a file's main image or wave data, and over a group's images (with room 512).
    ut::FileStream* OpenFileStream(uint32_t fileId, void* buffer, uint32_t size) const;
    ut::FileStream* OpenFileWaveDataStream(uint32_t fileId, void* buffer, uint32_t size) const;
    ut::FileStream* OpenGroupStream(uint32_t groupId, void* buffer) const;
    ut::FileStream* OpenGroupWaveDataStream(uint32_t groupId, void* buffer) const;

protected:
    // The group and item of a file's first position: false when any of them is missing.
    bool ReadFirstItem(uint32_t fileId, GroupInfo* group, GroupItemInfo* item) const;

private:
    ut::FileStream* OpenSpan(
        const char* extFilePath, void* buffer, uint32_t size, uint32_t begin, uint32_t length) const;

    SoundArchiveReader* fileReader = nullptr;
    char extFileRoot[kFilePathMax];
};

} // namespace mw::snd
