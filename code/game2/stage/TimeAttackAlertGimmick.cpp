/*
 * Runs a timed challenge as a state machine stepped once per Update. It waits for the stage to
 * load, then the script's calls move it between counting and stopped. When the count runs out a
 * mini-demo starts, and its end triggers the knock-out and the grunts' surrender. The fog follows
 * the alert and timeOut flags instead of the state, so it keeps changing across state changes.
 * Times are counted in updates, taken as 60 to the second.
 */
#include "game2/stage/TimeAttackAlertGimmick.h"

#include <cstdio>

#include "game2/actor/Actor.h"
#include "game2/actor/ActorList.h"
#include "game2/demo/MiniDemo.h"
#include "game2/enemy/EnemyAttacks.h"
#include "game2/enemy/Zako.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/stage/StageManager.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/sysmes/GSysMes.h"
#include "game2/ui/messages/LocalizedText.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

constexpr uint32_t kAttackFogType = 2;
constexpr float kAlarmFogStart = -100.0f;
constexpr float kAlarmFogEnd = 600.0f;
constexpr float kTimeOutFogStart = -580.0f;
constexpr float kTimeOutFogEnd = 430.0f;
constexpr float kPlayerKnockOut = 99999.9f;
constexpr float kTextX = 230.0f;
constexpr float kLabelX = 410.0f;
constexpr float kTextY = 30.0f;
constexpr float kTextScale = 2.0f;

ManagedPlayer* AttackPlayer()
{
    ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? manager->player : nullptr;
}

// The player's display-off byte is the inverse of its display switch.
bool PlayerDisplayOff()
{
    ManagedPlayer* player = AttackPlayer();
    return player != nullptr && player->DisplayEnable() == 0;
}

bool AttackStageLoaded()
{
    StageManagerLink* stage = DaRidiziVude::stageManager;
    return stage != nullptr && stage->StateValue() == kLoadDone;
}

// The fog colour is packed as 0xRRGGBBAA, so red is shifted by 24 and green by 16.
void SetAttackFog(float start, float end, uint32_t rgba)
{
    GcSetFog(kAttackFogType, start, end, rgba);
    GcApplyFog();
}

// The handle is cleared through the reference even when there are no sound slots, so a second stop
// does nothing.
void AttackStopSound(uint32_t& handle)
{
    if (handle == 0)
        return;
    if (GameSoundSlots* slots = GetGameSoundSlots())
        slots->Stop(handle, 0);
    handle = 0;
}

} // namespace

TimeAttackAlertGimmick::~TimeAttackAlertGimmick()
{
    SetAttackFog(0.0f, 0.0f, 0);
    AttackStopSound(alarmSound);
    AttackStopSound(timeUpSound);
}

void TimeAttackAlertGimmick::Update()
{
    ++frame;
    // Runs before the state switch and in every state, so the green fade carries on through the
    // time-up scene.
    StepFog();
    switch (state) {
    case kWaitStage:
        if (AttackStageLoaded()) {
            // Taken once, when the load is done, because SetAlert(0) later puts this copy back
            // over the red pulse.
            GcGetFog(&savedFog.type, &savedFog.start, &savedFog.end, &savedFog.rgba);
            state = kIdle;
        }
        break;
    case kCounting:
        StepCounting();
        break;
    case kStopped:
        // Only a stopped count lets blink run down from 120. TimeLeftColour turns it into alpha,
        // so the frozen time flashes and then vanishes at 0.
        if (blink > 0)
            --blink;
        if (countDown < kWarningFrames)
            playerWarned = 0;
        break;
    case kTimeUpScene:
        // The state changes before EndPlay, and nothing in kOver calls it again, so the knock-out
        // happens once per time-out.
        if (!MiniDemo::IsRunning()) {
            state = kOver;
            EndPlay();
        }
        break;
    default:
        break;
    }
}

void TimeAttackAlertGimmick::StepFog()
{
    if (alert != 0) {
        // A falling ramp that restarts every 60 updates: red is 240 at frame 60, 155 at frame 90
        // and 72 at frame 119, then jumps back to 240.
        const float fade = 1.0f - float(frame % 60) / 60.0f;
        const auto red = uint32_t(fade * 170.0f + 70.0f);
        SetAttackFog(kAlarmFogStart, kAlarmFogEnd, red << 24);
    }
    // Comes after the red pulse, so green wins if both flags are set. The fade stops growing at
    // 180: step 90 gives 127, step 180 gives 255.
    if (timeOut != 0) {
        if (greenFade < kGreenFadeFrames)
            ++greenFade;
        const auto green = uint32_t(float(greenFade) / float(kGreenFadeFrames) * 255.0f);
        SetAttackFog(kTimeOutFogStart, kTimeOutFogEnd, green << 16);
    }
}

