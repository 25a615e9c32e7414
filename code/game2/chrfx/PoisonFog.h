#pragma once
// The poison cloud of a poison-spitting boss: up to 1000 green smoke puffs, each sent out of the boss's
// emitter node in a fan about a yaw, slowing, swelling from 2 to 18 units, turning slowly, lingering 800
// updates at full strength and fading over the next 60. The boss emits puffs, asks whether a sphere touches
// the cloud (its damage test), where the cloud's centre is, pushes it about and may clear it; the cloud
// never ends by itself (its owner sets the kill request). Puffs draw additively as camera-facing quads
// from cells of a 4 x 2 atlas ("poisonfog-smoke.BIN" of the effect table). Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/chrfx/CharEffectTask.h"

struct ModelNode;

class PoisonFog final : public CharEffectTask {
public:
    static constexpr int32_t kClassIndex = 86;
    static constexpr int32_t kPuffs = 1000;
    static constexpr float kBaseScale = 2.0f;
    static constexpr float kMaxScale = 18.0f;
    static constexpr float kBaseAlpha = 255.0f;
    static constexpr int32_t kHumSound = 1633;
    static constexpr uint32_t kFadeAge = 800;
    // The cloud colour at full alpha.
    static constexpr uint8_t kFogR = 46, kFogG = 176, kFogB = 112;

    struct Puff {
        uint8_t alive = 0;
        Vec3 position = {0, 0, 0};
        Vec3 velocity = {0, 0, 0}; // per update
        float scale = 0.0f;        // half size of the quad
        float angle = 0.0f;        // roll about the view axis, radians
        float alpha = 0.0f;        // 0 to 255
        uint32_t age = 0;          // updates lived
        uint32_t hum = 0;          // the puff's positioned sound, or 0
    };

    // A cloud emitting from the world translation of emitter (kept alive by the owner).
    static PoisonFog* Create(ModelNode* emitter);

    // The first dead puff sent out along +Z turned by yaw plus -15 to 15 whole degrees (one game random
    // draw), at 1.1 units per update, with its hum when asked; false, with nothing changed and no draw, when
    // all 1000 live.
    bool Emit(float yaw, bool withSound);
    // Whether some live puff reaches the sphere: (scale x 0.6 + radius) squared above the squared distance.
    bool Touches(float radius, const Vec3& point) const;
    // The mean position of the live puffs; false, out untouched, when none lives.
    bool GetCentre(Vec3* out) const;
    // Every live puff older than 3 updates moved by vector x strength x min((age - 3) x 0.1, 1): young puffs
    // stay where they are, and from age 13 on a puff takes the whole push.
    void Push(float strength, const Vec3& vector);
    // Every live puff dies at once, its hum stopped (a hum left playing would have no owner to stop it).
    void Clear();
    bool KillIfEnded() { return HandleKillRequest(); }

    void Update() override;
    void Draw() override;
    // Releases the texture and stops the hums of the puffs still alive.
    void OnKill() override;

    ModelNode* emitter = nullptr;
    int32_t liveCount = 0;
    GcTexture smoke;
    Puff puffs[kPuffs];

private:
    PoisonFog() : CharEffectTask(kClassIndex) {}
    void SetUp(ModelNode* node);
};
