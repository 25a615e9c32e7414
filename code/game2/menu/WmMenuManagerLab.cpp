/*
 * Sells the blades through a two-step path: OnDecide refuses or opens the confirmation window, and
 * Update calls Purchase once that window reports acceptance. Rows and records are numbered
 * separately, so rowRecord links a list row to its entry in notOwned and kBladeCodes. Ownership is
 * read from the shop in the constructor and again after a purchase, and OnDecide relies on that
 * copy. A purchase leaves the state at browsing, so the other blade can be bought in the same
 * visit.
 */
#include "game2/menu/WmMenuManagerLab.h"

#include <algorithm>

#include "game2/menu/CounterWorld.h"
#include "game2/menu/NpcTalkWorld.h"
#include "game2/menu/ShopWorld.h"
#include "game2/menu/WmMenuWorld.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/task/TaskManager.h"
#include "game2/ui/InterfaceFlags.h"
#include "game2/ui/messages/LocalizedText.h"

namespace {

// The four blade codes the weapon-change notice counts.
constexpr uint32_t kLabAllBlades[4] = {0, 1, 2, 3};

void DrawLab(void* argument)
{
    auto* lab = static_cast<WmMenuManagerLab*>(argument);
    lab->Draw();
    lab->statusWindow.Draw();
}

} // namespace

// The locker alone is not enough: a blade worn in its slot counts as owned too, so it cannot be
// sold a second time.
bool WmMenuManagerLab::IsBladeOwned(uint32_t code)
{
    ShopWorld& shop = GetShopWorld();
    return shop.LockerHas(code) || shop.WornInSlotOf(code) == int32_t(code);
}

WmMenuManagerLab::WmMenuManagerLab()
    : WmMenuManager(kKindLab, GetLocalizedText(kTextTitle), true, 0, 0, kTheme)
{
    ReadOwnership();
    categoryRows[0].text = GetLocalizedText(kTextWeapon);
    categoryRows[1].text = GetLocalizedText(kTextExit);
    categoryRowCount = 2;

    // Rows are packed: a record that is not on offer leaves no gap, and each row keeps its record.
    const WmItemData data = GetItemData();
    WmMenuWorld& world = GetWmMenuWorld();
    int32_t rows = 0;
    WmItemRecord record;
    for (int32_t i = 0; i < kBlades; ++i) {
        if (!data.Read(0, i, &record) || !IsItemRecordAvailable(record, world))
            continue;
        // The row's status uses the code in the record, while ReadOwnership uses kBladeCodes. The
        // two agree only while the first two records carry the codes 0 and 2.
        FillItemRow(0, rows, names[rows], record, IsBladeOwned(record.code) ? 2 : 0, i + 1);
        rowRecord[rows] = i;
        ++rows;
    }
    itemRowCount[0] = rows;

    LoadGraphics();
    statusWindow.SetText(GetLocalizedText(kTextKeyHelp));
    confirmWindow.Setup(menuTexture);
    panelWidth = kPanelWidth;
    ApplyRows();
    categoryList.cursor = 0;
    OpenList(0);
    timer.Request(kWaitTalk, 0.0f, 0.0f);
}

void WmMenuManagerLab::ReadOwnership()
{
    for (int32_t i = 0; i < kBlades; ++i)
        notOwned[i] = IsBladeOwned(kBladeCodes[i]) ? 0 : 1;
}

void WmMenuManagerLab::Leave()
{
    statusWindow.Close();
    // The item list may already be closed when the exit is chosen from the category list, so it is
    // closed only if needed.
    if (itemLists[0]->State() != WmItemColumn::kClosed)
        itemLists[0]->Close();
    timer.Request(kClosing, 0.0f, kSlideFrames);
}

void WmMenuManagerLab::OnDecide(int32_t row, int32_t item)
{
    if (item == -1) {
        if (row == 0)
            PlayMenuSound(kSoundDecide);
        else if (row == categoryRowCount - 1)
            Leave();
        return;
    }
    // The row just past the items is the exit, and an index beyond the filled rows is treated the
    // same way.
    if (item == itemLists[0]->RowCount() || item >= itemRowCount[0]) {
        Leave();
        return;
    }
    if (item < 0)
        return;
    const WmMenuRow& blade = itemRows[0][item];
    WmMenuWorld& world = GetWmMenuWorld();
    // notOwned is indexed by record, not by row. If only the second record is on offer, row 0 has
    // rowRecord 1 and so checks the blade with code 2.
    if (notOwned[rowRecord[item]] == 0 || world.PlayerMoney() < blade.value) {
        PlayMenuSound(kSoundRefused);
        return;
    }
    PlayMenuSound(kSoundDecide);
    Vec3 at;
    if (!world.PositionedSoundsSuppressed() && world.PlayerPosition(&at)) {
        if (GameSoundSlots* slots = GetGameSoundSlots())
            slots->Play3D(kSoundPurchase, 0, at.x, at.y, at.z);
    }
    confirmWindow.Open(WmConfirmWindow::kBuy);
}

void WmMenuManagerLab::Purchase()
{
    const int32_t item = itemLists[0]->Cursor();
    if (item < 0 || item >= itemRowCount[0])
        return;
    WmMenuRow& blade = itemRows[0][item];
    ShopWorld& shop = GetShopWorld();
    const int64_t left = int64_t(GetWmMenuWorld().PlayerMoney()) - int64_t(blade.value);
    // std::clamp needs a low bound no greater than the high one, so a negative limit is raised to
    // 0 first.
    shop.SetMoney(int32_t(std::clamp<int64_t>(left, 0, std::max(shop.MoneyMax(), 0))));
    const uint32_t code = kBladeCodes[rowRecord[item]];
    if (!shop.LockerHas(code)) {
        shop.AddToLocker(code);
        GetCounterWorld().RefreshWeaponRack();
    }
    // Must follow AddToLocker: it clears the blade's notOwned entry, which makes OnDecide refuse
    // the row from now on.
    ReadOwnership();
    blade.status = 2;
    int32_t blades = 0;
    for (uint32_t any : kLabAllBlades)
        blades += shop.LockerHas(any) ? 1 : 0;
    // Counts the locker after the purchase, so 1 means nothing else was in it. With code 1 already
    // there, buying code 2 gives 2 and no notice. Worn blades outside the locker are not counted.
    // Once set, firstBladeBought stays set when a second blade follows.
    if (blades == 1) {
        firstBladeBought = 1;
        InterfaceFlags::weaponChangeShow = 0;
    }
}

void WmMenuManagerLab::Update()
{
    WmMenuManager::Update();
    // While waiting and opening, inputEnabled is left as it stands.
    if (timer.state == kBrowsing)
        inputEnabled = 1;
    else if (timer.state == kClosing || timer.state == kFinished)
        inputEnabled = 0;
    if (confirmWindow.status == WmConfirmWindow::kAccepted)
        Purchase();
    switch (timer.state) {
    case kWaitTalk:
        openProgress = 0.0f;
        if (GetNpcTalkWorld().LiveTalkState() <= 0) {
            categoryList.Open();
            timer.Request(kOpening, 0.0f, kSlideFrames);
        }
        break;
    default:
        StepSlide(statusWindow, {kOpening, kBrowsing, kClosing, kFinished});
        break;
    }
    statusWindow.Update();
}

void WmMenuManagerLab::QueueDraw()
{
    if (timer.state >= kOpening && timer.state <= kClosing)
        TaskManager::QueueDrawCallback(kDrawPriority, DrawLab, this);
}
