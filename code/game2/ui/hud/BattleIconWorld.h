#pragma once
// What the battle icons read of the game around them: the tick's frame delta, the player's state that
// gates the prompts and the lock-on sounds, the camera the frame is drawn with and the current mini-demo.
// CurrentBattleIconWorld answers the program's own view, or the world a test installed. Every query
// answers a neutral value (false, 0) while the object behind it does not exist. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class BattleIconWorld {
public:
    // 60 Hz frames this tick stands for.
    virtual int32_t FrameDelta() = 0;

    virtual bool PlayerExists() = 0;
    // The player fights in battle mode: the lock-on switch then sounds.
    virtual bool PlayerBattleMode() = 0;
    // The game runs in play mode with a player whose equipment is ready and who is not frozen: the light
    // ring only runs then.
    virtual bool LightsRun() = 0;
    // The player is in play and shows one of its prompt-hiding conditions (its two state flags or its
    // bound motion): the prompts and the gauge fade away meanwhile.
    virtual bool PromptsHidden() = 0;
    // The player's bound motion alone: it holds a prompt against being ended or faded.
    virtual bool PromptHeld() = 0;
    // The player's prompt-freeze flag: the arrow cycle stays at its first frame.
    virtual bool PromptCycleFrozen() = 0;

    // The eye of the camera the frame is drawn with.
    virtual Vec3 ViewPosition() = 0;
    // Screen position of a world point on the 480-line screen; false behind the camera.
    virtual bool Project(const Vec3& point, float* x, float* y) = 0;
    // A mini-demo is current and not in its state 10: the gauges stay hidden.
    virtual bool MiniDemoHidesGauges() = 0;

protected:
    ~BattleIconWorld() = default;
};

BattleIconWorld& CurrentBattleIconWorld();
// A test's world in place of the program's; null puts the program's back.
void SetBattleIconWorld(BattleIconWorld* world);
