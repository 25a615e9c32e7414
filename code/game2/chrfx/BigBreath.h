#pragma once
// The cloud of a boss's breath attack: each Emit sends one puff out of the owner's mouth node along the
// node's forward axis, spread by a random turn. A puff is three camera-facing sprites, one per texture
// ("big_breath01.BIN" to "big_breath03.BIN" of the effect table), each flying its own random way; they fade
// in over 4 frames to alpha 20, grow by 0.6, spin by half a degree and slow down every update, start a
// 60-frame fade-out once older than 39 updates and free their place at alpha 0. Growth, drag and spin are
// per update; only the fades follow the clock. The task never ends by itself. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/chrfx/CharEffectTask.h"

struct ModelNode;

class BigBreath final : public CharEffectTask {
public:
    static constexpr int32_t kClassIndex = 105;
    static constexpr int32_t kPuffs = 60;
    static constexpr int32_t kLayers = 3;
    static constexpr float kStartHalf = 15.0f;
    static constexpr float kGrowth = 0.6f;
    static constexpr float kSpeed = 3.25f;
    static constexpr int32_t kDriftUpdates = 39;

    struct Layer {
        EffectQuadLayer<kPuffs> sprites;
        int32_t age[kPuffs] = {};
        Vec3 velocity[kPuffs] = {};
    };

    // A cloud coming out of ownerNode (kept alive by the owner).
    static BigBreath* Create(ModelNode* ownerNode);

    // Sends the first free puff out; nothing (and no random draw) while all 60 are in use.
    void Emit();

    void Update() override;
    void Draw() override;
    void OnKill() override;

    ModelNode* ownerNode = nullptr;
    Layer layers[kLayers];

private:
    BigBreath() : CharEffectTask(kClassIndex) {}
    bool SetUp(ModelNode* node);
};
