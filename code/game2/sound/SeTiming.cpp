#include "game2/sound/SeTiming.h"

#include <cstring>
#include <vector>

#include "game2/sound/GameSoundPlayer.h"
#include "libsrc2/ravav/data/GcDataOrder.h"

namespace {

constexpr uint32_t kHeaderSize = 32;
constexpr uint32_t kRecordBytes = 8;
constexpr uint32_t kEntryBytes = 8;
constexpr uint32_t kEntryWithLevelsBytes = 12;
constexpr uint32_t kHandleTag = 0xAAu << 24;

SeTimingState g_state;
GameSoundPlayer* g_player = nullptr;

uint32_t Read32(const uint8_t* p, bool swap)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return swap ? GcByteSwap32(v) : v;
}

uint16_t Read16(const uint8_t* p, bool swap)
{
    uint16_t v;
    std::memcpy(&v, p, 2);
    return swap ? GcByteSwap16(v) : v;
}

struct Header {
    uint32_t recordCount, recordsAt, recordSize, entriesAt, entrySize, stringsAt;
};

Header ReadHeader(const uint8_t* t, bool swap)
{
    return {Read32(t + 8, swap), Read32(t + 12, swap), Read32(t + 16, swap),
            Read32(t + 20, swap), Read32(t + 24, swap), Read32(t + 28, swap)};
}

// Every record and each of its entries inside the table, records of at most 64 entries.
bool Fits(const uint8_t* t, uint32_t size, bool swap)
{
    const Header h = ReadHeader(t, swap);
    if (h.recordSize < kRecordBytes || h.entrySize < kEntryBytes || h.stringsAt > size)
        return false;
    if (uint64_t(h.recordsAt) + uint64_t(h.recordCount) * h.recordSize > size)
        return false;
    for (uint32_t r = 0; r < h.recordCount; ++r) {
        const uint8_t* record = t + h.recordsAt + uint64_t(r) * h.recordSize;
        const uint32_t count = Read16(record + 4, swap), first = Read16(record + 6, swap);
        if (count > kSeTimingMaxEntries || uint64_t(h.entriesAt) + (uint64_t(first) + count) * h.entrySize > size)
            return false;
    }
    return true;
}

void Convert(uint8_t* t)
{
    for (uint32_t at = 0; at < kHeaderSize; at += 4)
        GcSwap32At(t + at);
    const Header h = ReadHeader(t, false);
    // Records may share entries: each entry is converted once.
    std::vector<bool> converted;
    for (uint32_t r = 0; r < h.recordCount; ++r) {
        uint8_t* record = t + h.recordsAt + size_t(r) * h.recordSize;
        GcSwap32At(record);
        GcSwap16At(record + 4);
        GcSwap16At(record + 6);
        const uint32_t count = Read16(record + 4, false), first = Read16(record + 6, false);
        if (converted.size() < first + count)
            converted.resize(first + count);
        for (uint32_t e = first; e < first + count; ++e) {
            if (converted[e])
                continue;
            converted[e] = true;
            uint8_t* entry = t + h.entriesAt + size_t(e) * h.entrySize;
            GcSwap32At(entry);
            GcSwap32At(entry + 4);
            if (h.entrySize >= kEntryWithLevelsBytes) {
                GcSwap16At(entry + 8);
                GcSwap16At(entry + 10);
            }
        }
    }
}

// A string of the string area, or null when its offset or terminator lies outside the table.
const char* String(uint32_t offset)
{
    const Header h = ReadHeader(g_state.table, false);
    const uint64_t at = uint64_t(h.stringsAt) + offset;
    if (at >= g_state.tableSize)
        return nullptr;
    const auto* text = reinterpret_cast<const char*>(g_state.table + at);
    return std::memchr(text, 0, size_t(g_state.tableSize - at)) != nullptr ? text : nullptr;
}

SeTimingInstance* Live(int32_t handle)
{
    const uint32_t h = uint32_t(handle);
    if ((h & 0xFF000000u) != kHandleTag)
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
    auto* t = static_cast<uint8_t*>(table);
    if (t == nullptr || size < kHeaderSize)
        return false;
    const bool stored = std::memcmp(t, "STMD", 4) == 0;
    if (!stored && std::memcmp(t, "DMTS", 4) != 0)
        return false;
    if (!Fits(t, size, stored))
        return false;
    if (stored)
        Convert(t);
    g_state.table = t;
    g_state.tableSize = size;
    return true;
}

