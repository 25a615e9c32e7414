#include "game2/sound/StageSound.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "game2/sound/GameSoundPlayer.h"
#include "libsrc2/ravav/data/GcDataOrder.h"
#include "libsrc2/ravav/render/GcRenderState.h"

namespace {

constexpr uint32_t kHeaderSize = 32;
constexpr uint32_t kSetBytes = 8;
constexpr uint32_t kAreaBytes = 24;

StageSoundState g_state;
GameSoundPlayer* g_player = nullptr;

uint32_t Read32(const uint8_t* p, bool swap)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return swap ? GcByteSwap32(v) : v;
}

int32_t Read16(const uint8_t* p, bool swap)
{
    uint16_t v;
    std::memcpy(&v, p, 2);
    return swap ? GcByteSwap16(v) : v;
}

int32_t Signed16(const uint8_t* p)
{
    return int16_t(uint16_t(Read16(p, false)));
}

struct Header {
    uint32_t setCount, setsAt, setSize, areasAt, areaSize, stringsAt;
};

Header ReadHeader(const uint8_t* t, bool swap)
{
    return {Read32(t + 8, swap), Read32(t + 12, swap), Read32(t + 16, swap),
            Read32(t + 20, swap), Read32(t + 24, swap), Read32(t + 28, swap)};
}

bool Fits(const uint8_t* t, uint32_t size, bool swap)
{
    const Header h = ReadHeader(t, swap);
    if (h.setSize < kSetBytes || h.areaSize < kAreaBytes || h.stringsAt > size)
        return false;
    if (uint64_t(h.setsAt) + uint64_t(h.setCount) * h.setSize > size)
        return false;
    for (uint32_t s = 0; s < h.setCount; ++s) {
        const uint8_t* set = t + h.setsAt + uint64_t(s) * h.setSize;
        const uint32_t count = uint32_t(Read16(set + 4, swap)), first = uint32_t(Read16(set + 6, swap));
        if (count > kStageSoundMaxAreas || uint64_t(h.areasAt) + (uint64_t(first) + count) * h.areaSize > size)
            return false;
    }
    return true;
}

void Convert(uint8_t* t)
{
    for (uint32_t at = 0; at < kHeaderSize; at += 4)
        GcSwap32At(t + at);
    const Header h = ReadHeader(t, false);
    // Sets may share areas: each area is converted once.
    std::vector<bool> converted;
    for (uint32_t s = 0; s < h.setCount; ++s) {
        uint8_t* set = t + h.setsAt + size_t(s) * h.setSize;
        GcSwap32At(set);
        GcSwap16At(set + 4);
        GcSwap16At(set + 6);
        const uint32_t count = uint32_t(Read16(set + 4, false)), first = uint32_t(Read16(set + 6, false));
        if (converted.size() < first + count)
            converted.resize(first + count);
        for (uint32_t a = first; a < first + count; ++a) {
            if (converted[a])
                continue;
            converted[a] = true;
            uint8_t* area = t + h.areasAt + size_t(a) * h.areaSize;
            GcSwap32At(area);
            for (uint32_t at = 4; at < 20; at += 2)
                GcSwap16At(area + at);
            GcSwap32At(area + 20);
        }
    }
}

const char* String(uint32_t offset)
{
    const Header h = ReadHeader(g_state.table, false);
    const uint64_t at = uint64_t(h.stringsAt) + offset;
    if (at >= g_state.tableSize)
        return nullptr;
    const auto* text = reinterpret_cast<const char*>(g_state.table + at);
    return std::memchr(text, 0, size_t(g_state.tableSize - at)) != nullptr ? text : nullptr;
}

bool Live(const StageSoundArea& area)
{
    return area.sound != 0 && g_player != nullptr && g_player->IsValid(area.sound);
}

} // namespace

void StageSound::SetPlayer(GameSoundPlayer* player)
{
    g_player = player;
}

StageSoundState& StageSound::State()
{
    return g_state;
}

bool StageSound::Init(void* table, uint32_t size)
{
    g_state = StageSoundState{};
    g_state.category = -1;
    g_state.volume = g_state.targetVolume = g_state.volumeStep = 1.0f;
    auto* t = static_cast<uint8_t*>(table);
    if (t == nullptr || size < kHeaderSize)
        return false;
    const bool stored = std::memcmp(t, "STSD", 4) == 0;
    if ((!stored && std::memcmp(t, "DSTS", 4) != 0) || !Fits(t, size, stored))
        return false;
    if (stored)
        Convert(t);
    g_state.table = t;
    g_state.tableSize = size;
    return true;
}

