#pragma once
// Turns a sound id of the sound archive into a playing sound. It carves every sound player, player heap,
// sound instance and sequence track out of one set-up buffer, decides whether a sound may start (player,
// actor-player and instance limits, priorities, stealing), prepares it by its type (sequence, stream or
// wave sound), and runs the sounds once per game tick. Its data side keeps the table of loaded groups,
// answers where a file's data lies in memory and gives sequence and wave sounds their banks and waves
// (SoundArchivePlayerData.cpp).
//
// Entry points run on the game's thread (LoadGroup on the load thread); the note-on and wave-sound
// callbacks run in the sound frame.
#include <cstdint>

#include "mw/snd/DisposeCallbackManager.h"
#include "mw/snd/MmlParser.h"
#include "mw/snd/SeqPlayer.h"
#include "mw/snd/SeqTrackAllocator.h"
#include "mw/snd/SoundArchive.h"
#include "mw/snd/SoundInstanceManager.h"
#include "mw/snd/SoundStartable.h"
#include "mw/snd/StrmBufferPool.h"
#include "mw/snd/WsdPlayer.h"

namespace mw::snd {

class SeqSound;
class SoundActor;
class SoundAllocator;
class SoundPlayer;
class StrmSound;
struct AmbientArgInfo;

class SoundArchivePlayer : public DisposeCallback, public SoundStartable {
public:
    // Bytes of stream buffer one stream channel takes.
    static constexpr uint32_t kStrmBufferSizePerChannel = 40960;
    // Room for the file stream of a stream sound, kept behind the sound in its record.
    static constexpr uint32_t kStrmFileStreamAreaSize = 512;

    // Where a file's data lies when the game keeps it itself (asked before the archive for file data,
    // after it for wave data).
    class FileManager {
    public:
        virtual const void* GetFileAddress(uint32_t fileId) = 0;
        virtual const void* GetFileWaveDataAddress(uint32_t fileId) = 0;

    protected:
        ~FileManager() = default;
    };

    // Registered in the dispose-callback list for its whole life.
    SoundArchivePlayer();
    ~SoundArchivePlayer() override;
    SoundArchivePlayer(const SoundArchivePlayer&) = delete;
    SoundArchivePlayer& operator=(const SoundArchivePlayer&) = delete;

    // Bytes of set-up buffer for the archive, for a buffer on a 32-byte boundary; 0 when no 32-bit buffer
    // could hold it.
    static uint32_t GetRequiredMemSize(const SoundArchive* arc);
    // Stream channels x 40960.
    static uint32_t GetRequiredStrmBufferSize(const SoundArchive* arc);
    // Players, heaps, group table and pools over buffer, the stream buffer pool over strmBuffer. False (and
    // unusable) while the sound system is not initialised or when the memory does not fit.
    bool Setup(const SoundArchive* arc, void* buffer, uint32_t size, void* strmBuffer, uint32_t strmBufferSize);
    // Every sound shut down, every pool given back; Setup may run again.
    void Shutdown();
    bool IsAvailable() const;
    const SoundArchive& GetSoundArchive() const;

    uint32_t GetSoundPlayerCount() const { return soundPlayerCount; }
    // The player of the id; null (reported) for an id at or beyond the count.
    SoundPlayer* GetSoundPlayer(uint32_t playerId);
    SoundPlayer* GetSoundPlayer(const char* label);

    // SoundStartable
    using SoundStartable::PrepareSound;
    int32_t SetupSound(SoundHandle* handle, uint32_t soundId, bool holdFlag, const StartInfo* startInfo) override;
    uint32_t ConvertLabelToSoundId(const char* label) override;
    // The start decision: the sound prepared and not started in the handle, or the reason it is not.
    int32_t PrepareSound(SoundHandle* handle, uint32_t soundId, const AmbientArgInfo* ambientArgInfo,
        SoundActor* actor, bool holdFlag, const StartInfo* startInfo);

    // Once per game tick: every player's sounds, then the priority orders.
    void Update();

    // Groups (on the load thread). True when the group is loaded, also when it was already.
    bool LoadGroup(uint32_t groupId, SoundAllocator* allocator, uint32_t loadBlockSize = 0);
    bool LoadGroup(const char* label, SoundAllocator* allocator, uint32_t loadBlockSize = 0);
    const void* GetGroupAddress(uint32_t groupId) const;
    void SetGroupAddress(uint32_t groupId, const void* address);
    const void* GetGroupWaveDataAddress(uint32_t groupId) const;
    void SetGroupWaveDataAddress(uint32_t groupId, const void* address);
    // The group's data plus wave data size; 0 without its info.
    uint32_t GetGroupLoadSize(uint32_t groupId) const;
    uint32_t GetGroupLoadSize(const char* label) const;

