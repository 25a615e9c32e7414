#pragma once
// What the homing missile asks of the effects and the stage beyond its own task: its flame trail and the
// ripple of a water hit (the effects' flame emitter and ripple, installed at start-up), and the ground under
// an explosion with the marks left there, and the ground's reaction to a boss's blow (the stage-wide ground
// installed at start-up, which a stage's own ground, the flower field's gimmick, overrides while its stage
// runs). Until an owner is installed the flame
// makes no task, no ripple appears and no ground is found. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class Task;

class MissileFlames {
public:
    // A flame emitter at position (colour 0xRRGGBBAA, the particles' speed and size, their fade-out frames)
    // that the missile moves and feeds while the trail lives; null when none is made.
    virtual Task* CreateFlame(const Vec3& position, uint32_t colour, float speed, float size, int32_t frames) = 0;
    // The emitting switch of a flame made here.
    virtual void SetFlameEmitting(Task* flame, bool emitting) = 0;
    // Moves the flame to position, pointing along direction, and emits one particle there.
    virtual void EmitFlame(Task* flame, const Vec3& position, const Vec3& direction) = 0;
    // A ripple on the water at position.
    virtual void SpawnRipple(const Vec3& position) = 0;

protected:
    ~MissileFlames() = default;
};

class MissileGround {
public:
    // The ground under point (a vertical test from 1000 above to 1000 below) and the index of its material
    // in the stage's ground material list; false when there is none.
    virtual bool ProbeGround(const Vec3& point, Vec3* ground, int32_t* material) = 0;
    // count ground marks at point, value their strength.
    virtual void SpawnGroundMarks(float value, const Vec3& point, int32_t count) = 0;
    // What a heavy blow on the ground at point raises, by the ground's own kind (the bosses' stamps and
    // landings); nothing where the ground has no such reaction.
    virtual void SpawnGroundReaction(const Vec3& point) = 0;

protected:
    ~MissileGround() = default;
};

MissileFlames& GetMissileFlames();
// Null puts back the one that makes nothing.
void SetMissileFlames(MissileFlames* flames);
// The program's flames: the effects' flame emitter and ripple.
void InstallMissileFlames();
// The stage's own ground while one is set, else the stage-wide one, else the one that finds no ground.
MissileGround& GetMissileGround();
// A stage's own ground; null puts back the stage-wide one.
void SetMissileGround(MissileGround* ground);
// The ground of every stage (null: none).
void SetStageWideMissileGround(MissileGround* ground);
