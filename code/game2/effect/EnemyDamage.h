#pragma once
// The tint over a struck character's model: it starts in the tint colour and fades back to white by a
// rate a frame; once white the task ends itself and clears its owner's damage-tint field when that still
// records it. No geometry. Main thread only.
#include <cstdint>

#include "game2/system/task/Task.h"

class Actor;
class Model;

class EnemyDamage final : public Task {
public:
    static constexpr int32_t kClassIndex = 65;
    static constexpr int32_t kWhite = 255;

    // Rate 127 / max(frames, 1) (whole levels, at least 1); colour red in the top byte, then green and blue.
    static EnemyDamage* Create(Actor* owner, Model* model, int32_t frames, uint32_t colour);
    // The same with the rate given directly (at least 1).
    static EnemyDamage* CreateAtRate(Actor* owner, Model* model, int32_t rate, uint32_t colour);

    // (c x (255 - level) + 255 x level) / 255 for each channel, alpha 255.
    static uint32_t TintAt(uint32_t colour, int32_t level);

    void Update() override;

    Actor* owner = nullptr;
    Model* model = nullptr;
    int32_t rate = 0;
    uint32_t colour = 0;
    int32_t level = 0;

private:
    EnemyDamage();
    void End();
};
