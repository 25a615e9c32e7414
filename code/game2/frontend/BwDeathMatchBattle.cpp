// The rematch fight around the boss: the countdown, the battle clock, the result with its record, the
// save of a new best time and the store's count of beaten rematch bosses.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/app/AchievementReports.h"
#include "game2/frontend/BwDeathMatch.h"
#include "game2/frontend/RematchWorld.h"
#include "game2/save/SaveFile.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/pad/GcPad.h"

namespace {

// Indexed by the countdown step, 0 to 3, the same step that picks one of the four images from
// kImageCountdown on.
constexpr int32_t kCountdownSounds[4] = {519, 520, 521, 482};
constexpr int32_t kResultWait = 120;
constexpr int32_t kBannerDelay = 90;
constexpr float kStampGrowth = 0.025f;
constexpr float kStampTurn = 22.5f;
constexpr int32_t kResultFadeStep = 5;
constexpr int32_t kCountdownFadeStep = 12;
constexpr int32_t kStatisticMax = 15;
constexpr int32_t kProgressStep = 4;
// A frame count, not a time in seconds: 99 minutes of 3600 frames, 59 seconds of 60 frames and 59
// single frames.
constexpr uint64_t kLargestShownTime = 99 * 3600 + 59 * 60 + 59;
constexpr uint32_t kBattleRed = 0xFF0000FFu;
constexpr uint32_t kBattleYellow = 0xFFFF00FFu;

} // namespace

// Eight characters and the terminator fill kTimeChars exactly. For example 4530 frames give 1
// minute, 15 seconds and 30 frames left over, shown as 01:15:50.
void BwDeathMatch::FormatTime(char* buffer, uint64_t frames)
{
    // A hostile save's time could need more digits than the nine bytes hold.
    const uint64_t n = std::min(frames, kLargestShownTime);
    const uint32_t minutes = uint32_t(n / 3600);
    const uint32_t seconds = uint32_t(n / 60 % 60);
    // The 0 to 59 leftover frames are stretched over 0 to 99, so the last frame of a second shows
    // 99: 59 * 99 / 59 = 99, and 30 becomes 50 after truncation.
    const uint32_t hundredths = uint32_t(float(n % 60) * 99.0f / 59.0f);
    const uint32_t value = minutes * 100 + seconds;
    // Each field is below 100 already (the clamp above); the remainders only show the width to the compiler.
    std::snprintf(buffer, kTimeChars, "%02u:%02u:%02u", value / 100 % 100, value % 100, hundredths % 100);
}

// Only the label's x is needed, because DrawTexts places the value after the label's measured
// width. While battleLabelMode is set, DrawTexts uses its own x instead.
float BwDeathMatch::TimeLabelX(int32_t language)
{
    switch (language) {
    case 3:
        return 312.0f;
    case 4:
        return 311.0f;
    case 5:
        return 317.0f;
    default:
        return 322.0f;
    }
}

// Needs the battle images and the banner loaded, since the slot sizes come from them. Everything
// starts hidden; the countdown, clock and result steps each switch on what they need.
void BwDeathMatch::LayOutBattle()
{
    const int32_t language = GetRematchWorld().GameLanguage();
    for (const int32_t slot : {kSlotBanner, kSlotCountdown, kSlotOverlay, kSlotStamp}) {
        slots[slot] = ScreenSprite{};
        slots[slot].visible = 0;
    }
    countdownImage = kImageCountdown;
    FitSlot(kSlotCountdown, images[kImageCountdown]);
    // Centres the image on (427, 240), the middle of the 854 x 480 screen. UpdateCountdown repeats
    // this for each image because their sizes may differ.
    slots[kSlotCountdown].x = 427.0f - slots[kSlotCountdown].width / 2.0f;
    slots[kSlotCountdown].y = 240.0f - slots[kSlotCountdown].height / 2.0f;
    // Drawn over the whole screen; the slot keeps the image's own size as its source rectangle.
    FitSlot(kSlotOverlay, images[kImageOverlay]);
    ScreenSprite& bannerSlot = slots[kSlotBanner];
    bannerSlot.x = 167.0f;
    bannerSlot.y = 20.0f;
    // Zero width is the start of the wipe: UpdateResultIntro widens the slot and DrawBanner shows
    // just that much of the image.
    bannerSlot.width = 0.0f;
    bannerSlot.height = banner != nullptr ? float(banner->height) : 0.0f;
    ScreenSprite& stamp = slots[kSlotStamp];
    FitSlot(kSlotStamp, images[kImageStamp]);
    // For the stamp x and y are its centre, not its top left corner, as DrawStamp builds the quad
    // around them. Scale 0 lets it grow from nothing.
    stamp.x = 427.0f;
    stamp.y = 270.0f;
    stamp.scale = 0.0f;
    stampAngle = 0.0f;
    ScreenLabel& time = texts[kTextTime];
    time = ScreenLabel{};
    time.x = TimeLabelX(language);
    time.y = 50.0f;
    time.colour = kBattleRed;
    time.visible = 0;
    ScreenLabel& record = texts[kTextNewRecord];
    record = ScreenLabel{};
    record.y = 380.0f;
    record.colour = kBattleYellow;
    record.visible = 0;
    ScreenLabel& prompt = texts[kTextPrompt];
    prompt = ScreenLabel{};
    prompt.x = 670.0f;
    prompt.y = 380.0f;
    prompt.visible = 0;
    clock = 0;
}

