#pragma once
// Stage sound areas: the "STSD" table ("SOUND/StageSE.BIN") holds per stage a named set of areas, each a
// ground rectangle with a sound that plays while the camera is inside it or within its margin, at the
// point of the rectangle nearest the camera. The stage manager starts the stage's set; the game step
// updates the areas every tick.
//
// Table layout (offsets from the table's start, big-endian as stored, converted in place once): magic
// "STSD" ("DSTS" converted), a word not read, set count, sets offset, set record size, areas offset, area
// record size, string-area offset. Set: name offset, 16-bit area count, 16-bit first area. Area (24
// bytes): label offset, volume and pitch in percent, centre x, y, z, size x, y, z (16-bit signed), 32-bit
// margin. Every offset and count is checked against the table's size before anything is converted; a set
// of more than 256 areas is refused with the table. Main thread only.
#include <cstdint>

#include "game2/sound/SoundTable.h"

class GameSoundPlayer;

constexpr uint32_t kStageSoundMaxAreas = 256;

struct StageSoundArea {
    uint8_t playing;
    const uint8_t* record;
    int32_t soundId;
    uint32_t sound;
};

struct StageSoundState {
    SoundTable table;
    uint32_t areaCount;
    StageSoundArea areas[kStageSoundMaxAreas];
    // The sound category of area sounds: -1 until the table is loaded.
    int32_t category;
    // The stage-sound volume fade, shared with the music functions.
    float volume;
    float targetVolume;
    float volumeStep;
};

class StageSound {
public:
    // The sound layer the areas play through (not owned); null plays nothing.
    static void SetPlayer(GameSoundPlayer* player);
    // Takes the table of size bytes, converting it when stored; true when it reads "DSTS" now. A table
    // whose parts lie outside size is refused unconverted.
    static bool Init(void* table, uint32_t size);
    // Stops the area sounds, then takes the set of that exact name; false, silent, when there is none.
    static bool StartSet(const char* name);
    static void StopAll();
    // One tick: the volume fade, then every area against the camera's eye.
    static void Update();
    // Every live area sound at once to its volume x the target volume; the fade ends there.
    static void ApplyVolume();

    static StageSoundState& State();
};
