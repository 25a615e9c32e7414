/*
 * Runs the cat care menu on top of the shared base: activities start directly, while feeding goes
 * through a list of foods and a purchase confirmation. The constructor takes control from the
 * player and starts the slide-in, and the destructor gives control back. Choices reach OnDecide
 * from the base's Update; an accepted purchase is picked up afterwards in this Update, which calls
 * Feed. Starting an activity, feeding or choosing the exit row all lead to the slide-out state,
 * after which the timer is sent to kFinished.
 */
#include "game2/menu/WmMenuManagerCat.h"

#include <algorithm>
#include <cstdio>

#include "game2/menu/CatCare.h"
#include "game2/menu/CatCareWorld.h"
#include "game2/menu/ShopWorld.h"
#include "game2/menu/WmMenuWorld.h"
#include "game2/system/task/TaskManager.h"
#include "game2/ui/messages/LocalizedText.h"

namespace {

// Rows 0 to 4 of the action words: English (languages 0, 1, 6, 7 and any other), then 2 to 5.
constexpr const char* kCatActionWords[5][WmMenuManagerCat::kActions] = {
    {"PLAY", "JUMP", "STRETCH", "MASSAGE", "FEED"},
    {"SPIELEN", "SPRUNG", "STRETCHEN", "MASSAGE", "F~011TTERN"},
    {"JOUET", "SAUTER", "~005TIRER", "MASSAGE", "NOURRITURE"},
    {"JUGUETE", "SALTAR", "ESTIRAR", "MASAJE", "ALIMENTAR"},
    {"GIOCA", "SALTA", "STRETCHING", "COCCOLE", "PAPPA"},
};
// The food names as stored, padded to one width: English, and German.
constexpr const char* kCatFoodWords[2][WmMenuManagerCat::kFoods] = {
    {"REGULAR     ", "GOURMET     ", "PREMIUM     "},
    {"NORMAL      ", "GOURMET     ", "PREMIUM     "},
};
// Only the last action has a food list; ApplyRows skips the others because their count is 0.
constexpr int32_t kCatSubItems[WmMenuManagerCat::kActions] = {0, 0, 0, 0, WmMenuManagerCat::kFoods};
constexpr Vec3 kCatMenuEye = {22.0f, 5.5f, 26.0f};
constexpr Vec3 kCatMenuTarget = {34.5f, 0.3f, 32.4f};
constexpr Vec3 kCatMenuPlayerSpot = {14.5f, 0.0f, 19.8f};
constexpr float kCatMenuPlayerYaw = 0.897f;
constexpr float kCatMenuPlaceDrop = 8.0f;
constexpr int32_t kCatStatusLayoutMenu = 0;

// The argument is the menu queued by QueueDraw, so the menu must still exist when the callback
// runs. The status panel is dropped as soon as the slide-out starts.
void DrawCatMenu(void* argument)
{
    auto* menu = static_cast<WmMenuManagerCat*>(argument);
    menu->Draw();
    if (menu->timer.state != WmMenuManagerCat::kSlideOut)
        menu->care.DrawStatusPanel(kCatStatusLayoutMenu);
    menu->statusWindow.Draw();
}

} // namespace

const char* WmMenuManagerCat::ActionName(int32_t action, int32_t language)
{
    if (action < 0 || action >= kActions)
        return "";
    // Languages 2 to 5 map to rows 1 to 4, so 3 picks row 2; any other value falls back to
    // English.
    const int32_t column = language >= 2 && language <= 5 ? language - 1 : 0;
    return kCatActionWords[column][action];
}

// Writes name and price as one string, cut to outBytes. The padded names make the prices line up,
// and an unknown food leaves an empty string.
void WmMenuManagerCat::FoodText(int32_t food, int32_t language, char* out, int32_t outBytes)
{
    if (out == nullptr || outBytes <= 0)
        return;
    out[0] = '\0';
    if (food < 0 || food >= kFoods)
        return;
    std::snprintf(out, size_t(outBytes), "%s%d", kCatFoodWords[language == 2 ? 1 : 0][food], kFoodPrices[food]);
}

WmMenuManagerCat::WmMenuManagerCat(CatCare& care_)
    : WmMenuManager(kKindCat, GetLocalizedText(kTextTitle), true, 0, 0, kTheme), care(care_)
{
    GetCatCareWorld().SetPlayerControl(false, false);
    const int32_t language = GetWmMenuWorld().Language();
    for (int32_t row = 0; row < kActions; ++row) {
        categoryRows[row].text = ActionName(row, language);
        itemRowCount[row] = kCatSubItems[row];
    }
    categoryRows[kExitRow].text = GetLocalizedText(kTextExit);
    categoryRowCount = kExitRow + 1;
    for (int32_t food = 0; food < kFoods; ++food) {
        FoodText(food, language, foodTexts[food], kFoodTextBytes);
        WmMenuRow& row = itemRows[kFeedRow][food];
        // The row points into the menu's own foodTexts, which lives as long as the rows do.
        row.text = foodTexts[food];
        row.value = kFoodPrices[food];
        row.number = food + 1;
    }
    LoadGraphics();
    statusWindow.SetText(GetLocalizedText(kTextKeyHelp));
    // Needs the texture from LoadGraphics, so it has to come after that call.
    confirmWindow.Setup(menuTexture);
    panelWidth = kPanelWidth;
    ApplyRows();
    care.LoadSoundGroup();
    care.StartMusic();
    if (care.AreAllActivitiesDone())
        PlayMenuSound(kSoundAllDone);
    timer.Request(kSlideIn, 0.0f, kSlideFrames);
}

