#pragma once
// The progress record's game-wide operations: installing a loaded record, the event bits and the option
// and field accessors of scripts, menus and the HUD. Each reads or writes the MAIN task's current record
// and does nothing, or answers false or 0, while there is no MAIN task.
#include <cstdint>

struct GameProgressRecord;

// Installs a loaded record: play counters, options (with their live copies and the HUD), and unless
// keepPlayer the player's snapshot and the further object's values.
void ApplyGameProgress(const GameProgressRecord* record, bool keepPlayer);
// The live option volumes (1 the effects, 2 the music): each that differs from its live copy is stored
// and handed to the game's sound layer, which re-applies its categories.
void SetLiveOptionVolumes(int32_t volume1, int32_t volume2);
// YbGameTask::RestoreBackup of the MAIN task.
void RestoreBackup();

// Event bits 0..1023 of the current record; any other number is ignored (Check answers false).
namespace EventBits {
bool Check(int32_t n);
void Set(int32_t n);
void Clear(int32_t n);
} // namespace EventBits

// Whether the stage that filters its objects by progress places object number: numbers from 201 come with
// event bits from 944, which end at 968, so a number past 225 has no bit and is never placed; lower numbers
// always are.
bool ProgressObjectEnabled(int32_t objectNumber);

namespace ProgressOptions {
int32_t Volume1();
int32_t Volume2();
// Keeps the historical argument order: the first argument goes to volume 2.
void SetVolumes(int32_t a, int32_t b);
uint8_t Vibration();
void SetVibration(uint8_t on);
uint8_t Display();
void SetDisplay(uint8_t on);
bool Subtitles();
void SetSubtitles(bool on);
// The low bytes of a and b into 2516 and 2520.
void SetOptionBytes(int32_t a, int32_t b);
// The int16 fields at 2524 and 2528; a value outside 0..9 is not stored.
int32_t Field2524();
void SetField2524(int32_t value);
int32_t Field2528();
void SetField2528(int32_t value);
// Best value n (0..7) keeps the larger of the stored and the given value; other n are ignored.
int32_t BestValue(int32_t n);
void OfferBestValue(int32_t n, int32_t value);
// The best total of the timed side mission; an offer replaces it only when strictly larger.
int32_t BestSideMissionTotal();
void OfferBestSideMissionTotal(int32_t total);
int32_t GameLevel();
// Also the level of the next new game.
void SetGameLevel(int32_t level);
// The first play timer, live and in the record.
void ClearPlayTimer();
// The save header's completed flag; setting it also marks the record and counts on the player.
int32_t CompletedFlag();
void SetCompletedFlag(int32_t value);
// The 164 header bytes 144..307, out of and into the save header.
constexpr uint32_t kHeaderBlockOffset = 144;
constexpr uint32_t kHeaderBlockSize = 164;
void ReadHeaderBlock(uint8_t* out);
void WriteHeaderBlock(const uint8_t* in);
} // namespace ProgressOptions
