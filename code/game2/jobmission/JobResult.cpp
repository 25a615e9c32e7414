/*
 * Runs the pay screen as a small state machine: Update steps it once a frame from lines to
 * counting, waiting and paid, and Draw works out what to show from the same fields without
 * changing them. Set the rows and pay values before Start, which fixes the number of lines from
 * them. ComputeTotal runs on leaving the lines state, so the total is ready before Pay hands it
 * over.
 */
#include "game2/jobmission/JobResult.h"

#include <bit>
#include <cstdio>
#include <cstring>

#include "engine/app/AchievementReports.h"
#include "game2/jobmission/JobFont.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/actors/ManagedActor.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/GameProgressRecord.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/minigame/MiniGameScreen.h"
#include "game2/system/minigame/PadQueries.h"
#include "game2/ui/messages/LocalizedText.h"

namespace {

constexpr uint32_t kResultBlack = 0x000000FFu;
constexpr int32_t kResultConfirm = 4;
// Localized words.
constexpr int32_t kResultWordStage = 253;
constexpr int32_t kWordClearTime = 273;
constexpr int32_t kWordClearBonus = 274;
constexpr int32_t kWordPerfectBonus = 275;
constexpr int32_t kWordTotal = 276;
constexpr int32_t kWordPress = 277;

void PlayResultSound(int32_t id)
{
    if (GameSoundSlots* sound = GetGameSoundSlots())
        sound->Play(id, 0);
}

int32_t Language()
{
    return GameSystem.gameLanguage;
}

// Right-aligned at 8 units a character.
void DrawRight(float right, float y, const char* text)
{
    // The start is found from the character count: "1250" ending at 224 begins at 224 - 32 = 192.
    JobFont::DrawText(right - float(8 * std::strlen(text)), y, text);
}

void DrawNumberRight(float right, float y, int32_t value)
{
    // Room enough for the longest value, -2147483648, which takes 11 characters and the
    // terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", int(value));
    DrawRight(right, y, text);
}

// A value that cannot leave the int32 range, whatever the job filled in.
int32_t Clamp(int64_t value)
{
    return value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : int32_t(value);
}

} // namespace

int32_t JobBestPaySlot(int32_t jobBit)
{
    // Bits 3 to 6 are reordered to slots 6, 3, 5 and 4; the others keep their number. A bit out of
    // range gives -1, which Pay takes as no slot.
    static constexpr int32_t kSlots[8] = {0, 1, 2, 6, 3, 5, 4, 7};
    return jobBit >= 0 && jobBit < 8 ? kSlots[jobBit] : -1;
}

void JobResult::SetPerfectPay(int32_t pay)
{
    perfectPay = pay;
    // The clear is recorded under the job bit held at this moment, so SetJobBit has to come first.
    // A pay of 0 records the clear as well.
    RecordClear();
}

void JobResult::SetRows(const Row* source, int32_t n)
{
    // A count of 12 is cut to 8 and a negative one to 0; the source must hold at least the count
    // that remains.
    const int32_t count = n < 0 ? 0 : n > kMaxRows ? kMaxRows : n;
    for (int32_t i = 0; i < count; ++i)
        rows[i] = source[i];
    rowCount = count;
}

void JobResult::Start()
{
    state = kLines;
    clock = 0;
    linesShown = 0;
    // Taken once here, while Draw reads the row count and perfect pay directly; changing either
    // after Start would put the timing and the drawn lines out of step.
    lineCount = LineCount();
}

void JobResult::ComputeTotal()
{
    state = kCounting;
    fraction = 0.0f;
    // Each product is formed in 64 bits so that it cannot wrap before the clamp. For 90 seconds at
    // 2, a clear pay of 100, a perfect pay of 50 and one row of 3 at 20, the total is 180 + 100 +
    // 50 + 60 = 390.
    int64_t sum = int64_t(time) * timeRate + int64_t(clearPay) + perfectPay;
    for (int32_t i = 0; i < rowCount; ++i)
        sum += int64_t(rows[i].count) * rows[i].unitPay;
    total = Clamp(sum);
}

