/*
 * Runs a clothing shop menu as a chain of states, from the player's scripted walk in to the walk
 * out. Update drives it: StepState moves between states, OnSelectionChanged puts the highlighted
 * piece on through equipRequest, OnDecide opens lists, the confirmation window or the exit, and an
 * accepted window leads to Purchase. These share previousItem, the piece to go back to, tryOn, set
 * while an unbought piece is on, and restoring, set while previousItem is being put back. Leaving
 * is refused until CanLeave holds.
 */
#include "game2/menu/WmMenuManagerShopAREA51.h"

#include <algorithm>
#include <cmath>

#include "game2/menu/NpcTalkWorld.h"
#include "game2/menu/ShopWorld.h"
#include "game2/menu/WmMenuWorld.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/task/TaskManager.h"
#include "game2/ui/messages/LocalizedText.h"
#include "libsrc2/ravav/pad/GcPad.h"

namespace {

constexpr float kShopPi = 3.14159265f;
// Both the offset from the menu's yaw to the player's yaw and a menu yaw in its own right. A menu
// yaw of 0 gives the player 3 pi / 2; a menu yaw of this value gives 3 pi, the yaw also handed to
// the camera cuts.
constexpr float kShopFacingCounter = 3.0f * kShopPi / 2.0f;
constexpr float kShopCameraRate = 0.15f;
constexpr float kShopCameraMinStep = 0.05f;
constexpr float kShopYawRate = 0.1f;
constexpr float kShopYawMinStep = 0.02f;
constexpr float kShopTurnDeadZone = 0.01f;
constexpr float kShopSlideFrames = 36.0f;
constexpr float kShopWalkInFrames = 60.0f;
constexpr float kShopLeaveFrames = 20.0f;

// Rows 0 to 6 of the category words: English (languages 0, 1, 6, 7 and any other), then 2 to 5.
constexpr const char* kShopCategoryWords[5][WmMenuManagerShopAREA51::kCategories] = {
    {"T-SHIRT", "JACKET", "PANTS", "SUNGLASSES", "WRISTBAND", "BELT", "SHOES"},
    {"T-SHIRT", "JACKE", "HOSE", "SONNENBRILLE", "SCHWEISSBAND", "G~011RTEL", "SCHUHE"},
    {"T-SHIRT", "VESTE ", "PANTALON", "LUNETTES", "BRACELET", "CEINTURE ", "CHAUSSURES "},
    {"CAMISETA", "CHAQUETA", "PANTALONES", "GAFAS DE SOL", "MU~021EQUERA", "CINTUR~017N", "ZAPATOS"},
    {"MAGLIETTA", "GIACCA", "PANTALONI", "OCCHIALI", "POLSINO", "CINTURA", "SCARPE"},
};

// The camera's eye and look-at point while a category is open.
constexpr Vec3 kShopCategoryEye[WmMenuManagerShopAREA51::kCategories] = {
    {19, 13, -36}, {18, 13, -36}, {18, 5, -36}, {19, 15, -36}, {19, 10, -36}, {19, 10, -36}, {18, 4, -36}};
constexpr float kShopLookAtX = 29.133f;
constexpr float kShopLookAtZ = -36.0f;

constexpr Vec3 kShopStartSpot = {-5.555f, 0.0f, -44.423f};
constexpr Vec3 kShopCounterSpot = {38.0f, 0.0f, -33.666f};
constexpr Vec3 kShopMirrorSpot = {29.133f, 0.5f, -33.711f};
constexpr Vec3 kShopTurnBackSpot = {29.133f, 0.0f, -33.711f};
constexpr Vec3 kShopWalkOutSpot = {-2.909f, 0.0f, -39.07f};
constexpr Vec3 kShopDoorSpot = {-2.646f, 0.0f, -5.353f};

void ShopEaseGoal(TripleState& ease, const Vec3& goal)
{
    ease.SetGoal(goal.x, goal.y, goal.z);
}

// Gives each axis the same current, target, value and goal, so the next Step has no distance to
// cover and the view starts at rest.
void ShopEaseStartAt(TripleState& ease, const Vec3& at)
{
    ease.Init();
    const float values[3] = {at.x, at.y, at.z};
    for (int32_t i = 0; i < 3; ++i) {
        ease.axes[i].current = ease.axes[i].target = values[i];
        ease.values[i] = ease.goal[i] = values[i];
    }
}

Vec3 ShopEaseCurrent(const TripleState& ease)
{
    return {ease.values[0], ease.values[1], ease.values[2]};
}

// Runs later from the draw queue with the menu as its argument, so the menu must still exist when
// the callbacks run.
void DrawShop(void* argument)
{
    auto* shop = static_cast<WmMenuManagerShopAREA51*>(argument);
    shop->Draw();
    shop->statusWindow.Draw();
}

} // namespace

