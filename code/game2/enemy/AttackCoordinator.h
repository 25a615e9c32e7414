#pragma once
// The one record that every grunt shares to fight the player in turns: the list of fighting grunts, how
// many of them are in each AI state or behind the player, eight approach points on a ring around the
// player, the attack roles (at most three attackers; the others wait outside), two timed tokens that pace
// how often grunts start closing in and flanking, the grunt the player hit last, the voice gate, and the
// relay of hits while a grunt holds the player. The coordinator's task (QELsTask.h) steps it once a frame.
//
// All zero at program start; nothing resets it as a whole (Reset is for tests that share a process). A
// listed grunt stays listed while the stage runs until RemoveGrunt, which its death and unload call.
// Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class Actor;
class Zako;

struct ApproachPoint {
    float x, y, z;
    uint8_t reserved;
    float distance; // from the player, given by the grunt that reserved it last
};

struct AttackToken {
    uint8_t held;
    int32_t steps;
};

struct GrabHit {
    uint8_t pending;
    float damage;
    int32_t kind;
};

class AttackCoordinator {
public:
    static constexpr int32_t kPoints = 8;
    static constexpr int32_t kStates = 60;
    static constexpr int32_t kRanked = 30;
    static constexpr int32_t kCloseToken = 0;
    static constexpr int32_t kFlankToken = 1;
    static constexpr int32_t kOutFieldState = 21;
    static constexpr int32_t kGrabHitCooldown = 4;

    // The doubly linked list of fighting grunts.
    struct Node {
        Zako* grunt;
        Node* previous;
        Node* next;
    };

    // One frame: the scan, one wall-probe step of one grunt, the voice gate, the roles every 300 steps,
    // the grab-hit cooldown.
    void Step();
    // The tokens count down; the list is emptied unless the stage runs, then every fighting grunt not yet
    // listed is appended; the approach points follow the player.
    void Scan();
    // Recounts stateCounts from the list and answers the count of one state index (0 outside 0 to 59).
    int32_t CountInState(int32_t state);
    // Listed grunts whose view angle is above pi/2.
    int32_t CountBehindPlayer() const;
    // Ranks up to 30 grunts by patience (first, when given, ahead of all) and gives the roles.
    void AssignRoles(Zako* first);
    // The nearest free point within sqrt(10000000) whose segment from position (both raised by 5) is
    // clear, reserved at distance from the player; -1 for none.
    int32_t ReserveApproachPoint(const Vec3& position, float distance);
    // False while the token is held; else holds it for 1..7 (close) or 10..50 (flank) steps.
    bool TryTakeToken(int32_t token);
    // Every list entry that names grunt; and the last hit grunt when it is this one.
    void RemoveGrunt(const Zako* grunt);
    // Ignored while the cooldown runs; else the hit waits for the grabbing grunt and the cooldown is 4.
    void PostGrabHit(float damage, int32_t kind);
    // The waiting hit, taken; false when none waits.
    bool TakeGrabHit(float* damage, int32_t* kind);
    void SetGrab(uint8_t flag);
    // Only a grunt of the grappling kind (5) may hold the player: true and the grab set; else false.
    bool SetGrabber(Actor* actor);
    bool Contains(const Zako* grunt) const;
    // Frees the list and zeroes everything.
    void Reset();

    ApproachPoint points[kPoints];
    Node* head;
    Node* tail;
    int32_t listCount;
    int32_t stateCounts[kStates];
    int32_t gruntCount;
    int32_t stepCount;
    AttackToken closeToken;
    AttackToken flankToken;
    const Zako* lastHitGrunt;
    uint8_t grabFlag;
    Actor* grabber;
    GrabHit grabHit;
    int32_t grabHitCooldown;
    uint8_t releaseFlag;
    // Raised by the elapsed frames each step; a grunt voice through the gate needs 30 and resets it.
    int32_t voiceGate;

private:
    void Append(Zako* grunt);
    void Unlink(Node* node);
    void StepWallProbe();
};

extern AttackCoordinator Attackers;

// A grunt that fights: in none of the states 0, 29 and 36 to 47, and in life state neither 2 nor 3.
bool IsFightingGrunt(const Zako& grunt);
