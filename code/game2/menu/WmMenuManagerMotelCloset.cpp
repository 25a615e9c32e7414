/*
 * Runs the closet as a state machine on timer, advanced by StepState in every Update. OnDecide and
 * OnSelectionChanged react to the player by starting a preview, setting camera goals or opening
 * the confirm window, and later Updates carry these out. wornCode links them: it is read from the
 * slot when a category opens, put back on when the cursor reaches the list's exit row, and
 * replaced after the player accepts a change. Leaving waits for Settled, both when it is asked for
 * and again in the walk-out state.
 */
#include "game2/menu/WmMenuManagerMotelCloset.h"

#include <algorithm>
#include <cmath>

#include "game2/menu/CounterWorld.h"
#include "game2/menu/ShopWorld.h"
#include "game2/menu/WmMenuManagerShopAREA51.h"
#include "game2/menu/WmMenuWorld.h"
#include "game2/system/task/TaskManager.h"
#include "game2/ui/messages/LocalizedText.h"
#include "libsrc2/ravav/pad/GcPad.h"

namespace {

constexpr float kClosetPi = 3.14159265f;
constexpr float kClosetWalkInFrames = 122.0f;
constexpr float kClosetSlideFrames = 36.0f;
constexpr float kClosetCameraRate = 0.15f;
constexpr float kClosetCameraMinStep = 0.1f;
constexpr float kClosetYawRate = 0.1f;
constexpr float kClosetYawMinStep = 0.02f;
constexpr float kClosetTurnDeadZone = 0.01f;
constexpr float kClosetStageBlend = 0.2f;
constexpr float kClosetOwnBlend = 100.0f;
constexpr Vec3 kClosetStartSpot = {-20.851f, 0.0f, 23.318f};
constexpr Vec3 kClosetMirrorSpot = {-27.0f, 0.0f, 55.0f};
constexpr Vec3 kClosetDoorSpot = {-25.366f, 0.0f, 22.857f};

// Loops instead of correcting once, so an angle several turns out still ends between -pi and pi,
// and both limits stay as they are. The constructor's -3pi/2 comes out as pi/2.
float ClosetWrap(float angle)
{
    while (angle > kClosetPi)
        angle -= 2.0f * kClosetPi;
    while (angle < -kClosetPi)
        angle += 2.0f * kClosetPi;
    return angle;
}

// Sets current and target to the same value on each axis, so the point rests where it is put until
// SetGoal gives it somewhere to go. Init runs first so that the values written here are the ones
// that stay.
void ClosetPointAt(TripleState& point, const Vec3& at)
{
    point.Init();
    const float values[3] = {at.x, at.y, at.z};
    for (int32_t i = 0; i < 3; ++i) {
        point.axes[i].current = point.axes[i].target = values[i];
        point.values[i] = point.goal[i] = values[i];
    }
}

// Receives the pointer QueueDraw passed, so the menu must still exist when the queued callback
// runs.
void DrawCloset(void* argument)
{
    auto* closet = static_cast<WmMenuManagerMotelCloset*>(argument);
    closet->Draw();
    closet->statusWindow.Draw();
}

} // namespace

// The order must match CategoryName, which is asked with the same index. The record ranges join
// without overlapping: 4 to 13, 14 to 24, and so on up to 65 to 173. The first entry's 109 records
// are the largest count and equal kMaxRecords, which sizes the name buffers; a longer category
// needs that constant raised too.
const WmMenuManagerMotelCloset::Category WmMenuManagerMotelCloset::kCategoryTable[kCategories] = {
    {65, 109, 6, {-25.9f, 13.0f, 42.5f}, {-26.7f, 13.0f, 55.0f}},
    {14, 11, 2, {-25.9f, 13.0f, 42.5f}, {-26.7f, 13.0f, 55.0f}},
    {35, 10, 4, {-25.9f, 9.0f, 42.5f}, {-26.7f, 6.0f, 55.0f}},
    {4, 10, 1, {-25.9f, 16.0f, 42.5f}, {-26.7f, 16.0f, 55.0f}},
    {55, 10, 7, {-25.9f, 10.0f, 42.5f}, {-26.7f, 10.0f, 55.0f}},
    {45, 10, 5, {-25.9f, 10.0f, 42.5f}, {-26.7f, 10.0f, 55.0f}},
    {25, 10, 3, {-25.9f, 8.0f, 42.5f}, {-26.7f, 4.0f, 55.0f}},
};

