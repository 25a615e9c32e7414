#pragma once
// The damage, guard and death code's world in the running game, as far as its owners are built: the
// actor manager's no-damage bit, the heads-up display's slot-reel flags, the stage music, the third
// playable character's special, the hit sparks, blow damage, slash guard, point spark, the finishing
// blow's ring and the film filter's pulse, and the darkening of a cut body. The game flow's markers, the
// heads-up display's charge and combo state, the screen shake and hit flash, the dying camera's framing
// and the other one-shot effects keep PlainPlayerHitWorld's answers, as nothing in the program reads or
// makes what they would set (the census lists each with what is missing). A blow's screen shake is not the
// player's shake timer: that timer belongs to the hit-stop, which alone counts it down, and while it runs
// the stage's slow-motion dim is held back. Installed by the player's start-up. Main thread only.
#include "game2/player/PlayerHitWorld.h"

class GamePlayerHitWorld final : public PlainPlayerHitWorld {
public:
    constexpr GamePlayerHitWorld() = default;

    // Bit 1 of the actor manager's battle-event bits (the scripts' battle protection).
    bool IsDamageOff() override;
    // The heads-up display's reel flag of the kind.
    bool IsSlotReelBonusActive(int32_t kind) override;
    // The stage music's pitch and volume requests.
    void FadeMusic(float pitch, float volume, int32_t time) override;
    void StopStageMusic() override;
    // The third character's chain of dodges starts over.
    void ResetThirdCharacterSpecial(Player& player) override;
    // A hit spark burst: size is the streaks' speed, countA their number and countB their fade frames.
    void SpawnHitStreak(const Vec3& at, const Vec3& direction, uint32_t colour, int32_t countA, int32_t countB,
                        float size) override;
    void SpawnBlowDamage(const Vec3& at, const Vec3& direction, int32_t flag) override;
    // Kind 1, the ring, at angle 0.
    void SpawnFinishBlow(const Vec3& at, const Vec3& tip, float facing, const Vec3& base) override;
    // Scale 1.0 for a sixth of a second.
    void PulseFilm() override;
    // The refracting disc and emblem of a guarded blow, facing along yaw.
    void SpawnSlashGuard(const Vec3& at, float yaw, float scale) override;
    // Spark speed, size factor and travel factor.
    void SpawnPointSpark(const Vec3& at, float sizeA, float sizeB, float sizeC) override;
    // A damage tint that fades by fadeStep levels a frame.
    Task* CreateDamageOverlay(Actor& owner, Model* model, int32_t fadeStep, uint32_t colour) override;
};
