#pragma once
// The eye beam: a straight beam fired from a model node along a fixed yaw, with flickering flares at both
// ends ("eyebeam-" images of the effect table), four textured strips that grow one 20-unit segment per
// update, a stage test that stops it at the first wall, a sphere test for its owner and a flat loop sound.
// No charge, no particles, no target. Its owner ends it with Finish (fades of 40 and 30 frames, after which
// it asks for its own kill) or kills it. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/chrfx/BeamParts.h"
#include "game2/chrfx/CharEffectTask.h"

struct ModelNode;

class DestBeam final : public CharEffectTask {
public:
    static constexpr int32_t kClassIndex = 75;
    static constexpr int32_t kLoopSound = 1742;
    static constexpr float kSegmentLength = 20.0f;
    enum State : int32_t { kFiring = 0, kFinishing = 1 };

    // From node (kept alive by the owner) along yaw (radians).
    static DestBeam* Create(ModelNode* ownerNode, float yaw);

    // False when a batch was set up already, the rest left undone.
    bool SetUp(ModelNode* node, float beamYaw);
    // Fades the flares over 40 frames and the segments over 30; nothing on a beam already finishing. Always
    // false.
    bool Finish();
    // Whether the beam, not finishing, touches the sphere; with stick 1 a hit also clips the beam at the
    // sphere and marks it hit.
    bool HitTestSphere(const Vec3& centre, float radius, uint8_t stick);
    // The segments cut back where they reach past the sphere (all four strips alike), or hidden when a whole
    // segment lies past it; length, the end and the end flares follow.
    void ClipAtSphere(const Vec3& centre, float radius);

    void Update() override;
    void Draw() override;
    void OnKill() override;

    Vec3 start = {0, 0, 0};
    Vec3 end = {0, 0, 0};
    float yaw = 0.0f;
    ModelNode* ownerNode = nullptr;
    int32_t state = kFiring;
    float length = 0.0f;
    uint8_t hit = 0;
    BeamFlares flares;
    BeamSegments segments;
    uint32_t loopSound = 0;

private:
    DestBeam() : CharEffectTask(kClassIndex) {}
    // The unit vector of the beam: +Z turned by the yaw.
    Vec3 Along() const;
    void PlaceEnd();
    void TestStage();
    void ResetSprites();
};