void BwDeathMatch::FreeBattleImages()
{
    // Takes the images from index 3 to the end of the table, six in all, and leaves the cursor,
    // splash and logo of the menu alone.
    ReleaseImages(images + kImageCountdown, kImages - kImageCountdown);
    ReleaseImages(&banner, 1);
    // The menu and the battle share one list object, so it is released only while it holds the
    // battle's list; otherwise this would drop the menu's.
    if (listKind == kListBattle) {
        list.Release();
        listKind = kListNone;
    }
}

void BwDeathMatch::UpdateCountdown()
{
    // The black screen clears before the count begins. From 255, twenty-one calls bring the alpha
    // to 3; the next one sets it to 0 and goes straight on to the first countdown image.
    if (screenFadeAlpha - kCountdownFadeStep > 0) {
        screenFadeAlpha -= kCountdownFadeStep;
        return;
    }
    screenFadeAlpha = 0;
    screenFadeActive = false;
    ScreenSprite& countdown = slots[kSlotCountdown];
    countdown.visible = 1;
    const int32_t t = frameCounter;
    // Each step covers 60 counts: 240 to 181 is step 0, 180 to 121 step 1, 120 to 61 step 2, and
    // 60 down to 0 step 3. The sound belongs to the first count of a step, so step 1 has it at
    // 180.
    const int32_t step = t > 180 ? 0 : t > 120 ? 1 : t > 60 ? 2 : 3;
    countdownImage = kImageCountdown + step;
    if (t == 240 - 60 * step)
        GetRematchWorld().PlaySound(kCountdownSounds[step], 0);
    FitSlot(kSlotCountdown, images[countdownImage]);
    countdown.x = 427.0f - countdown.width / 2.0f;
    countdown.y = 240.0f - countdown.height / 2.0f;
    // The countdown follows the frames that passed, not the number of calls; a negative frame
    // count is taken as zero so that the count cannot run backwards.
    frameCounter -= std::max(GameFrame.frames, 0);
    if (frameCounter >= 0)
        return;
    countdown.visible = 0;
    // The clock, the state and the flow state change together, so the game flow sees the fight
    // running on the same step that the clock may start.
    clockRunning = true;
    state = kBattle;
    flowState = kFlowFight;
}

void BwDeathMatch::UpdateBattleClock()
{
    // Adds one per call while the fight runs and the HUD is not held up by a menu. The cap of
    // 179999 shows as 49:59:99.
    if (clockRunning && clock < kClockCap && GetRematchWorld().HudRunsWithoutMenu())
        ++clock;
    texts[kTextTime].visible = 1;
    battleLabelMode = true;
}

