/*
 * Keeps one table of named effect sets and applies a chosen set to two aux buses. Init checks the
 * caller's buffer, converts it in place and keeps a pointer to it, so the buffer must outlive its
 * use here. Start finds a record by name, clears what is running and has the bus interface create
 * and append up to six effects. Their handles stay in g_effects until Clear hands them back.
 */
#include "game2/sound/SoundEffectTable.h"

#include <cstring>

#include "engine/core/ServiceCensus.h"
#include "game2/sound/AuxEffectBuses.h"
#include "libsrc2/ravav/data/GcDataOrder.h"

namespace {

constexpr uint32_t kHeaderSize = 20;
constexpr uint32_t kNameBytes = 16;
constexpr uint32_t kDescriptorBytes = 28;
constexpr uint32_t kBuses = 2;
constexpr uint32_t kEffectsPerBus = 3;

uint8_t* g_table = nullptr;
AuxEffectBuses* g_buses = nullptr;
const CensusEntry g_busesCensus("SoundEffectTableBuses", [] { return g_buses != nullptr; });
void* g_effects[kBuses][kEffectsPerBus] = {};

uint32_t Read32(const uint8_t* p, bool swap)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return swap ? GcByteSwap32(v) : v;
}

// Parameters swapped by type: all six for the reverbs, three for delay and chorus.
uint32_t SwappedParameters(uint32_t type)
{
    return type == 1 || type == 2 ? 6 : type == 3 || type == 4 ? 3 : 0;
}

void Convert(uint8_t* t)
{
    for (uint32_t at = 0; at < kHeaderSize; at += 4)
        GcSwap32At(t + at);
    const uint32_t count = Read32(t + 8, false), recordsAt = Read32(t + 12, false), size = Read32(t + 16, false);
    for (uint32_t r = 0; r < count; ++r) {
        uint8_t* descriptor = t + recordsAt + size_t(r) * size + kNameBytes;
        for (uint32_t d = 0; d < kBuses * kEffectsPerBus; ++d, descriptor += kDescriptorBytes) {
            GcSwap32At(descriptor);
            // The type is swapped first because it decides how many of the next words follow: type
            // 3 converts three parameters and leaves the last three as stored.
            const uint32_t parameters = SwappedParameters(Read32(descriptor, false));
            for (uint32_t p = 0; p < parameters; ++p)
                GcSwap32At(descriptor + 4 + 4 * p);
        }
    }
}

} // namespace

void SoundEffectTable::SetBuses(AuxEffectBuses* buses)
{
    g_buses = buses;
}

bool SoundEffectTable::Init(void* table, uint32_t size)
{
    Clear();
    g_table = nullptr;
    auto* t = static_cast<uint8_t*>(table);
    if (t == nullptr || size < kHeaderSize)
        return false;
    const bool stored = std::memcmp(t, "SEST", 4) == 0;
    if (!stored && std::memcmp(t, "TSES", 4) != 0)
        return false;
    const uint32_t count = Read32(t + 8, stored), recordsAt = Read32(t + 12, stored);
    const uint32_t recordSize = Read32(t + 16, stored);
    // Computed in 64 bits so that a huge count cannot wrap past the check. Two records of 184
    // bytes at offset 20 need a size of at least 388.
    if (recordSize < kSoundEffectRecordBytes || uint64_t(recordsAt) + uint64_t(count) * recordSize > size)
        return false;
    // Swapping the header also turns the magic into "TSES", so a second Init on the same buffer
    // skips this step; converting twice would bring the stored order back.
    if (stored)
        Convert(t);
    g_table = t;
    return true;
}

void SoundEffectTable::Start(const char* name)
{
    // No name means no set: the buses are only cleared (the record "before the first" is not a record).
    if (name == nullptr || g_table == nullptr) {
        Clear();
        return;
    }
    // The name in a zeroed field of the record's width: 16 characters fill it without a terminator.
    char key[kNameBytes] = {};
    for (uint32_t i = 0; i < kNameBytes && name[i] != 0; ++i)
        key[i] = name[i];
    const uint32_t count = Read32(g_table + 8, false), recordsAt = Read32(g_table + 12, false);
    const uint32_t recordSize = Read32(g_table + 16, false);
    for (uint32_t r = 0; r < count; ++r) {
        const uint8_t* record = g_table + recordsAt + size_t(r) * recordSize;
        // All 16 bytes count, so a shorter name matches only where the record pads it with zeros;
        // of a longer name only the first 16 characters are compared.
        if (std::memcmp(record, key, kNameBytes) != 0)
            continue;
        // Clearing waits for a match, so that an unknown name leaves the current effects running.
        Clear();
        if (g_buses == nullptr)
            return;
        const uint8_t* descriptor = record + kNameBytes;
        for (uint32_t bus = 0; bus < kBuses; ++bus)
            for (uint32_t e = 0; e < kEffectsPerBus; ++e, descriptor += kDescriptorBytes) {
                float parameters[6];
                std::memcpy(parameters, descriptor + 4, sizeof parameters);
                g_effects[bus][e] = g_buses->CreateEffect(Read32(descriptor, false), parameters);
                if (g_effects[bus][e] != nullptr)
                    g_buses->AppendEffect(bus, g_effects[bus][e]);
            }
        return;
    }
}

void SoundEffectTable::Clear()
{
    // The buses let go of the effects before any holder is destroyed, since the audio thread runs
    // an attached effect until its bus is cleared.
    if (g_buses != nullptr) {
        g_buses->ClearEffects(0);
        g_buses->ClearEffects(1);
    }
    for (auto& bus : g_effects)
        for (void*& effect : bus) {
            if (effect != nullptr && g_buses != nullptr)
                g_buses->DestroyEffect(effect);
            effect = nullptr;
        }
}