const char* WmMenuManagerShopAREA51::CategoryName(int32_t category, int32_t language)
{
    if (category < 0 || category >= kCategories)
        return "";
    // Languages 2 to 5 map to rows 1 to 4, the rest to row 0: language 4 gives row 3 (CAMISETA),
    // language 6 gives row 0.
    const int32_t column = language >= 2 && language <= 5 ? language - 1 : 0;
    return kShopCategoryWords[column][category];
}

WmMenuManagerShopAREA51::WmMenuManagerShopAREA51(Motion* const* motions)
    : WmMenuManager(kKindShop, GetLocalizedText(kTextTitle), true, 0, 0, kTheme)
{
    if (motions != nullptr)
        std::copy(motions, motions + kCounterMotions, counterMotions);
    yaw.current = yaw.target = kShopFacingCounter;
    yaw.state = EaseAxis::kAtTarget;
    equipRequest.code = -1;
    BuildRows();

    LoadGraphics();
    statusWindow.SetText(GetLocalizedText(kTextKeyHelp));
    confirmWindow.Setup(menuTexture);
    panelWidth = kPanelWidth;
    ApplyRows();

    ShopWorld& world = GetShopWorld();
    world.WarpPlayer(kShopStartSpot, kGroundOffset);
    world.SetPlayerYaw(2.0f * kShopFacingCounter);
    world.PlayCameraCut(counterMotions[0], kShopStartSpot, 2.0f * kShopFacingCounter);
    world.PlayPlayerEventMotion(counterMotions[0]);
    timer.Request(kWalkIn, 0.0f, kShopWalkInFrames);
    SetupButtons();
}

void WmMenuManagerShopAREA51::BuildRows()
{
    WmMenuWorld& menuWorld = GetWmMenuWorld();
    ShopWorld& world = GetShopWorld();
    const WmItemData data = GetItemData();
    const int32_t language = menuWorld.Language();
    for (int32_t c = 0; c < kCategories; ++c) {
        const Category& category = kCategoryTable[c];
        categoryRows[c].text = CategoryName(c, language);
        // A category whose records do not all lie inside the data gets only the ones that do.
        int32_t rows = 0;
        WmItemRecord record;
        for (int32_t i = 0; i < category.records; ++i) {
            // A skipped record does not advance rows: if records 0 and 2 pass and 1 does not, they
            // become rows 0 and 1. An item index is therefore a row index, not a record index.
            if (!data.Read(category.offset, i, &record) || !IsItemRecordAvailable(record, menuWorld))
                continue;
            const bool owned = world.LockerHas(record.code) || world.WornInSlot(category.slot) == int32_t(record.code);
            // Status 2 is a piece in the locker or worn, 1 one not seen yet, 0 one seen but not
            // owned. Ownership is tested first, so an owned piece gets 2 even if it was never
            // marked seen.
            FillItemRow(c, rows, itemNames[c][rows], record, owned ? 2 : !world.Seen(record.code) ? 1 : 0, rows + 1);
            ++rows;
        }
        itemRowCount[c] = rows;
    }
    categoryRows[kCategories].text = GetLocalizedText(kTextExit);
    categoryRowCount = kCategories + 1;
}

// The closed group has seven categories at y 132 to 324 in steps of 32, then the exit at 428. The
// open group has six item rows at 177 to 377 in steps of 40, then a button at 428 that OnDecide
// rebinds to the row after the last item.
void WmMenuManagerShopAREA51::SetupButtons()
{
    auto place = [this](PointerButton& button, int32_t y, int32_t height, int32_t index, bool isCategory) {
        LayOutRow(button, 192, y, 315, height, index, isCategory);
    };
    PointerButton* closed = ClosedGroup();
    for (int32_t i = 0; i < kCategories; ++i)
        place(closed[i], 132 + 32 * i, 31, i, true);
    place(closed[kCategories], 428, 40, kCategories, true);
    PointerButton* open = OpenGroup();
    for (int32_t j = 0; j < 6; ++j)
        place(open[j], 177 + 40 * j, 39, j, false);
    place(open[6], 428, 40, 6, false);
}

