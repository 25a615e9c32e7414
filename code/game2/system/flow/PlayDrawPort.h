#pragma once
// The scene passes the MAIN task's draw orders: the stage, the script's objects, the model passes and the
// game utilities. The stage, script and model code stand behind it.
#include <cstdint>

class PlayDrawPort {
public:
    // A cut-scene runs: a cut-scene task with a current part whose state is not 13.
    virtual bool CutsceneRunning() = 0;
    virtual void DrawStageAreas() = 0;
    virtual void DrawStage() = 0;
    virtual void DrawScriptObjects() = 0;
    virtual void DrawScript() = 0;
    virtual void ShadowPass() = 0;
    // List 1 or 2.
    virtual void DrawModelList(int32_t list) = 0;
    // The global draw-order switch: 0 list 1 first, 1 list 2 first, anything else no model passes.
    virtual int32_t DrawOrder() = 0;
    virtual void DrawGameUtilities() = 0;
    virtual void DrawStageLate() = 0;

protected:
    ~PlayDrawPort() = default;
};