void TimeAttackAlertGimmick::StepCounting()
{
    // Refilled on each counting update, which holds the text's alpha steady at 252 and gives a
    // later stop its full flash.
    blink = kBlinkFrames;
    ManagedPlayer* player = AttackPlayer();
    const bool heldUp =
        player != nullptr && (player->IsFinishAttackMotion() || player->IsBoundMotion() || player->IsThrowMotion());
    // The clock stands still during finishing, bound and throw motions and while the player is
    // hidden. With no player at all it runs on.
    if (!heldUp && !PlayerDisplayOff())
        --countDown;
    if (countDown < kWarningFrames)
        playerWarned = 1;
    // Zero is still in time: the time-out comes when the count reaches -1, the 10801st counted
    // update from a full 10800. The state change at the end keeps this block from running twice.
    if (countDown >= 0)
        return;
    timeOut = 1;
    alert = 0;
    AttackStopSound(alarmSound); // the alarm loops: it would play on through the time-up
    MiniDemoArgs args;
    args.motionIndex = kTimeUpDemo;
    args.soundBase = -1;
    args.placeAtStagePosition = 1;
    args.playerFlagRestore = 0;
    args.pauseFlag = 0;
    args.startFadeScale = 1.0f;
    args.destroyAtEnd = 0;
    args.cameraReturnMode = -1;
    MiniDemo::Begin(args);
    if (GameSoundSlots* slots = GetGameSoundSlots())
        timeUpSound = slots->Play(kTimeUpSound, 0);
    state = kTimeUpScene;
}

void TimeAttackAlertGimmick::EndPlay()
{
    PlayerHitByEnemy(kPlayerKnockOut, nullptr);
    playerEnded = 1;
    // The next actor is fetched before the state change, so the walk does not depend on what that
    // change does to the current one.
    for (Actor* actor = ActorList::First(); actor != nullptr;) {
        Actor* next = ActorList::Next(actor);
        // Grunts with no life left are passed over, and the cast skips an actor of a grunt kind
        // that is not a Zako.
        if (Actor::IsGruntKind(actor->kind) && actor->life > 0.0f)
            if (auto* grunt = dynamic_cast<Zako*>(actor))
                grunt->ChangeState(kGiveUpState);
        actor = next;
    }
}

// Any non-zero call starts again from the full time, even in the middle of a count. Zero keeps
// countDown as it is, so DrawLate goes on showing the time at which it stopped.
void TimeAttackAlertGimmick::SetTimeAttack(int32_t flag)
{
    if (flag != 0) {
        countDown = kCountDownFrames;
        state = kCounting;
        return;
    }
    state = kStopped;
    AttackStopSound(alarmSound);
}

void TimeAttackAlertGimmick::SetAlert(int32_t flag)
{
    alert = flag != 0 ? 1 : 0;
    if (alert != 0) {
        // One alarm at a time: a repeated call does not leave the earlier one playing for good.
        AttackStopSound(alarmSound);
        if (GameSoundSlots* slots = GetGameSoundSlots())
            alarmSound = slots->Play(kAlarmSound, 0);
        return;
    }
    GcSetFog(savedFog.type, savedFog.start, savedFog.end, savedFog.rgba);
    GcApplyFog();
}

void TimeAttackAlertGimmick::FormatTimeLeft(int32_t countDown, char* out, int32_t size)
{
    if (out == nullptr || size <= 0)
        return;
    // The tenths are cut, not rounded: 1799 gives 29.98333, whole 29 and fraction "0.983333", so
    // the text is "29.9".
    const float seconds = float(countDown) / 60.0f;
    const int32_t whole = int32_t(seconds);
    char fraction[32];
    std::snprintf(fraction, sizeof fraction, "%f", double(seconds - float(whole)));
    // "%f" of the fraction reads "0.xxxxxx": the point and the tenths follow its first character.
    std::snprintf(out, size_t(size), "%d%.2s", int(whole), fraction + 1);
}

uint32_t TimeAttackAlertGimmick::TimeLeftColour(int32_t countDown, int32_t blink)
{
    const float seconds = float(countDown) / 60.0f;
    // The low byte stays 0 here because the alpha is added to it below. The limits are strict:
    // 1800 is exactly 30 seconds and still orange, 1799 is red.
    uint32_t rgb = 0xFFFFFF00u;
    if (seconds < 30.0f)
        rgb = 0xFF000000u;
    else if (seconds < 100.0f)
        rgb = 0xFF800000u;
    // The remainder makes a sawtooth: blink 120 gives 1020 and alpha 252, blink 31 gives 263 and
    // alpha 7, blink 30 gives alpha 255 and blink 0 gives 0.
    const auto alpha = uint32_t(int32_t(float(blink) / 60.0f * 2.0f * 255.0f) % 256);
    return rgb | alpha;
}

void TimeAttackAlertGimmick::DrawLate()
{
    if ((state != kCounting && state != kStopped) || PlayerDisplayOff())
        return;
    GSysMes* sysMes = DaRidiziVude::sysMes;
    if (sysMes == nullptr)
        return;
    char text[32];
    FormatTimeLeft(countDown, text, int32_t(sizeof text));
    const uint32_t colour = TimeLeftColour(countDown, blink);
    sysMes->SetText(textHandle, text, 0, kTextX, kTextY, kTextScale, 1, colour, 0.0f, 0, 255);
    sysMes->SetText(labelHandle, GetLocalizedText(kSecondsLabel), 0, kLabelX, kTextY, kTextScale, 1, colour, 0.0f, 0,
                    255);
}
