/*
 * Builds the list of payable trainings once, in the constructor, then steps a small state machine
 * on each Update. OnDecide checks the chosen row and opens the confirmation window; Update sees
 * the acceptance and calls Pay, which leaves the answer in choice and starts the closing slide.
 * The training's kind crosses that gap in trainingKind, while its price is looked up again through
 * the list's cursor.
 */
#include "game2/menu/WmMenuManagerGym.h"

#include <algorithm>

#include "game2/jobmission/Gym.h"
#include "game2/menu/NpcTalkWorld.h"
#include "game2/menu/ShopWorld.h"
#include "game2/menu/WmMenuWorld.h"
#include "game2/system/task/TaskManager.h"
#include "game2/ui/messages/LocalizedText.h"

namespace {

void DrawGym(void* argument)
{
    auto* gym = static_cast<WmMenuManagerGym*>(argument);
    gym->Draw();
    gym->statusWindow.Draw();
}

} // namespace

int32_t WmMenuManagerGym::TrainingKind(uint32_t code)
{
    // Codes outside the range give 0, which OnDecide refuses. Inside it the offset decides: 24176
    // gives 0, stamina; 24177 gives 1, muscle.
    if (code < kFirstCode || code > kLastCode)
        return 0;
    return (code - kFirstCode) % 2 == 1 ? kMuscleKind : kStaminaKind;
}

WmMenuManagerGym::WmMenuManagerGym()
    : WmMenuManager(kKindGym, GetLocalizedText(kTextTitle), true, 0, 0, kTheme)
{
    categoryRows[0].text = GetLocalizedText(kTextTraining);
    categoryRows[1].text = GetLocalizedText(kTextExit);
    categoryRowCount = 2;

    WmMenuWorld& world = GetWmMenuWorld();
    const WmItemData data = GetItemData();
    const int32_t levels[2] = {Gym::GetStaminaLevel(), Gym::GetMuscleLevel()};
    int32_t rows = 0;
    WmItemRecord record;
    for (int32_t i = 0; i < kRecords; ++i) {
        if (!data.Read(kRecordOffset, i, &record))
            continue;
        // A record stays only if its level equals the current level of the stat it trains, so
        // lower and higher trainings are both left out.
        if (levels[Gym::OfferStat(i)] != Gym::OfferLevel(i))
            continue;
        // The availability is the last main mission that still offers the record: with 5 it shows
        // at index 5 and is gone at 6, unless the completion flag is set.
        if (world.MainMissionIndex() > record.availability && !world.CompletionFlag())
            continue;
        FillItemRow(0, rows, names[rows], record, 0, int32_t(record.code & 0x3ffu));
        ++rows;
    }
    itemRowCount[0] = rows;

    statusWindow.SetText(GetLocalizedText(kTextKeyHelp));
    confirmWindow.Setup(menuTexture);
    panelWidth = kPanelWidth;
    ApplyRows();
    timer.Request(kWaitTalk, 0.0f, 0.0f);
}

void WmMenuManagerGym::OnDecide(int32_t row, int32_t item)
{
    const bool exitRow = (item == -1 && row == categoryRowCount - 1) || (item >= 0 && item == itemLists[0]->RowCount());
    if (exitRow) {
        statusWindow.Close();
        categoryList.Close();
        choice = Gym::kChoiceLeave;
        timer.Request(kClosing, 0.0f, kSlideFrames);
        return;
    }
    if (item < 0 || item >= itemRowCount[0])
        return;
    const WmMenuRow& training = itemRows[0][item];
    const int32_t kind = TrainingKind(training.code);
    // The bound on item must come before rowEnabled is read, because that array has kMaxRows
    // entries while names has room for kRecords rows.
    if (GetWmMenuWorld().PlayerMoney() < training.value || item >= kMaxRows || rowEnabled[item] != 1 || kind == 0) {
        PlayMenuSound(kSoundRefused);
        return;
    }
    trainingKind = kind;
    PlayMenuSound(kSoundDecide);
    confirmWindow.Open(WmConfirmWindow::kBuy);
}

void WmMenuManagerGym::Pay()
{
    const int32_t item = itemLists[0]->Cursor();
    if (item < 0 || item >= itemRowCount[0])
        return;
    choice = trainingKind == kMuscleKind ? Gym::kChoiceMuscle : Gym::kChoiceStamina;
    ShopWorld& shop = GetShopWorld();
    // The subtraction is done in 64 bits so it cannot overflow before the clamp. With 500 held and
    // a price of 200, 300 is stored.
    const int64_t left = int64_t(GetWmMenuWorld().PlayerMoney()) - int64_t(itemRows[0][item].value);
    shop.SetMoney(int32_t(std::clamp<int64_t>(left, 0, std::max(shop.MoneyMax(), 0))));
    timer.Request(kClosing, 0.0f, kPaidFrames);
}

void WmMenuManagerGym::Update()
{
    WmMenuManager::Update();
    inputEnabled = timer.state == kBrowsing ? 1 : 0;
    if (confirmWindow.status == WmConfirmWindow::kAccepted)
        Pay();
    switch (timer.state) {
    case kWaitTalk:
        openProgress = 0.0f;
        if (GetNpcTalkWorld().LiveTalkState() <= 0) {
            categoryList.cursor = 0;
            OpenList(0);
            timer.Request(kOpening, 0.0f, kSlideFrames);
        }
        break;
    default:
        StepSlide(statusWindow, {kOpening, kBrowsing, kClosing, kFinished});
        break;
    }
    statusWindow.Update();
}

void WmMenuManagerGym::QueueDraw()
{
    if (timer.state >= kOpening && timer.state <= kClosing)
        TaskManager::QueueDrawCallback(kDrawPriority, DrawGym, this);
}
