#pragma once
// The play stage of the shooting mini-game: it scrolls the backdrop, spawns the enemy-set schedule's
// records, toggles the pause, updates the actors and then the ship, and draws the playfield.
//
// Schedule: the current record's wait is its wait field x 2 frames; while the wait counter differs from it
// the counter grows by 1, and once they are equal the record is spawned when its kind, read unsigned, is
// below 100. Spawning an actor (kinds 0 to 11) moves to the next record, clears the counter and spawns at
// once every following record of wait 0. The boss marker (98) moves on too but spawns no following record
// that frame; the clear (99) and every kind that spawns nothing leave the schedule on that record for the
// rest of the game (the clear is thus repeated every frame). Nothing of this runs while paused.
#include <cstdint>
#include <memory>
#include <vector>

#include "game2/jobmission/berry/BerryActor.h"
#include "game2/jobmission/berry/BerryEnemySets.h"

class BerryShip;

class BerryStage {
public:
    enum Difficulty : int32_t { kEasy = 0, kNormal = 1, kHard = 2, kSpecial = 3 };
    static constexpr int32_t kPauseButton = 28;
    static constexpr float kScrollStart = -1000.0f;
    static constexpr float kScrollEnd = 3400.0f;

    // Models may be null (no models are made).
    BerryStage(std::vector<BerryEnemySet> records, BerryShip& ship, int32_t difficulty, BerryModels* models);
    ~BerryStage();
    BerryStage(const BerryStage&) = delete;
    BerryStage& operator=(const BerryStage&) = delete;

    void Update();
    void Draw();
    // Spawns one record; true when it made an actor (the schedule then moves on).
    bool Spawn(const BerryEnemySet& record);
    // The actor of kind 0 to 11 at (x, 0, z), appended to the list; null for other kinds.
    BerryActor* SpawnKind(int32_t kind, float x, float z, int32_t parameter);
    // EASY 1, NORMAL 2, HARD 3, SPECIAL 4.
    int32_t Multiplier() const { return difficulty + 1; }

    int32_t frame = 0;
    std::unique_ptr<BerryModel> backdrop;
    BerryShip& ship;
    BerryActorList actors;
    std::vector<BerryEnemySet> records;
    int32_t nextRecord = 0;
    int32_t waitCounter = 0;
    BerryModels* models;
    int32_t difficulty;
    float scroll = kScrollStart;
    uint8_t paused = 0;
    uint8_t bossMarker = 0;

private:
    void StepSchedule();
    // Moves past a spawned record and spawns the following records of wait 0.
    void MoveOnAndSpawnFollowing();
    int32_t RecordCount() const { return int32_t(records.size()); }
};
