#pragma once
// What the player's damage, guard and death code asks of code that later work builds: the game flow's
// markers, the heads-up display's combo and charge state, the screen shake and hit flash, the dying camera
// and music, the other playable characters' special states and a few one-shot effects. Until an owner
// installs its own (SetPlayerHitWorld), every question answers as a plain game in play would (no block,
// no marker, the main task's status -1) and every action does nothing. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class Actor;
class Model;
class Player;
class Task;

class PlayerHitWorld {
public:
    // --- the game flow's markers ---
    // The global hit block: no attack reaches the player.
    virtual bool IsHitBlocked() = 0;
    // The actor manager's no-damage flag: hits land but cost no life.
    virtual bool IsDamageOff() = 0;
    // The game's no-death marker: life never falls below 1 while it is set.
    virtual bool IsDeathBlocked() = 0;
    // The player survived a blow that the no-death marker caught.
    virtual void MarkSurvived() = 0;
    // The main game task's status value; -1 while the game runs normally.
    virtual int32_t MainTaskStatus() = 0;
    // The slot reel's bonus of kind (0 to 4) is running.
    virtual bool IsSlotReelBonusActive(int32_t kind) = 0;
    // The bound effect's flag (the player is held by a binding effect).
    virtual bool IsBoundEffectOn() = 0;

    // --- the heads-up display ---
    // The charge flag of a battery charge shown on the display: true when it was set (it is then cleared).
    virtual bool TakeChargeInProgress() = 0;
    // The global charge flag cleared.
    virtual void ClearChargeFlag() = 0;
    virtual void ResetComboDisplay() = 0;

    // --- the screen ---
    virtual void StartScreenShake(int32_t duration, float speed, float amplitude, float decay) = 0;
    // The hit flash's strength and its two lengths.
    virtual void SetHitFlash(float strength, float lengthA, float lengthB) = 0;
    // The perfect guard's globals: its effect on, its index -1.
    virtual void StartPerfectGuardEffect() = 0;
    // The camera's death framing (the player's own close-camera distance is the player's to move).
    virtual void StartDyingCamera() = 0;
    // The music drops to pitch and volume over time (1/6000 s).
    virtual void FadeMusic(float pitch, float volume, int32_t time) = 0;
    // The stage's background music stopped at once.
    virtual void StopStageMusic() = 0;

    // --- the other playable characters and effects ---
    // The second playable character's special sound stopped.
    virtual void StopSecondCharacterSpecial(Player& player) = 0;
    // The third playable character's special state reset.
    virtual void ResetThirdCharacterSpecial(Player& player) = 0;
    // The impact of a blow on a player lying on the ground.
    virtual void SpawnDownImpact(const Vec3& at, float strength) = 0;
    // The slash guard's flash where a blow was guarded.
    virtual void SpawnSlashGuard(const Vec3& at, float yaw, float scale) = 0;
    // A streak of sparks along direction: colour (RGBA), two counts and a size.
    virtual void SpawnHitStreak(const Vec3& at, const Vec3& direction, uint32_t colour, int32_t countA,
                                int32_t countB, float size) = 0;
    // A point spark of three sizes.
    virtual void SpawnPointSpark(const Vec3& at, float sizeA, float sizeB, float sizeC) = 0;
    // The blow effect on a struck object, along direction.
    virtual void SpawnBlowDamage(const Vec3& at, const Vec3& direction, int32_t flag) = 0;
    // The ring of a landed finishing blow at the hit point, from the blade's tip and base and the player's
    // facing (radians).
    virtual void SpawnFinishBlow(const Vec3& at, const Vec3& tip, float facing, const Vec3& base) = 0;
    // A short pulse of the film filter at full scale.
    virtual void PulseFilm() = 0;
    // The darkening of a cut body (the "EnemyDamage" task): model fades by fadeStep from colour (RGBA);
    // null when none is made.
    virtual Task* CreateDamageOverlay(Actor& owner, Model* model, int32_t fadeStep, uint32_t colour) = 0;

protected:
    ~PlayerHitWorld() = default;
};

// A plain game in play: nothing blocks or marks anything, the main task runs normally, and no effect,
// shake or music change happens. An owner that backs only some entries derives from it, so the entries
// still waiting for their owners keep these answers.
class PlainPlayerHitWorld : public PlayerHitWorld {
public:
    constexpr PlainPlayerHitWorld() = default;

    bool IsHitBlocked() override { return false; }
    bool IsDamageOff() override { return false; }
    bool IsDeathBlocked() override { return false; }
    void MarkSurvived() override {}
    int32_t MainTaskStatus() override { return -1; }
    bool IsSlotReelBonusActive(int32_t) override { return false; }
    bool IsBoundEffectOn() override { return false; }
    bool TakeChargeInProgress() override { return false; }
    void ClearChargeFlag() override {}
    void ResetComboDisplay() override {}
    void StartScreenShake(int32_t, float, float, float) override {}
    void SetHitFlash(float, float, float) override {}
    void StartPerfectGuardEffect() override {}
    void StartDyingCamera() override {}
    void FadeMusic(float, float, int32_t) override {}
    void StopStageMusic() override {}
    void StopSecondCharacterSpecial(Player&) override {}
    void ResetThirdCharacterSpecial(Player&) override {}
    void SpawnDownImpact(const Vec3&, float) override {}
    void SpawnSlashGuard(const Vec3&, float, float) override {}
    void SpawnHitStreak(const Vec3&, const Vec3&, uint32_t, int32_t, int32_t, float) override {}
    void SpawnPointSpark(const Vec3&, float, float, float) override {}
    void SpawnBlowDamage(const Vec3&, const Vec3&, int32_t) override {}
    void SpawnFinishBlow(const Vec3&, const Vec3&, float, const Vec3&) override {}
    void PulseFilm() override {}
    Task* CreateDamageOverlay(Actor&, Model*, int32_t, uint32_t) override { return nullptr; }
};

PlayerHitWorld& GetPlayerHitWorld();
// Null puts back PlainPlayerHitWorld.
void SetPlayerHitWorld(PlayerHitWorld* world);