// Both places are checked because an accepted piece is taken out of the locker, so the locker
// alone would miss what the player is wearing.
bool WmMenuManagerMotelCloset::IsItemOwned(uint32_t code)
{
    ShopWorld& shop = GetShopWorld();
    return shop.LockerHas(code) || shop.WornInSlotOf(code) == int32_t(code);
}

WmMenuManagerMotelCloset::WmMenuManagerMotelCloset(Motion* const* motions_)
    : WmMenuManager(kKindCloset, GetLocalizedText(kTextTitle), false, 0, 0, kTheme)
{
    if (motions_ != nullptr)
        std::copy(motions_, motions_ + kMotions, motions);
    CounterWorld& counter = GetCounterWorld();
    counter.SetBattleMode(false);
    // The rows are built before ApplyRows, and the buttons are laid out last.
    BuildRows();
    LoadGraphics();
    statusWindow.SetText(GetLocalizedText(kTextKeyHelp));
    confirmWindow.Setup(menuTexture);
    panelWidth = kPanelWidth;
    ApplyRows();

    ShopWorld& shop = GetShopWorld();
    shop.WarpPlayer(kClosetStartSpot, 0.0f);
    // Current and target start equal, so the easing in Update does not turn the player during the
    // walk-in.
    yaw.current = yaw.target = ClosetWrap(-3.0f * kClosetPi / 2.0f);
    yaw.state = EaseAxis::kAtTarget;
    shop.SetPlayerYaw(yaw.current + kClosetPi);
    counter.PlayCameraCut(motions[0], false);
    counter.PlayPlayerMotion(motions[0], false);
    counter.PlayStageModelMotion(motions[0], false, kClosetStageBlend);
    timer.Request(kWalkIn, 0.0f, kClosetWalkInFrames);
    LayOutButtons();
}

// Undoes what the constructor and the scenes changed: the player's motion, the camera mode and the
// battle mode switched off at the start.
WmMenuManagerMotelCloset::~WmMenuManagerMotelCloset()
{
    CounterWorld& counter = GetCounterWorld();
    counter.PlayPlayerOwnMotion(0, kClosetOwnBlend);
    counter.ResetCameraMode();
    counter.SetBattleMode(true);
}

// Runs once, from the constructor, so the lists keep the same pieces while the menu is up, even
// after a change of clothes.
void WmMenuManagerMotelCloset::BuildRows()
{
    WmMenuWorld& world = GetWmMenuWorld();
    ShopWorld& shop = GetShopWorld();
    const WmItemData data = GetItemData();
    const int32_t language = world.Language();
    for (int32_t c = 0; c < kCategories; ++c) {
        const Category& category = kCategoryTable[c];
        categoryRows[c].text = WmMenuManagerShopAREA51::CategoryName(c, language);
        int32_t rows = 0;
        WmItemRecord record;
        for (int32_t i = 0; i < category.records; ++i) {
            // A record outside the data is left out.
            if (!data.Read(0, category.firstRecord + i, &record) || !IsItemOwned(record.code))
                continue;
            // Rows are packed: if only the second and fourth records are owned, they become rows 0
            // and 1, numbered 1 and 2. Row and record index therefore differ, and later code
            // identifies a piece by the row's code. Status 1 marks a piece not yet seen.
            FillItemRow(c, rows, names[c][rows], record, shop.Seen(record.code) ? 0 : 1, rows + 1);
            ++rows;
        }
        itemRowCount[c] = rows;
    }
    // The exit sits after the seven categories at index 7; OnDecide recognises it as
    // categoryRowCount - 1.
    categoryRows[kCategories].text = GetLocalizedText(kTextExit);
    categoryRowCount = kCategories + 1;
}

