#pragma once
// The actor of the objects the actor manager places from its common-object table: props, breakables,
// pickups and simple characters. Its resources are the stage's "OBJ%04d.RSL" list; it may carry its own
// collision model, which the player collides with like stage geometry. Hits take its life down through
// the destruction stages of its model; the last stage destroys it with the sound and effects of its
// material, drops its money or item and, with a break-away effect, throws its pieces apart. It fades while
// it stands between the camera and the player, and fades out before it despawns. Main thread only.
#include <cstdint>

#include "game2/actor/Actor.h"
#include "libsrc2/ravav/coll/GcCollModel.h"

// What a material code gives an object: its life and the sounds of a hit and of its destruction.
struct CommonMaterial {
    float maxLife;
    int32_t hitSound;     // -1 none
    int32_t destroySound; // -1 none
};

class CommonCharacter : public Actor {
public:
    static constexpr int32_t kNoMotion = 30000;
    static constexpr int32_t kDestroyedMotion = 1;

    // Visible and solid, not lockable, its body capsule out of the collision world; not loaded.
    CommonCharacter();
    // Destroys the collision model, then the actor.
    ~CommonCharacter() override;

    static CommonMaterial MaterialOf(int32_t material);

    // --- Actor operations ---
    // The stage's list "OBJ%04d.RSL" of its typeId, once the stage's resources are loaded; false without.
    bool LoadResources() override;
    // Model, motions, collision model, material and lock-on icon from the list's size bytes at data; false
    // (nothing loaded) for a list that does not open.
    bool LoadList(void* data, uint32_t size);
    bool Unload() override;
    bool PreUpdate() override { return true; }
    bool Think() override;
    bool UpdateTimers() override;
    bool Move() override;
    bool UpdateCollisionAndTransform() override;
    bool UpdateLate() override;
    bool Draw() override;
    bool ReceiveDamage(float damage, int32_t reactionMotion, int32_t guardType, int32_t attackerMotion, float knock,
                       uint32_t kindBits, const Vec3& direction, bool charged, Actor* attacker) override;
    bool PlayMotion(int32_t motion, bool loop, int32_t frame, bool force, float blend) override;
    bool CanDespawn() override;
    void SetPosition(const Vec3& at, uint8_t home, float drop) override;
    Vec3* GetNavelPositionRef() override { return &position; }
    void SetRotation(float x, float y, float z) override;
    bool CanBeHit(int32_t attackId, int32_t sameHitCheck, bool downedHit) override;
    // The stage node's parameter set: a set valid and above 0.5 protects the object from hits outside
    // mini-demos; the model takes the set.
    void SetModelDrawFlag(void* stageNode) override;
    int32_t GetMotionClass(int32_t) override { return -1; }
    bool UpdateAction() override { return false; }
    // No stage collision and never snapped to the ground.
    bool CollideWithGeometry(float) override { return true; }
    bool DropToGround(float, bool) override { return true; }
    // The bone-effect manager asked for a redraw: the late update runs.
    void OnBoneEffectsRedraw() override { needsLateUpdate = 1; }

    // --- what the actor manager asks of its actors ---
    bool MarkedForRemoval() const override { return removalMark != 0; }
    void SetRemovalMark(bool marked) override { removalMark = marked ? 1 : 0; }
    bool CanBeRemoved() override { return true; }
    // Life 0, dead, not lockable, flagged as killed by script; it marks itself for removal once finished.
    void Vanish() override;
    void TakeSpawnFields(const ActorSpawnFields& fields) override;
    void SetGroupFields(int32_t group) override { groupId = subGroupId = group; }
    void SetModelCulling(bool on) override;
    void SetModelBrightness(int32_t brightness) override;
    void SetSpecialByte(uint8_t value) override { specialByte = value; }
    void PlaceAtSpawn(const Vec3& at, const Vec3& turn, float dropHeight) override;
    void AdvanceModel(float frames) override;
    void PutOnGround(const Vec3& at) override { SetPosition(at, 1, 8.0f); }

    // The hit with a spin angle for the break (ReceiveDamage passes 0): life down by damage, the next
    // destruction stage or the destruction, the material's sound; true. A destroyed object ignores hits.
    virtual bool ReceiveHit(float damage, int32_t reactionMotion, int32_t guardType, int32_t attackerMotion, float value,
                            uint32_t kindBits, const Vec3& direction, bool charged, Actor* attacker, float spin);
    // False without a collision model; otherwise the model follows on.
    bool SetCollisionEnabled(bool on);
    // The model's alpha while it stands near the camera plane (0.45 to 1), from the game step's player
    // planes and, for a destroyed object, the time since its destruction.
    float PlaneFadeAlpha() const;

    // --- fields after the Actor's, in their order ---
    uint8_t needsLateUpdate = 0;
    GcCollModel collisionModel;
    uint8_t hasCollision = 0;
    uint8_t collisionEnabled = 0;
    uint8_t fadeActive = 0;
    uint8_t fadeIn = 1;
    float fadeDuration = 0.8f; // seconds
    float fadeLevel = 0.0f;
    float fadeTime = 0.0f;
    uint8_t planeFadeOn = 1;
    float planeFadeRange = 7.0f;
    int32_t material = -1;
    uint8_t dieWithMotion = 1;
    uint8_t stageChanged = 0;
    float breakTime = 0.0f; // seconds since destruction
    uint8_t breakMotionLoop = 0;
    uint8_t hitProtected = 0;
    float breakPower = 0.0f;
    float breakValue = 0.0f;
    float breakSpin = 0.0f;
    uint8_t exploded = 0;
    int32_t breakOffset[3] = {};
    uint8_t useBreakDirection = 0;
    Vec4 breakDirection = {};
    uint8_t canDespawn = 0;
    // What the manager sets beside: its removal mark and its special byte.
    uint8_t removalMark = 0;
    uint8_t specialByte = 0;

private:
    void Destroy(float damage, float value, float spin);
    void PlayMaterialSound(bool destroyed, Actor* attacker);
    void StepBreakAway();
};
