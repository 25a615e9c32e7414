// The start decision of the archive player and the preparation of each sound type.
#include <cstring>

#include "mw/db/DbCheck.h"
#include "mw/db/DbReport.h"
#include "mw/snd/SeqFile.h"
#include "mw/snd/SeqSound.h"
#include "mw/snd/SoundActor.h"
#include "mw/snd/SoundArchivePlayer.h"
#include "mw/snd/SoundDebug.h"
#include "mw/snd/SoundGlobalLock.h"
#include "mw/snd/SoundHandle.h"
#include "mw/snd/SoundPlayer.h"
#include "mw/snd/SoundPriority.h"
#include "mw/snd/StrmSound.h"
#include "mw/snd/WaveSound.h"

namespace mw::snd {

namespace {

// Actor player ids run from 0 up to and including this value.
constexpr int32_t kActorPlayerIdMax = SoundActor::kActorPlayerCount - 1;
constexpr uint8_t kAllocTrackMark = 0xFE;

// Whether a player (or an actor's player) takes one more sound of this start priority: below its limit, or
// full with a lowest sound the new one outranks. The lowest sound is asked for only of a full player: an
// idle player has none, and asking would report a failed check at every first start.
template <class Player>
bool HasRoomFor(Player& player, int32_t startPriority)
{
    const int32_t playableCount = player.GetPlayableSoundCount();
    // A limit of 0 refuses outright. Without this test such a player would count as full and be
    // asked for a lowest sound it does not have.
    if (playableCount == 0)
        return false;
    if (player.GetPlayingSoundCount() < playableCount)
        return true;
    const BasicSound* lowest = player.GetLowestPrioritySound();
    // Equal priority is enough: a new sound at 64 may displace a playing one at 64, while 63 is
    // refused. This is only an answer; no sound is stopped here.
    return lowest != nullptr && startPriority >= lowest->CalcCurrentPlayerPriority();
}

// The sequence data's own track mask at the start offset (0xFE, then the mask big-endian), moving the
// offset past it; track 0 alone otherwise.
uint32_t ReadAllocTrack(const uint8_t* base, uint32_t size, uint32_t* offset)
{
    if (*offset < size && base[*offset] == kAllocTrackMark) {
        // A mark with fewer than two bytes behind it cannot hold a mask, so track 0 is used and
        // the offset stays where it is. The subtraction cannot wrap, because the offset was just
        // found to be below size.
        if (size - *offset < 3)
            return 1;
        // The bytes FE 00 05 give 0x0005, which is tracks 0 and 2, and the sequence then begins 3
        // bytes further on.
        const uint32_t mask = uint32_t(base[*offset + 1]) << 8 | base[*offset + 2];
        *offset += 3;
        return mask;
    }
    return 1;
}

// A stream opened into a sound's room, closed and destroyed there (none: nothing).
void CloseFileStream(ut::FileStream* stream)
{
    if (stream != nullptr) {
        // The stream lives in memory owned by the sound, so its destructor is called by hand and
        // nothing is deleted.
        stream->Close();
        stream->~FileStream();
    }
}

// A shortage of tracks or channels: the lowest sound of the type gives its up (true, try again) unless that
// is the new sound itself (false). The failure is reported under the track warning for both kinds.
bool StealForShortage(SoundInstanceManager& manager, BasicSound* sound, const char* what, DebugWarningFlag stopWarning)
{
    // PrepareSound took the new sound from this same manager, so it can itself be the lowest.
    // Stopping it would pull away the sound that the caller is still setting up.
    BasicSound* lowest = manager.GetLowestPrioritySound();
    if (lowest == nullptr || lowest == sound) {
        if (Debug::GetWarningFlag(kDebugWarningNotEnoughSeqTrack))
            db::ReportWarning(__FILE__, __LINE__, "Failed to start sound (id:%d) for not enough %s instance.",
                int(sound->GetId()), what);
        return false;
    }
    if (Debug::GetWarningFlag(stopWarning))
        db::ReportWarning(
            __FILE__, __LINE__, "Sound (id:%d) is stopped for not enough %s instance.", int(lowest->GetId()), what);
    // Frees what the caller's next Setup asks for. Each true answer costs one other sound, so the
    // retry loops end when Setup succeeds, fails for another reason, or finds the new sound to be
    // the lowest.
    lowest->Shutdown();
    return true;
}

} // namespace

int32_t SoundArchivePlayer::SetupSound(SoundHandle* handle, uint32_t soundId, bool holdFlag, const StartInfo* startInfo)
{
    // With no ambient argument the ambient priority stays 0, and with no actor the limits of an
    // actor's player do not apply.
    return PrepareSound(handle, soundId, nullptr, nullptr, holdFlag, startInfo);
}

uint32_t SoundArchivePlayer::ConvertLabelToSoundId(const char* label)
{
    if (!MW_NOT_NULL(mSoundArchive))
        return SoundArchive::kInvalidId;
    return mSoundArchive->ConvertLabelStringToSoundId(label);
}

// Null stands for a type with no manager. PrepareSound refuses on it, which is why the default
// branch of its later switch can only mean a wave sound.
SoundInstanceManager* SoundArchivePlayer::ManagerOf(SoundArchive::SoundType type)
{
    switch (type) {
    case SoundArchive::SOUND_TYPE_SEQ: return &seqSoundManager;
    case SoundArchive::SOUND_TYPE_STRM: return &strmSoundManager;
    case SoundArchive::SOUND_TYPE_WAVE: return &waveSoundManager;
    default: return nullptr;
    }
}

// Settles the parameters, checks the players for room, takes an instance and enters it in its
// player, then prepares the data for its type. Before Alloc a refusal has nothing to undo; after
// it, each failure must go through Shutdown. The handle is detached early, so a start refused
// after that point leaves it without its earlier sound.
int32_t SoundArchivePlayer::PrepareSound(SoundHandle* handle, uint32_t soundId, const AmbientArgInfo* ambientArgInfo,
    SoundActor* actor, bool holdFlag, const StartInfo* startInfo)
{
    if (!MW_NOT_NULL(handle))
        return START_ERR_UNKNOWN;
    if (!IsAvailable())
        return START_ERR_NOT_AVAILABLE;
    handle->DetachSound();

    const SoundArchive& arc = *mSoundArchive;
    SoundArchive::SoundInfo common;
    if (soundId >= arc.GetSoundCount() || !arc.ReadSoundInfo(soundId, &common))
        return START_ERR_INVALID_SOUNDID;

    StartInfo start;
    if (startInfo != nullptr)
        start = *startInfo;
    // The archive's values and the plain defaults hold unless the matching enable bit is set; a
    // field filled in without its bit has no effect.
    if ((start.enableFlag & StartInfo::ENABLE_START_OFFSET) == 0) {
        start.startOffsetType = StartInfo::START_OFFSET_TYPE_MILLISEC;
        start.startOffset = 0;
    }
    int32_t playerPriority = int32_t(common.playerPriority);
    if ((start.enableFlag & StartInfo::ENABLE_PLAYER_PRIORITY) != 0)
        playerPriority = start.playerPriority;
    uint32_t playerId = common.playerId;
    if ((start.enableFlag & StartInfo::ENABLE_PLAYER_ID) != 0)
        playerId = start.playerId;
    int32_t actorPlayerId = int32_t(common.actorPlayerId);
    if ((start.enableFlag & StartInfo::ENABLE_ACTOR_PLAYER_ID) != 0)
        actorPlayerId = start.actorPlayerId;
    if ((start.enableFlag & StartInfo::ENABLE_SEQ_SOUND_INFO) == 0)
        start.seqSoundInfo = StartInfo::SeqSoundInfo{};

    // A held sound enters one step lower. With priority 64 it is compared and allocated at 63, so
    // it does not displace a playing sound at 64 while it merely waits. The full priority is set
    // near the end, once preparation has succeeded.
    const int32_t allocPriority = holdFlag ? playerPriority - 1 : playerPriority;
    int32_t ambientPriority = 0;
    if (ambientArgInfo != nullptr && ambientArgInfo->paramUpdateCallback != nullptr)
        ambientPriority = ambientArgInfo->paramUpdateCallback->GetAmbientPriority(ambientArgInfo->arg, soundId);
    const int32_t startPriority = SoundPriorityClamp(allocPriority, ambientPriority);

    ExternalSoundPlayer* extPlayer = nullptr;
    if (actor != nullptr) {
        // Checked only when there is an actor, since the id is not used otherwise.
        if (actorPlayerId < 0 || actorPlayerId > kActorPlayerIdMax) {
            db::ReportWarning(__FILE__, __LINE__, "actorPlayerId(%d) is out of range. (0-%d)", int(actorPlayerId),
                int(kActorPlayerIdMax));
            return START_ERR_INVALID_PARAMETER;
        }
        extPlayer = actor->GetActorSoundPlayer(actorPlayerId);
    }

    // Held until return, so that the room tests, the stopping of other sounds and the entry in the
    // players form one step for every thread that takes this lock.
    SoundGlobalLock::Scope lock;
    // A player id from a start info or the archive that names no player refuses the start.
    SoundPlayer* player = GetSoundPlayer(playerId);
    // The error code tells whose id was bad: the caller's gives an invalid parameter, the
    // archive's an invalid sound.
    if (player == nullptr)
        return (start.enableFlag & StartInfo::ENABLE_PLAYER_ID) != 0 ? START_ERR_INVALID_PARAMETER
                                                                       : START_ERR_INVALID_SOUNDID;
    // Both limits are tested before an instance is taken, so a refusal for low priority stops no
    // playing sound.
    if (!HasRoomFor(*player, startPriority))
        return START_ERR_LOW_PRIORITY;
    if (extPlayer != nullptr && !HasRoomFor(*extPlayer, startPriority))
        return START_ERR_LOW_PRIORITY;

    const SoundArchive::SoundType type = arc.GetSoundType(soundId);
    SoundInstanceManager* manager = ManagerOf(type);
    if (manager == nullptr)
        return START_ERR_INVALID_SOUNDID;
    BasicSound* sound = manager->Alloc(allocPriority, ambientPriority);
    if (sound == nullptr) {
        static const char* const texts[] = {"Failed to start sound (id:%d) for not enough SeqSound instance.",
            "Failed to start sound (id:%d) for not enough StrmSound instance.",
            "Failed to start sound (id:%d) for not enough WaveSound instance."};
        // The texts stand in the order of the sound types, counted from SOUND_TYPE_SEQ, so one
        // difference serves the text and the warning flag alike. A reordering of the types would
        // have to be followed in the table. ManagerOf has already refused types outside the three.
        const auto debugType = DebugSoundType(type - SoundArchive::SOUND_TYPE_SEQ);
        if (Debug::GetWarningFlag(Debug::GetWarningTypeOfSound(debugType)))
            db::ReportWarning(__FILE__, __LINE__, texts[debugType], int(soundId));
        return START_ERR_NOT_ENOUGH_INSTANCE;
    }
    sound->SetId(soundId);
    if (ambientArgInfo != nullptr)
        sound->SetAmbientInfo(*ambientArgInfo);

    if (!player->AppendSound(sound)) {
        sound->Shutdown();
        return START_ERR_UNKNOWN;
    }

    // Preset to a failure, so a detail record that cannot be read ends in the shutdown below
    // without a branch of its own.
    int32_t result = START_ERR_INVALID_SOUNDID;
    switch (type) {
    case SoundArchive::SOUND_TYPE_SEQ: {
        // Must come before PrepareSeqImpl, which looks at the sound's heap to decide whether a
        // sequence that is not in memory can be loaded. Getting no heap is not an error at this
        // point.
        player->AllocPlayerHeap(sound);
        SoundArchive::SeqSoundInfo info;
        if (arc.ReadSeqSoundInfo(soundId, &info))
            result = PrepareSeqImpl(static_cast<SeqSound*>(sound), common, info, start);
        break;
    }
    case SoundArchive::SOUND_TYPE_STRM: {
        SoundArchive::StrmSoundInfo info;
        if (arc.ReadStrmSoundInfo(soundId, &info))
            result = PrepareStrmImpl(static_cast<StrmSound*>(sound), common, info, start);
        break;
    }
    default: {
        SoundArchive::WaveSoundInfo info;
        if (arc.ReadWaveSoundInfo(soundId, &info))
            result = PrepareWaveSoundImpl(sound, common, info, start);
        break;
    }
    }
    if (result != START_SUCCESS) {
        sound->Shutdown();
        return result;
    }

    // The actor's player takes the sound after its data is prepared, so a failed preparation does
    // not touch that player.
    if (extPlayer != nullptr && !extPlayer->AppendSound(sound)) {
        sound->Shutdown();
        return START_ERR_UNKNOWN;
    }
    if (actor != nullptr)
        sound->AttachSoundActor(actor);
    if (holdFlag)
        sound->SetPriority(playerPriority);
    // Attached last, so the handle does not come to refer to a sound that was shut down on the
    // way.
    handle->AttachSound(sound);
    return START_SUCCESS;
}

void SoundArchivePlayer::SetCommonSoundParam(BasicSound* sound, const SoundArchive::SoundInfo& common)
{
    // Maps 0 to 127 onto 0.0 to 1.0; a stored 64 gives about 0.504.
    sound->SetInitialVolume(float(common.volume) / 127.0f);
    sound->SetRemoteFilter(int32_t(common.remoteFilter));
    sound->SetPanMode(int32_t(common.panMode));
    sound->SetPanCurve(int32_t(common.panCurve));
}

// The data comes from one of three sources: memory handed in by the caller, the file already in
// memory, or a stream to be loaded into the player heap. A non-null stream marks the third case,
// in which seqBase and seqSize stay unset. Until PrepareFromStream receives the stream, each
// failure after opening has to close it.
int32_t SoundArchivePlayer::PrepareSeqImpl(SeqSound* sound, const SoundArchive::SoundInfo& common,
    const SoundArchive::SeqSoundInfo& info, const StartInfo& start)
{
    const char* label = start.seqSoundInfo.startLocationLabel;
    const void* seqBase = nullptr;
    uint32_t seqSize = 0;
    uint32_t startOffset = 0;
    uint32_t allocTrack = info.allocTrack;
    ut::FileStream* stream = nullptr;

    if (start.seqSoundInfo.seqDataAddress != nullptr) {
        const SeqFileReader reader(start.seqSoundInfo.seqDataAddress, start.seqSoundInfo.seqDataSize);
        if (!reader.IsAvailable())
            return START_ERR_UNKNOWN;
        if (label != nullptr && !reader.ReadOffsetByLabel(label, &startOffset))
            return START_ERR_INVALID_SEQ_START_LOCATION_LABEL;
        seqBase = reader.GetBaseAddress();
        seqSize = reader.GetBaseSize();
        // The archive's track mask describes its own sequence, so for handed-in data the mask is
        // taken from the data instead. The label is resolved first because the mask stands at the
        // start offset.
        allocTrack = ReadAllocTrack(static_cast<const uint8_t*>(seqBase), seqSize, &startOffset);
    } else if (const void* file = GetFileAddress(common.fileId); file != nullptr) {
        const SeqFileReader reader(const_cast<void*>(file), FileSize(common.fileId));
        if (!reader.IsAvailable())
            return START_ERR_UNKNOWN;
        // The archive's offset is the default, and a label that is found overwrites it.
        startOffset = info.dataOffset;
        if (label != nullptr && !reader.ReadOffsetByLabel(label, &startOffset))
            return START_ERR_INVALID_SEQ_START_LOCATION_LABEL;
        seqBase = reader.GetBaseAddress();
        seqSize = reader.GetBaseSize();
    } else {
        PlayerHeap* heap = sound->GetPlayerHeap();
        if (heap == nullptr)
            return START_ERR_NOT_DATA_LOADED;
        // There is no data to look a start label up in before the load.
        if (label != nullptr)
            return START_ERR_INVALID_SEQ_START_LOCATION_LABEL;
        stream = mSoundArchive->OpenFileStream(
            common.fileId, sound->GetFileStreamArea(), uint32_t(SeqSound::kFileStreamAreaSize));
        if (stream == nullptr)
            return START_ERR_CANNOT_OPEN_FILE;
        // The whole file has to fit: a stream of 20000 bytes is refused when the heap has 16384
        // free.
        if (heap->GetFreeSize() < stream->GetSize()) {
            CloseFileStream(stream);
            return START_ERR_NOT_ENOUGH_PLAYER_HEAP;
        }
        startOffset = info.dataOffset;
    }

    for (;;) {
        const int32_t setup = sound->Setup(seqTrackAllocator, allocTrack, &seqCallback);
        if (setup == SeqPlayer::kSetupSuccess)
            break;
        // Only a track shortage can be cured by stopping another sound, so any other failure ends
        // the loop at once.
        if (setup != SeqPlayer::kSetupTrackShortage) {
            CloseFileStream(stream);
            return START_ERR_UNKNOWN;
        }
        if (!StealForShortage(seqSoundManager, sound, "SeqTrack", kDebugWarningNotEnoughSeqTrack)) {
            CloseFileStream(stream);
            return START_ERR_NOT_ENOUGH_INSTANCE;
        }
    }

    SetCommonSoundParam(sound, common);
    // A priority outside 0 to 127 is reported and not applied; the sound keeps the value it had
    // and still starts.
    if (MW_MINMAX_ASSERT(int32_t(info.channelPriority), 0, 127))
        sound->SetChannelPriority(int32_t(info.channelPriority));
    sound->SetReleasePriorityFix(info.releasePriorityFixFlag);

    // Sequences skip by milliseconds or ticks. An offset in samples has no meaning for them and
    // becomes 0, so 48000 samples does not turn into a skip of 48 seconds.
    int32_t skipType = SeqPlayer::kSkipMillisecond;
    int32_t skipCount = start.startOffset;
    if (start.startOffsetType == StartInfo::START_OFFSET_TYPE_TICK)
        skipType = SeqPlayer::kSkipTick;
    else if (start.startOffsetType != StartInfo::START_OFFSET_TYPE_MILLISEC)
        skipCount = 0;
    if (stream == nullptr)
        sound->Prepare(seqBase, seqSize, startOffset, skipType, skipCount);
    else
        sound->PrepareFromStream(stream, startOffset, skipType, skipCount);
    return START_SUCCESS;
}

int32_t SoundArchivePlayer::PrepareStrmImpl(StrmSound* sound, const SoundArchive::SoundInfo& common,
    const SoundArchive::StrmSoundInfo& info, const StartInfo& start)
{
    // Buffers are secured before the file is opened, so a shortage leaves no stream to close.
    for (;;) {
        const int32_t setup =
            sound->Setup(&strmBufferPool, int32_t(info.allocChannelCount), uint16_t(info.allocTrackFlag));
        if (setup == StrmPlayer::kSetupSuccess)
            break;
        if (setup != StrmPlayer::kSetupBufferShortage)
            return START_ERR_UNKNOWN;
        if (!StealForShortage(strmSoundManager, sound, "StrmChannel", kDebugWarningNotEnoughStrmChannel))
            return START_ERR_NOT_ENOUGH_INSTANCE;
    }
    // The stream player counts its offset in samples or milliseconds; ticks mean nothing to a stream.
    int32_t type = StrmPlayer::kStartOffsetMillisecond;
    int32_t offset = start.startOffset;
    if (start.startOffsetType == StartInfo::START_OFFSET_TYPE_SAMPLE)
        type = StrmPlayer::kStartOffsetSample;
    else if (start.startOffsetType != StartInfo::START_OFFSET_TYPE_MILLISEC)
        offset = 0;
    ut::FileStream* stream =
        mSoundArchive->OpenFileStream(common.fileId, StrmFileStreamArea(sound), kStrmFileStreamAreaSize);
    if (stream == nullptr)
        return START_ERR_CANNOT_OPEN_FILE;
    if (!sound->Prepare(type, offset, stream))
        return START_ERR_UNKNOWN;
    SetCommonSoundParam(sound, common);
    return START_SUCCESS;
}

int32_t SoundArchivePlayer::PrepareWaveSoundImpl(BasicSound* sound, const SoundArchive::SoundInfo& common,
    const SoundArchive::WaveSoundInfo& info, const StartInfo& start)
{
    // Wave sounds have to be in memory already; there is no stream to fall back on as there is for
    // sequences.
    const void* file = GetFileAddress(common.fileId);
    if (file == nullptr)
        return START_ERR_NOT_DATA_LOADED;
    auto type = WsdPlayer::kStartOffsetMillisecond;
    int32_t offset = start.startOffset;
    if (start.startOffsetType == StartInfo::START_OFFSET_TYPE_SAMPLE)
        type = WsdPlayer::kStartOffsetSample;
    else if (start.startOffsetType != StartInfo::START_OFFSET_TYPE_MILLISEC)
        offset = 0;
    auto* wave = static_cast<WaveSound*>(sound);
    // The file id goes along as callback data so that GetWaveSoundData can find the file's size
    // and wave data again.
    wave->Prepare(file, int32_t(info.subNo), type, offset, &waveCallback, common.fileId);
    SetCommonSoundParam(sound, common);
    if (MW_MINMAX_ASSERT(int32_t(info.channelPriority), 0, 127))
        wave->SetChannelPriority(int32_t(info.channelPriority));
    wave->SetReleasePriorityFix(info.releasePriorityFixFlag);
    return START_SUCCESS;
}

} // namespace mw::snd