// Gives -1 for an index outside the categories, so callers can index itemLists and itemRows after
// one test for a negative.
int32_t WmMenuManagerShopAREA51::OpenCategory() const
{
    const int32_t open = categoryList.openCategory;
    return open >= 0 && open < kCategories ? open : -1;
}

bool WmMenuManagerShopAREA51::Settled()
{
    return equipRequest.done != 0 && GetWmMenuWorld().InputAllowed();
}

// A refusal is silent and the player can decide again. A preview ends by a purchase, by
// highlighting an owned piece, or by highlighting the list's last row and waiting for the old
// piece to be back on.
bool WmMenuManagerShopAREA51::CanLeave()
{
    return Settled() && tryOn == 0;
}

// An item of -1 means a decision in the category column; otherwise it is an index into the open
// list, where RowCount stands for the row that closes it.
void WmMenuManagerShopAREA51::OnDecide(int32_t row, int32_t item)
{
    ShopWorld& world = GetShopWorld();
    if (item == -1) {
        if (row == categoryRowCount - 1) {
            if (!CanLeave())
                return;
            restoring = 0;
            statusWindow.Close();
            // kTurnBack waits for this turn to the front, and for Settled, before the walk out
            // starts.
            yaw.target = 0.0f;
            timer.Request(kTurnBack, 0.0f, 0.0f);
            return;
        }
        if (row < 0 || row >= kCategories)
            return;
        PlayMenuSound(kSoundDecide);
        // Remembered before a highlight can change the slot: the closing row puts this piece back,
        // and Purchase moves it to the locker.
        previousItem = world.WornInSlot(kCategoryTable[row].slot);
        ShopEaseGoal(eyeEase, kShopCategoryEye[row]);
        ShopEaseGoal(targetEase, {kShopLookAtX, kShopCategoryEye[row].y, kShopLookAtZ});
        PointerButton* open = OpenGroup();
        const int32_t count = itemRowCount[row];
        // With 4 items, buttons 0 to 3 are enabled, 4 and 5 disabled, and button 6 is bound to
        // index 4, the row that closes the list.
        for (int32_t j = 0; j < 6; ++j)
            open[j].enabled = j < std::min(count, 6) ? 1 : 0;
        open[6].enabled = 1;
        BindButton(open[6], count, false);
        return;
    }
    const int32_t c = OpenCategory();
    if (c < 0 || row != c)
        return;
    if (item == itemLists[c]->RowCount()) {
        if (!CanLeave())
            return;
        restoring = 0;
        ShopEaseGoal(eyeEase, defaultEye);
        ShopEaseGoal(targetEase, defaultTarget);
        return;
    }
    if (item < 0 || item >= itemRowCount[c])
        return;
    const WmMenuRow& chosen = itemRows[c][item];
    if (chosen.status == 2) {
        PlayMenuSound(kSoundRefused);
        return;
    }
    yaw.target = 0.0f;
    WmMenuWorld& menuWorld = GetWmMenuWorld();
    // A price equal to the money is accepted. Nothing is paid here; Purchase takes the money once
    // the window is accepted.
    if (chosen.value > menuWorld.PlayerMoney()) {
        PlayMenuSound(kSoundRefused);
        return;
    }
    PlayMenuSound(kSoundDecide);
    Vec3 at;
    if (!menuWorld.PositionedSoundsSuppressed() && menuWorld.PlayerPosition(&at)) {
        if (GameSoundSlots* slots = GetGameSoundSlots())
            slots->Play3D(kSoundPurchase, 0, at.x, at.y, at.z);
    }
    confirmWindow.Open(WmConfirmWindow::kBuy);
}