void JobResult::Pay() const
{
    ActorManager* actors = ActorManager::Instance();
    if (actors == nullptr)
        return;
    if (actors->player != nullptr)
        actors->player->AddMoney(total);
    // The best pay is offered even when there is no player to receive the money, but not without
    // an actor manager.
    const int32_t slot = JobBestPaySlot(jobBit);
    if (slot >= 0)
        ProgressOptions::OfferBestValue(slot, total);
}

void JobResult::Update()
{
    if (state == kIdle)
        return;
    clock += 100;
    // Confirm is handled before the timed steps, so a press that changes the state also decides
    // which of them runs in this frame.
    if (PadPressed(kResultConfirm)) {
        switch (state) {
        case kLines:
            // One more than the line count makes Draw show all the lines and the total at once.
            linesShown = lineCount + 1;
            clock = 0;
            ComputeTotal();
            PlayResultSound(kSoundTotal);
            // ComputeTotal has just set the counting state; overwriting it after the call skips
            // the count-up and shows the full total.
            state = kWaiting;
            break;
        case kCounting:
            PlayResultSound(kSoundTotal);
            state = kWaiting;
            break;
        case kWaiting:
            // Leaving the waiting state is what keeps a further confirm from paying again: the
            // paid state falls to the default case.
            state = kPaid;
            PlayResultSound(kSoundPay);
            Pay();
            break;
        default:
            break;
        }
    }
    if (state == kLines) {
        if (clock > kLineTime) {
            ++linesShown;
            PlayResultSound(kSoundLine);
            clock = 0;
            // The total takes one turn after the last line: two rows without a perfect bonus make
            // four lines, and the fifth turn starts the count.
            if (linesShown > lineCount)
                ComputeTotal();
        }
    } else if (state == kCounting) {
        // The clock was zeroed when the count began, so the fraction goes from 100 / 6000 on the
        // first frame to 1 on the sixtieth.
        fraction = float(clock) / float(kLineTime);
        PlayResultSound(kSoundCount);
        if (fraction >= 1.0f) {
            PlayResultSound(kSoundTotal);
            state = kWaiting;
        }
    }
}

