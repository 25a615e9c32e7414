// The frame every cat activity shares with the care (entry, leave, camera, the care's guide icon and marker)
// and the timed games' clock, end and abandon buttons, score and panels; the care's maker.
#include <cmath>
#include <cstdio>
#include <new>

#include "game2/jobmission/CatActivities.h"
#include "game2/jobmission/CatPlayWorld.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/sysmes/GSysMes.h"
#include "game2/ui/messages/LocalizedText.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

struct CatView {
    Vec3 eye;
    Vec3 target;
};
// Indexed by kind, so the rows must stay in the order of the kinds.
constexpr CatView kCatViews[5] = {
    {{24.3f, 9.1f, 6.7f}, {24.7f, 3.9f, 20.8f}},   {{24.9f, 22.1f, 17.5f}, {27.0f, 9.0f, 24.6f}},
    {{24.6f, 17.3f, 17.1f}, {20.6f, 9.8f, 29.4f}}, {{30.9f, 7.9f, 25.3f}, {30.3f, -3.1f, 35.5f}},
    {{39.1f, 1.9f, 36.4f}, {23.7f, -0.6f, 29.8f}},
};
// Timed kinds only, indexed by kind: three pounces earn 3 x 69.3 = 207.9, cut to 207 points.
constexpr float kPointsPerCount[4] = {69.3f, 0.38f, 23.1f, 14.36f};

constexpr Vec3 kLeavePlace = {15.6f, 0.0f, 14.1f};
constexpr Vec3 kLeaveTurn = {0.0f, 0.819f, 0.0f};
constexpr float kMarkerHomeX = 260.0f;
constexpr float kMarkerHomeY = 180.0f;
constexpr uint32_t kCatClockRed = 0xC4121EFFu;
constexpr uint32_t kCatScoreFill = 0x000000C8u;
constexpr int32_t kTextCount = 340;
constexpr int32_t kFramesPerSecond = 60;

// Shows nothing when the message system or the text is missing.
void CatPlayText(const char* text, float x, float y)
{
    GSysMes* sysMes = DaRidiziVude::sysMes;
    if (sysMes == nullptr || text == nullptr)
        return;
    int32_t handle = -1;
    sysMes->SetText(handle, text, 0, x, y, 1.0f, 1, kCatClockRed, 0.0f, 0, 255);
}

} // namespace

// The world is bound here for the activity's whole life; a later SetCatPlayWorld reaches only
// activities made after it.
CatPlayActivity::CatPlayActivity(CatCare& owner, int32_t activityKind)
    : care(owner), world(GetCatPlayWorld()), kind(activityKind)
{
}

// The flag is set before Enter and never cleared, so an activity object can be entered once and
// repeated calls do nothing.
bool CatPlayActivity::Load()
{
    if (!entered) {
        entered = true;
        Enter();
    }
    return true;
}

bool CatPlayActivity::Unload()
{
    if (entered && !left) {
        left = true;
        Leave();
    }
    return true;
}

// Input comes after Tick, so an end press that zeroes the time takes effect in the next tick's
// StepTimer.
void CatPlayActivity::Update()
{
    Tick();
    Input();
}

void CatPlayActivity::Draw()
{
    DrawActivity();
}

void CatPlayActivity::HoldCamera()
{
    world.SetCameraView(kCatViews[kind].eye, kCatViews[kind].target);
}

// Each kind calls this first and then sets its own guide and marker over these defaults.
void CatPlayActivity::CommonEnter()
{
    world.HoldPlayer(true);
    care.prompt.x = kMarkerHomeX;
    care.prompt.y = kMarkerHomeY;
    care.SetPromptVisible(true);
}

void CatPlayActivity::CommonLeave()
{
    world.HoldPlayer(false);
    world.ClearPlayerEventMotion();
    world.PlacePlayer(kLeavePlace, kLeaveTurn);
    care.SetPromptKind(-1);
}

