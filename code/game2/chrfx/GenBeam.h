#pragma once
// The energy beam that bosses and enemies fire from a point of their model: an optional charge phase in
// which particles stream into a growing ball of light, then a beam that grows one segment per update, aims
// along its owner's node, toward a target point or along a fixed direction, stops at the stage and at the
// spheres its owner tests against it, flickers at both ends, plays its loop and impact sounds and fades
// out when its owner finishes it.
//
// Owners keep it in an EffectHold, set target, the sound ids, autoFire, stageTest and flashOnHit after
// creation as they need, test the player with HitTestSphere each frame (hurting the player themselves) and
// end it with Finish: it then fades over 20 frames and asks for its own kill. Game thread only.
#include <cstdint>

#include "game2/chrfx/AimedBeam.h"

class GcCollModel;
class GcCollNode;

class GenBeam final : public AimedBeam {
public:
    static constexpr int32_t kClassIndex = 99;
    static constexpr int32_t kChargeUpdates = 60;

    // The three images: the flare, the second flare (also the particles') and the beam body.
    struct Images {
        EffectImage flare;
        EffectImage second;
        EffectImage body;
    };

    // From an owner node (null: from the origin along no direction until Fire gives them), with a charge
    // phase when chargeFlag is 1.
    static GenBeam* Create(const Images& images, ModelNode* ownerNode, float speed, float width, uint8_t chargeFlag);
    // Without an owner node, from start along direction, firing at once.
    static GenBeam* CreateAt(const Images& images, const Vec3& start, float speed, const Vec3& direction, float width);
    // The images of the three roles by name from the effect table (for example "eyebeam-flash01.BIN",
    // "eyebeam-flash02.BIN", "eyebeam-line01.BIN").
    static Images FindImages(const char* flare, const char* second, const char* body);

    // False when a batch of the six layers was set up already, the rest left undone.
    bool SetUp(const Images& images, ModelNode* node, float beamSpeed, float beamWidth, const Vec3& from,
               const Vec3& along, uint8_t charge);
    // Ends a charge: false unless charging. Without an owner node the beam then starts from start along
    // along.
    bool Fire(const Vec3& from, const Vec3& along);
    // Starts the fade-out (20 frames for the flares, 16 for the segments), stops the loop and hit sounds and
    // plays the finish sound at the end. Nothing on a beam already finishing. Always false.
    bool Finish();
    // Whether the beam, firing, touches the sphere; with stick 1 it is also clipped at the sphere, marked
    // hit and its hit sound stopped. A finishing beam answers false (after clipping). With flashOnHit set
    // every hit flashes the screen.
    bool HitTestSphere(const Vec3& centre, float radius, uint8_t stick);
    // Firing, and the object the stage test hit last belongs to model's node tree.
    bool HitsCollisionModel(const GcCollModel* model) const;
    // The stage test along the beam's axis; true when it clipped the beam.
    bool TestStage();

    void Update() override;
    void Draw() override;
    void OnKill() override;

    uint8_t stageTest = 1;
    uint8_t autoFire = 1;
    uint8_t chargeFlag = 0;
    uint8_t flashOnHit = 0;
    GcCollObject* hitObject = nullptr;
    int32_t loopSoundId = -1;
    int32_t hitSoundId = -1;
    int32_t finishSoundId = -1;

private:
    GenBeam() : AimedBeam(kClassIndex) {}
    void Charge();
    void Shoot();
};

// Whether object is the collision object of node, of a node after it among its siblings, or of one of
// their descendants (depth first: each node, then its next sibling's branch, then its first child's).
bool CollTreeContains(const GcCollNode* node, const GcCollObject* object);
