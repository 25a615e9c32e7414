#pragma once
// The funnel beam of one boss's beam attacks: a generic beam with its own images ("funnelbeam-" names in
// the effect table), a charge that lasts 60 updates unless chargeFirst is 0, a body 1.2 times its width, a
// beam that can also shrink toward its target, loop and finish sounds chosen by soundKind, a hit test that
// adds the beam's thickness, and a fade-out of 40 frames during which it keeps following its start and
// axis. Owners set target, chargeFirst and soundKind after set-up, test the player with HitTest and end it
// with Finish. Game thread only.
#include <cstdint>

#include "game2/chrfx/AimedBeam.h"

class FannnelBeam final : public AimedBeam {
public:
    static constexpr int32_t kClassIndex = 104;
    static constexpr int32_t kChargeUpdates = 60;
    static constexpr int32_t kHitSound = 2164;
    static constexpr int32_t kKindTwoFinishSound = 2278;

    // The task allocated and constructed, not set up: the boss sets its beams up itself.
    static FannnelBeam* Allocate();
    static FannnelBeam* Create(ModelNode* ownerNode, float speed, float width);
    static FannnelBeam* CreateAt(const Vec3& start, const Vec3& direction, float speed, float width);

    // Always charging at first. False when a batch was set up already, the rest left undone.
    bool SetUp(float beamSpeed, float beamWidth, ModelNode* node, const Vec3& from, const Vec3& along);
    // Stops the loop sound (playing 2278 flat for sound kind 2), fades the flares over 40 frames and the
    // segments over 30, stops the hit sound. Nothing on a beam already finishing.
    void Finish();
    // From now on each newly shown segment shortens the beam instead of lengthening it.
    void StartShrink() { shrink = 1; }
    // Whether the beam, not finishing, passes within radius + 1.2 x width of centre; a hit clips the beam
    // at the sphere of radius itself, marks it hit and stops its hit sound.
    bool HitTest(float radius, const Vec3& centre);
    // The loop sound of a sound kind: 2162, 2163 or 2277 for kinds 0 to 2, none (-1) for others.
    static int32_t LoopSoundOf(int32_t kind);

    void Update() override;
    void Draw() override;
    void OnKill() override;

    uint8_t chargeFirst = 1;
    int32_t soundKind = 0;
    uint8_t shrink = 0;

private:
    FannnelBeam() : AimedBeam(kClassIndex) {}
    void Charge();
    void Shoot();
};
