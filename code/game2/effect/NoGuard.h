#pragma once
// The warning of an attack that cannot be guarded: short red line streaks that appear at random points
// around a character and fly into it, half drawn additively (bright) and half subtractively (dark cuts in
// the picture). A character makes one for itself at set-up, keeps it for its life, and emits on every tick
// of an attack's warning window. The streaks follow the character's live position vector, which must
// outlive the task. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/effect/GlowStreaks.h"
#include "game2/system/task/Task.h"

class NoGuard final : public Task {
public:
    static constexpr int32_t kClassIndex = 31;
    static constexpr int32_t kPoolSize = 60;
    // Streaks each emission adds to each of the two lists, pool permitting.
    static constexpr int32_t kPerEmit = 4;
    static constexpr int32_t kBright = 0;
    static constexpr int32_t kDark = 1;

    // Set up, active and drawn, with all 60 records free, following owner (not owned).
    static NoGuard* Create(const Vec3* ownerPosition);

    // Up to 4 bright streaks, then up to 4 dark ones, while free records last; nothing unless set up.
    // Always false.
    bool Emit();

    void Update() override;
    void Draw() override;
    void OnKill() override;

    // The effect flags byte is the set's: set up 0x08, active 0x10, drawn 0x20, held 0x40.
    GlowStreakSet streaks;
    float startSpeed = 0.8f;
    GlowStreak* pool = nullptr;

private:
    explicit NoGuard(const Vec3* ownerPosition);
    void AddStreak(int32_t list);
    void DrawList(int32_t list);
};