void WmMenuManagerShopAREA51::OnSelectionChanged(int32_t row, int32_t item)
{
    const int32_t c = OpenCategory();
    if (item == -1 || c < 0 || row != c)
        return;
    ShopWorld& world = GetShopWorld();
    if (item == itemLists[c]->RowCount()) {
        // With previousItem still in the slot and no preview on there is nothing to put back.
        // Otherwise tryOn keeps its value until StepState sees the restoring request settled, so
        // leaving during a preview is refused until then.
        if (world.WornInSlot(kCategoryTable[c].slot) == previousItem && tryOn == 0)
            return;
        equipRequest.tryOnBefore = tryOn;
        equipRequest.Start(uint32_t(previousItem));
        restoring = 1;
        return;
    }
    if (item < 0 || item >= itemRowCount[c])
        return;
    const WmMenuRow& row_ = itemRows[c][item];
    // The worn piece counts as owned only without a preview, because during one the slot can hold
    // an unbought piece.
    const bool owned = world.LockerHas(row_.code) ||
                       (tryOn == 0 && world.WornInSlot(kCategoryTable[c].slot) == int32_t(row_.code));
    equipRequest.tryOnBefore = tryOn;
    equipRequest.Start(row_.code);
    tryOn = owned ? 0 : 1;
    restoring = 0;
    if (row_.status == 1)
        world.MarkSeen(row_.code);
}

// Buys the row under the open list's cursor without starting an equip request, as the highlight
// already asked for the piece. The old previousItem must go into the locker before the piece now
// worn replaces it, or it would be lost.
void WmMenuManagerShopAREA51::Purchase()
{
    const int32_t c = OpenCategory();
    if (c < 0)
        return;
    const int32_t i = itemLists[c]->Cursor();
    if (i < 0 || i >= itemRowCount[c])
        return;
    ShopWorld& world = GetShopWorld();
    WmMenuRow& bought = itemRows[c][i];
    const int64_t left = int64_t(GetWmMenuWorld().PlayerMoney()) - int64_t(bought.value);
    // The subtraction is done in 64 bits so it cannot overflow, and the inner max keeps the upper
    // bound from falling below 0, which std::clamp requires. Money 500 and price 120 leave 380, if
    // the maximum allows it.
    world.SetMoney(int32_t(std::clamp<int64_t>(left, 0, std::max(world.MoneyMax(), 0))));
    bought.status = 2;
    if (previousItem != -1)
        world.AddToLocker(uint32_t(previousItem));
    previousItem = world.WornInSlot(kCategoryTable[c].slot);
    tryOn = 0;
    restoring = 0;
}

// Writes current and target together so the new yaw holds at once; with the target alone, Update
// would ease the player round after the warp. A negative motion starts none.
void WmMenuManagerShopAREA51::PlaceAndPlay(const Vec3& at, float yawValue, int32_t motion)
{
    ShopWorld& world = GetShopWorld();
    world.WarpPlayer(at, kGroundOffset);
    yaw.current = yaw.target = yawValue;
    world.SetPlayerYaw(yawValue + kShopFacingCounter);
    if (motion >= 0)
        world.PlayPlayerEventMotion(counterMotions[motion]);
}

