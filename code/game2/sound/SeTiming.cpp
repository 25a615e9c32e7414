/*
 * Turns motion frames into sounds. Init takes the table, FindRecord maps a motion name to a
 * record, and Start claims a slot in a fixed pool and returns a handle that Update, Stop and the
 * setters resolve again on each call. Update walks the record's entries, prepares and starts each
 * one that is due, and remembers its handle so that Stop can reach it. All instances share one
 * state block and one player pointer, and Reset clears the block but keeps the player.
 */
#include "game2/sound/SeTiming.h"

#include <cstring>

#include "engine/core/ServiceCensus.h"
#include "game2/sound/GameSoundPlayer.h"
#include "libsrc2/ravav/data/GcDataOrder.h"

namespace {

constexpr uint32_t kEntryBytes = 8;
constexpr uint32_t kEntryWithLevelsBytes = 12;
constexpr uint32_t kSeHandleTag = 0xAAu << 24;

SeTimingState g_state;
GameSoundPlayer* g_player = nullptr;
const CensusEntry g_playerCensus("SeTimingPlayer", [] { return g_player != nullptr; });

uint32_t Frame(const uint8_t* entry)
{
    return SoundTableRead32(entry);
}

void SwapEntry(uint8_t* entry, uint32_t entrySize)
{
    GcSwap32At(entry);
    GcSwap32At(entry + 4);
    if (entrySize >= kEntryWithLevelsBytes) {
        GcSwap16At(entry + 8);
        GcSwap16At(entry + 10);
    }
}

// Resolves a handle to its instance, or null when the tag, index or serial does not fit. With
// serial 3 and index 5 the handle is 0xAA000305; shifting by 8 and cutting to 16 bits drops the
// tag and leaves 3. A failed Start's -1 has top byte 0xFF, so it resolves to null as well.
SeTimingInstance* Live(int32_t handle)
{
    const uint32_t h = uint32_t(handle);
    if ((h & 0xFF000000u) != kSeHandleTag)
        return nullptr;
    const uint32_t index = h & 0xFF;
    if (index >= kSeTimingInstances)
        return nullptr;
    SeTimingInstance& instance = g_state.instances[index];
    return instance.inUse && instance.serial == uint16_t(h >> 8) ? &instance : nullptr;
}

// Forgets the sounds that have ended.
void DropDead(SeTimingInstance& instance)
{
    // Compacts both arrays in step, so each sound keeps its id and the oldest stays first, which
    // Remember relies on. Without a player every sound is forgotten.
    uint32_t kept = 0;
    for (uint32_t i = 0; i < instance.soundCount; ++i)
        if (g_player != nullptr && g_player->IsValid(instance.sounds[i])) {
            instance.sounds[kept] = instance.sounds[i];
            instance.soundIds[kept] = instance.soundIds[i];
            ++kept;
        }
    instance.soundCount = kept;
}

void Remember(SeTimingInstance& instance, uint32_t sound, int32_t soundId)
{
    if (instance.soundCount == kSeTimingHandles)
        DropDead(instance);
    // Still full after the dead ones went: the oldest live sound gives up its place and plays on,
    // out of Stop's reach.
    if (instance.soundCount == kSeTimingHandles) {
        std::memmove(instance.sounds, instance.sounds + 1, sizeof(uint32_t) * (kSeTimingHandles - 1));
        std::memmove(instance.soundIds, instance.soundIds + 1, sizeof(int32_t) * (kSeTimingHandles - 1));
        --instance.soundCount;
    }
    instance.sounds[instance.soundCount] = sound;
    instance.soundIds[instance.soundCount] = soundId;
    ++instance.soundCount;
}

} // namespace

void SeTiming::SetPlayer(GameSoundPlayer* player)
{
    g_player = player;
}

SeTimingState& SeTiming::State()
{
    return g_state;
}

void SeTiming::Reset()
{
    g_state = SeTimingState{};
}

bool SeTiming::Init(void* table, uint32_t size)
{
    Reset();
    g_state.category = -1;
    return g_state.table.Take(table, size, "STMD", "DMTS", kEntryBytes, kSeTimingMaxEntries, SwapEntry);
}

// Linear search in which the first record of that name wins; unreadable names are skipped.
int32_t SeTiming::FindRecord(const char* name)
{
    const SoundTable& t = g_state.table;
    for (uint32_t r = 0; r < t.GroupCount(); ++r) {
        const char* recordName = t.GroupName(r);
        if (recordName != nullptr && std::strcmp(recordName, name) == 0)
            return int32_t(r);
    }
    return -1;
}

