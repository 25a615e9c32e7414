#pragma once
// A part of a cut-scene: an effect, sound, camera, stage, model or message object in the cut-scene's
// priority list. The cut-scene task drives every object through the operations below (set-up, seeking,
// the per-step update with its part record, the four draw passes, pause and resume); each kind overrides
// the ones it needs and keeps these defaults for the rest. Destroying an object takes it out of its list
// after the kind's own releases. Main thread only.
//
// States: 5 plays to stateTime; the defaults set 6 (resumed), 7 (paused) and 8; 4 and 9 are the kinds'.
#include <cstdint>

#include "libsrc2/ravav/data/GcNode.h"

struct DemoPartRecord;

class DemoObject : public GcNode {
public:
    static constexpr int32_t kPlayingTo = 5;
    static constexpr int32_t kResumed = 6;
    static constexpr int32_t kPaused = 7;
    static constexpr int32_t kState8 = 8;

    // --- the operations after GcNode's, in their order ---
    virtual void SetFlagA(uint8_t value) { flagA = value; }
    virtual void SetTime(float) {}
    virtual bool IsReady() { return true; }
    virtual bool HandleMessage(int32_t, int32_t) { return false; }
    // The object's record of the current cut-scene data, handed over each update in states 2 to 4 and 6.
    virtual void SetPartData(const DemoPartRecord*) {}
    virtual void Update() {}
    virtual void DrawPrepass() {}
    virtual void DrawOpaque() {}
    virtual void DrawLate() {}
    // Drawn with depth test and writes off.
    virtual void DrawBackground() {}
    virtual void SetupLights() {}
    virtual float GetFrame() { return 0.0f; }
    virtual float GetLength() { return 0.0f; }
    virtual bool IsMotionEnd() { return false; }
    virtual int32_t GetPartSlot(int32_t) { return 0; }
    virtual bool Pause()
    {
        state = kPaused;
        return true;
    }
    virtual bool Resume()
    {
        state = kResumed;
        return true;
    }

    // --- shared by the kinds ---
    int32_t GetState() const { return state; }
    bool PlayTo(float time)
    {
        state = kPlayingTo;
        stateTime = time;
        return true;
    }
    bool SetStateTime(float time)
    {
        stateTime = time;
        return true;
    }
    bool SetState8()
    {
        state = kState8;
        return true;
    }
    bool IsState4() const { return state == 4; }
    bool IsState9() const { return state == 9; }
    void SetFlagB(uint8_t value) { flagB = value; }
    uint8_t GetReadyFlag() const { return readyFlag; }

    int32_t state = 0;
    float stateTime = 0.0f;
    uint8_t flagA = 0;
    uint8_t flagB = 0;
    uint8_t readyFlag = 0;
};
