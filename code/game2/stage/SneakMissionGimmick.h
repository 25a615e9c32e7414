#pragma once
// The sneak mission of stage index 29: patrol guards and searchlights built from the stage's two tuning
// texts, watched every frame. Quiet while no guard has noticed the player (state 4), caution while one has
// (5); a guard that catches the player, or a light that holds the player long enough, sounds the alarm (6).
// After the alarm's count-down the guards are removed, the music fades, the player draws the sword (7) and
// ordinary enemies are placed zone by zone (8); the zones behind the player empty as it moves on. Reaching
// the exit area stores a checkpoint once.
//
// The guard and zone tables are global (the guards find one another through them) and start empty with
// each new mission. Made by the stage's gimmick factory; main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/enemy/simple/GuardRoster.h"
#include "game2/stage/StageObject.h"

class AdjParamText;
class PatrolGuard;
class SearchLight;

// The mission's tables, shared with the guards.
struct SneakTables {
    static constexpr int32_t kGuards = 20;
    static constexpr int32_t kZones = 5;
    static constexpr int32_t kZoneEntries = 15;

    int32_t guardEntries[kGuards];
    PatrolGuard* guards[kGuards];
    int32_t zoneEntries[kZones][kZoneEntries];

    // Every entry -1, every guard null.
    void Reset();
};
SneakTables& SneakMissionTables();

class SneakMissionGimmick final : public StageObject {
public:
    static constexpr int32_t kStageIndex = 29;
    static constexpr int32_t kLights = 30;
    static constexpr int32_t kPoints = 50;
    static constexpr int32_t kAlarmCountDown = 200;
    static constexpr int32_t kCheckpointBit = 875;
    static constexpr int32_t kCautionSound = 2423;
    static constexpr int32_t kAlarmSound = 2424;
    static constexpr int32_t kFootstepSound = 2425;
    static constexpr int32_t kGuardAlertSound = 2426;
    static constexpr int32_t kFirstVoice = 46;
    static constexpr int32_t kMusicFade = 9000;
    static constexpr int32_t kNoisyFootState = 5;
    static constexpr int32_t kGuardKind = 39;
    static constexpr const char* kLightText = "Lisk/AdjParam/STG0601Snk_Light.txt";

    enum State : int32_t {
        kWaitingForStage = 0,
        kPause = 3,
        kQuiet = 4,
        kCaution = 5,
        kAlarm = 6,
        kFightStarting = 7,
        kFight = 8,
    };

    // The tables reset; the reader made, unnamed.
    SneakMissionGimmick();
    // Kills the lights, then deletes the reader.
    ~SneakMissionGimmick() override;

    void Update() override;
    void DrawLate() override {}

    // The patrol text of a difficulty (0 to 2; others take 0's).
    static const char* PatrolText(int32_t difficulty);
    // Builds the lights, then the guards, from the stage's texts.
    void LoadLights();
    void LoadGuards();
    // Once: the alarm sound, the lights near the player spotted, the guards near it alerted; state 6.
    void RaiseAlarm();
    // The count per alert level; the alarm at any caught guard, else caution or quiet.
    void CountGuards();
    // Each light tracks the player; a light that has held it long enough raises the alarm.
    void TestLights();
    // The guards removed, the player pushed out of walls and into the battle stance, the music fading.
    void StartFight();
    // The enemies of the difficulty, registered into the zone table.
    void PlaceReinforcements();
    // The player's zone box; a move into a higher zone sends away the enemies two or more zones behind.
    void TrackZone();

    uint8_t checkpointTaken = 0;
    int32_t state = kWaitingForStage;
    int32_t alarmCountDown = kAlarmCountDown;
    int32_t guardCount = 0;
    int32_t levelCounts[3] = {};
    SearchLight* lights[kLights] = {};
    int32_t lightCount = 0;
    uint32_t alarmSound = 0; // 0: none
    int32_t playerFootState = 1;
    uint8_t noGameOver = 0; // debug switches: suppress the alarm, and the lights' detection
    uint8_t noDetect = 0;
    AdjParamText* reader = nullptr;
    int32_t timeInState = 0;
    int32_t zone = -1;
    uint8_t voicePlayed = 0;
    int32_t previousState = kWaitingForStage;
    uint32_t fadingMusic = 0;

private:
    void StepState();
    void StepCheckpoint(const Vec3& player);
    void StepNoise();
};

// The guards' roster over the running mission (no guards while none runs), installed at start-up.
GuardRoster& SneakGuardRosterOfPlay();