void WmMenuManagerMotelCloset::LayOutButtons()
{
    auto place = [this](PointerButton& button, int32_t y, int32_t height, int32_t index, bool isCategory) {
        LayOutRow(button, 192, y, 315, height, index, isCategory);
    };
    PointerButton* closed = ClosedGroup();
    for (int32_t j = 0; j < kCategories; ++j)
        place(closed[j], 177 + 40 * j, 39, j, true);
    place(closed[kCategories], 428, 40, kCategories, true);
    // The item buttons lie where the category rows do; the list's exit below them.
    PointerButton* open = OpenGroup();
    const int32_t openSize = OpenGroupSize();
    for (int32_t j = 0; j < openSize - 1; ++j)
        place(open[j], 177 + 40 * j, 39, j, false);
    // This index is provisional: OnDecide binds the button again to the open list's own exit row.
    place(open[openSize - 1], 428, 40, openSize - 1, false);
}

// Gives -1 when the open index is outside the seven categories, so callers can index the tables
// with any other result.
int32_t WmMenuManagerMotelCloset::OpenCategory() const
{
    const int32_t open = categoryList.openCategory;
    return open >= 0 && open < kCategories ? open : -1;
}

bool WmMenuManagerMotelCloset::Settled()
{
    return preview.done != 0 && GetWmMenuWorld().InputAllowed();
}

// An item of -1 means a row of the category list was decided on; otherwise item is a row of the
// open category's list, with the exit just past the pieces.
void WmMenuManagerMotelCloset::OnDecide(int32_t row, int32_t item)
{
    ShopWorld& shop = GetShopWorld();
    if (item == -1) {
        if (row == categoryRowCount - 1) {
            if (!Settled())
                return;
            statusWindow.Close();
            timer.Set(kWalkOut, 0.0f, 0.0f);
            return;
        }
        if (row < 0 || row >= kCategories)
            return;
        PlayMenuSound(kSoundDecide);
        const Category& category = kCategoryTable[row];
        // Must be read before the cursor starts a preview in this category, since from then on the
        // slot holds the previewed piece rather than the one to return to.
        wornCode = shop.WornInSlot(category.slot);
        cameraEye.SetGoal(category.eye.x, category.eye.y, category.eye.z);
        cameraTarget.SetGoal(category.target.x, category.target.y, category.target.z);
        PointerButton* open = OpenGroup();
        const int32_t size = OpenGroupSize();
        // The last button is kept for the exit. With 3 owned pieces, buttons 0 to 2 are enabled
        // and bound to rows 0 to 2, the rest are disabled, and the exit button is bound to row 3.
        const int32_t shown = std::min(itemRowCount[row], size - 1);
        for (int32_t j = 0; j < size - 1; ++j) {
            open[j].enabled = j < shown ? 1 : 0;
            if (j < shown)
                BindButton(open[j], j, false);
        }
        open[size - 1].enabled = 1;
        BindButton(open[size - 1], itemRowCount[row], false);
        return;
    }
    const int32_t c = OpenCategory();
    if (c < 0 || row != c)
        return;
    if (item == itemLists[c]->RowCount()) {
        if (Settled()) {
            // Sends the camera back to the view it had when the menu took it over.
            cameraEye.SetGoal(savedEye.x, savedEye.y, savedEye.z);
            cameraTarget.SetGoal(savedTarget.x, savedTarget.y, savedTarget.z);
        }
        return;
    }
    if (item < 0 || item >= itemRowCount[c])
        return;
    // The previewed piece is already the worn one, so there is nothing to exchange and no question
    // is asked.
    if (int32_t(itemRows[c][item].code) == wornCode) {
        PlayMenuSound(kSoundRefused);
        return;
    }
    PlayMenuSound(kSoundDecide);
    // Only asks the question; the exchange with the locker happens in Update once the answer is
    // yes.
    confirmWindow.Open(WmConfirmWindow::kChange);
}

