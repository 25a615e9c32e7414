#pragma once
// The paper bills of every money drop: one shared task, made at start-up and again whenever it is found
// gone, that flies and draws a pool of 100 bills. A bill bursts out of its drop point, rises and falls
// tumbling, then homes in on the player and is absorbed, or drifts away and fades. The bills share one
// flight sound, which the bill released last stops when it ends; it is silent while a stage other than the
// running one is shown or the pause menu is open. When every bill flies, further pieces are not shown.
// Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/system/task/Task.h"

class EffectPaperMoney;

struct PaperMoneyBill {
    enum State : int32_t { kLaunch = 0, kRise, kFall, kHomeIn, kAbsorb, kDrift, kEnd };

    int32_t state = kLaunch;
    uint8_t live = 0;
    Vec3 position{};
    Vec3 angles{};
    Vec3 velocity{};
    int32_t alpha = 255;
    float scale = 1.0f;
    int32_t timer = 0;
    int32_t row = 0;
    int32_t column = 0;
    uint8_t homeIn = 1;
    EffectPaperMoney* owner = nullptr;
    int32_t index = 0;

    // Back to a fresh bill at the origin, not live, with a random image of the sheet (two C-library draws).
    void Reset();
    // One update; false once the bill has ended.
    bool Step();
};

class EffectPaperMoney final : public Task {
public:
    static constexpr int32_t kClassIndex = 152;
    static constexpr int32_t kCapacity = 100;
    static constexpr int32_t kPickupSound = 531;
    static constexpr int32_t kFallFrames = 80;
    static constexpr int32_t kHomeFrames = 110;
    static constexpr int32_t kDriftFrames = 240;

    // Takes the first bill that is not live, placed at position with the drop's home-in flag, and counts it;
    // false when all of them fly.
    bool Release(const Vec3& position, uint8_t homeIn);
    // The flight sound may be heard: no stage, or the running stage (17), and the pause menu closed.
    static bool SoundsAudible();

    void Update() override;
    void Draw() override;

    int32_t liveCount = 0;
    int32_t capacity = kCapacity;
    PaperMoneyBill bills[kCapacity];
    uint32_t sound = 0;
    bool holdsSound = false;
    int32_t lastIndex = -1;

private:
    friend EffectPaperMoney* GetPaperMoney();
    EffectPaperMoney();
};

// The shared bill task, made when the one kept is gone.
EffectPaperMoney* GetPaperMoney();
