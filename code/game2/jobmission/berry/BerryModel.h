#pragma once
// A model of the shooting mini-game as its actors use it: placed from the actor's position and rotation,
// stepped once a frame, playing the motions of its motion table, tinted, and with named nodes that an actor
// reads the position of, turns, shows or hides. Nodes are indices, -1 for a name the model lacks; an
// operation on node -1 does nothing (reads give the origin and "hidden").
#include <cstdint>
#include <memory>

#include "console/mtx/MtxTypes.h"

class BerryModel {
public:
    virtual ~BerryModel() = default;
    // Copies position and rotation (radians, x y z) into the model at scale 1.
    virtual void SetPose(const Vec3& position, const Vec3& rotation) = 0;
    // Advances the motion and rebuilds the matrices.
    virtual void Advance() = 0;
    // Plays motion n of the table with blend 0.2 from frame 0; nothing when the table has no motion n.
    virtual void PlayMotion(int32_t n, bool loop, float speed) = 0;
    // False once a motion played once has reached its end (and when none plays).
    virtual bool MotionPlaying() = 0;
    // RGBA, red in the top byte.
    virtual void SetColor(uint32_t rgba) = 0;
    virtual int32_t FindNode(const char* name) = 0;
    // The node's world position.
    virtual Vec3 NodePosition(int32_t node) = 0;
    virtual bool NodeShown(int32_t node) = 0;
    virtual void SetNodeShown(int32_t node, bool shown) = 0;
    // Rotation of the node (radians, x y z) in its parent.
    virtual void SetNodeRotation(int32_t node, const Vec3& rotation) = 0;
    virtual void Draw() = 0;
    // Makes the model's light nodes the scene's lights.
    virtual void UseLights() = 0;
};

// Where the play stage gets its models: item n (0..9) of the list's "ENEMY" table with the motions of
// motion table 0 (none), 1 ("ENEMYMOT") or 2 ("ENEMYMOT2"), and the scrolling backdrop ("STAGE" item 2
// with "STAGEMOT" item 2). Null when the list lacks the item.
class BerryModels {
public:
    static constexpr int32_t kNoMotions = 0, kBossOneMotions = 1, kBossTwoMotions = 2;
    virtual std::unique_ptr<BerryModel> Enemy(int32_t index, int32_t motionTable) = 0;
    virtual std::unique_ptr<BerryModel> Backdrop() = 0;

protected:
    ~BerryModels() = default;
};
