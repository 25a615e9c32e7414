#pragma once
// Questions game code asks about the world and the small changes it makes to it: the camera's look
// direction, whether the world runs, the stage's collision and model nodes switched by name, a node matrix
// of an actor's model, and walks over the global object list (the actor list). Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/system/util/GameVector.h"

class Actor;
class CommonCharacter;
class GcCollObject;
class ModelNode;

// The game camera's target minus its eye, normalised; zero when the two coincide.
void GetCameraLookDirection(Vec4* out);
// False only while the actor manager has a player that holds the world still (its freeze-exempt byte
// clear).
bool IsWorldRunning();

// The node of that name in the stage's collision model: its enabled flag (the top flag bit) set to shown,
// and its collision object's enabled bit too when it has one. True, also when there is no such node.
bool SetStageNodeShown(const char* name, bool shown);
// The same node's collision object takes value as its owner word, when it has one.
void SetStageNodeValue(const char* name, uint32_t value);
// The visible flag of the stage model's node of that name; the node, or null.
ModelNode* SetStageModelNodeVisible(const char* name, bool visible);
// The world matrix of the named node of the actor's model copied to out; false for no name, no model or no
// such node (out untouched).
bool CopyModelNodeMatrix(const char* name, Mtx34* out, Actor& actor);
// The common object of kind 1000 whose own collision model made object; null for an object no collision
// model made, or one whose model no such actor holds.
CommonCharacter* FindGimmickOfCollision(const GcCollObject* object);

// The first actor whose kind equals kind, or null.
Actor* FindObjectOfKind(int32_t kind);
// The first grunt (kinds 3 to 15) with a target marker or a marker companion, or null.
Actor* FindFirstActiveEnemy();
// Every actor's hit records reset.
void ClearAllHitRecords();
// The ankle step of every visible actor of kind 4, then the player's bike shadow.
void UpdateKind4Ankles();