int32_t SeTiming::Start(int32_t record, const float* position, float startFrame)
{
    const SoundTable& t = g_state.table;
    if (record < 0 || uint32_t(record) >= t.GroupCount() || g_state.liveCount >= kSeTimingInstances)
        return -1;
    // The search ends inside the pool because the live count checked above leaves at least one
    // free slot.
    uint32_t index = 0;
    while (g_state.instances[index].inUse)
        ++index;
    SeTimingInstance& instance = g_state.instances[index];
    // Wipes the previous user's callback, variables and sounds, so both setters have to be called
    // after Start.
    instance = SeTimingInstance{};
    instance.inUse = 1;
    instance.record = record;
    // Only the pointer is kept: the floats must outlive the instance, and each sound reads their
    // current values.
    instance.position = position;
    instance.lastFrame = startFrame;
    instance.serial = g_state.serial;
    // The comparison is strict: starting at frame 10 marks an entry at 5 as played, while one at
    // 10 still plays on the first Update. Entry 40 is bit 8 of word 1.
    for (uint32_t e = 0; e < t.ItemCount(uint32_t(record)); ++e)
        if (float(Frame(t.Item(uint32_t(record), e))) < startFrame)
            instance.played[e / 32] |= 1u << (e % 32);
    ++g_state.liveCount;
    g_state.serial = uint16_t(g_state.serial + 1);
    return int32_t(kSeHandleTag | uint32_t(instance.serial) << 8 | index);
}

void SeTiming::Update(int32_t handle, int32_t* ids, float frame, int32_t* count)
{
    int32_t played = 0;
    SeTimingInstance* instance = Live(handle);
    if (instance != nullptr) {
        // Going back clears the whole mask, so after a jump from 30 to 10 the entries at 5 and 10
        // both play in this same call.
        if (frame < instance->lastFrame)
            instance->played[0] = instance->played[1] = 0;
        instance->lastFrame = frame;
        const SoundTable& t = g_state.table;
        const uint32_t record = uint32_t(instance->record);
        for (uint32_t e = 0; e < t.ItemCount(record); ++e) {
            const uint32_t bit = 1u << (e % 32);
            const uint8_t* entry = t.Item(record, e);
            if ((instance->played[e / 32] & bit) != 0 || float(Frame(entry)) > frame)
                continue;
            // Marked before the label and player checks, so an entry that cannot sound is not
            // tried again on later ticks.
            instance->played[e / 32] |= bit;
            const char* label = t.String(SoundTableRead32(entry + 4));
            if (label == nullptr || g_player == nullptr)
                continue;
            const int32_t id = g_player->FindLabelId(label);
            if (ids != nullptr)
                ids[played] = id;
            ++played;
            const float* p = instance->position;
            const uint32_t sound = g_player->PrepareSound(p != nullptr, id, p != nullptr ? p[0] : 0,
                                                          p != nullptr ? p[1] : 0, p != nullptr ? p[2] : 0,
                                                          g_state.category);
            // Percent to ratio: a stored 80 becomes 0.8.
            if (t.ItemSize() > kEntryBytes) {
                g_player->SetVolume(sound, 0, float(SoundTableRead16(entry + 8)) / 100.0f);
                g_player->SetPitch(sound, float(SoundTableRead16(entry + 10)) / 100.0f);
            }
            for (uint32_t v = 0; v < kSeTimingVariables; ++v)
                if ((instance->variableMask & (1u << v)) != 0)
                    g_player->SetSeqVariable(sound, int32_t(v), instance->variables[v]);
            // Runs after level, pitch and variables are set and before the start, so the callback
            // can still override them on the prepared sound.
            if (instance->callback != nullptr)
                instance->callback(sound, label, instance->callbackValue);
            g_player->StartPrepared(sound);
            Remember(*instance, sound, id);
        }
    }
    if (count != nullptr)
        *count = played;
}

void SeTiming::Stop(int32_t handle)
{
    SeTimingInstance* instance = Live(handle);
    if (instance == nullptr)
        return;
    // A stop bit of 0 turns this off, and the sounds then play to their end, as do those whose
    // parameter lacks the bit. Dead sounds go first, so only live ones are looked up.
    if (g_state.stopBit > 0 && g_player != nullptr) {
        DropDead(*instance);
        for (uint32_t i = 0; i < instance->soundCount; ++i)
            if (((g_player->SoundUserParam(instance->soundIds[i]) >> (g_state.stopBit & 31)) & 1) != 0)
                g_player->Stop(instance->sounds[i], 0);
    }
    instance->inUse = 0;
    --g_state.liveCount;
}

void SeTiming::SetCallback(SeTimingCallback callback, void* value, int32_t handle)
{
    if (SeTimingInstance* instance = Live(handle)) {
        instance->callback = callback;
        instance->callbackValue = value;
    }
}

void SeTiming::SetVariable(int32_t index, int32_t handle, int16_t value)
{
    SeTimingInstance* instance = Live(handle);
    if (instance == nullptr || index < 0 || index >= int32_t(kSeTimingVariables))
        return;
    // Counts distinct variables: setting the same index again replaces its value only.
    if ((instance->variableMask & (1u << index)) == 0)
        ++instance->variableCount;
    instance->variableMask = uint16_t(instance->variableMask | 1u << index);
    instance->variables[index] = value;
}