// Runs in three stages, one after the other: a wait of 90 calls, the banner's wipe, then the
// stamp's spin. The stamp does not move until the banner has its full width; with no banner the
// wipe is skipped.
void BwDeathMatch::UpdateResultIntro()
{
    slots[kSlotBanner].visible = 1;
    slots[kSlotOverlay].visible = 1;
    GetRematchWorld().ClearBattleNotices();
    ScreenSprite& bannerSlot = slots[kSlotBanner];
    const float full = banner != nullptr ? float(banner->width) : 0.0f;
    ++frameCounter;
    if (frameCounter <= kBannerDelay)
        return;
    if (bannerSlot.width < full) {
        // The step is a whole number of pixels, so a width of 400 grows by 13 and needs 31 calls,
        // the last one cut to 400 by the minimum.
        bannerSlot.width = std::min(bannerSlot.width + float(int32_t(full) / 30), full);
        // An image narrower than 30 texels would never grow.
        if (int32_t(full) / 30 == 0)
            bannerSlot.width = full;
        return;
    }
    ScreenSprite& stamp = slots[kSlotStamp];
    stamp.visible = 1;
    // The stamp takes about 40 calls to reach full size and makes one turn every 16 calls. Both
    // values are then set exactly, so it rests at the tilt DrawStamp adds.
    stamp.scale += kStampGrowth;
    stampAngle += kStampTurn;
    if (stampAngle >= 360.0f)
        stampAngle -= 360.0f;
    if (stamp.scale <= 1.0f)
        return;
    stamp.scale = 1.0f;
    stampAngle = 0.0f;
    texts[kTextTime].x = TimeLabelX(GetRematchWorld().GameLanguage());
    texts[kTextTime].y = 330.0f;
    frameCounter = 0;
    state = kResult;
}

bool BwDeathMatch::DecidePressed() const
{
    return GcPad::State().buttons[kGcPadA].trigger != 0;
}

void BwDeathMatch::UpdateResult()
{
    texts[kTextTime].visible = 1;
    battleLabelMode = false;
    // Worked out again on every call, which is sound because bestTimes keeps the old value until
    // the fade is complete. An equal time is no record.
    const bool record = clock < bestTimes[selectedBoss];
    // The count first, so that a decide that cuts the wait shows its text on the next frame.
    if (++frameCounter >= kResultWait) {
        frameCounter = 0;
        // The first wait brings up the record text if there is one, the second the prompt. Without
        // a record the prompt comes after the first wait.
        if (record && texts[kTextNewRecord].visible == 0)
            texts[kTextNewRecord].visible = 1;
        else
            texts[kTextPrompt].visible = 1;
    }
    // A decide before the prompt only shortens the current wait; once the prompt is up it starts
    // the fade. Further presses are ignored while the screen fades.
    if (!screenFadeActive && DecidePressed()) {
        if (texts[kTextPrompt].visible != 0)
            screenFadeActive = true;
        else
            frameCounter = kResultWait;
    }
    if (!screenFadeActive)
        return;
    screenFadeAlpha += kResultFadeStep;
    if (screenFadeAlpha <= 255)
        return;
    screenFadeAlpha = 255;
    texts[kTextTime].visible = texts[kTextNewRecord].visible = texts[kTextPrompt].visible = 0;
    slots[kSlotOverlay].visible = slots[kSlotBanner].visible = slots[kSlotStamp].visible = 0;
    frameCounter = 0;
    if (record) {
        // The old time is kept before it is overwritten, so that a failed save can put it back.
        // The save step writes the header from bestTimes, which is why the new time goes in first.
        savedBest = bestTimes[selectedBoss];
        bestTimes[selectedBoss] = clock;
        state = kSave;
    } else {
        state = kPrepareNext;
    }
}

int32_t BwDeathMatch::CountBeatenBosses() const
{
    const uint8_t* header = GetRematchWorld().SaveHeader();
    if (header == nullptr)
        return 0;
    int32_t beaten = 0;
    for (int32_t i = 0; i < kBosses; ++i) {
        // Compares the low word alone, and reads the save header, not bestTimes.
        if (LoadSaveWord(header + kBestTimesOffset + 8 * i) != kNotBeaten)
            ++beaten;
    }
    return beaten;
}

