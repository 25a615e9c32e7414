/*
 * Lays out one caller-supplied buffer as consecutive regions and builds the player's objects in
 * them. ComputeLayout does the arithmetic for both uses: from base 0 it yields the required size,
 * and from the real address it yields the places where SetupMem builds. Setup runs SetupMem, which
 * builds the players and their heaps through SetupPlayers, then the group table and the pools, and
 * finally adds the stream buffers. Shutdown undoes a complete or a half-finished set-up, so the
 * failure paths call it too. Update then drives the players and sorts the instance pools.
 */
#include "mw/snd/SoundArchivePlayer.h"

#include <new>

#include "mw/db/DbCheck.h"
#include "mw/db/DbReport.h"
#include "mw/snd/AxLock.h"
#include "mw/snd/PlayerHeap.h"
#include "mw/snd/SeqSound.h"
#include "mw/snd/SoundGlobalLock.h"
#include "mw/snd/SoundPlayer.h"
#include "mw/snd/SoundSystem.h"
#include "mw/snd/StrmSound.h"
#include "mw/snd/WaveSound.h"

namespace mw::snd {

namespace {

// Regions and records start on 8 bytes: sounds keep 8-aligned room for their file streams.
constexpr uint64_t kRegionAlign = 8;
// The largest alignment in the layout. A buffer on a 32-byte boundary therefore gets the same
// padding as base 0, and the size computed from 0 holds for it.
constexpr uint64_t kHeapAlign = 32;
// No 32-bit buffer reaches past this; a layout that does cannot fit anything.
constexpr uint64_t kAddressSpaceEnd = uint64_t(1) << 32;

// Works in 64 bits so that sums of archive sizes do not wrap at 32. For example, 13 aligned to 8
// gives 20 / 8 * 8 = 16.
uint64_t AlignUp(uint64_t value, uint64_t alignment)
{
    return (value + alignment - 1) / alignment * alignment;
}

// A player heap at pos: its record, then its memory from the next 32-byte boundary; the position after it.
uint64_t PlaceHeap(uint64_t pos, uint32_t heapSize, uint64_t* record, uint64_t* memory)
{
    *record = AlignUp(pos, kRegionAlign);
    *memory = AlignUp(*record + sizeof(PlayerHeap), kHeapAlign);
    // Sizing and building both step through here, so they agree on every position. If a record
    // took 40 bytes, pos 100 with a 50-byte heap would give the record at 104, memory at 160 and
    // 216 as the next position.
    return AlignUp(*memory + heapSize, kRegionAlign);
}

uint32_t RecordSize(uint32_t size)
{
    return uint32_t(AlignUp(size, kRegionAlign));
}

// A failed read gives all-zero counts, whatever it may have written to info before failing, so the
// pools are sized for no sounds.
SoundArchive::SoundArchivePlayerInfo PlayerInfoOf(const SoundArchive& arc)
{
    SoundArchive::SoundArchivePlayerInfo info{};
    if (!arc.ReadSoundArchivePlayerInfo(&info))
        info = SoundArchive::SoundArchivePlayerInfo{};
    return info;
}

// How many heaps a player's entry asks for, within what any buffer could hold.
uint32_t PlayableCountOf(const SoundArchive::PlayerInfo& info)
{
    // ComputeLayout and SetupPlayers both take the clamped count; using the raw one in either
    // would shift everything behind the heaps.
    return info.playableSoundCount > uint32_t(SoundPlayer::kPlayableLimit) ? uint32_t(SoundPlayer::kPlayableLimit)
                                                                           : info.playableSoundCount;
}

// This and the next two functions are handed to the instance managers, which supply the record;
// placement new builds the sound there and allocates nothing.
BasicSound* ConstructSeqSound(void*, void* record, SoundInstanceHome* home, int32_t priority, int32_t ambientPriority)
{
    return new (record) SeqSound(home, priority, ambientPriority);
}

BasicSound* ConstructWaveSound(void*, void* record, SoundInstanceHome* home, int32_t priority, int32_t ambientPriority)
{
    return new (record) WaveSound(home, priority, ambientPriority);
}

BasicSound* ConstructStrmSound(void*, void* record, SoundInstanceHome* home, int32_t priority, int32_t ambientPriority)
{
    return new (record) StrmSound(home, priority, ambientPriority);
}

// A stream sound's record: the sound, then the room for its file stream.
uint32_t StrmRecordSize()
{
    // The first part is rounded to 8, so the file stream's room starts aligned. StrmFileStreamArea
    // computes the same offset and must change together with this.
    return RecordSize(sizeof(StrmSound)) + SoundArchivePlayer::kStrmFileStreamAreaSize;
}

} // namespace

// Region starts in memory order: offsets when base is 0, addresses when it is a real buffer.
// SetupMem takes a pool's size as the distance to the next start, so the order of the regions
// matters.
struct SoundArchivePlayer::MemLayout {
    uint64_t players = 0;
    uint64_t heaps = 0;
    uint64_t groupTable = 0;
    uint64_t seqSounds = 0;
    uint64_t strmSounds = 0;
    uint64_t waveSounds = 0;
    uint64_t seqTracks = 0;
    uint64_t end = 0;
    uint32_t playerCount = 0;
    uint32_t groupCount = 0;
    SoundArchive::SoundArchivePlayerInfo counts{};
};

SoundArchivePlayer::SoundArchivePlayer()
{
    DisposeCallbackManager::GetInstance().RegisterDisposeCallback(this);
}

SoundArchivePlayer::~SoundArchivePlayer()
{
    Shutdown();
    DisposeCallbackManager::GetInstance().UnregisterDisposeCallback(this);
}

bool SoundArchivePlayer::ComputeLayout(const SoundArchive& arc, uint64_t base, MemLayout* layout)
{
    MemLayout& l = *layout;
    l = MemLayout{};
    l.playerCount = arc.GetPlayerCount();
    l.groupCount = arc.GetGroupCount();
    l.counts = PlayerInfoOf(arc);

    l.players = AlignUp(base, kRegionAlign);
    uint64_t pos = AlignUp(l.players + uint64_t(l.playerCount) * RecordSize(sizeof(SoundPlayer)), kRegionAlign);
    l.heaps = pos;
    // Counts and heap sizes come from the archive, so the loops stop once the position leaves the
    // 32-bit range; it never moves back, and the final test then fails.
    for (uint32_t id = 0; id < l.playerCount && pos < kAddressSpaceEnd; ++id) {
        SoundArchive::PlayerInfo info;
        // Such a player takes no heap space. SetupPlayers skips the same players, which keeps its
        // positions in step with these.
        if (!arc.ReadPlayerInfo(id, &info) || info.heapSize == 0)
            continue;
        const uint32_t heaps = PlayableCountOf(info);
        for (uint32_t i = 0; i < heaps && pos < kAddressSpaceEnd; ++i) {
            uint64_t record;
            uint64_t memory;
            pos = PlaceHeap(pos, info.heapSize, &record, &memory);
        }
    }
    l.groupTable = pos;
    // The 4 bytes are the table's count. With 3 groups and 4-byte pointers this is 4 + 24 = 28
    // bytes, rounded up to 32.
    pos = AlignUp(pos + 4 + uint64_t(l.groupCount) * sizeof(GroupAddress), kRegionAlign);
    l.seqSounds = pos;
    // No further alignment is needed between the sound pools, since each record size is a multiple
    // of 8.
    pos += uint64_t(l.counts.seqSoundCount) * RecordSize(sizeof(SeqSound));
    l.strmSounds = pos;
    pos += uint64_t(l.counts.strmSoundCount) * StrmRecordSize();
    l.waveSounds = pos;
    pos += uint64_t(l.counts.waveSoundCount) * RecordSize(sizeof(WaveSound));
    l.seqTracks = pos;
    pos += MmlSeqTrackAllocator::GetRequiredMemSize(l.counts.seqTrackCount);
    l.end = pos;
    return l.end < kAddressSpaceEnd;
}

// Only valid for a sound built in a StrmRecordSize record; a StrmSound placed elsewhere has no
// such room behind it.
void* SoundArchivePlayer::StrmFileStreamArea(StrmSound* sound)
{
    return reinterpret_cast<uint8_t*>(sound) + RecordSize(sizeof(StrmSound));
}

uint32_t SoundArchivePlayer::GetRequiredMemSize(const SoundArchive* arc)
{
    MemLayout layout;
    if (!MW_NOT_NULL(arc) || !ComputeLayout(*arc, 0, &layout))
        return 0;
    return uint32_t(layout.end);
}

uint32_t SoundArchivePlayer::GetRequiredStrmBufferSize(const SoundArchive* arc)
{
    if (!MW_NOT_NULL(arc))
        return 0;
    const uint64_t size = uint64_t(PlayerInfoOf(*arc).strmChannelCount) * kStrmBufferSizePerChannel;
    // Three channels need 122880 bytes. From 104858 channels on, the product no longer fits 32
    // bits and the answer is UINT32_MAX instead of a wrapped small number.
    return size < kAddressSpaceEnd ? uint32_t(size) : UINT32_MAX;
}

bool SoundArchivePlayer::Setup(
    const SoundArchive* arc, void* buffer, uint32_t size, void* strmBuffer, uint32_t strmBufferSize)
{
    if (!SoundSystem::IsInitializedSoundSystem())
        return false;
    if (!MW_NOT_NULL(arc) || !MW_NOT_NULL(buffer))
        return false;
    MW_ALIGNED_AT(MW_HERE, buffer, 4, "buffer");
    const uint32_t required = GetRequiredMemSize(arc);
    MW_ASSERT_TEXT_AT(MW_HERE, size >= required, "size >= GetRequiredMemSize( arc )");
    if (strmBufferSize != 0)
        MW_NOT_NULL(strmBuffer);
    const uint32_t strmRequired = GetRequiredStrmBufferSize(arc);
    MW_ASSERT_TEXT_AT(MW_HERE, strmBufferSize >= strmRequired, "strmBufferSize >= GetRequiredStrmBufferSize( arc )");
    // A buffer that is too small is refused in here, by comparing region positions with the
    // buffer's end.
    if (!SetupMem(*arc, buffer, size))
        return false;
    // By now the players and pools exist, so a stream buffer that is too small has to be answered
    // with a full Shutdown.
    if (strmBufferSize < strmRequired) {
        Shutdown();
        return false;
    }
    // The pool takes the engine's lock; above 32 channels it reports "Too large stream buffer size." and
    // serves 32 blocks (its allocation mask has 32 bits).
    const uint32_t channels = PlayerInfoOf(*arc).strmChannelCount;
    if (channels > 0)
        strmBufferPool.Setup(strmBuffer, strmBufferSize, int32_t(channels));
    seqTrackAllocator = &mmlSeqTrackAllocator;
    return true;
}

// Expects soundPlayerCount to be 0, as after construction or Shutdown, because it counts up from
// there. It walks the heaps exactly as ComputeLayout did.
bool SoundArchivePlayer::SetupPlayers(const SoundArchive& arc, const MemLayout& layout, uint64_t bufferEnd)
{
    soundPlayers = reinterpret_cast<SoundPlayer*>(uintptr_t(layout.players));
    const uint32_t stride = RecordSize(sizeof(SoundPlayer));
    uint64_t pos = layout.heaps;
    for (uint32_t id = 0; id < layout.playerCount; ++id) {
        auto* player = new (reinterpret_cast<void*>(uintptr_t(layout.players + uint64_t(id) * stride))) SoundPlayer;
        // Counted as soon as it is built, so that after a later failure Shutdown destroys exactly
        // the players that exist.
        ++soundPlayerCount;
        SoundArchive::PlayerInfo info;
        if (!arc.ReadPlayerInfo(id, &info))
            continue;
        {
            SoundGlobalLock::Scope lock;
            player->SetPlayableSoundCount(int32_t(PlayableCountOf(info)));
        }
        if (info.heapSize == 0)
            continue;
        const uint32_t heaps = PlayableCountOf(info);
        for (uint32_t i = 0; i < heaps; ++i) {
            uint64_t record;
            uint64_t memory;
            pos = PlaceHeap(pos, info.heapSize, &record, &memory);
            // Checked before the heap is built, so nothing is written past the buffer. bufferEnd
            // is one past the last byte, so ending exactly there is allowed.
            if (pos > bufferEnd) {
                db::ReportPanic(__FILE__, __LINE__, "failed to create player heap. ( player id = %d )", int(id));
                return false;
            }
            auto* heap = new (reinterpret_cast<void*>(uintptr_t(record))) PlayerHeap;
            heap->Create(reinterpret_cast<void*>(uintptr_t(memory)), info.heapSize);
            player->AppendPlayerHeap(heap);
        }
        // The limit equals the number of heaps appended; players without heaps skip this call.
        player->SetPlayableSoundLimit(int32_t(heaps));
    }
    return true;
}

bool SoundArchivePlayer::SetupMem(const SoundArchive& arc, void* buffer, uint32_t size)
{
    const uint64_t base = uintptr_t(buffer);
    const uint64_t bufferEnd = base + size;
    MemLayout layout;
    ComputeLayout(arc, base, &layout);
    // layout.heaps is also the end of the player array, so this makes sure the players fit before
    // the first is built.
    if (layout.heaps > bufferEnd)
        return false;
    // Recorded before anything is built, because Shutdown gives the pools back only when
    // setupBuffer is set.
    setupBuffer = buffer;
    setupBufferSize = size;
    if (!SetupPlayers(arc, layout, bufferEnd) || layout.end > bufferEnd) {
        Shutdown();
        return false;
    }
    groupTable = reinterpret_cast<GroupTable*>(uintptr_t(layout.groupTable));
    groupTable->count = layout.groupCount;
    // Null addresses mark a group as not loaded.
    for (uint32_t i = 0; i < layout.groupCount; ++i)
        groupTable->items[i] = GroupAddress{nullptr, nullptr};

    const SoundArchive::SoundArchivePlayerInfo& counts = layout.counts;
    auto at = [](uint64_t address) { return reinterpret_cast<void*>(uintptr_t(address)); };
    uint32_t numSounds = counts.seqSoundCount;
    // The region is count times record size: 2 sounds with 200-byte records would get 400 bytes.
    // The manager's answer should match the archive's count.
    uint32_t createNum = seqSoundManager.Create(at(layout.seqSounds), uint32_t(layout.strmSounds - layout.seqSounds),
        RecordSize(sizeof(SeqSound)), ConstructSeqSound);
    MW_ASSERT(createNum == numSounds);
    numSounds = counts.strmSoundCount;
    createNum = strmSoundManager.Create(at(layout.strmSounds), uint32_t(layout.waveSounds - layout.strmSounds),
        StrmRecordSize(), ConstructStrmSound);
    MW_ASSERT(createNum == numSounds);
    numSounds = counts.waveSoundCount;
    createNum = waveSoundManager.Create(at(layout.waveSounds), uint32_t(layout.seqTracks - layout.waveSounds),
        RecordSize(sizeof(WaveSound)), ConstructWaveSound);
    MW_ASSERT(createNum == numSounds);
    const uint32_t numTracks = counts.seqTrackCount;
    createNum = mmlSeqTrackAllocator.Create(at(layout.seqTracks), uint32_t(layout.end - layout.seqTracks));
    MW_ASSERT(createNum == numTracks);
    MW_ASSERT_TEXT_AT(MW_HERE, layout.end - base == GetRequiredMemSize(&arc),
        "static_cast<char*>(buf) - static_cast<char*>(buffer) == GetRequiredMemSize( arc )");
    // Set after everything in the buffer is built, as IsAvailable goes by it. Only the address is
    // kept, so the archive must outlive the set-up.
    mSoundArchive = &arc;
    return true;
}

void SoundArchivePlayer::Shutdown()
{
    // Cleared first, so IsAvailable answers false during the teardown.
    mSoundArchive = nullptr;
    groupTable = nullptr;
    fileManager = nullptr;
    seqTrackAllocator = nullptr;
    // Players go before the pools: their destructors shut down sounds that live in the pools'
    // records. They were built with placement new, hence the explicit destructor call.
    for (uint32_t id = 0; id < soundPlayerCount; ++id) {
        SoundGlobalLock::Scope lock;
        soundPlayers[id].~SoundPlayer(); // shuts its sounds down and empties its lists
    }
    soundPlayerCount = 0;
    soundPlayers = nullptr;
    // Null after an earlier Shutdown or before any Setup, so the destructor's own call skips the
    // pools.
    if (setupBuffer != nullptr) {
        seqSoundManager.Destroy(setupBuffer, setupBufferSize);
        strmSoundManager.Destroy(setupBuffer, setupBufferSize);
        waveSoundManager.Destroy(setupBuffer, setupBufferSize);
        mmlSeqTrackAllocator.Destroy(setupBuffer, setupBufferSize);
    }
    strmBufferPool.Shutdown();
    setupBuffer = nullptr;
    setupBufferSize = 0;
}

bool SoundArchivePlayer::IsAvailable() const
{
    return mSoundArchive != nullptr && mSoundArchive->IsAvailable();
}

const SoundArchive& SoundArchivePlayer::GetSoundArchive() const
{
    if (mSoundArchive == nullptr)
        db::ReportPanic(__FILE__, __LINE__, "Setup is not completed.");
    return *mSoundArchive;
}

SoundPlayer* SoundArchivePlayer::GetSoundPlayer(uint32_t id)
{
    // Widened to 64 bits so the signed range check sees an id of 0xFFFFFFFF as 4294967295 and not
    // as -1.
    const int64_t playerId = id;
    if (!MW_MINMAXLT_ASSERT(playerId, 0, int64_t(soundPlayerCount)))
        return nullptr;
    return &soundPlayers[id];
}

SoundPlayer* SoundArchivePlayer::GetSoundPlayer(const char* label)
{
    // The converted id passes the range check of the other overload, so one beyond the player
    // count also gives null.
    return mSoundArchive != nullptr ? GetSoundPlayer(mSoundArchive->ConvertLabelStringToPlayerId(label)) : nullptr;
}

void SoundArchivePlayer::Update()
{
    for (uint32_t id = 0; id < soundPlayerCount; ++id)
        soundPlayers[id].Update(); // under SoundGlobalLock: each sound, then the priority sort
    // Sorted after all players have run, so the orders reflect this tick's updates.
    seqSoundManager.SortPriorityList();
    strmSoundManager.SortPriorityList();
    waveSoundManager.SortPriorityList();
}

} // namespace mw::snd
