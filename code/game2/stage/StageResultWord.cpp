// The mission result word and its fade: the display record steps once per drawn frame from the first of
// the two draw callbacks that the stage draw queues.
#include "game2/stage/StageResultWord.h"

#include "game2/stage/StageManager.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

constexpr int32_t kFrameTime = 100;        // one frame in game-time units
constexpr uint32_t kFadeInTime = 1200;
constexpr float kFadeAlpha = 150.0f;
constexpr float kWordScreenHeight = 480.0f;

} // namespace

// Any kind other than kNoWord and kSuccess gives the failure word, and a language number outside 2
// to 5 gives the English one.
StageResultWord ResultWordOf(int32_t language, int32_t kind)
{
    if (kind == StageResultDisplay::kNoWord)
        return {"", 0.9f, 0.9f};
    const bool success = kind == StageResultDisplay::kSuccess;
    // The French and Spanish words keep the full-width letters the font maps to their accented capitals.
    switch (language) {
    case 2:
        return success ? StageResultWord{"ERFOLG", 0.9f, 0.9f} : StageResultWord{"FEHLSCHLAG", 0.75f, 0.75f};
    case 3:
        return {success ? "SUCC\uFF18S" : "\uFF16CHEC", 0.9f, 0.9f};
    case 4:
        return {success ? "\uFF44CONSEGUIDO!" : "\uFF44NO CONSEGUIDO!", 0.6f, 0.6f};
    case 5:
        return {success ? "RIUSCITO" : "FALLITO", 0.9f, 0.9f};
    default:
        return {success ? "SUCCESS" : "FAILED", 0.9f, 0.9f};
    }
}

// The record goes from waiting through blinking and ending to idle, with at most one state change
// per call. The enemy flag is set to 0 when blinking starts and back to 1 when ending finishes.
ResultWordFrame StepResultWord(StageResultDisplay& r, float* enemyActionFlag)
{
    r.fade.Update();
    switch (r.state) {
    case StageResultDisplay::kWaiting:
        if (r.kind == StageResultDisplay::kNoWord)
            r.fade.SetTarget(1.0f, kFadeInTime);
        else
            r.shown = 1;
        if (r.startDelay >= 0)
            r.startDelay -= kFrameTime;
        // A delay of 300 takes three calls (200, 100, 0); a delay of 0 or less starts the blinking
        // on the first.
        if (r.startDelay <= 0) {
            r.state = StageResultDisplay::kBlinking;
            r.startDelay = 0;
            if (enemyActionFlag != nullptr)
                *enemyActionFlag = 0.0f;
        }
        return {false, 0};
    case StageResultDisplay::kBlinking:
        if (r.blinkTimer >= 0)
            r.blinkTimer -= kFrameTime;
        if (r.blinkTimer <= 0) {
            r.blinkTimer = r.blinkInterval;
            // A count of zero or more is finite. From count 2, interval 500 and timer 0, the first
            // call makes the count 1 and the timer 500, five calls later the count is 0, and after
            // five more it drops below 0 and blinking ends. A negative count swaps between -1 and
            // -2 and does not end by itself.
            if (r.blinkCount >= 0) {
                if (--r.blinkCount < 0) {
                    r.blinkCount = 0;
                    r.state = StageResultDisplay::kEnding;
                    return {false, 0};
                }
            } else {
                r.blinkCount = r.blinkCount == -1 ? -2 : -1;
            }
        }
        // The test is for non-zero and not for 1 because -1 % 2 is -1: the counts 1 and -1 both
        // give colours[0].
        return {true, r.blinkCount % 2 != 0 ? r.colours[0] : r.colours[1]};
    case StageResultDisplay::kEnding:
        if (!r.fade.IsMoving()) {
            if (r.kind != StageResultDisplay::kNoWord)
                r.shown = 0;
            r.state = StageResultDisplay::kIdle;
            if (enemyActionFlag != nullptr)
                *enemyActionFlag = 1.0f;
        }
        return {false, 0};
    default:
        return {false, 0};
    }
}

void StageManager::DrawResultWord(void* argument)
{
    StageResultDisplay& r = static_cast<StageManager*>(argument)->result;
    ActorManager* actors = ActorManager::Instance();
    // The step comes before the early returns, so the delay, the blinking and the enemy flag
    // advance even with no text object.
    const ResultWordFrame frame = StepResultWord(r, actors != nullptr ? &actors->enemyActionFlag : nullptr);
    if (!frame.draw || r.text == nullptr)
        return;
    const StageResultWord word = ResultWordOf(GameSystem.gameLanguage, r.kind);
    if (word.text[0] == 0)
        return;
    r.scale[0] = word.scaleX;
    r.scale[1] = word.scaleY;
    r.text->scaleX = word.scaleX;
    r.text->scaleY = word.scaleY;
    r.text->SetColorRGBA(frame.colour);
    const float centreX = float(GcCurrentAspect().screenWidth2D) / 2.0f;
    // The y is raised by half the scaled line height: a height of 40 at scale 0.9 gives 240 - 18 =
    // 222.
    const float centreY = kWordScreenHeight / 2.0f - float(r.text->LineHeight()) * word.scaleY / 2.0f;
    r.text->DrawTextMB(centreX, centreY, word.text, true, true, true);
}

void StageManager::DrawResultFade(void* argument)
{
    const StageResultDisplay& r = static_cast<StageManager*>(argument)->result;
    const bool fading = r.state == StageResultDisplay::kBlinking || r.state == StageResultDisplay::kEnding;
    GameDraw2D* draw = GameDraw();
    if (!fading || r.kind != StageResultDisplay::kNoWord || draw == nullptr)
        return;
    // A fade value of 1 gives 150, which fits in the lowest byte and leaves the other three zero.
    const uint32_t colour = uint32_t(r.fade.value * kFadeAlpha);
    draw->FillRect2D(colour, 0.0f, 0.0f, float(GcCurrentAspect().screenWidth2D), kWordScreenHeight);
}
