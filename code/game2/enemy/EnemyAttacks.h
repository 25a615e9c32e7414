#pragma once
// What the enemies do to the player and ask of it: a hit that the player's guard cannot turn aside, a share
// of the equipped blade's battery, and the small tests of the player's current motion that the enemy AI
// asks every frame. All act on the actor manager's player (through EnemyPlayer) and do nothing, or answer
// false, without one. Game thread only.
#include <cstdint>

class Actor;

// The player's damage with flags 0x88 (no reaction motion of its own) while its enemy-hit flag is set;
// the flag is clear again afterwards. Answers the player's body, or null.
Actor* PlayerHitByEnemy(float damage, Actor* attacker);
// Drains (int)(the equipped blade's capacity x fraction).
void DrainPlayerBattery(float fraction);
// Motions 53 to 68, 119 and 791.
bool IsPlayerInDamageMotion();
// Motion 126.
bool IsPlayerInEventMotion();
bool IsPlayerBusy();
bool IsPlayerInHitWindow();
// The current frame of the player model's first motion slot while busy; -1 otherwise.
int32_t GetPlayerMotionFrame();
// Busy, and the model's frame-info channel 0 is 2.
bool IsPlayerAttackActive();
// A side step (motions 28 to 31) at its frame 2.
bool IsPlayerSideStepAtFrame2();
// A side step (the rolls, motions 28 to 31) at any frame.
bool IsPlayerRolling();
// A hit reaction: motions 53 to 56, 65 and 66.
bool IsPlayerInHitReactionMotion();
// Lying down: motions 59, 63, 67, 68, 119 and 791.
bool IsPlayerDownMotion();
// The player guards (a guard or guard-hit motion).
bool IsPlayerGuarding();
// The player model's frame-information channel 0 (the key of its current motion); -1 without one.
int32_t PlayerMotionKey();
// Not down (57 to 64 but 59 and 63), hittable, not grabbing, throwing or finishing, and no grunt holds it.
bool CanGruntAttackPlayer();
// Every grunt in life state 0 to state 35.
void SendIdleGruntsToPerformIll();
// Every fighting grunt dies once out of the camera's view.
void RequestFightingGruntsDeathOutOfCamera();
