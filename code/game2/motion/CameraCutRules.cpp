/*
 * Turns the start slope of a camera-channel segment into a cut mark on that channel and a pending
 * cut kind. DetectCameraCut picks a threshold by channel, lets ApplyRules adjust it while a scene
 * runs, and compares the slope last. The scene object and the rule rows are state of this file,
 * swapped through the setters and held by reference only, so whatever is installed must stay alive
 * while it is in use.
 */
#include "game2/motion/CameraCutRules.h"

#include <climits>
#include <cmath>

#include "engine/core/ServiceCensus.h"
#include "game2/camera/PendingCameraCut.h"

namespace {

constexpr float kDefaultThreshold = 0.025f;
constexpr float kRotationThreshold = 0.001963495f; // pi / 1600 per hundredth
constexpr float kPlayerMarkThreshold = 10.0f;     // in practice never cuts
constexpr uint16_t kFirstRotationChannel = 262;
constexpr uint16_t kLastRotationChannel = 264;
constexpr uint16_t kLastRuledChannel = 261;
constexpr int32_t kAngleHoldFreeCutScene = 902;

using enum CameraCutScope;
using enum CameraCutAction;

constexpr CameraCutRule At(int32_t scene, int32_t time, int32_t cut)
{
    return {kCutScene, scene, 0, time, time, true, true, kCut, 0.0f, cut};
}

constexpr CameraCutRule Threshold(int32_t scene, int32_t from, bool fromIncluded, int32_t to, bool toIncluded,
                                  float threshold)
{
    return {kCutScene, scene, 0, from, to, fromIncluded, toIncluded, kThreshold, threshold, 0};
}

// Ends are included or not so that neighbouring rows do not overlap: in scene 200, time 220000
// still gets 0.00005 and 220001 gets 10. The cut row at 225800 lies inside that last range, so it
// still asks for its cut while slopes below 10 mark none.
const CameraCutRule kKnownRules[] = {
    At(100, 809200, 2),
    At(100, 904400, 2),
    At(100, 648600, 3),
    Threshold(100, 780000, false, INT_MAX, true, 0.055f),
    At(200, 119600, 3),
    At(200, 225800, 2),
    Threshold(200, INT_MIN, true, 50000, false, 0.00005f),
    Threshold(200, 195000, false, 220000, true, 0.00005f),
    Threshold(200, 220000, false, 226000, false, 10.0f),
};

CameraCutScene* g_scene = nullptr;
const CensusEntry g_census("CameraCutScene", [] { return g_scene != nullptr; });
std::span<const CameraCutRule> g_rules = kKnownRules;

bool InRange(const CameraCutRule& rule, int32_t time)
{
    const bool afterFrom = rule.fromIncluded ? time >= rule.from : time > rule.from;
    const bool beforeTo = rule.toIncluded ? time <= rule.to : time < rule.to;
    return afterFrom && beforeTo;
}

// Applies the rows of the running scene; the threshold they leave.
float ApplyRules(float threshold, PendingCameraCut& pending)
{
    if (g_scene == nullptr)
        return threshold;
    CameraCutScope scope;
    // Only the mini-demo query fills index; the cut-scene query leaves it at 0, and the row test
    // ignores it then.
    int32_t scene, index = 0, elapsed;
    if (g_scene->RunningMiniDemo(scene, index, elapsed))
        scope = kMiniDemo;
    else if (g_scene->RunningSpecialCutScene(scene, elapsed))
        scope = kCutScene;
    else
        return g_scene->PlayerMarkSet() ? kPlayerMarkThreshold : threshold;
    // No early exit: with several matching threshold rows the last one wins.
    for (const CameraCutRule& rule : g_rules) {
        if (rule.scope != scope || rule.scene != scene || (scope == kMiniDemo && rule.index != index) ||
            !InRange(rule, elapsed))
            continue;
        switch (rule.action) {
        case kThreshold: threshold = rule.threshold; break;
        case kCut: pending.code = rule.cut; break;
        case kCameraSetting: pending.cameraSetting = 3; break;
        }
    }
    return threshold;
}

} // namespace

CameraCutScene* GetCameraCutScene()
{
    return g_scene;
}

void SetCameraCutScene(CameraCutScene* scene)
{
    g_scene = scene;
}

void SetCameraCutRules(std::span<const CameraCutRule> rules)
{
    g_rules = rules.empty() ? std::span<const CameraCutRule>(kKnownRules) : rules;
}

void DetectCameraCut(const AnimKeyState& state, uint16_t channel, float startSlope)
{
    if (channel < kCameraCutFirstChannel || channel > kCameraCutLastChannel)
        return;
    PendingCameraCut& pending = GetPendingCameraCut();
    CameraCutChannel& record = pending.channels[channel - kCameraCutFirstChannel];
    record.keyState = &state;
    // Must come before current is overwritten below, or the result of the last segment is lost.
    record.previous = record.current;
    float threshold = channel >= kFirstRotationChannel && channel <= kLastRotationChannel ? kRotationThreshold
                                                                                          : kDefaultThreshold;
    // Channels 262 and up skip the rows altogether, so they trigger no cut or camera setting of a
    // scene either.
    if (channel <= kLastRuledChannel)
        threshold = ApplyRules(threshold, pending);
    record.current = std::fabs(startSlope) >= threshold ? 1 : 0;
    // A kind set by a row or by an earlier channel is kept; 2 only fills an empty code.
    if (record.current != 0 && pending.code == 0)
        pending.code = 2;
}

bool AngleHoldLifted()
{
    int32_t number, elapsed;
    return g_scene != nullptr && g_scene->RunningSpecialCutScene(number, elapsed) &&
           number == kAngleHoldFreeCutScene;
}
