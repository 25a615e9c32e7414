#pragma once
// A poison boss's eye beam: a beam model ("poison-eyebeam.GM2" of the effect table) with a looping motion
// ("poison-eyebeamM.GA2"), hung on a node of the boss's model so that it follows the boss, tested against
// spheres along its two beam segments ("zenbu" to "atariL" and "zenbu" to "atariR"). The boss may tear it
// loose: it then stays where it was, touches nothing, shows black for one update and asks for its own kill
// on the next. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/chrfx/CharEffectTask.h"

class Model;
class Motion;
struct ModelNode;

class PoisonEye final : public CharEffectTask {
public:
    static constexpr int32_t kClassIndex = 85;
    static constexpr float kMotionBlendRate = 0.2f;

    // A beam hung on node (kept alive by the owner while the beam hangs on it).
    static PoisonEye* Create(ModelNode* node);

    // Tears the beam loose from its node: fixed where the node is now, and shaded out.
    void Release();
    // Whether the sphere meets one of the two beam segments; false once released, while the clock is not
    // alive, and for a segment whose nodes the model lacks.
    bool Touches(const Vec3& centre, float radius) const;
    bool KillIfEnded() { return HandleKillRequest(); }

    void Update() override;
    void Draw() override;
    void OnKill() override;

    ModelNode* node = nullptr;
    Model* model = nullptr; // null when the image is missing
    Motion* motion = nullptr;
    Mtx34 placement{};
    uint8_t released = 0;
    int32_t shade = 255;
    uint32_t hum = 0; // a sound the owner may keep here; stopped with the beam

private:
    PoisonEye() : CharEffectTask(kClassIndex) {}
    void SetUp(ModelNode* carrier);
    void FixAtPlacement();
};
