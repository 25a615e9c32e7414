/*
 * Lets the player pick a difficulty over a paused cut-scene. Create pauses the cut-scene and Setup
 * lays out the labels; after that each Update call runs one step of a state machine that goes from
 * kStart to kEnd without turning back. The steps change label positions, alphas and the cursor,
 * and Draw turns those fields into an overlay and text. The cursor is shared: it picks the arrow's
 * row, the description and the stored value. OnKill resumes the cut-scene, which pairs with the
 * pause in Create.
 */
#include "game2/frontend/BwDifficulty.h"

#include <algorithm>

#include "game2/frontend/FrontEndWorld.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/sysmes/GSysMes.h"
#include "game2/system/sysmes/SysFont.h"
#include "game2/ui/messages/LocalizedText.h"
#include "libsrc2/ravav/pad/GcPad.h"

namespace {

constexpr float kLevelScreenWidth = 854.0f;
constexpr float kLevelScreenHeight = 480.0f;
constexpr float kLevelCentreX = 427.0f;
// Equals 854 / 12, so twelve steps cross a full screen width.
constexpr float kLevelSlideStep = 71.166664f;
constexpr float kLevelRestX = 397.0f;
constexpr float kLevelArrowX = 377.0f;
constexpr float kLevelHeadingScale = 1.35f;
constexpr uint32_t kLevelRed = 0xFF1414FFu;
constexpr int32_t kLevelOverlayStep = 17;
constexpr int32_t kLevelDescriptionFade = 8;
constexpr uint32_t kHeaderUnlockWord = 16;
constexpr int32_t kTextHeading = 166;
constexpr int32_t kTextFirstLevel = 167;
// Names and descriptions are consecutive text numbers, three each: cursor 1 goes with name 168 and
// description 171.
constexpr int32_t kTextFirstDescription = 170;
constexpr float kLevelYThree[BwDifficulty::kLevels] = {293.0f, 325.0f, 357.0f};
// With two levels the third entry is not drawn, because LastLevel keeps that label hidden.
constexpr float kLevelYTwo[BwDifficulty::kLevels] = {306.0f, 344.0f, 0.0f};
constexpr int32_t kSoundOpen = 457;
constexpr int32_t kSoundClose = 458;
constexpr int32_t kSoundUp = 459;
constexpr int32_t kSoundDown = 460;
constexpr int32_t kSoundDecide = 461;

bool LevelPadRepeat(int32_t button)
{
    return GcPad::State().buttons[button].repeat != 0;
}

} // namespace

BwDifficulty* BwDifficulty::Create()
{
    BwDifficulty* task = new BwDifficulty();
    if (task == nullptr)
        return nullptr;
    GetFrontEndWorld().PauseCutscene();
    task->Setup();
    return task;
}


BwDifficulty::BwDifficulty() : FrontScreenTask(kClassIndex) {}

void BwDifficulty::Setup()
{
    result = 0;
    cursor = 0;
    overlayAlpha = 0;
    idleCounter = 0;
    descriptionAlpha = 255;
    // Read once here, so the number of levels stays fixed while the choice is open.
    thirdLevel = GetFrontEndWorld().SaveHeaderWord(kHeaderUnlockWord) != 0 ? 1 : 0;
    const float* ys = thirdLevel != 0 ? kLevelYThree : kLevelYTwo;
    heading = ScreenLabel{};
    heading.x = -200.0f;
    heading.y = 236.0f;
    heading.scale = kLevelHeadingScale;
    heading.colour = kLevelRed;
    heading.visible = 0;
    for (int32_t i = 0; i < kLevels; ++i) {
        levels[i] = ScreenLabel{};
        levels[i].x = -50.0f;
        levels[i].y = ys[i];
        levels[i].colour = kLevelRed;
        levels[i].visible = 0;
    }
    arrow = ScreenLabel{};
    arrow.y = ys[0];
    arrow.colour = kLevelRed;
    arrow.visible = 0;
    description = ScreenLabel{};
    description.x = kLevelCentreX;
    description.y = 395.0f;
    description.visible = 0;
    std::fill(std::begin(textHandles), std::end(textHandles), -1);
    state = kStart;
}

// Half the measured width left of the centre: a heading 300 wide goes to 277. The measuring scale
// has to match the one the heading is drawn with.
float BwDifficulty::HeadingTargetX() const
{
    return kLevelCentreX - MeasureSysText(GetLocalizedText(kTextHeading), 0, kLevelHeadingScale, 0) / 2.0f;
}

void BwDifficulty::Update()
{
    switch (state) {
    case kStart:
        GetFrontEndWorld().PlaySound(kSoundOpen, 0);
        state = kDarken;
        break;
    case kDarken:
        // 204 / 17 is 12, so the overlay lands exactly on its maximum after 12 frames, and
        // kBrighten needs 12 to clear it.
        overlayAlpha += kLevelOverlayStep;
        if (overlayAlpha >= kOverlayMax) {
            overlayAlpha = kOverlayMax;
            state = kSlideIn;
        }
        break;
    case kSlideIn:
        StepSlideIn();
        break;
    case kChoose:
        StepChoose();
        break;
    case kSlideOut:
        StepSlideOut();
        break;
    case kBrighten:
        heading.visible = arrow.visible = description.visible = 0;
        for (ScreenLabel& level : levels)
            level.visible = 0;
        overlayAlpha -= kLevelOverlayStep;
        if (overlayAlpha <= 0) {
            overlayAlpha = 0;
            state = kEnd;
        }
        break;
    case kEnd:
        result = 1;
        Kill();
        break;
    default:
        break;
    }
}

