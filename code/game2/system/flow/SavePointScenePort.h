#pragma once
// The props and animation of the save-point scene as the game flow stages it: the stage's save resources,
// the prop model, the player's model, part and event motions, the stage model's save-point nodes and
// motion, the game camera and the scene's sounds. The player, stage, camera and sound code stands behind
// it; without one installed a save-point request waits.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class Motion;
class RslTable;

class SavePointScenePort {
public:
    // The stage's "SAVERSL" item opened as a table; null without one.
    virtual RslTable* SaveResources() = 0;
    // The current player character.
    virtual int32_t Character() = 0;
    virtual void ClearInteractionTarget() = 0;
    // The pad's vibration setting.
    virtual void SetVibration(bool on) = 0;

    // The prop from the table's "MODEL" item n; false when it cannot be built.
    virtual bool BuildProp(RslTable* resources, int32_t item) = 0;
    virtual void ReleaseProp() = 0;
    // The prop wearing the player's character texture ("PIX0000" replaced), attached to the player model.
    virtual void AttachPropToPlayer() = 0;
    virtual void DetachProp() = 0;
    virtual void SetPropVisible(bool visible) = 0;
    virtual bool PropVisible() = 0;
    // The player's own model (its name kept) replaced by the prop, and given back.
    virtual void ReplacePlayerModel() = 0;
    virtual void RestorePlayerModel() = 0;
    virtual void SetPlayerPartVisible(int32_t part, bool visible) = 0;
    virtual bool PlayerPartVisible(int32_t part) = 0;

    // The stage model's node: its world position and the stage model's yaw plus the node's; false without it.
    virtual bool StageNode(const char* node, Vec3* position, float* yaw) = 0;
    // The player stood at position as every placement on the ground stands an actor (its capsule 8 lower),
    // turned to yaw.
    virtual void PlacePlayer(const Vec3& position, float yaw) = 0;

    // The player's event motion (blend, speed 1), named; false when the player refuses it.
    virtual bool PlayPlayerMotion(Motion* motion, const char* name, float blend) = 0;
    virtual void PlayStageModelMotion(Motion* motion) = 0;
    // The player's current motion: its frame, and whether it has ended.
    virtual float MotionFrame() = 0;
    virtual bool MotionEnded() = 0;
    virtual void EndPlayerMotion() = 0;
    virtual void RestoreDrawModel() = 0;

    virtual int32_t CameraMode() = 0;
    virtual void SetCameraMode(int32_t mode) = 0;
    // A random camera cut of the motion placed at the player, turned by yaw; stopped.
    virtual void PlayCameraCut(Motion* motion, float yaw) = 0;
    virtual void StopCameraCut() = 0;

    // A sound's handle (-1 none); whether it plays; stopped.
    virtual int32_t PlaySound(int32_t sound) = 0;
    virtual bool SoundPlaying(int32_t handle) = 0;
    virtual void StopSound(int32_t handle) = 0;

protected:
    ~SavePointScenePort() = default;
};