void JobResult::Draw() const
{
    MiniGameScreen::Instance().FillRect(0.0f, 0.0f, 288.0f, 232.0f, kResultBlack);
    JobFont::SetColour(JobFont::kWhite);
    const int32_t language = Language();
    if (showStage != 0) {
        JobFont::DrawText(language == 3 || language == 5 ? 96.0f : 104.0f, 17.0f, GetLocalizedText(kResultWordStage));
        // The stage is held counting from zero and shown counting from one.
        JobFont::DrawNumber(language == 5 ? 160.0f : 152.0f, 17.0f, stage + 1);
    }

    // What a line of value v shows: all of it while the lines appear, draining while the total counts.
    auto shown = [this](int32_t value) {
        if (state == kLines)
            return value;
        // A line drains by the same fraction by which the total grows: at 0.25 a line of 200 shows
        // 150.
        if (state == kCounting)
            return int32_t(float(value) * (1.0f - fraction));
        // Once waiting or paid, the lines stay at 0 because their values have gone into the total.
        return 0;
    };

    // Short lists start lower: with no extra spacing a single row stands at 81 and two rows at 73
    // and 97, while longer lists begin at 37.
    const int32_t offset = rowCount == 1 ? 44 : rowCount == 2 ? 36 : 0;
    MiniGameScreen& screen = MiniGameScreen::Instance();
    for (int32_t i = 0; i < linesShown && i < rowCount; ++i) {
        const Row& row = rows[i];
        const float y = float(offset + 37 + i * (rowSpacing + 24));
        if (row.icon != nullptr) {
            screen.spriteTexture = row.icon;
            screen.DrawSprite(float(row.iconX + 32), y - 5.0f + float(row.iconY), float(row.iconWidth),
                              float(row.iconHeight), float(row.iconU), float(row.iconV), JobFont::kWhite, 0.0f,
                              0.5f, 0.5f, false);
        }
        DrawNumberRight(96.0f, y, row.unitPay);
        JobFont::DrawText(120.0f, y, "*");
        DrawNumberRight(152.0f, y, row.count);
        JobFont::DrawText(168.0f, y, "=");
        DrawNumberRight(224.0f, y, shown(Clamp(int64_t(row.count) * row.unitPay)));
    }

    // Lines shown beyond the item rows; zero or negative while the rows are still appearing, which
    // holds back everything below.
    const int32_t past = linesShown - rowCount;
    if (past >= 1) {
        JobFont::DrawText(24.0f, 153.0f, GetLocalizedText(kWordClearTime));
        char text[24];
        // 125 seconds read as "2:05".
        std::snprintf(text, sizeof text, "%d:%02d", int(time / 60), int(time % 60));
        DrawRight(152.0f, 153.0f, text);
        if (timeRate != 0) {
            JobFont::DrawText(168.0f, 153.0f, "=");
            DrawNumberRight(224.0f, 153.0f, shown(Clamp(int64_t(time) * timeRate)));
        }
    }
    if (past >= 2) {
        JobFont::DrawText(24.0f, 164.0f, GetLocalizedText(kWordClearBonus));
        JobFont::DrawText(168.0f, 164.0f, "=");
        DrawNumberRight(224.0f, 164.0f, shown(clearPay));
    }
    if (past >= 3 && perfectPay != 0) {
        JobFont::DrawText(24.0f, 175.0f, GetLocalizedText(kWordPerfectBonus));
        JobFont::DrawText(168.0f, 175.0f, "=");
        DrawNumberRight(224.0f, 175.0f, shown(perfectPay));
    }
    // Without a perfect bonus that line takes no turn, so the total comes at the third line past
    // the rows instead of the fourth.
    if (past > (perfectPay != 0 ? 3 : 2)) {
        JobFont::DrawText(24.0f, 188.0f, GetLocalizedText(kWordTotal));
        JobFont::DrawText(152.0f, 188.0f, language == 5 ? "  $" : "LB$");
        const int32_t value = state == kLines ? 0 : state == kCounting ? int32_t(float(total) * fraction) : total;
        DrawNumberRight(224.0f, 188.0f, value);
        if (GameDraw2D* draw = GameDraw())
            draw->FillRect2D(JobFont::kWhite, 0.0f, 205.0f, 854.0f, 206.0f);
    }
    if (state == kWaiting)
        JobFont::DrawText(language == 3 ? 116.0f : language == 4 ? 156.0f : 108.0f, 204.0f,
                          GetLocalizedText(kWordPress));
}

void JobResult::RecordClear() const
{
    // Job bit 7 has a best-pay slot but no clear mark: it gives 0 here, so the mask is written
    // back unchanged and the statistic is still compared below.
    const uint16_t bit = jobBit >= 0 && jobBit <= 6 ? uint16_t(1u << jobBit) : uint16_t(0);
    YbGameTask* main = MainTask::current;
    if (main == nullptr || main->progress == nullptr)
        return;
    GameProgressRecord& record = *main->progress;
    uint16_t mask = record.Get<uint16_t>(GameProgressRecord::kShort2526);
    if ((mask & bit) != 0)
        return;
    mask = uint16_t(mask | bit);
    record.Put<uint16_t>(GameProgressRecord::kShort2526, mask);
    const int32_t count = std::popcount(mask);
    // The statistic is reported only when it would rise, so a progress record with fewer clears
    // than the stored count leaves it alone.
    if (count > ReadAchievementStat(kClearedJobsStat))
        ReportAchievementStat(kClearedJobsStat, count);
}