// The heading alone decides when the slide ends. From -200 to a target of 277 it takes 7 steps,
// the last one clipped.
void BwDifficulty::StepSlideIn()
{
    heading.visible = 1;
    for (int32_t i = 0; i <= LastLevel(); ++i)
        levels[i].visible = 1;
    const float target = HeadingTargetX();
    if (heading.x < target) {
        heading.x = std::min(heading.x + kLevelSlideStep, target);
        for (ScreenLabel& level : levels)
            level.x = std::min(level.x + kLevelSlideStep, kLevelRestX);
    }
    if (heading.x < target)
        return;
    // A wide heading can arrive before the names do: with a target of 177 it needs 6 steps, which
    // leaves the names at 377, so they are put at 397 here.
    for (ScreenLabel& level : levels)
        level.x = kLevelRestX;
    arrow.x = kLevelArrowX;
    description.visible = 1;
    state = kChoose;
}

void BwDifficulty::StepChoose()
{
    FrontEndWorld& world = GetFrontEndWorld();
    arrow.visible = 1;
    // The counter stops at 91; from then on the description loses 8 alpha a frame and is gone
    // after 32 frames. A move resets both.
    if (idleCounter <= kDescriptionHold)
        ++idleCounter;
    else
        descriptionAlpha = std::max(descriptionAlpha - kLevelDescriptionFade, 0);
    // The cursor test is part of the condition, so a press at either end makes no sound and does
    // not bring the description back.
    if (LevelPadRepeat(kGcPadAnyUp) && cursor > 0) {
        --cursor;
        idleCounter = 0;
        descriptionAlpha = 255;
        world.PlaySound(kSoundUp, 0);
    } else if (LevelPadRepeat(kGcPadAnyDown) && cursor < LastLevel()) {
        ++cursor;
        idleCounter = 0;
        descriptionAlpha = 255;
        world.PlaySound(kSoundDown, 0);
    }
    // Comes after the move, so a direction and A in the same frame store the new cursor.
    if (GcPad::State().buttons[kGcPadA].trigger != 0) {
        world.PlaySound(kSoundDecide, 0);
        world.StoreDifficulty(cursor);
        state = kSlideOut;
        world.PlaySound(kSoundClose, 0);
    }
    arrow.y = levels[cursor].y;
}

void BwDifficulty::StepSlideOut()
{
    arrow.visible = description.visible = 0;
    // A heading resting at 277 takes 9 steps to pass 854, the names from 397 take 7; the step ends
    // with the heading.
    if (heading.x < kLevelScreenWidth) {
        heading.x += kLevelSlideStep;
        if (heading.x > kLevelScreenWidth)
            heading.visible = 0;
        for (int32_t i = 0; i <= LastLevel(); ++i) {
            levels[i].x += kLevelSlideStep;
            if (levels[i].x > kLevelScreenWidth)
                levels[i].visible = 0;
        }
    }
    if (heading.x >= kLevelScreenWidth)
        state = kBrighten;
}

void BwDifficulty::Draw()
{
    if (state == kStart)
        return;
    GameDraw2D* draw = GameDraw();
    if (draw != nullptr) {
        draw->SetDrawState(1, 3, 1, 0, 1);
        draw->FillRect2D(WithScreenAlpha(0x00000000u, overlayAlpha), 0.0f, 0.0f, kLevelScreenWidth, kLevelScreenHeight);
    }
    GSysMes* sysMes = DaRidiziVude::sysMes;
    if (sysMes == nullptr)
        return;
    if (heading.visible != 0)
        sysMes->SetText(textHandles[0], GetLocalizedText(kTextHeading), 0, heading.x, heading.y, heading.scale, 1,
                        kLevelRed, 0.0f, 0, 255);
    for (int32_t i = 0; i < kLevels; ++i)
        if (levels[i].visible != 0)
            sysMes->SetText(textHandles[1 + i], GetLocalizedText(kTextFirstLevel + i), 0, levels[i].x, levels[i].y,
                            levels[i].scale, 0, levels[i].colour, 0.0f, 0, 255);
    if (arrow.visible != 0)
        sysMes->SetArrowMark(arrow.x, arrow.y, 0, arrow.scale, kLevelRed, 0, 255, 4);
    if (description.visible == 0) {
        textHandles[4] = -1;
        return;
    }
    const char* text = GetLocalizedText(kTextFirstDescription + cursor);
    // The text changes with the cursor, so it is centred anew at each draw and description.x is
    // not used. The width is measured at scale 1.0, so description.scale has to be 1.0 for the
    // centring to hold.
    const float x = kLevelCentreX - MeasureSysText(text, 1, 1.0f, 0) / 2.0f;
    sysMes->SetText(textHandles[4], text, 1, x, description.y, description.scale, 0,
                    WithScreenAlpha(description.colour, descriptionAlpha), 0.0f, 0, 255);
}

void BwDifficulty::OnKill()
{
    GetFrontEndWorld().ResumeCutscene();
}
