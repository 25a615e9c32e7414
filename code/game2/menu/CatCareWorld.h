#pragma once
// What the cat care reads and changes of the running game besides sounds and event bits: the player's cat
// record, the player's hold, visibility and reward flag, the game camera's fixed view, the cat itself (made
// as a common object, its body, place, motions and values), the system messages of the room and the store's
// achievements. The cat is a handle the care keeps and hands back, never looks into. The program installs
// its own at start-up; until then there is no player, no cat and no message. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class Actor;
struct CatSaveRecord;

class CatCareWorld {
public:
    // The player's cat record; null without a player.
    virtual CatSaveRecord* Record() = 0;
    // The player's control (its battle-mode flag) and, when solidToo, its solid actor flag.
    virtual void SetPlayerControl(bool on, bool solidToo) = 0;
    virtual void SetPlayerVisible(bool visible) = 0;
    // The player's cat-training reward flag.
    virtual void SetRewardFlag() = 0;
    // The game camera's fixed eye and target (its mode left as it is), and one camera step when update.
    virtual void SetCameraView(const Vec3& eye, const Vec3& target, bool update) = 0;
    // Registers the cat (common object type 43) at at, turned by rotation, and spawns it; null when no
    // actor came.
    virtual Actor* SpawnCat(const Vec3& at, const Vec3& rotation) = 0;
    // Body 1, the slim one.
    virtual void SetCatSlim(Actor* cat) = 0;
    // Back to its stored home place and turn, its hold and hurt words cleared; then placed at at (history
    // reset), turned to rotation, playing motion 0 in a loop.
    virtual void ResetCatPose(Actor* cat, const Vec3& at, const Vec3& rotation) = 0;
    // Placed at at with its history reset, turned to rotation.
    virtual void PlaceCat(Actor* cat, const Vec3& at, const Vec3& rotation) = 0;
    // Motion n once, and the cat's camera motion n.
    virtual void PlayCatScene(Actor* cat, int32_t motion) = 0;
    virtual bool CatMotionPlaying(Actor* cat) = 0;
    // The cat's working copy of the weight and mood the activities read.
    virtual void SetCatValues(Actor* cat, int32_t weight, int32_t mood) = 0;
    // The labelled message of the room's "DEBUNEKO" system messages.
    virtual void StartMessage(const char* label) = 0;
    // A system message window is open.
    virtual bool MessageActive() = 0;
    virtual void UnlockAchievement(const char* key) = 0;

protected:
    ~CatCareWorld() = default;
};

CatCareWorld& GetCatCareWorld();
// Null puts the default back.
void SetCatCareWorld(CatCareWorld* world);
// The running game's world, installed with the motel room.
CatCareWorld& CatCareWorldOfPlay();
