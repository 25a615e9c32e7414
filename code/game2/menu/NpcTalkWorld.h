#pragma once
// What the NPC talk points read and change of the running game: the character they play motions on (found
// by its definition name), the game camera, the player's visibility, the conversation window and the event
// bits. Characters and conversations are handles the talk point keeps and compares but never looks into.
// The program installs its own at start-up; until then there is no character, no conversation and the
// player stays as it is. Main thread only.
#include <cstdint>

class Actor;
class Talk;

class NpcTalkWorld {
public:
    // The first live actor whose definition name is name; null when none.
    virtual Actor* FindActor(const char* name) = 0;
    // The actor's motion slot 0 plays.
    virtual bool IsMotionPlaying(Actor* actor) = 0;
    // Motion n in slot 0, once or looping, blended in over blend.
    virtual void PlayMotion(Actor* actor, int32_t motion, bool loop, float blend) = 0;
    // The motion's camera animation (one take), aimed at the actor when aim is set.
    virtual void PlayMotionCamera(Actor* actor, int32_t motion, bool aim) = 0;
    // The bone controller of the actor's drawn model switched on and aimed at the player's position raised
    // by height; nothing without the player or the model.
    virtual void LookAtPlayer(Actor* actor, float height) = 0;
    virtual void SetCameraMode(int32_t mode) = 0;
    // The game camera's animation: current frame / frame count, or a negative value while none plays.
    virtual float CameraAnimationProgress() = 0;
    virtual bool PlayerVisible() = 0;
    virtual void SetPlayerVisible(bool visible) = 0;
    // The game camera's animation dropped, the camera's reset raised and the look-at targets cleared.
    virtual void ResetPlayerCamera() = 0;
    // Creates and starts a conversation of the label from the loaded stage's talk messages in the current
    // language; null when none could be made or started.
    virtual Talk* StartTalk(const char* label) = 0;
    // The live conversation's state (it need not be the one this talk point started); -1 when none lives.
    virtual int32_t LiveTalkState() = 0;
    virtual bool EventBit(int32_t bit) = 0;
    virtual void SetEventBit(int32_t bit) = 0;

protected:
    ~NpcTalkWorld() = default;
};

NpcTalkWorld& GetNpcTalkWorld();
// Null puts the default back.
void SetNpcTalkWorld(NpcTalkWorld* world);
// The running game's world, installed by InstallTownCounters.
NpcTalkWorld& NpcTalkWorldOfPlay();