WmMenuManagerCat::~WmMenuManagerCat()
{
    GetCatCareWorld().SetPlayerControl(true, false);
}

// The range test keeps the exit row choosable and stops care from being asked about a row that is
// no activity.
bool WmMenuManagerCat::CanDecide(int32_t row)
{
    return !(row >= 0 && row < kActions && care.IsActivityDone(row));
}

void WmMenuManagerCat::Leave()
{
    PlayMenuSound(kSoundLeave);
    statusWindow.Close();
    categoryList.Close();
    timer.Request(kSlideOut, 0.0f, kSlideFrames);
}

// The base has already opened or closed the list by the time this runs. On the feed row, item -1
// means the list was just opened, and an item equal to kFoods is the exit row under it, which
// needs nothing more here.
void WmMenuManagerCat::OnDecide(int32_t row, int32_t item)
{
    if (row >= 0 && row < kFeedRow) {
        PlayMenuSound(kSoundDecide);
        care.StartActivity(row);
        Leave();
        return;
    }
    if (row == kFeedRow) {
        if (item == -1) {
            PlayMenuSound(kSoundDecide);
        } else if (item >= 0 && item < kFoods) {
            // Having exactly the price is enough. No money is taken yet; that waits until the
            // window is accepted.
            if (GetWmMenuWorld().PlayerMoney() < kFoodPrices[item]) {
                PlayMenuSound(kSoundRefused);
            } else {
                PlayMenuSound(kSoundDecide);
                confirmWindow.Open(WmConfirmWindow::kBuy);
            }
        }
        return;
    }
    if (row == kExitRow) {
        care.StopMusic();
        care.ReleaseSoundGroup();
        Leave();
    }
}

void WmMenuManagerCat::Feed()
{
    // The cursor still points at the food that was confirmed, because pad and pointer input are
    // held off while the window is open.
    const int32_t food = itemLists[kFeedRow]->Cursor();
    if (food < 0 || food >= kFoods)
        return;
    ShopWorld& world = GetShopWorld();
    // Computed in 64 bits and clamped, so 100 minus a price of 300 would store 0 instead of -200.
    // The inner max keeps the upper bound from dropping below the lower one, which std::clamp
    // requires.
    const int64_t left = int64_t(GetWmMenuWorld().PlayerMoney()) - int64_t(kFoodPrices[food]);
    world.SetMoney(int32_t(std::clamp<int64_t>(left, 0, std::max(world.MoneyMax(), 0))));
    care.StartFeeding(food);
    categoryList.Close();
    timer.Request(kSlideOut, 0.0f, kSlideFrames);
}

void WmMenuManagerCat::MarkDoneRows()
{
    for (int32_t row = 0; row < kActions && row < categoryList.itemCount; ++row) {
        if (!care.IsActivityDone(row))
            continue;
        TextLabel& label = categoryList.labels[row];
        // The row's current alpha goes into the low byte, so that a finished row fades along with
        // the column.
        label.SetColour(kDoneColour | (categoryList.RowAlpha(row) & 0xFFu));
        label.dirty = 1;
    }
}

void WmMenuManagerCat::Update()
{
    WmMenuManager::Update();
    switch (timer.state) {
    case kSlideIn:
        openProgress = timer.Fraction();
        if (timer.Finished()) {
            statusWindow.Open();
            categoryList.Open();
            timer.Request(kInteractive, 0.0f, 0.0f);
        }
        break;
    case kSlideOut:
        openProgress = 1.0f - timer.Fraction();
        if (timer.Finished())
            timer.Request(kFinished, 0.0f, 0.0f);
        break;
    default:
        openProgress = 1.0f;
        break;
    }
    // Set after the base step, so a change of state first affects ReadInput in the next frame.
    inputEnabled = timer.state == kInteractive ? 1 : 0;
    if (confirmWindow.status == WmConfirmWindow::kAccepted)
        Feed();
    MarkDoneRows();
    // View and player position are set again each frame while no activity plays; once one does,
    // they are left alone.
    if (!care.IsPlaying()) {
        GetCatCareWorld().SetCameraView(kCatMenuEye, kCatMenuTarget, false);
        ShopWorld& world = GetShopWorld();
        world.WarpPlayer(kCatMenuPlayerSpot, kCatMenuPlaceDrop);
        world.SetPlayerYaw(kCatMenuPlayerYaw);
    }
    statusWindow.Update();
}

void WmMenuManagerCat::QueueDraw()
{
    // The range test relies on the order of the state values: the interactive state must lie
    // between the two slides.
    if (timer.state >= kSlideIn && timer.state <= kSlideOut)
        TaskManager::QueueDrawCallback(kDrawPriority, DrawCatMenu, this);
}
