/*
 * Runs the destination list from its creation to its end: names, pictures and pointer handlers are
 * set up once, while the entries are rebuilt each time the list starts to slide in. From then on
 * Update drives everything by openState, from the slide in through input to the slide out. Buttons
 * and pointer both end in the same few steps, which change the selection, restart the picture and,
 * on a choice, hand the destination number to the owning sky map. A scroll moves the selection at
 * once, but the scroll offset follows only when its animation ends.
 */
#include "game2/ui/screens/SkyMapMenu.h"

#include <algorithm>
#include <cstring>

#include "game2/model/GameUtility.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/main/GameSystem.h"
#include "game2/ui/messages/LocalizedText.h"
#include "game2/ui/messages/MessageWindowWorld.h"
#include "game2/ui/screens/SkyMap.h"
#include "game2/ui/screens/SkyMapWorld.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/pad/GcPad.h"

namespace {

constexpr int32_t kSoundMove = 397;
constexpr int32_t kSoundDecide = 395;
constexpr int32_t kSoundPicture = 495;
constexpr int32_t kSoundPictureAgain = 496;
constexpr int32_t kFastInterval = 4;
constexpr int32_t kSlowInterval = 10;
constexpr int32_t kStickInterval = 1;
constexpr float kScreenRight = 854.0f;
constexpr float kPictureSteps = 10.0f;
// At 5 degrees a frame the star makes a full turn in 72 frames.
constexpr float kStarTurn = 5.0f * kRadiansPerDegree;
constexpr int32_t kButtonX = 247;
constexpr int32_t kButtonWidth = 325;

// The row handlers: hover focuses the row, a click chooses it.
class SkyRowHandler final : public PointerButtonHandler {
public:
    rSkyMapMenu* menu = nullptr;
    int32_t row = 0;
    bool choose = false;
    void Run(PointerButton&) override
    {
        if (menu == nullptr)
            return;
        if (choose)
            menu->ChooseRow(row);
        else
            menu->FocusRow(row);
    }
};

// The buttons keep pointers to these handlers, so they have static storage. All menus share them,
// and creating a menu aims every row at the new one.
SkyRowHandler g_skyHover[rSkyMapMenu::kRows];
SkyRowHandler g_skyClick[rSkyMapMenu::kRows];

} // namespace

rSkyMapMenu::rSkyMapMenu() : Task(kRegistryEntry) {}

rSkyMapMenu* rSkyMapMenu::Create(SkyMap* skyMap)
{
    rSkyMapMenu* menu = new rSkyMapMenu();
    menu->owner = skyMap;
    menu->pictureY = kPictureY;
    menu->pictureMargin = kPictureMargin;
    // The name buffers start zeroed and at most 63 of their 64 characters are written, so even a
    // cut name stays terminated.
    std::strncpy(menu->names[0], "Init", kNameChars - 1);
    for (int32_t n = 1; n <= SkyMap::kDestinations; ++n) {
        // Destination returns null only outside 1..37, so inside this loop its result can be used
        // without a check.
        const char* text = GetLocalizedText(SkyMap::Destination(n)->nameText);
        std::strncpy(menu->names[n], text != nullptr ? text : "", kNameChars - 1);
    }
    for (int32_t i = 0; i < kRows; ++i) {
        g_skyHover[i] = {};
        g_skyHover[i].menu = menu;
        g_skyHover[i].row = i;
        g_skyClick[i] = {};
        g_skyClick[i].menu = menu;
        g_skyClick[i].row = i;
        g_skyClick[i].choose = true;
        menu->buttons[i].hoverHandler = &g_skyHover[i];
        menu->buttons[i].clickHandler = &g_skyClick[i];
    }
    menu->TakeLayout();
    menu->LoadPictures();
    return menu;
}

void rSkyMapMenu::TakeLayout()
{
    const bool wide = GameSystem.gameLanguage == 3 || GameSystem.gameLanguage == 4;
    textSpacing = wide ? 6 : 1;
    listTop = wide ? 75.0f : 100.0f;
    rowPitch = wide ? 34.0f : 29.0f;
    firstButtonY = wide ? 90.0f : 118.0f;
}

void rSkyMapMenu::LoadPictures()
{
    RslTable* list = CurrentMessageWindowWorld().StageList();
    // Without the table or the drawing object the textures stay null, and the list is then drawn
    // without pictures and stars.
    RslTable* table = list != nullptr ? list->FindTableDeep("SkyMap") : nullptr;
    GameDraw2D* draw = GameDraw();
    if (table == nullptr || draw == nullptr)
        return;
    for (int32_t i = 0; i < kPictures; ++i) {
        char name[32];
        SkyMap::PictureName(i, GameSystem.gameLanguage, name);
        const int32_t index = table->IndexOfItem(name);
        // A picture that is not found leaves its slot null. The others keep their index, which
        // SkyDestination::picture relies on.
        if (index >= 0)
            pictures[i] = draw->CreateTexture(table->GetItemData(index), table->GetItemSize(index));
    }
    const int32_t starIndex = table->IndexOfItem("9x_s_map_star01.BIN");
    if (starIndex >= 0)
        star = draw->CreateTexture(table->GetItemData(starIndex), table->GetItemSize(starIndex));
}