int32_t SeTiming::FindRecord(const char* name)
{
    if (g_state.table == nullptr)
        return -1;
    const Header h = ReadHeader(g_state.table, false);
    for (uint32_t r = 0; r < h.recordCount; ++r) {
        const char* recordName = String(Read32(g_state.table + h.recordsAt + size_t(r) * h.recordSize, false));
        if (recordName != nullptr && std::strcmp(recordName, name) == 0)
            return int32_t(r);
    }
    return -1;
}

int32_t SeTiming::Start(int32_t record, const float* position, float startFrame)
{
    if (g_state.table == nullptr || record < 0)
        return -1;
    const Header h = ReadHeader(g_state.table, false);
    if (uint32_t(record) >= h.recordCount || g_state.liveCount >= kSeTimingInstances)
        return -1;
    uint32_t index = 0;
    while (g_state.instances[index].inUse)
        ++index;
    SeTimingInstance& instance = g_state.instances[index];
    instance = SeTimingInstance{};
    instance.inUse = 1;
    instance.record = record;
    instance.position = position;
    instance.lastFrame = startFrame;
    instance.serial = g_state.serial;
    const uint8_t* r = g_state.table + h.recordsAt + size_t(record) * h.recordSize;
    const uint32_t count = Read16(r + 4, false), first = Read16(r + 6, false);
    for (uint32_t e = 0; e < count; ++e) {
        const uint32_t frame = Read32(g_state.table + h.entriesAt + size_t(first + e) * h.entrySize, false);
        if (float(frame) < startFrame)
            instance.played[e / 32] |= 1u << (e % 32);
    }
    ++g_state.liveCount;
    g_state.serial = uint16_t(g_state.serial + 1);
    return int32_t(kHandleTag | uint32_t(instance.serial) << 8 | index);
}

void SeTiming::Update(int32_t handle, int32_t* ids, float frame, int32_t* count)
{
    int32_t played = 0;
    SeTimingInstance* instance = Live(handle);
    if (instance != nullptr) {
        if (frame < instance->lastFrame)
            instance->played[0] = instance->played[1] = 0;
        instance->lastFrame = frame;
        const Header h = ReadHeader(g_state.table, false);
        const uint8_t* r = g_state.table + h.recordsAt + size_t(instance->record) * h.recordSize;
        const uint32_t entryCount = Read16(r + 4, false), first = Read16(r + 6, false);
        for (uint32_t e = 0; e < entryCount; ++e) {
            const uint32_t bit = 1u << (e % 32);
            const uint8_t* entry = g_state.table + h.entriesAt + size_t(first + e) * h.entrySize;
            if ((instance->played[e / 32] & bit) != 0 || float(Read32(entry, false)) > frame)
                continue;
            instance->played[e / 32] |= bit;
            const char* label = String(Read32(entry + 4, false));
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
            if (h.entrySize > kEntryBytes) {
                g_player->SetVolume(sound, 0, float(Read16(entry + 8, false)) / 100.0f);
                g_player->SetPitch(sound, float(Read16(entry + 10, false)) / 100.0f);
            }
            for (uint32_t v = 0; v < kSeTimingVariables; ++v)
                if ((instance->variableMask & (1u << v)) != 0)
                    g_player->SetSeqVariable(sound, int32_t(v), instance->variables[v]);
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
    if (g_state.stopBit > 0 && g_player != nullptr) {
        DropDead(*instance);
        for (uint32_t i = 0; i < instance->soundCount; ++i)
            if (((g_player->SoundUserParam(instance->soundIds[i]) >> (g_state.stopBit & 31)) & 1) != 0)
                g_player->Stop(instance->sounds[i], 0);
    }
    instance->inUse = 0;
    --g_state.liveCount;
}

void SeTiming::SetCallback(SeTimingCallback callback, int32_t value, int32_t handle)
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
    if ((instance->variableMask & (1u << index)) == 0)
        ++instance->variableCount;
    instance->variableMask = uint16_t(instance->variableMask | 1u << index);
    instance->variables[index] = value;
}
