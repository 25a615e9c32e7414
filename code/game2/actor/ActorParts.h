#pragma once
// The records an Actor embeds: its knock-back and jump state, its stage contacts, blood-splash nodes and foot
// shadows. Plain data; the actor's operations fill them. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/system/util/GameVector.h"

class Actor;
class GcCollObject;
class Model;
class ModelNode;
class Motion;
class RslTable;
class Task;

// Knock-back and jump state; ResetKnockback gives the values noted.
struct ActorKnockback {
    float damage;          // 0: of the last hit taken
    int32_t reactionMotion; // 0: the reaction the last hit asked for
    int32_t word2;         // 0
    int32_t lastHitId;     // -1: the id of the last attack that hit the actor
    uint32_t hitKind;      // 0: the kind bits of the last hit
    int32_t word5;         // 0
    float kbSpeed;         // 0
    float kbDistance;      // 0
    Vec3 kbDirection;      // 0: horizontal unit direction
    float kbDeceleration;  // 0: speed lost per step
    float jumpSpeed;       // 0
    float landingSpeed;    // 0: the vertical speed the last landing of the second character ended
    float airHeight;       // 0
    float gravity;         // 0.08
    uint8_t airborne;      // 0
    int32_t word15;        // 0
};

// One contact of the last stage-collision step.
struct ActorContact {
    GcCollObject* object;
    Vec3 point;
    Vec3 normal;
    // The collision group's name: up to 8 characters, not terminated when 8 long; null without a group.
    const char* material;
    float plane[4]; // the touched surface's plane: normal and distance
    Vec3 vertices[3];
};

// The contact last recorded by any actor's collision step.
extern ActorContact g_lastActorContact;
// The ground type under the player, as its last collision step read it.
extern int32_t g_currentGroundType;

// The values of a dust burst that the effect maker's EmitAtNodes takes: the colour (0xRRGGBBAA); the
// speed, its change per frame, the size, its growth and the spin; the puff count, the hold and the fade
// frames; the direction the puffs leave along, and the random turn about each axis (radians) that scatters
// it.
struct ActorDustParameters {
    uint32_t colour;
    float values[5];
    int32_t detail;
    int32_t countA;
    int32_t countB;
    Vec3 direction = {0.0f, 1.0f, 0.0f};
    Vec3 spread = {0.0f, 0.0f, 0.0f};
};

struct ActorBloodNode {
    Task* effect;
    uint32_t effectSerial;
    ModelNode* node;
    int32_t timer;
};

// A shadow cast from a model node onto the ground plane under it.
struct alignas(16) FootShadowRecord {
    Vec4 plane = {0.0f, 1.0f, 0.0f, 0.0f};
    ModelNode* node = nullptr; // null: no shadow
    float width = 0.0f;        // half width
    float front = 0.0f;        // far end along the shadow direction
    float back = 0.0f;         // near end along the shadow direction
    // The heights above the plane between which the shadow fades out.
    float lowHeight = 1.0f;
    float highHeight = 5.0f;
};

// Foot-shadow records in 16-byte aligned storage (std::aligned_alloc); the actor frees it.
struct FootShadowStore {
    int32_t capacity;
    int32_t count;
    FootShadowRecord* records;
};

// One item of a resource list's group: entry n of the nested table of that name, or (n 0) the item of that
// name itself. Empty when absent or without data.
struct ActorResourceItem {
    void* data = nullptr;
    uint32_t size = 0;
    const char* name = nullptr;

    static ActorResourceItem Of(RslTable* list, const char* group, int32_t n);
    static int32_t Count(RslTable* list, const char* group);
    // A motion named after the item less its extension; null for a name outside 4 to 19 characters.
    Motion* MakeMotion() const;
    Model* MakeModel(int32_t slots) const;
};