    // Where a file's data lies in memory: the hook, the archive, then the loaded groups of its positions
    // (wave data: the archive first); null when nowhere.
    const void* GetFileAddress(uint32_t fileId) const;
    const void* GetFileWaveDataAddress(uint32_t fileId) const;
    void SetFileManager(FileManager* manager) { fileManager = manager; }

    // DisposeCallback: groups whose address lies in [start, end] read as not loaded.
    void InvalidateData(const void* start, const void* end) override;
    void InvalidateWaveData(const void* start, const void* end) override;

    // Starts a sequence sound's notes with the instruments of the sound's bank.
    class SeqNoteOnCallback : public SeqPlayer::NoteOnCallback {
    public:
        explicit SeqNoteOnCallback(const SoundArchivePlayer& player) : player(player) {}
        Channel* NoteOn(SeqPlayer* seqPlayer, int32_t bankNo, const NoteOnInfo& info) override;

    private:
        const SoundArchivePlayer& player;
    };
    // Gives a wave sound the wave of its note; the callback data is the wave sound file's id.
    class WaveSoundCallback : public WsdCallback {
    public:
        explicit WaveSoundCallback(const SoundArchivePlayer& player) : player(player) {}
        bool GetWaveSoundData(WaveSoundInfo* info, WaveSoundNoteInfo* noteInfo, WaveData* waveData,
            const void* waveSoundData, int32_t index, int32_t noteIndex, uintptr_t callbackData) const override;

    private:
        const SoundArchivePlayer& player;
    };

private:
    struct GroupAddress {
        const void* address;
        const void* waveDataAddress;
    };
    struct GroupTable {
        uint32_t count;
        GroupAddress items[1]; // count entries
    };
    // Where each region of the set-up buffer lies for a buffer at base (kept in 64 bits: sizes come from
    // the archive).
    struct MemLayout;
    static bool ComputeLayout(const SoundArchive& arc, uint64_t base, MemLayout* layout);
    bool SetupMem(const SoundArchive& arc, void* buffer, uint32_t size);
    // The group's entry; null for an id past the table, and reported as the operation when there is no
    // table. The setters' form also reports an id past the table.
    GroupAddress* GroupEntry(uint32_t groupId, const char* operation) const;
    GroupAddress* GroupEntryToSet(uint32_t groupId, const char* operation);
    // The file at the first of its positions whose group is loaded.
    const void* FindInLoadedGroups(uint32_t fileId, bool waveData) const;
    // False (reported) when a heap passes bufferEnd.
    bool SetupPlayers(const SoundArchive& arc, const MemLayout& layout, uint64_t bufferEnd);

    SoundInstanceManager* ManagerOf(SoundArchive::SoundType type);
    int32_t PrepareSeqImpl(SeqSound* sound, const SoundArchive::SoundInfo& common,
        const SoundArchive::SeqSoundInfo& info, const StartInfo& startInfo);
    int32_t PrepareStrmImpl(StrmSound* sound, const SoundArchive::SoundInfo& common,
        const SoundArchive::StrmSoundInfo& info, const StartInfo& startInfo);
    int32_t PrepareWaveSoundImpl(BasicSound* sound, const SoundArchive::SoundInfo& common,
        const SoundArchive::WaveSoundInfo& info, const StartInfo& startInfo);
    // The room for a stream sound's file stream, behind the sound in its record.
    static void* StrmFileStreamArea(StrmSound* sound);
    static void SetCommonSoundParam(BasicSound* sound, const SoundArchive::SoundInfo& common);
    // The size of a file as the archive records it (0 when unknown).
    uint32_t FileSize(uint32_t fileId) const;
    uint32_t WaveDataFileSize(uint32_t fileId) const;

    const SoundArchive* mSoundArchive = nullptr;
    GroupTable* groupTable = nullptr;
    FileManager* fileManager = nullptr;
    SeqNoteOnCallback seqCallback{*this};
    WaveSoundCallback waveCallback{*this};
    SeqTrackAllocator* seqTrackAllocator = nullptr;
    uint32_t soundPlayerCount = 0;
    SoundPlayer* soundPlayers = nullptr;
    SoundInstanceManager seqSoundManager{kDebugSoundTypeSeq};
    SoundInstanceManager strmSoundManager{kDebugSoundTypeStrm};
    SoundInstanceManager waveSoundManager{kDebugSoundTypeWave};
    MmlParser mmlParser;
    MmlSeqTrackAllocator mmlSeqTrackAllocator{&mmlParser};
    StrmBufferPool strmBufferPool;
    void* setupBuffer = nullptr;
    uint32_t setupBufferSize = 0;
};

} // namespace mw::snd