// Handles one state per call, so a state requested here first runs on the next Update.
void WmMenuManagerShopAREA51::StepState()
{
    ShopWorld& world = GetShopWorld();
    switch (timer.state) {
    case kWalkIn:
        openProgress = 0.0f;
        if (timer.Finished()) {
            PlaceAndPlay(kShopCounterSpot, kShopFacingCounter, 1);
            timer.Request(kCutWait, 0.0f, 0.0f);
        }
        break;
    case kCutWait:
        openProgress = 0.0f;
        if (world.CameraCutPlaying())
            break;
        // Read after the cut has ended, so the menu camera begins at the view found then, and
        // closing a list returns to it.
        world.CameraView(&defaultEye, &defaultTarget);
        PlaceAndPlay(kShopMirrorSpot, 0.0f, -1);
        world.PlayPlayerMotion(0);
        ShopEaseStartAt(eyeEase, defaultEye);
        ShopEaseStartAt(targetEase, defaultTarget);
        timer.Request(kSlideIn, 0.0f, kShopSlideFrames);
        StepCamera();
        break;
    case kSlideIn:
        openProgress = timer.Fraction();
        // A live talk holds the menu shut: openProgress still follows the timer, but the camera
        // and the switch to kInteractive wait for the talk to end.
        if (GetNpcTalkWorld().LiveTalkState() > 0)
            break;
        StepCamera();
        if (timer.Finished()) {
            statusWindow.Open();
            categoryList.Open();
            timer.Request(kInteractive, 0.0f, 0.0f);
        }
        break;
    case kInteractive:
        openProgress = 1.0f;
        if (restoring != 0 && Settled())
            tryOn = 0;
        StepCamera();
        StepTurn();
        break;
    case kTurnBack:
        openProgress = 1.0f;
        StepCamera();
        if (yaw.state == EaseAxis::kAtTarget && Settled()) {
            PlaceAndPlay(kShopTurnBackSpot, 0.0f, 3);
            timer.Request(kWalkOut, 0.0f, kShopSlideFrames);
        }
        break;
    case kWalkOut:
        openProgress = 1.0f - timer.Fraction();
        if (timer.Finished() && !world.PlayerMotionPlaying()) {
            PlaceAndPlay(kShopWalkOutSpot, kShopFacingCounter, -1);
            world.PlayCameraCut(counterMotions[2], kShopWalkOutSpot, 2.0f * kShopFacingCounter);
            world.PlayPlayerEventMotion(counterMotions[2]);
            timer.Request(kLeave, 0.0f, kShopLeaveFrames);
        }
        break;
    case kLeave:
        openProgress = 0.0f;
        if (!world.PlayerMotionPlaying()) {
            // The player is moved to the door before kFinished makes IsRunning false, since the
            // owner may delete the menu from then on.
            world.WarpPlayer(kShopDoorSpot, kGroundOffset);
            world.PlayPlayerMotion(0);
            timer.Request(kFinished, 0.0f, 0.0f);
        }
        break;
    default:
        openProgress = 0.0f;
        break;
    }
}

void WmMenuManagerShopAREA51::StepCamera()
{
    eyeEase.Step(kShopCameraRate, kShopCameraMinStep);
    targetEase.Step(kShopCameraRate, kShopCameraMinStep);
    GetShopWorld().SetFixedView(ShopEaseCurrent(eyeEase), ShopEaseCurrent(targetEase));
}

void WmMenuManagerShopAREA51::StepTurn()
{
    // Ignoring the turn controls while the window is open lets the turn to the front that OnDecide
    // asked for finish.
    if (confirmWindow.IsOpen())
        return;
    if (GcPad::State().buttons[kTurnResetButton].trigger != 0) {
        yaw.target = 0.0f;
    } else {
        float v = GcPad::State().rightX;
        if (std::fabs(v) < kShopTurnDeadZone)
            v = 0.0f;
        yaw.target += v * kTurnRate;
        // Current moves by the same full turn as target, so the distance left is unchanged and the
        // player does not spin the long way round. Target 3.15 and current 3.05 become about -3.13
        // and -3.23, still 0.10 apart.
        if (yaw.target > kShopPi) {
            yaw.target -= 2.0f * kShopPi;
            yaw.current -= 2.0f * kShopPi;
        } else if (yaw.target < -kShopPi) {
            yaw.target += 2.0f * kShopPi;
            yaw.current += 2.0f * kShopPi;
        }
    }
    EaseToward1(yaw, kShopYawRate, 0.0f);
}

// Order counts: Purchase clears tryOn before StepState looks at the state, and yaw is eased and
// handed on after StepState, so a warp or turn made there reaches the player in the same call.
void WmMenuManagerShopAREA51::Update()
{
    WmMenuManager::Update();
    inputEnabled = timer.state == kInteractive ? 1 : 0;
    if (confirmWindow.status == WmConfirmWindow::kAccepted)
        Purchase();
    StepState();
    EaseToward1(yaw, kShopYawRate, kShopYawMinStep);
    GetShopWorld().SetPlayerYaw(yaw.current + kShopFacingCounter);
    equipRequest.Update();
    statusWindow.Update();
}

void WmMenuManagerShopAREA51::QueueDraw()
{
    // A range test, so it relies on the order of the State values: the menu is queued for drawing
    // in states 11 to 15.
    if (timer.state >= kSlideIn && timer.state <= kLeave)
        TaskManager::QueueDrawCallback(kDrawPriority, DrawShop, this);
}
