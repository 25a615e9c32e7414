#pragma once
// What the generic beam and the funnel beam share: a beam from a start point (an owner's model node, or a
// point given at set-up) aimed at a target point, along the node's +Z axis or along a fixed direction, in
// that order of preference; a charge ball with streaming particles; segments that grow one per update;
// flares that flicker at both ends; clipping at spheres and at the stage. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/chrfx/BeamParts.h"
#include "game2/chrfx/CharEffectTask.h"

struct ModelNode;

class AimedBeam : public CharEffectTask {
public:
    enum State : int32_t { kCharging = 0, kFiring = 1, kFinishing = 2 };

    Vec3 start = {0, 0, 0};
    Vec3 end = {0, 0, 0};
    ModelNode* ownerNode = nullptr; // kept alive by the owner while the beam runs
    int32_t state = kCharging;
    float length = 0.0f;
    uint8_t hit = 0;      // set by the first stage or sphere hit, never cleared; the end flares are then x3
    float speed = 1.0f;   // one segment is 10 x speed long
    float width = 1.0f;   // half width of the beam and size of the particles
    const Vec3* target = nullptr; // owned by the owner; set after creation
    Vec3 direction = {0, 0, 0};   // unit; used without a target and an owner node
    Vec3 prevStart = {0, 0, 0};
    int32_t chargeCount = 0;
    float chargeSize = 0.0f;
    uint32_t loopSound = 0;
    uint32_t hitSound = 0;

    BeamFlares flares;
    BeamSegments segments;
    BeamParticles particles;

    // Clips the beam at a sphere: the shown segments of strip 0 that reach past it are cut back to it (all
    // four strips alike) or hidden when a whole segment lies past it; length, the end and the end flares
    // follow.
    void ClipAtSphere(const Vec3& centre, float radius);

protected:
    explicit AimedBeam(int32_t classIndex) : CharEffectTask(classIndex) {}
    ~AimedBeam() = default;

    // Segment length.
    float SegmentLength() const { return 10.0f * speed; }
    // The beam's axis, and the turn its cross-sections take: toward the target (unit unless the target lies
    // within 0.0001 of the start in every component; turned from +Z onto the axis), along the owner node's
    // +Z axis (turned by the node's world rotation) or along direction (not turned).
    Vec3 Axis(Mtx34* turn, bool* turned) const;
    // The start point of the owner node's world matrix, when there is a node.
    void FollowOwner();
    // The cross-sections of the four strips for half width w, turned as Axis says; then the quads laid
    // (BeamSegments::Lay). Whether strip 0 showed a quad.
    bool LaySegments(float w, bool lay, bool show);
    // end = start + axis x length, and the end flares there.
    void PlaceEnd();
    // The ray test against the stage along the axis (a target on the start point gives the axis with its x
    // replaced by 1): when the nearest hit lies no farther from the start than the end does, the beam is
    // clipped a width short of it, marked hit, and true is returned with the hit object.
    bool ClipAtStage(GcCollObject** object);
    // The charge ball: one draw of 0 to 40 sets the half size (70 + j) x chargeSize x 0.01.
    float ChargeBallHalf() const;
    // The flares' flicker with the width as scale, three times larger at the end after a hit.
    void FlickerFlares();
    // Quad fades of P, A, B, C, D and S in this order.
    void StepFades();
    // Both live sounds moved to the end.
    void MoveSounds();
    // Fire and finish sounds stopped; textures of A, B, S and P released.
    void ReleaseBeam();
    // The layers set up in the beams' order: flares (flare, second), segments (body), particles (particle);
    // false as soon as a batch was set up already.
    bool SetUpLayers(const EffectImage& flare, const EffectImage& second, const EffectImage& body,
                     const EffectImage& particle);
    // Flares at the start (half size 2 x width) and segments hidden, all fading in.
    void ResetSprites();
    // The segment-versus-sphere test of the beam's current extent.
    bool Touches(const Vec3& centre, float radius) const { return BeamSegmentTouchesSphere(start, end, centre, radius); }
};