void rSkyMapMenu::BuildList()
{
    SkyMapWorld& world = CurrentSkyMapWorld();
    entryCount = 0;
    // The first entry stays selected if the owner's destination is not among the listed ones.
    selection = 0;
    for (int32_t n = 1; n <= SkyMap::kDestinations; ++n) {
        const SkyDestination* place = SkyMap::Destination(n);
        // A negative bit means no unlock condition, so the world is not asked about it.
        if (place->unlockBit >= 0 && !world.EventBit(place->unlockBit))
            continue;
        Entry& entry = entries[entryCount];
        char camera[9], marker[9];
        SkyMap::NodeNames(n, camera, marker);
        entry.cameraNode = world.FindNode(camera);
        entry.markerNode = world.FindNode(marker);
        // A marker the town lacks is left alone.
        if (entry.markerNode >= 0)
            world.SetNodeVisible(entry.markerNode, true);
        std::memcpy(entry.name, names[n], kNameChars);
        entry.number = n;
        if (owner != nullptr && n == owner->destination)
            selection = entryCount;
        ++entryCount;
    }
}

void rSkyMapMenu::SetState(int32_t newState)
{
    openState = newState;
    // Only the slide in needs preparation; every other state is simply stored.
    if (newState != kSlidingIn)
        return;
    BuildList();
    visibleRows = std::min(entryCount, kRows);
    for (int32_t i = 0; i < kRows; ++i) {
        PointerButton& button = buttons[i];
        button.enabled = i < visibleRows ? 1 : 0;
        button.centreX = kButtonX;
        // Rows are spaced from the first button's centre. With a pitch of 29 the tenth centre is
        // at 118 + 9 * 29 = 379, with a pitch of 34 at 90 + 9 * 34 = 396.
        button.centreY = int32_t(firstButtonY + float(i) * rowPitch);
        button.width = kButtonWidth;
        button.height = int32_t(rowPitch);
        button.ComputeCorners();
    }
    scrollOffset = 0;
    scrollStep = 0.0f;
    scrollAnimation = 0.0f;
    scrollFrames = 0;
    repeatDelay = 0;
    heldFrames = 0;
    repeatInterval = kSlowInterval;
    slide = kHiddenSlide;
    // This is cleared before the Highlight below so that the first picture does not also play the
    // sound meant for replacing one.
    pictureShown = 0;
    // A selection beyond the tenth row is placed on the last row, with the list scrolled to suit.
    // Selection 14 gives offset 5 and cursor row 9.
    if (selection > kRows - 1) {
        scrollOffset = selection - (kRows - 1);
        cursorRow = kRows - 1;
    } else {
        cursorRow = selection;
    }
    Highlight();
}

int32_t rSkyMapMenu::SelectedNumber() const
{
    // An empty list gives 0, for which Destination returns null, so callers need to handle only
    // that case.
    return selection >= 0 && selection < entryCount ? entries[selection].number : 0;
}

void rSkyMapMenu::Highlight()
{
    SkyMapWorld& world = CurrentSkyMapWorld();
    if (pictureShown != 0)
        world.PlaySound(kSoundPictureAgain, 0);
    world.PlaySound(kSoundPicture, 0);
    const SkyDestination* place = SkyMap::Destination(SelectedNumber());
    const GameTexture* picture = place != nullptr ? pictures[place->picture] : nullptr;
    const float width = picture != nullptr ? float(picture->width) : 0.0f;
    pictureX = kScreenRight + width;
    // The picture starts its own width beyond the right edge and needs ten steps to its place. A
    // width of 200 starts at 1054 and moves -34.5 a frame, reaching 854 - 145 = 709.
    pictureStep = (kScreenRight - pictureMargin - (kScreenRight + width)) / kPictureSteps;
    pictureShown = 1;
}

void rSkyMapMenu::MoveCursor(int32_t direction)
{
    bool moved = false;
    if (direction < 0 && selection > 0) {
        --selection;
        moved = true;
        if (cursorRow > 0) {
            --cursorRow;
        } else {
            // The list scrolls down a row over the interval.
            scrollFrames = repeatInterval;
            // The whole row is covered in exactly repeatInterval frames, for example 2.9 a frame
            // for a pitch of 29 over 10 frames. Update changes scrollOffset at the end.
            scrollStep = rowPitch / float(repeatInterval);
        }
    } else if (direction > 0 && selection < entryCount - 1) {
        ++selection;
        moved = true;
        if (cursorRow < visibleRows - 1) {
            ++cursorRow;
        } else {
            scrollFrames = repeatInterval;
            scrollStep = -rowPitch / float(repeatInterval);
        }
    }
    // At either end of the list nothing happens, so holding the button there neither repeats the
    // sound nor restarts the picture.
    if (!moved)
        return;
    Highlight();
    CurrentSkyMapWorld().PlaySound(kSoundMove, 0);
    repeatDelay = repeatInterval;
}

