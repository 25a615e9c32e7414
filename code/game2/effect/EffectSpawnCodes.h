#pragma once
// The effect spawn list's tables and its effect creation by id (EffectSpawnList.h): the 167 effect codes,
// the blood sites and finish models of the gore ids, and the reading of a record's channels. Main thread
// only.
#include <array>
#include <cstdint>

class Model;
class RslTable;
class Task;
struct EffectRecord;

// Ids with a meaning of their own to the list.
constexpr int32_t kPlayerBladeId = 1;
constexpr int32_t kFirstBossDefeatId = 11;
constexpr int32_t kLastBossDefeatId = 25;

// Index = effect id; 8 characters and a terminator each.
using EffectSpawnCode = std::array<char, 9>;
const std::array<EffectSpawnCode, 167>& EffectSpawnCodeTable();

// The model key and node name of a blood id (73 to 140); false for any other id.
bool EffectSpawnBloodSite(int32_t id, const char** model, char node[8]);
// The model key of a finish id (141 to 158); null for any other id.
const char* EffectSpawnFinishModel(int32_t id);

// Channel n of the record's track; null when the record has no track or the track no such channel.
const float* EffectRecordChannel(const EffectRecord* record, int32_t channel);
float EffectRecordChannelOr(const EffectRecord* record, int32_t channel, float fallback);

// The effect of a table id (0 to 166) made from the record; null when nothing was made.
Task* CreateTableEffect(int32_t id, EffectRecord* record, Model* defaultModel, RslTable* resources);
// The player's blade spawned for a record, switched and sized by the record's channels 9 and 7.
void DriveSpawnedBlade(Task* blade, const EffectRecord* record);
