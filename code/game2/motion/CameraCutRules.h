#pragma once
// Camera-cut detection for the camera channels of motions: a segment whose start slope reaches a threshold
// marks a cut. Scenes tune it: while a mini-demo runs, rows keyed by stage and mini-demo index, else while
// a cut-scene of the special data kind runs, rows keyed by its number, compare the scene's elapsed time and
// change the threshold, ask a cut kind of their own or set the camera setting. The rows are data: a table
// the camera code may replace; the one installed at start holds the rows known so far.
#include <cstdint>
#include <span>

class AnimKeyState;

// What the detection needs to know of the running scenes; installed by the cut-scene code. With none
// installed no scene runs and the player's mark is clear.
class CameraCutScene {
public:
    // The running mini-demo's stage number, index and elapsed time; false when none runs.
    virtual bool RunningMiniDemo(int32_t& stage, int32_t& index, int32_t& elapsed) = 0;
    // The running cut-scene whose data is of the special kind (9): its number and the whole hundredths of a
    // frame of its camera element's animation; false when none runs.
    virtual bool RunningSpecialCutScene(int32_t& number, int32_t& elapsed) = 0;
    // The player object's mark that raises the threshold out of every scene.
    virtual bool PlayerMarkSet() = 0;

protected:
    ~CameraCutScene() = default;
};

CameraCutScene* GetCameraCutScene();
void SetCameraCutScene(CameraCutScene* scene);

enum class CameraCutScope : uint8_t { kMiniDemo, kCutScene };
enum class CameraCutAction : uint8_t { kThreshold, kCut, kCameraSetting };

// One row: applies while its scene runs and the elapsed time lies in [from, to], each end included or not.
struct CameraCutRule {
    CameraCutScope scope;
    int32_t scene; // cut-scene number, or the stage number of a mini-demo
    int32_t index; // the mini-demo's index; unused for cut-scenes
    int32_t from, to;
    bool fromIncluded, toIncluded;
    CameraCutAction action;
    float threshold; // kThreshold
    int32_t cut;     // kCut: the pending cut kind, replacing one already pending
};

// The rows in use (every matching row applies, in order); an empty span restores the rows known so far.
void SetCameraCutRules(std::span<const CameraCutRule> rules);

// Called by a key state of a camera channel (256 to 265) after each segment set-up with its start slope.
void DetectCameraCut(const AnimKeyState& state, uint16_t channel, float startSlope);

// Whether angle channels of linear segments 200 long follow their slope (cut-scene 902 of the special kind
// runs) instead of holding at their start.
bool AngleHoldLifted();
