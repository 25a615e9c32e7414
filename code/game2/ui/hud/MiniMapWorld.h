#pragma once
// What the mini map reads of the game around it each frame: the player, the game camera, the actor list,
// the stage's event areas, the event bits, the stage index and the tick's length. CurrentMiniMapWorld
// answers the program's own view of those objects, or the world a test installed. Every query answers a
// neutral value (0, false, nothing walked) while the object behind it does not exist. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

// One actor of the actor list as the map sorts it.
struct MiniMapActor {
    int32_t kind = 0;
    int32_t commonType = -1; // the common-object entry's type for common objects, else -1
    bool onMap = false;      // the actor's map bit (set and cleared by the enemy states)
    Vec3 position{};
    float yaw = 0;
    int32_t lifeState = 0; // 2 and 3 dying or dead
};

// One event area of the stage.
struct MiniMapArea {
    int32_t markerType = -1;
    bool shown = false;    // the area stands on the current stage and shows a marker
    bool disabled = false; // the area is switched off for the map
    Vec3 position{};
};

class MiniMapWorld {
public:
    virtual Vec3 PlayerPosition() = 0;
    virtual float PlayerYaw() = 0;
    // The player's control state number; -1 without a player.
    virtual int32_t PlayerControlState() = 0;
    // The playable character 0..2.
    virtual int32_t PlayerCharacter() = 0;
    // The game camera's eye and target.
    virtual void CameraView(Vec3* eye, Vec3* target) = 0;
    // The stage manager's stage index; -1 without one.
    virtual int32_t StageIndex() = 0;
    // 60 Hz frames this tick stands for.
    virtual float FrameDelta() = 0;
    virtual bool EventBit(int32_t bit) = 0;
    // The mini-map option of the settings: the display puts the map up animated only while it is on.
    virtual bool MiniMapOption() = 0;
    // Calls visit on every actor of the actor list in list order (the player included).
    virtual void ForEachActor(void (*visit)(const MiniMapActor& actor, void* context), void* context) = 0;
    // Calls visit on every event area in list order.
    virtual void ForEachArea(void (*visit)(const MiniMapArea& area, void* context), void* context) = 0;

protected:
    ~MiniMapWorld() = default;
};

MiniMapWorld& CurrentMiniMapWorld();
// A test's world in place of the program's; null puts the program's back.
void SetMiniMapWorld(MiniMapWorld* world);