void rSkyMapMenu::FocusRow(int32_t row)
{
    if (entryCount <= 1 || openState != kActive)
        return;
    const int32_t chosen = row + scrollOffset;
    // A pointer resting on the selected row must not restart the picture and sound, and rows past
    // the last entry are ignored.
    if (chosen == selection || chosen >= entryCount)
        return;
    selection = chosen;
    cursorRow = row;
    Highlight();
    CurrentSkyMapWorld().PlaySound(kSoundMove, 0);
    repeatDelay = repeatInterval;
    if (owner != nullptr)
        owner->followDelay = 10;
}

void rSkyMapMenu::ChooseRow(int32_t row)
{
    if (openState != kActive || entryCount == 0)
        return;
    // The check for an empty list above also keeps this range valid, since std::clamp needs its
    // upper bound not to be below its lower one.
    const int32_t chosen = std::clamp(row + scrollOffset, 0, entryCount - 1);
    selection = chosen;
    cursorRow = row;
    // Leaving kActive before the owner is told makes any further choice in the same frame fall
    // through the check at the top.
    openState = kSlidingOut;
    if (owner != nullptr)
        owner->Choose(entries[chosen].number);
    pictureShown = 0;
    CurrentSkyMapWorld().PlaySound(kSoundDecide, 0);
}

void rSkyMapMenu::Update()
{
    const GcPadState& pad = GcPad::State();
    switch (openState) {
    case kSlidingIn:
        // From -600 at 30 a frame the list takes 20 frames to arrive, and input is read only after
        // that.
        slide = std::min(0.0f, slide + kSlideStep);
        if (slide >= 0.0f)
            openState = kActive;
        break;
    case kActive: {
        for (int32_t i = 0; i < visibleRows; ++i) {
            buttons[i].UpdatePress();
            buttons[i].FireIfClicked();
            // A click may have just chosen a row and changed the state, so the remaining buttons
            // and the input below must be skipped. The same test follows the tracker.
            if (openState != kActive)
                break;
        }
        tracker.Update();
        if (openState != kActive)
            break;
        const bool up = pad.buttons[kGcPadAnyUp].hold != 0;
        const bool down = pad.buttons[kGcPadAnyDown].hold != 0;
        if (up || down) {
            // The fast interval starts with the 31st held frame.
            if (++heldFrames > kHeldFrames)
                repeatInterval = kFastInterval;
        } else {
            heldFrames = 0;
            repeatInterval = pad.leftY != 0.0f ? kStickInterval : kSlowInterval;
        }
        // A move waits for both the repeat delay and a running scroll, so one animation ends
        // before the next can begin. If up and down are both held, up wins.
        if (repeatDelay == 0 && scrollFrames == 0) {
            if (up)
                MoveCursor(-1);
            else if (down)
                MoveCursor(1);
        }
        if (pad.buttons[kGcPadConfirm].trigger != 0)
            ChooseRow(cursorRow);
        break;
    }
    case kSlidingOut:
        // The state stays kSlidingOut once the list is hidden; this method does not set kClosed.
        slide = std::max(kHiddenSlide, slide - kSlideStep);
        break;
    default:
        break;
    }
    if (scrollFrames > 0) {
        scrollAnimation += scrollStep;
        if (--scrollFrames == 0) {
            // The offset steps in the same frame that the animation drops to 0. A finished scroll
            // of -29 becomes one more row off the top, so the rows do not jump.
            scrollOffset += scrollStep < 0.0f ? 1 : -1;
            scrollAnimation = 0.0f;
            scrollStep = 0.0f;
        }
    }
    if (repeatDelay > 0)
        --repeatDelay;
    if (pictureShown != 0 && pictureX > kScreenRight - pictureMargin)
        pictureX = std::max(kScreenRight - pictureMargin, pictureX + pictureStep);
    starAngle += kStarTurn;
    if (starAngle >= kTwoPi)
        starAngle -= kTwoPi;
}

void rSkyMapMenu::OnKill()
{
    GameDraw2D* draw = GameDraw();
    for (GameTexture*& picture : pictures) {
        // The pointers are cleared even when there is no drawing object left to release the
        // textures.
        if (picture != nullptr && draw != nullptr)
            draw->ReleaseTexture(picture);
        picture = nullptr;
    }
    if (star != nullptr && draw != nullptr)
        draw->ReleaseTexture(star);
    star = nullptr;
    // The area request is withdrawn here so that it does not outlast the menu.
    CurrentSkyMapWorld().ClearAreaRequest();
    for (int32_t i = 0; i < kRows; ++i) {
        // Another menu may have taken over the shared handlers since, so only those still aimed at
        // this one are cleared.
        if (g_skyHover[i].menu == this)
            g_skyHover[i].menu = nullptr;
        if (g_skyClick[i].menu == this)
            g_skyClick[i].menu = nullptr;
    }
    if (owner != nullptr)
        owner->menu = nullptr;
}
