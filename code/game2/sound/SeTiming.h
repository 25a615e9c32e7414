#pragma once
// Sound-effect timing: the "STMD" table ("SOUND/SETiming.BIN") lists per motion name the frames at which
// sound labels play. A model starts an instance when a motion starts in a slot, feeds it the motion's
// frame every tick and stops it when the slot changes motion; each entry plays once as the frame reaches
// it (again after the frame goes back), positioned at the model, through the game's sound layer.
//
// Table layout (offsets from the table's start, big-endian as stored, converted in place once): magic
// "STMD" ("DMTS" converted), a word not read, record count, records offset, record size, entries offset,
// entry size (above 8 bytes an entry carries volume and pitch), string-area offset. Record: name offset,
// 16-bit entry count, 16-bit first entry. Entry: frame, label offset, 16-bit volume and pitch in percent.
// Every offset and count is checked against the table's size before anything is converted.
//
// Handles: 0xAA in the top byte, a 16-bit serial, the instance index in the low byte; a handle whose
// instance was stopped stays stale. Main thread only.
#include <cstdint>

#include "game2/sound/SoundTable.h"

class GameSoundPlayer;

constexpr uint32_t kSeTimingInstances = 128;
constexpr uint32_t kSeTimingHandles = 8;
constexpr uint32_t kSeTimingVariables = 8;
// Entries of one record, as many as the played masks have bits.
constexpr uint32_t kSeTimingMaxEntries = 64;

// Called for each sound an instance plays, before it starts: sound handle, label, the instance's value
// (the character whose motion plays it, for the models' sound-event handler).
using SeTimingCallback = void (*)(uint32_t sound, const char* label, void* value);

struct SeTimingInstance {
    uint8_t inUse;
    int32_t record;
    const float* position;
    float lastFrame;
    uint16_t serial;
    uint32_t played[2];
    uint32_t sounds[kSeTimingHandles];
    int32_t soundIds[kSeTimingHandles];
    uint32_t soundCount;
    int16_t variables[kSeTimingVariables];
    uint16_t variableMask;
    uint32_t variableCount;
    SeTimingCallback callback;
    void* callbackValue;
};

struct SeTimingState {
    uint16_t serial;
    // Sounds whose archive user parameter has this bit set stop with their instance.
    uint32_t stopBit;
    SoundTable table;
    uint32_t liveCount;
    SeTimingInstance instances[kSeTimingInstances];
    // The sound category of timed sounds: -1 until the table is converted.
    int32_t category;
};

class SeTiming {
public:
    // The sound layer the instances play through (not owned); null plays nothing.
    static void SetPlayer(GameSoundPlayer* player);
    static void Reset();
    // Resets and takes the table of size bytes, converting it when stored; true when it reads "DMTS" now.
    // A table whose header, records, entries or string area lie outside size, or with a record of more
    // than 64 entries, is refused unconverted.
    static bool Init(void* table, uint32_t size);
    static int32_t FindRecord(const char* name);
    // -1 for a record out of range or when every instance is in use. Entries below the start frame count
    // as played. position: three floats the sounds are placed at, or null.
    static int32_t Start(int32_t record, const float* position, float startFrame);
    // Plays the entries the frame has reached; writes each played sound's archive id to ids (room for 64)
    // and their number to count, when given.
    static void Update(int32_t handle, int32_t* ids, float frame, int32_t* count);
    static void Stop(int32_t handle);
    static void SetCallback(SeTimingCallback callback, void* value, int32_t handle);
    // Every sound the instance plays afterwards gets sequence variable index = value.
    static void SetVariable(int32_t index, int32_t handle, int16_t value);

    static SeTimingState& State();
};