// The statistic is only ever raised: nothing is written if it cannot be read, is already 15, or is
// not below the header's count.
void BwDeathMatch::ReportBeatenBosses()
{
    RematchWorld& world = GetRematchWorld();
    int32_t stored = 0;
    if (!world.ReadStat(kStatistic, stored) || stored >= kStatisticMax)
        return;
    const int32_t beaten = CountBeatenBosses();
    if (stored >= beaten)
        return;
    world.WriteStat(kStatistic, std::min(beaten, kStatisticMax));
    const String key = GetAchievementStatName(0);
    // Progress is shown when the count crosses a multiple of four: from 3 to 4 it is, from 4 to 7
    // it is not. At 15 the unlock takes its place.
    if (stored / kProgressStep < beaten / kProgressStep && beaten < kStatisticMax)
        world.IndicateProgress(key.CStr(), uint32_t(beaten), uint32_t(kStatisticMax));
    if (beaten >= kStatisticMax)
        world.UnlockAchievement(key.CStr());
}

// Valid only after UpdateSave has copied the header's bytes into savedTimes, so only a failure
// during the save run calls it.
void BwDeathMatch::RestoreBestTimes()
{
    std::memcpy(saveHeader + kBestTimesOffset, savedTimes, sizeof savedTimes);
    bestTimes[selectedBoss] = savedBest;
}

// Called again each step while the state is kSave; each call does one stage and returns. Both
// success and failure end in the default case, which cleans up and moves on to kPrepareNext.
void BwDeathMatch::UpdateSave()
{
    RematchWorld& world = GetRematchWorld();
    switch (saveStep) {
    case kSaveBegin:
        saveHeader = world.SaveHeader();
        saveFailed = 0;
        if (saveHeader == nullptr) {
            saveStep = kSaveEnd;
            return;
        }
        // The saving text draws its own black fill, so the screen stays black without the fade.
        // The fade comes back in the last stage, before the text's fill is missed.
        screenFadeActive = false;
        texts[kTextSaving].visible = 1;
        world.SetSavingFlags(true);
        saveStep = kSaveLoadList;
        return;
    case kSaveLoadList: {
        if (!saveList.Load(kSaveListPath, 0, true))
            return;
        RslTable* saveTables = saveList.table != nullptr ? saveList.table->FindTable("SAVEDATA_DEATH") : nullptr;
        RslTable* resources = nullptr;
        if (saveTables != nullptr && saveTables->GetItemData(0) != nullptr) {
            resources = saveTables->GetTable(0);
            if (resources == nullptr)
                resources = RslTable::Open(saveTables->GetItemData(0), saveTables->GetItemSize(0));
        }
        if (!world.OpenSave(resources)) {
            saveFailed = 1;
            // The header has not been touched yet, so only the table entry goes back.
            bestTimes[selectedBoss] = savedBest;
            saveStep = kSaveEnd;
            return;
        }
        saveOpen = 1;
        std::memcpy(savedTimes, saveHeader + kBestTimesOffset, sizeof savedTimes);
        for (int32_t i = 0; i < kBosses; ++i) {
            uint8_t* time = saveHeader + kBestTimesOffset + 8 * i;
            // Writes all fifteen times, low word first: 5400 frames become the words 5400 and 0.
            StoreSaveWord(time, uint32_t(bestTimes[i]));
            StoreSaveWord(time + 4, uint32_t(bestTimes[i] >> 32));
        }
        world.SetSaveHeader(saveHeader);
        saveStep = kSaveRun;
        return;
    }
    case kSaveRun: {
        world.UpdateSave();
        world.QueueSaveDraw();
        const int32_t status = world.SaveStatus();
        // Status 2 means written, 4 and 5 mean failed; with any other value the stage runs again
        // on the next step.
        if (status == 2) {
            // Only a written record counts towards the store's statistic.
            ReportBeatenBosses();
            saveStep = kSaveDone;
        } else if (status == 4 || status == 5) {
            saveFailed = 1;
            RestoreBestTimes();
            saveStep = kSaveEnd;
        }
        return;
    }
    default:
        // Reached by kSaveDone and kSaveEnd alike. The save is closed only if it was opened, as
        // the paths for a null header and a failed open come here too.
        if (saveOpen != 0)
            world.CloseSave();
        saveOpen = 0;
        saveList.Release();
        texts[kTextSaving].visible = 0;
        world.SetSavingFlags(false);
        screenFadeActive = true;
        saveStep = kSaveBegin;
        state = kPrepareNext;
        return;
    }
}
