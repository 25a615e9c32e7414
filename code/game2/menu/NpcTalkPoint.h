#pragma once
// The little scene at a counter when the player steps up to the character who runs it, and again when the
// player leaves: the character plays pairs of motions (with their camera animations), the player is hidden
// while a camera animation plays, a conversation runs in the talk window and the character says goodbye.
// A plain object embedded in its owner (a counter's stage object or a menu task), which sets the name and
// the motion pairs, activates it, calls Update every frame and reads the state to know when the scene is
// over. Subclasses change single steps through the state operations.
//
// States: 0 idle, 1 arriving, 2 greeting, 3 conversation, 4 reaction, 5 waiting for the conversation to
// close, 6 farewell, 7 played, then 8 (an arriving scene) or 9 (a leaving one). A full arriving scene runs
// Activate -> 1 (18 frames) -> 2 (one frame) -> 3 -> 4 (60 frames) -> 5 -> 6 -> 7 -> 8; a leaving scene
// starts at 2 and ends in 9; a scene without conversation (talk kind 0) stays in 7. In the frame of every
// transition but 1 -> 2 the operation of the state being left runs once more, with stepStarted already
// cleared: the greeting and the farewell start their motion pair again then. Main thread only.
#include <cstdint>

#include "game2/menu/NpcMotionQueue.h"
#include "game2/ui/widgets/PhaseTimer.h"

class Actor;
class Talk;

class NpcTalkPoint {
public:
    enum TalkKind : int32_t { kNoTalk = 0, kArriving = 1, kLeaving = 2 };
    static constexpr int32_t kPairCount = 9;
    static constexpr int32_t kNameBytes = 10;
    static constexpr float kArriveFrames = 18.0f;
    static constexpr float kStateFrames = 60.0f;
    // The share of a camera animation after which the player is hidden.
    static constexpr float kConcealAt = 0.005f;

    struct MotionPair {
        int32_t a = 0;
        int32_t b = 0;
    };

    NpcTalkPoint();
    virtual ~NpcTalkPoint() = default;
    NpcTalkPoint(const NpcTalkPoint&) = delete;
    NpcTalkPoint& operator=(const NpcTalkPoint&) = delete;

    // Starts the scene: state 1 for an arriving scene, else 2, timer 0 of 18 frames; the character is looked
    // up by name unless known. Ignored while a scene plays (states 1 to 6).
    void Activate();
    void Update();
    // The pair's two motions into the queue (camera mode 2 each), to start at the next Update; a pair
    // outside the table plays nothing.
    void PlayMotionPair(int32_t pair);
    // The conversation of the label; talk keeps it, or null when none could be made.
    void StartTalk(const char* label);
    // Only while the character's motion plays: the camera handed back and the player shown.
    void ReleaseTalkCamera();
    // The transition rule: the next state at once, stepStarted cleared, timer 0 of 60 frames.
    void Transition(int32_t next);
    // Copies name, cut to 9 characters.
    void SetName(const char* name);

    int32_t State() const { return timer.state; }

    NpcMotionQueue motionQueue;
    PhaseTimer timer; // the state, its time and duration, and the pending change
    Actor* actor = nullptr;
    uint8_t stepStarted = 0;
    char npcName[kNameBytes] = {};
    MotionPair motionPairs[kPairCount] = {};
    int32_t talkKind = kArriving;
    int32_t greetPair = 1;
    // The owner sets it before Activate; pair 0 until then.
    int32_t reactPair = 0;
    int32_t farewellPair = 8;
    Talk* talk = nullptr;

protected:
    // Run by Update for states 1 to 7, in this order.
    virtual void StateArrive();
    virtual void StateGreet();
    virtual void StateTalk();
    virtual void StateReact();
    virtual void StateWaitTalkEnd();
    virtual void StateFarewell();
    virtual void StateEnd() {}

private:
    void RunState(int32_t state);
    // Once per state: the pair played and stepStarted set.
    void PlayPairOnce(int32_t pair);
};