void WmMenuManagerMotelCloset::OnSelectionChanged(int32_t row, int32_t item)
{
    const int32_t c = OpenCategory();
    if (item == -1 || c < 0 || row != c)
        return;
    ShopWorld& shop = GetShopWorld();
    if (item == itemLists[c]->RowCount()) {
        // The exit row brings back the piece worn before. No request is started if the slot
        // already holds it.
        if (shop.WornInSlot(kCategoryTable[c].slot) == wornCode)
            return;
        preview.Start(uint32_t(wornCode));
        return;
    }
    if (item < 0 || item >= itemRowCount[c])
        return;
    WmMenuRow& chosen = itemRows[c][item];
    preview.Start(chosen.code);
    // The row is changed along with the saved mark because BuildRows does not run again while this
    // menu lives.
    if (chosen.status == 1) {
        chosen.status = 0;
        shop.MarkSeen(chosen.code);
    }
}

void WmMenuManagerMotelCloset::StepState()
{
    ShopWorld& shop = GetShopWorld();
    CounterWorld& counter = GetCounterWorld();
    const float fraction = timer.Fraction();
    switch (timer.state) {
    case kWalkIn:
        openProgress = 0.0f;
        if (timer.time == 0.0f)
            counter.PlayStageModelMotion(motions[3], false, kClosetStageBlend);
        // Of 122 frames this is roughly frames 86 to 91. The range spans several frames, so the
        // move to the mirror does not hang on one exact fraction, and repeating it sets the same
        // spot and yaw.
        if (fraction >= 0.7f && fraction <= 0.75f) {
            shop.WarpPlayer(kClosetMirrorSpot, 0.0f);
            shop.SetPlayerYaw(kClosetPi);
            counter.PlayPlayerOwnMotion(0, kClosetOwnBlend);
        }
        if (timer.Finished()) {
            counter.PlayPlayerMotion(motions[1], false);
            shop.WarpPlayer(kClosetMirrorSpot, 0.0f);
            yaw.current = yaw.target = kClosetPi;
            timer.Request(kCutWait, 0.0f, 0.0f);
        }
        break;
    case kCutWait:
        openProgress = 0.0f;
        if (!shop.CameraCutPlaying())
            timer.Request(kTakeCamera, 0.0f, 0.0f);
        break;
    case kTakeCamera:
        openProgress = 0.0f;
        // The view is read only after the entering cut has ended. Starting both camera points
        // there lets the camera glide from the cut's last view instead of jumping.
        shop.CameraView(&savedEye, &savedTarget);
        ClosetPointAt(cameraEye, savedEye);
        ClosetPointAt(cameraTarget, savedTarget);
        timer.Request(kOpening, 0.0f, kClosetSlideFrames);
        StepCamera();
        break;
    case kOpening:
        openProgress = fraction;
        inputEnabled = 0;
        if (timer.Finished()) {
            statusWindow.Open();
            categoryList.Open();
            timer.Request(kBrowsing, 0.0f, 0.0f);
        }
        StepCamera();
        break;
    case kBrowsing:
        openProgress = 1.0f;
        inputEnabled = 1;
        StepCamera();
        break;
    case kWalkOut:
        inputEnabled = 0;
        // A preview may have started since the exit was chosen, so the scene waits here with input
        // off until it is settled.
        if (!Settled())
            break;
        shop.WarpPlayer(kClosetDoorSpot, 0.0f);
        yaw.current = yaw.target = -kClosetPi / 2.0f;
        shop.SetPlayerYaw(yaw.current);
        counter.PlayCameraCut(motions[2], false);
        counter.PlayPlayerMotion(motions[2], false);
        counter.PlayStageModelMotion(motions[4], false, kClosetStageBlend);
        timer.Request(kClosing, 0.0f, kClosetSlideFrames);
        break;
    case kClosing:
        openProgress = 1.0f - fraction;
        if (timer.Finished())
            timer.Request(kLeaveCutWait, 0.0f, 0.0f);
        break;
    case kLeaveCutWait:
        openProgress = 0.0f;
        if (!shop.CameraCutPlaying())
            timer.Request(kFinished, 0.0f, 0.0f);
        break;
    default:
        openProgress = 0.0f;
        break;
    }
}

