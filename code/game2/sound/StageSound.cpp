/*
 * Plays sounds tied to ground rectangles near the camera, all scaled by one shared volume. Init
 * takes the table, StartSet resolves a set's records and labels into g_state.areas, and Update
 * starts, moves and stops each area's sound from the camera position. Each area points into the
 * table's memory, so that buffer must outlive the set. StageMusic writes the fade's target and
 * step into the same state, and Update moves the volume.
 */
#include "game2/sound/StageSound.h"

#include <algorithm>
#include <cstring>

#include "engine/core/ServiceCensus.h"
#include "game2/sound/GameSoundPlayer.h"
#include "game2/system/util/GameScalar.h"
#include "libsrc2/ravav/data/GcDataOrder.h"
#include "libsrc2/ravav/render/GcRenderState.h"

namespace {

constexpr uint32_t kAreaBytes = 24;

StageSoundState g_state;
GameSoundPlayer* g_player = nullptr;
const CensusEntry g_playerCensus("StageSoundPlayer", [] { return g_player != nullptr; });

int32_t Signed16(const uint8_t* p)
{
    return int16_t(SoundTableRead16(p));
}

void SwapArea(uint8_t* area, uint32_t)
{
    GcSwap32At(area);
    for (uint32_t at = 4; at < 20; at += 2)
        GcSwap16At(area + at);
    GcSwap32At(area + 20);
}

bool Live(const StageSoundArea& area)
{
    // A nonzero handle is not enough, as the sound may have ended since, so the player is asked
    // too.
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
    return g_state.table.Take(table, size, "STSD", "DSTS", kAreaBytes, kStageSoundMaxAreas, SwapArea);
}

void StageSound::StopAll()
{
    for (uint32_t i = 0; i < g_state.areaCount; ++i) {
        StageSoundArea& area = g_state.areas[i];
        if (area.playing && Live(area))
            g_player->Stop(area.sound, 0);
        // The playing flag keeps its value, but handle 0 fails Live, so an Update after this
        // prepares the sound anew.
        area.sound = 0;
    }
}

bool StageSound::StartSet(const char* name)
{
    StopAll();
    // Without a matching set the stage stays silent: the old set's areas are gone too.
    g_state.areaCount = 0;
    const SoundTable& t = g_state.table;
    for (uint32_t set = 0; set < t.GroupCount(); ++set) {
        const char* setName = t.GroupName(set);
        if (setName == nullptr || std::strcmp(setName, name) != 0)
            continue;
        // Take refuses groups above kStageSoundMaxAreas, so the count fits the array.
        g_state.areaCount = t.ItemCount(set);
        for (uint32_t a = 0; a < g_state.areaCount; ++a) {
            const uint8_t* record = t.Item(set, a);
            // Labels are looked up only here, so the player has to be set before the set starts;
            // otherwise the ids stay at -1.
            const char* label = t.String(SoundTableRead32(record));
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
        // The step's sign tells which way the fade runs. Passing the target that way lands on it
        // exactly, which ends the fade, since the test above is for equality.
        if ((g_state.volumeStep > 0 && g_state.volume > g_state.targetVolume)
            || (g_state.volumeStep < 0 && g_state.volume < g_state.targetVolume))
            g_state.volume = g_state.targetVolume;
    }
    const Vec3& eye = GcRender.cameraEye;
    const int32_t x = int16_t(TruncToInt32(eye.x)), y = int16_t(TruncToInt32(eye.y)), z = int16_t(TruncToInt32(eye.z));
    for (uint32_t i = 0; i < g_state.areaCount; ++i) {
        StageSoundArea& area = g_state.areas[i];
        const uint8_t* r = area.record;
        // Halving drops the remainder: a size of 101 around centre 200 gives 150 to 250.
        const int32_t halfX = Signed16(r + 14) / 2, halfZ = Signed16(r + 18) / 2;
        const int32_t x0 = Signed16(r + 8) - halfX, x1 = Signed16(r + 8) + halfX;
        const int32_t z0 = Signed16(r + 12) - halfZ, z1 = Signed16(r + 12) + halfZ;
        // The margin comes from the file: compared in 64 bits.
        const int64_t margin = int32_t(SoundTableRead32(r + 20));
        // With x from 150 to 250 and a margin of 20, the camera's x must lie strictly between 130
        // and 270; at 260 the sound is placed at 250.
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
            // Reached on entering the range, and also when the sound has ended while the camera is
            // still there, so it starts again. A result of 0 is retried on the next tick.
            area.sound = g_player->PrepareSound(true, area.soundId, px, float(y), pz, g_state.category);
            if (area.sound == 0)
                continue;
            g_player->SetPosition(area.sound, px, float(y), pz);
        }
        g_player->SetVolume(area.sound, 0, float(SoundTableRead16(r + 4)) / 100.0f * g_state.volume);
        g_player->SetPitch(area.sound, float(SoundTableRead16(r + 6)) / 100.0f);
        if (!area.playing) {
            // Started last, so that position, volume and pitch are already set when the sound
            // begins.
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
            g_player->SetVolume(area.sound, 0, float(SoundTableRead16(area.record + 4)) / 100.0f * g_state.targetVolume);
    }
    g_state.volume = g_state.targetVolume;
    // Not applied while volume equals the target; FadeAreaSounds sets a new step along with a new
    // target.
    g_state.volumeStep = 1.0f;
}