void StageSound::StopAll()
{
    for (uint32_t i = 0; i < g_state.areaCount; ++i) {
        StageSoundArea& area = g_state.areas[i];
        if (area.playing && Live(area))
            g_player->Stop(area.sound, 0);
        area.sound = 0;
    }
}

bool StageSound::StartSet(const char* name)
{
    StopAll();
    // Without a matching set the stage stays silent: the old set's areas are gone too.
    g_state.areaCount = 0;
    if (g_state.table == nullptr)
        return false;
    const Header h = ReadHeader(g_state.table, false);
    for (uint32_t s = 0; s < h.setCount; ++s) {
        const uint8_t* set = g_state.table + h.setsAt + size_t(s) * h.setSize;
        const char* setName = String(Read32(set, false));
        if (setName == nullptr || std::strcmp(setName, name) != 0)
            continue;
        const uint32_t count = uint32_t(Read16(set + 4, false)), first = uint32_t(Read16(set + 6, false));
        g_state.areaCount = count;
        for (uint32_t a = 0; a < count; ++a) {
            const uint8_t* record = g_state.table + h.areasAt + size_t(first + a) * h.areaSize;
            const char* label = String(Read32(record, false));
            g_state.areas[a] = {0, record, label != nullptr && g_player != nullptr ? g_player->FindLabelId(label) : -1,
                                0};
        }
        return true;
    }
    return false;
}

void StageSound::Update()
{
    if (g_state.volume != g_state.targetVolume) {
        g_state.volume += g_state.volumeStep;
        if ((g_state.volumeStep > 0 && g_state.volume > g_state.targetVolume)
            || (g_state.volumeStep < 0 && g_state.volume < g_state.targetVolume))
            g_state.volume = g_state.targetVolume;
    }
    const Vec3& eye = GcRender.cameraEye;
    const int32_t x = int16_t(int32_t(eye.x)), y = int16_t(int32_t(eye.y)), z = int16_t(int32_t(eye.z));
    for (uint32_t i = 0; i < g_state.areaCount; ++i) {
        StageSoundArea& area = g_state.areas[i];
        const uint8_t* r = area.record;
        const int32_t halfX = Signed16(r + 14) / 2, halfZ = Signed16(r + 18) / 2;
        const int32_t x0 = Signed16(r + 8) - halfX, x1 = Signed16(r + 8) + halfX;
        const int32_t z0 = Signed16(r + 12) - halfZ, z1 = Signed16(r + 12) + halfZ;
        // The margin comes from the file: compared in 64 bits.
        const int64_t margin = int32_t(Read32(r + 20, false));
        if (!(x0 - margin < x && x < x1 + margin && z0 - margin < z && z < z1 + margin)) {
            if (area.sound != 0 && g_player != nullptr)
                g_player->Stop(area.sound, 0);
            area.sound = 0;
            area.playing = 0;
            continue;
        }
        const bool inside = x0 < x && x < x1 && z0 < z && z < z1;
        const float px = float(inside ? x : std::clamp(x, x0, x1)), pz = float(inside ? z : std::clamp(z, z0, z1));
        if (g_player == nullptr)
            continue;
        if (area.playing && Live(area)) {
            g_player->SetPosition(area.sound, px, float(y), pz);
        } else {
            area.playing = 0;
            area.sound = g_player->PrepareSound(true, area.soundId, px, float(y), pz, g_state.category);
            if (area.sound == 0)
                continue;
            g_player->SetPosition(area.sound, px, float(y), pz);
        }
        g_player->SetVolume(area.sound, 0, float(Read16(r + 4, false)) / 100.0f * g_state.volume);
        g_player->SetPitch(area.sound, float(Read16(r + 6, false)) / 100.0f);
        if (!area.playing) {
            g_player->StartPrepared(area.sound);
            area.playing = 1;
        }
    }
}

void StageSound::ApplyVolume()
{
    for (uint32_t i = 0; i < g_state.areaCount; ++i) {
        const StageSoundArea& area = g_state.areas[i];
        if (Live(area))
            g_player->SetVolume(area.sound, 0, float(Read16(area.record + 4, false)) / 100.0f * g_state.targetVolume);
    }
    g_state.volume = g_state.targetVolume;
    g_state.volumeStep = 1.0f;
}
