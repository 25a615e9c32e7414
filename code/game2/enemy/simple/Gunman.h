#pragma once
// The gunman on a moving mount (actor kind 46): a mount that slides sideways to keep level with the
// player, with a figure on it who raises his gun for five seconds at a time and fires a bullet a second at
// the player. The gunman keeps up to 30 bullets alive and tests them himself against every actor that can
// be hit: the special target (common object 49) through its upright rectangle, any other actor through a
// small sphere. The story event 872 sends the mount away, after which the actor finishes. Its resource
// list needs three models (mount, figure, gun); with fewer it stays inert. Game thread only.
#include <cstdint>

#include "game2/enemy/simple/SimpleActor.h"
#include "libsrc2/ravav/render/GcTexture.h"

class GeneralBullet;
class ModelNode;

class Gunman final : public SimpleActor {
public:
    static constexpr int32_t kBullets = 30;
    static constexpr int32_t kLeaveEvent = 872;
    static constexpr int32_t kTargetObjectId = 49;
    static constexpr int32_t kMountSound = 2325;
    static constexpr int32_t kAlarmSound = 2324;
    static constexpr int32_t kShotSound = 2326;
    static constexpr int32_t kImpactSound = 2327;
    static constexpr int32_t kTargetHitSound = 2329;
    static constexpr float kSlideStart = 16.0f;
    static constexpr float kSlideStop = 8.0f;
    static constexpr float kAimReach = 78.0f;
    static constexpr int32_t kAimTime = 30000;
    static constexpr int32_t kShotCooldown = 6000;
    static constexpr uint32_t kNoSound = 0xFFFFFFFFu;

    // Mount states.
    static constexpr int32_t kArriving = 0;
    static constexpr int32_t kWaiting = 1;
    static constexpr int32_t kSlidingRight = 2;
    static constexpr int32_t kSlidingLeft = 3;
    static constexpr int32_t kLeaving = 4;
    // Gun states.
    static constexpr int32_t kGunDown = 0;
    static constexpr int32_t kAiming = 1;
    static constexpr int32_t kLowering = 2;

    // Faces -Z; the actor's loader; the figure and the gun made from the list's models 1 and 2 and hung
    // on the mount's "GUNMAN" node and the figure's "WPN_R" node; the skin; the arrival; the mount's loop
    // sound. True.
    bool LoadResources() override;
    // LoadResources after the actor's loader: the extra models, nodes and skin from the resource list
    // over the mount model, the start states and the loop sound.
    void SetUpFromList();
    // The skin, both extra models and the loop sound let go; then the actor's unload.
    bool Unload() override;
    // Nothing while either extra model is missing; otherwise leaving, sliding, aiming and firing, the
    // bullets' hits, and the figure's motion.
    bool Think() override;
    // The mount with the figure and gun on it, unless hidden, finished or not to be drawn.
    bool Draw() override;
    bool UpdateAction() override { return true; }
    bool UsesRootRotation() override { return true; }

    int32_t mountState = kArriving;
    int32_t gunState = kGunDown;
    int32_t aimTimer = 0;
    Vec3 playerPosition = {};
    int32_t fireCooldown = 0;
    Model* figureModel = nullptr;
    Model* gunModel = nullptr;
    ModelNode* mountNode = nullptr;
    ModelNode* muzzleNode = nullptr;
    GcTexture skinTexture = {};
    uint8_t skinLoaded = 0;
    uint8_t leaving = 0;
    // Live bullet tasks; an empty handle is a free entry.
    TaskHandle bullets[kBullets];
    uint32_t loopSound = kNoSound;
    uint8_t targetStruck = 0;

private:
    void EnterMountState(int32_t state);
    void StepSlide(float dx, int32_t start, int32_t loop, int32_t stop);
    void PlayFigure(int32_t motion, bool loop);
    void Shoot();
    void UpdateBullets();
    Vec3 NodePosition(Model* owner, ModelNode* node) const;
};
