#pragma once
// What the game camera asks of the game around it: the stage (its number, collision and far-bloom model),
// the player (its model, navel and camera-motion gate), the cut-scene player's warp counter and the
// mini-demo's warp value, the actor manager's camera-cut bookkeeping and the sound listener. The stage,
// player and cut-scene code install their side here; with none installed the camera sees no stage, no
// player and no warp, and skips what needs them. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class Model;

class GameCameraScene {
public:
    // The loaded stage's number, -1 without a stage manager.
    virtual int32_t StageId() = 0;
    // The stage's collision exists (the camera's ray and segment tests need it too).
    virtual bool StageCollisionExists() = 0;
    // Switches the stage collision meant for the camera and the one meant for characters.
    virtual void SetCollisionLayers(bool camera, bool character) = 0;
    // Moves the stage's far-bloom model when it is enabled; nothing otherwise.
    virtual void MoveFarBloom(const Vec3& position) = 0;

    virtual bool PlayerExists() = 0;
    // The player's active model (null without one) and its invulnerable byte.
    virtual Model* PlayerActiveModel() = 0;
    virtual bool PlayerInvulnerable() = 0;
    virtual Vec3 PlayerNavel() = 0;
    // The player's camera-motion gate: set while a scripted camera motion holds the camera.
    virtual bool CameraMotionGate() = 0;
    virtual void SetCameraMotionGate(bool on) = 0;

    // The cut-scene player's warp counter (signed frames) and the current mini-demo's warp value.
    virtual int32_t WarpCounter() = 0;
    virtual void SetWarpCounter(int32_t frames) = 0;
    virtual void SetMiniDemoWarp(int32_t frames) = 0;

    // The actor manager's camera-cut flag, set with value when one is given, and its camera look-at
    // pointers, cleared.
    virtual void SetCameraCutFlag(const int32_t* value) = 0;
    virtual void ClearCameraLookAt() = 0;

    // The sound listener: positioned at eye, fronting target.
    virtual void SetListenerView(const Vec3& target, const Vec3& eye, const Vec3& up) = 0;

protected:
    ~GameCameraScene() = default;
};

GameCameraScene* GetGameCameraScene();
void SetGameCameraScene(GameCameraScene* scene);
