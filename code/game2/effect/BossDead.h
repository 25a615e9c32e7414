#pragma once
// The boss defeat display: made by the defeat cut-scene (through its effect spawn list) when a boss falls.
// It pauses the cut-scene, leaves only the boss's own cut-scene objects on the picture (models of kind 3
// tinted red), wipes in the boss's name plate, spins in a stamp below it, lays the defeat caption over the
// screen, plays the defeat sound and unlocks the boss's store achievement; after 480 frames it lets the
// cut-scene go on. Killing it (the cut-scene's spawn list does) puts the picture, the film filter and the
// stage's colour switches back as they were. Main thread only.
#include <cstdint>
#include <string>

#include "game2/effect/EffectClock.h"
#include "game2/system/task/Task.h"
#include "libsrc2/ravav/render/GcTexture.h"

class DeadString;
class RslTable;

class BossDead final : public Task {
public:
    static constexpr int32_t kClassIndex = 126;
    static constexpr int32_t kFirstKind = 1;
    static constexpr int32_t kLastBossKind = 15;
    // The kind without a boss: no name plate, no code, no achievement.
    static constexpr int32_t kPlainKind = 16;
    static constexpr int32_t kSound = 486;
    // Clock counts (1/100 frame) at which the name and the stamp show, and after which the cut-scene goes on.
    static constexpr uint32_t kNameAt = 9000;
    static constexpr uint32_t kStampAt = 12000;
    static constexpr uint32_t kResumeAfter = 47999;

    // A display of kind with its images from table (the cut-scene's list). Never null.
    static BossDead* Create(int32_t kind, RslTable* table);
    // The achievement of kind (1 to 15), unless the game is in death-match mode.
    static void UnlockAchievement(int32_t kind);

    // The images and keys of a kind, for any game language index.
    static std::string NamePlateImage(int32_t kind, int32_t language);
    static std::string StampImage(int32_t kind, int32_t language);
    // Empty for kinds outside 1 to 15.
    static const char* BossCode(int32_t kind);
    static const char* AchievementKey(int32_t kind);

    void Update() override;
    void Draw() override;
    void OnKill() override;

    EffectClock clock;
    DeadString* overlay = nullptr;
    GcTexture nameTexture;
    GcTexture stampTexture;
    int32_t kind = 0;
    char bossCode[4] = {};
    uint8_t nameShown = 0;
    uint8_t stampShown = 0;
    float nameProgress = 0.0f;
    float stampProgress = 0.0f;
    float stampAngle = 0.0f;
    int32_t stampTurns = 0;
    // What the display switched off, given back when it ends.
    uint8_t savedStageColourOn = 0;
    uint8_t savedPersistentTint = 0;
    uint8_t savedFilmFilterOn = 0;

private:
    BossDead() : Task(kClassIndex) {}
};