// Called from the take-over until browsing ends. The walk-out states leave it out, so the fixed
// view is not set again over the leaving cut.
void WmMenuManagerMotelCloset::StepCamera()
{
    cameraEye.Step(kClosetCameraRate, kClosetCameraMinStep);
    cameraTarget.Step(kClosetCameraRate, kClosetCameraMinStep);
    GetShopWorld().SetFixedView({cameraEye.values[0], cameraEye.values[1], cameraEye.values[2]},
                                {cameraTarget.values[0], cameraTarget.values[1], cameraTarget.values[2]});
}

void WmMenuManagerMotelCloset::StepTurn()
{
    if (GcPad::State().buttons[kTurnResetButton].trigger != 0) {
        yaw.target = kClosetPi;
    } else {
        float v = GcPad::State().rightX;
        if (std::fabs(v) < kClosetTurnDeadZone)
            v = 0.0f;
        yaw.target += v * kTurnRate;
        // Target and current shift by the same full turn, which keeps the distance left to turn. A
        // target of 3.15 becomes about -3.13, and a current of 3.10 about -3.18.
        if (yaw.target > kClosetPi) {
            yaw.target -= 2.0f * kClosetPi;
            yaw.current -= 2.0f * kClosetPi;
        } else if (yaw.target < -kClosetPi) {
            yaw.target += 2.0f * kClosetPi;
            yaw.current += 2.0f * kClosetPi;
        }
    }
    EaseToward1(yaw, kClosetYawRate, 0.0f);
    GetShopWorld().SetPlayerYaw(yaw.current);
    yaw.target = ClosetWrap(yaw.target);
    // Keeps current within half a turn of target so that the next easing takes the short way. With
    // target 3.14 and current -2.50 the gap is 5.64; adding a turn gives 3.78, leaving 0.64.
    while (yaw.current - yaw.target > kClosetPi)
        yaw.current -= 2.0f * kClosetPi;
    while (yaw.target - yaw.current > kClosetPi)
        yaw.current += 2.0f * kClosetPi;
}

void WmMenuManagerMotelCloset::Update()
{
    WmMenuManager::Update();
    if (confirmWindow.status == WmConfirmWindow::kAccepted) {
        const int32_t c = OpenCategory();
        ShopWorld& shop = GetShopWorld();
        // The preview has already put the new piece in the slot. The old code must go to the
        // locker before wornCode is overwritten with the slot's content, which is then taken out
        // of the locker. -1 stands for an empty slot and moves nothing.
        if (wornCode != -1)
            shop.AddToLocker(uint32_t(wornCode));
        if (c >= 0) {
            wornCode = shop.WornInSlot(kCategoryTable[c].slot);
            if (wornCode != -1)
                GetCounterWorld().RemoveFromLocker(uint32_t(wornCode));
        }
    }
    StepState();
    // The stick is ignored while the confirm window is open.
    if (timer.state == kBrowsing && !confirmWindow.IsOpen())
        StepTurn();
    EaseToward1(yaw, kClosetYawRate, kClosetYawMinStep);
    preview.Update();
    statusWindow.Update();
}

void WmMenuManagerMotelCloset::QueueDraw()
{
    // The panel is not drawn during the walk-in and the wait for its cut.
    if (timer.state >= kTakeCamera && timer.state <= kLeaveCutWait)
        TaskManager::QueueDrawCallback(kDrawPriority, DrawCloset, this);
}