void CatTimedActivity::StepTimer()
{
    world.HoldPlayer(true);
    timeLeft -= world.FramesElapsed();
    // A tick of several frames can overshoot; the clamp lets the tests for exactly 0 hold.
    if (timeLeft < 0)
        timeLeft = 0;
    // done lets the result be handed over once, and an abandoned game, which sets it too, hands
    // over none.
    if (timeLeft == 0 && done == 0) {
        ComputeScore();
        care.StartResult(count, points);
        done = 1;
        SetMarkerShown(false);
    }
}

void CatTimedActivity::ComputeScore()
{
    // Counted values are small (a 30-second game); the product is kept inside int range all the same.
    const float counted = CountedValue();
    // The cap comes before the cast because a float beyond int range has no defined conversion.
    // The fraction is dropped here, before the points: a total height of 1.27 counts as 12, and 12
    // x 0.38 gives 4 points.
    count = counted > 0.0f ? int32_t(std::fmin(counted, 1.0e9f)) : 0;
    const float earned = float(count) * kPointsPerCount[kind];
    points = earned > 0.0f ? int32_t(std::fmin(earned, 1.0e9f)) : 0;
}

void CatTimedActivity::Input()
{
    if (ResultShown())
        return;
    if (world.ButtonPressed(kEndButton))
        timeLeft = 0;
    // If both buttons are pressed in one tick, abandoning wins: the time is 0, but done keeps
    // StepTimer from starting a result.
    if (world.ButtonPressed(kAbandonButton) && done == 0) {
        // No score: the cat keeps the weight and mood it had.
        done = 1;
        care.EndActivity();
    }
}

void CatTimedActivity::DrawActivity()
{
    // The clock goes once the result is on screen; the score panel stays.
    if (!ResultShown())
        DrawClock();
    DrawScore();
}

void CatTimedActivity::DrawClock()
{
    const int32_t seconds = timeLeft / kFramesPerSecond;
    // The remaining frames are scaled to hundredths: 1799 frames left show as 00:29:98. The
    // minutes can be a fixed 0 because a game lasts 30 seconds.
    const int32_t hundredths = timeLeft % kFramesPerSecond * 100 / kFramesPerSecond;
    char clock[40];
    std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", 0, seconds, hundredths);
    const float half = float(GcCurrentAspect().screenWidth2D) / 2.0f;
    CatPlayText("~406", half - 62.0f, 58.0f);
    CatPlayText(clock, half - 32.0f, 58.0f);
}

// The string game overrides this, as its GetCount is only -1.
void CatTimedActivity::DrawScore()
{
    if (GameDraw2D* draw = GameDraw()) {
        draw->SetDrawState(1, 3, 1, 0, 1);
        draw->FillRect2D(kCatScoreFill, 596.0f, 401.0f, 794.0f, 437.0f);
    }
    CatPlayText(GetLocalizedText(kTextCount), 600.0f, 401.0f);
    char value[16];
    std::snprintf(value, sizeof value, "%d", GetCount());
    CatPlayText(value, 762.0f, 401.0f);
}

// The caller owns the returned object. Null also comes back when memory runs out or the portion
// index is outside 0..2, which guards the kPortions lookup in CatFeeding::Enter.
CatActivity* MakeCatActivity(CatCare& care, int32_t kind, int32_t portionIndex)
{
    switch (kind) {
    case 0:
        return new (std::nothrow) CatFoxtailPlay(care);
    case 1:
        return new (std::nothrow) CatStringPlay(care);
    case 2:
        return new (std::nothrow) CatLapPlay(care);
    case 3:
        return new (std::nothrow) CatStrokePlay(care);
    case 4:
        return portionIndex >= 0 && portionIndex < 3 ? new (std::nothrow) CatFeeding(care, portionIndex) : nullptr;
    default:
        return nullptr;
    }
}

void InstallCatActivities()
{
    SetCatActivityMaker(&MakeCatActivity);
}
