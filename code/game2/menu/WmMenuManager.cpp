/*
 * Builds and draws the part that the menus share: the constructor creates the lists, divides two
 * fixed button arrays among the menu kinds and binds handlers that lead back to the menu. A menu
 * then fills its rows, sets panelWidth and calls ApplyRows, which hands them to the column and
 * lists. From then on openProgress is the shared value that places the header and sizes the
 * panels, and Draw passes it on to the column and lists. The header lines are rebuilt by
 * BuildHeader, and Draw shows just the lines counted there.
 */
#include "game2/menu/WmMenuManager.h"

#include <algorithm>
#include <cstdio>

#include "game2/menu/WmMenuWorld.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/ui/widgets/StatusWindow.h"
#include "game2/ui/messages/LocalizedText.h"
#include "libsrc2/ravav/data/RslTable.h"

namespace {

// Buttons per kind, exit button included. The sums, 41 here and 18 below, must match
// kClosedButtons and kOpenButtons, because the constructor cuts the groups from those arrays one
// after another. Kind 5, for example, gets closedButtons 22 to 27 and openButtons 14 to 17.
constexpr int32_t kMenuClosedSizes[WmMenuManager::kKindCount] = {1, 1, 8, 8, 4, 6, 7, 3, 3};
constexpr int32_t kMenuOpenSizes[WmMenuManager::kKindCount] = {0, 0, 7, 7, 0, 4, 0, 0, 0};
constexpr int32_t kMenuTextMoneyUnit = 56;
constexpr float kMenuExitButtonY = 428.0f;

} // namespace

// One handler class serves both events; the click flag set by BindButton tells which one this
// object stands for.
void WmMenuManager::ButtonHandler::Run(PointerButton&)
{
    if (click)
        menu->OnButtonClick(kind, index, isCategory);
    else
        menu->OnButtonHover(kind, index, isCategory);
}

// Keeps the title pointer without copying the text, so the text must outlive the menu. kindIndex
// is clamped to 0 to 8 so that it can index the group tables.
WmMenuManager::WmMenuManager(InteractionCountTypes kind_, const char* title_, bool showMoney_, int32_t, int32_t,
                             uint32_t theme)
    : kind(kind_), title(title_), showMoney(showMoney_ ? 1 : 0), kindIndex(std::clamp<int32_t>(kind_, 0, kKindCount - 1))
{
    timer.Set(-1, 0.0f, 0.0f);
    for (TextLabel& label : headerLabels)
        label.direct = 1;
    categoryList.baseColour = kRowTextColour;
    categoryList.barColour = theme;
    for (std::unique_ptr<WmItemColumn>& list : itemLists) {
        list = MakeWmItemColumn();
        list->SetColours(kRowTextColour, theme);
    }
    ResetPadMap();
    PointerButton* closed = closedButtons;
    PointerButton* open = openButtons;
    for (int32_t k = 0; k < kKindCount; ++k) {
        closedGroupSize[k] = kMenuClosedSizes[k];
        openGroupSize[k] = kMenuOpenSizes[k];
        closedGroup[k] = closed;
        closed += kMenuClosedSizes[k];
        // A kind without open buttons gets null, which UpdateButtons checks before touching a
        // group.
        openGroup[k] = kMenuOpenSizes[k] > 0 ? open : nullptr;
        open += kMenuOpenSizes[k];
    }
    // Gives each button working handlers before any layout. The real row indexes come later, from
    // LayOutRow.
    for (int32_t i = 0; i < kClosedButtons + kOpenButtons; ++i) {
        PointerButton& button = i < kClosedButtons ? closedButtons[i] : openButtons[i - kClosedButtons];
        button.enabled = 1;
        BindButton(button, 0, true);
    }
    // Must follow both loops: it reads the group tables, and it disables surplus buttons that the
    // loop above has just enabled.
    LayOutKindButtons();
}

WmMenuManager::~WmMenuManager()
{
    if (menuTexture != nullptr) {
        if (GameDraw2D* draw = GameDraw())
            draw->ReleaseTexture(menuTexture);
    }
}

bool WmMenuManager::CanDecide(int32_t)
{
    return true;
}

bool WmMenuManager::OwnerQuery()
{
    return false;
}

bool WmMenuManager::IsInteractive()
{
    return true;
}

void WmMenuManager::SetupButtons() {}

// The button must be an element of closedButtons or openButtons, since its position there picks
// its handler pair. Closed buttons use slots 0 to 40 and open ones 41 to 58, so openButtons[2]
// gets slot 43. The handlers live inside the menu, so binding again only overwrites them.
void WmMenuManager::BindButton(PointerButton& button, int32_t index, bool isCategory)
{
    const int32_t slot = &button >= closedButtons && &button < closedButtons + kClosedButtons
                             ? int32_t(&button - closedButtons)
                             : kClosedButtons + int32_t(&button - openButtons);
    ButtonHandler& click = clickHandlers[slot];
    ButtonHandler& hover = hoverHandlers[slot];
    click.menu = hover.menu = this;
    click.kind = hover.kind = kind;
    click.index = hover.index = index;
    click.isCategory = hover.isCategory = isCategory;
    click.click = true;
    hover.click = false;
    button.clickHandler = &click;
    button.hoverHandler = &hover;
}

WmMenuRow& WmMenuManager::FillItemRow(int32_t category, int32_t row, char* nameBuffer, const WmItemRecord& record,
                                      int32_t status, int32_t number)
{
    // Copies a fixed kNameBytes + 1 characters whatever the name's length, so nameBuffer must have
    // room for all of them.
    std::copy(record.name, record.name + WmItemRecord::kNameBytes + 1, nameBuffer);
    WmMenuRow& item = itemRows[category][row];
    item.text = nameBuffer;
    item.status = status;
    item.value = record.price;
    item.code = record.code;
    item.number = number;
    return item;
}

void WmMenuManager::LayOutRow(PointerButton& button, int32_t x, int32_t y, int32_t width, int32_t height,
                              int32_t index, bool isCategory)
{
    button.centreX = x;
    button.centreY = y;
    button.width = width;
    button.height = height;
    button.ComputeCorners();
    BindButton(button, index, isCategory);
}

// The last button is reserved for the exit, so size must be at least 1 and at most size - 1 rows
// fit. With 7 buttons, 4 rows, y0 174 and pitch 41, rows sit at 174, 215, 256 and 297, buttons 4
// and 5 are disabled, and the exit button gets index 4. That index equals the row count, which is
// how OnButtonHover recognises the exit under an open list.
void WmMenuManager::LayOutGroup(PointerButton* group, int32_t size, int32_t rows, int32_t x, int32_t y0,
                                int32_t pitch, int32_t width, int32_t height, bool isCategory)
{
    rows = std::clamp(rows, 0, size - 1);
    for (int32_t i = 0; i < size - 1; ++i) {
        if (i < rows)
            LayOutRow(group[i], x, y0 + pitch * i, width, height, i, isCategory);
        else
            group[i].enabled = 0; // no record for it
    }
    LayOutRow(group[size - 1], x, int32_t(kMenuExitButtonY), width, height, rows, isCategory);
}

void WmMenuManager::LayOutKindButtons()
{
    switch (kind) {
    case kKindCat:
        LayOutGroup(ClosedGroup(), ClosedGroupSize(), ClosedGroupSize() - 1, 165, 135, 31, 300, 30, true);
        LayOutGroup(OpenGroup(), OpenGroupSize(), OpenGroupSize() - 1, 165, 175, 41, 300, 40, false);
        break;
    case kKindMagazine:
    case kKindLab: {
        const WmItemData data = GetItemData();
        const bool magazines = kind == kKindMagazine;
        const uint32_t at = magazines ? kMagazineRecords : 0;
        const int32_t records = magazines ? kMagazineRecordCount : 2;
        int32_t available = 0;
        WmItemRecord record;
        for (int32_t i = 0; i < records; ++i) {
            // Records that cannot be read or are not available get no button. The count is taken
            // once, during construction, so later changes in availability do not alter the layout.
            if (data.Read(at, i, &record) && IsItemRecordAvailable(record, GetWmMenuWorld()))
                ++available;
        }
        if (magazines)
            LayOutGroup(ClosedGroup(), ClosedGroupSize(), std::min(available, 6), 222, 174, 41, 375, 40, true);
        else
            LayOutGroup(ClosedGroup(), ClosedGroupSize(), std::min(available, 2), 192, 172, 41, 315, 40, true);
        break;
    }
    case kKindGym:
        LayOutGroup(ClosedGroup(), ClosedGroupSize(), 2, 165, 175, 41, 300, 40, true);
        break;
    default:
        break;
    }
}

// panelWidth and the row arrays must be set before this call, as they are passed on here. Lists
// with a count of 0 are not set up at all.
void WmMenuManager::ApplyRows()
{
    categoryList.Setup(categoryRows, categoryRowCount, panelWidth);
    for (int32_t i = 0; i < kMaxCategories; ++i) {
        if (itemRowCount[i] != 0)
            itemLists[i]->Setup(itemRows[i], std::clamp(itemRowCount[i], 0, kMaxItems), kind, panelWidth);
    }
    // Comes after the lists' Setup because the pruning reads the first list's row count.
    if (kind == kKindGym)
        PruneGymButtons();
}

void WmMenuManager::PruneGymButtons()
{
    // Buttons for rows the first list does not have go, from the second down; the exit button's index
    // becomes the item count.
    const int32_t n = 3 - 1 - itemLists[0]->RowCount();
    if (n <= 0)
        return;
    PointerButton* group = ClosedGroup();
    // With one item n is 1: button 1 is disabled and the exit gets index 1. With none n is 2:
    // buttons 1 and 0 are disabled and the exit gets index 0.
    for (int32_t i = 0; i < n && 1 - i >= 0; ++i)
        group[1 - i].enabled = 0;
    BindButton(group[2], std::max(2 - n, 0), true);
}

void WmMenuManager::LoadGraphics()
{
    RslTable* graph = GetWmMenuWorld().StageEntry("SHOP_2D_GRAPH");
    GameDraw2D* draw = GameDraw();
    if (graph == nullptr || draw == nullptr || graph->entryCount == 0)
        return;
    void* image = graph->GetItemData(0);
    if (image == nullptr)
        return;
    // The old texture is released only once new image data has been found, so an early return
    // leaves the previous one in place.
    if (menuTexture != nullptr)
        draw->ReleaseTexture(menuTexture);
    menuTexture = draw->CreateTexture(image, graph->GetItemSize(0));
}

WmItemData WmMenuManager::GetItemData()
{
    WmMenuWorld& world = GetWmMenuWorld();
    return FindWmItemData(world.StageEntry("SHOP_DATA"), world.Language());
}

// Text longer than 63 characters is cut, and null shows as an empty line. BuildHeader uses one
// line for the title and another for the money, so a menu that shows money has none left for
// itself.
TextLabel* WmMenuManager::AddHeaderText(const char* text, float x, float y, uint32_t colour)
{
    if (headerCount >= kHeaderLines)
        return nullptr;
    const int32_t n = headerCount++;
    std::snprintf(headerTexts[n], kHeaderChars, "%s", text != nullptr ? text : "");
    TextLabel& label = headerLabels[n];
    label.text = headerTexts[n];
    label.anchorX = x;
    label.anchorY = y;
    label.x = x;
    label.y = y;
    label.colour = colour;
    label.scale = 1.0f;
    label.direct = 1;
    label.dirty = 1;
    return &label;
}

// Giving the exit row under an open list the item number just past the last row lets ReadInput
// notice a move onto it as a change. Callers preset both values, because they stay as they are
// when no list is open.
void WmMenuManager::GetSelection(int32_t* row, int32_t* item)
{
    const int32_t open = categoryList.openCategory;
    if (!ListOpen() || open < 0 || open >= kMaxCategories)
        return;
    const WmItemColumn& list = *itemLists[open];
    *row = open;
    *item = list.Cursor() == -1 ? list.RowCount() : list.Cursor();
}

// Handles at most one state per call. While closing, a timer fraction of 0.25 gives an
// openProgress of 0.75.
void WmMenuManager::StepSlide(StatusWindow& status, SlideStates states)
{
    if (timer.state == states.opening) {
        openProgress = timer.Fraction();
        if (timer.Finished()) {
            status.Open();
            timer.Request(states.browsing, 0.0f, 0.0f);
        }
    } else if (timer.state == states.browsing) {
        openProgress = 1.0f;
    } else if (timer.state == states.closing) {
        openProgress = 1.0f - timer.Fraction();
        if (timer.Finished())
            timer.Request(states.finished, 0.0f, 0.0f);
    }
}

void WmMenuManager::BuildHeader()
{
    headerCount = 0;
    // The title slides in from the left. With a panelWidth of 300 it stands at -233 when
    // openProgress is 0, at -83 at one half and at 67 when fully open.
    if (TextLabel* label = AddHeaderText(title, 67.0f, 34.0f, titleColour))
        label->anchorX = label->x = (openProgress - 1.0f) * panelWidth + 67.0f;
    if (showMoney != 1)
        return;
    char money[kHeaderChars];
    std::snprintf(money, sizeof money, "%s%07d", GetLocalizedText(kMenuTextMoneyUnit), GetWmMenuWorld().PlayerMoney());
    // The factor 1.2 starts the money further left than the title, yet both arrive at 67 together.
    AddHeaderText(money, (openProgress - 1.0f) * (panelWidth * 1.2f) + 67.0f, 64.0f, titleColour);
}

void WmMenuManager::Draw()
{
    if (GameDraw2D* draw = GameDraw()) {
        // The backdrop runs ahead of the rest and slows towards its end: at an openProgress of
        // 0.5, t is 0.6 and the height is 0.84 * 480, about 403. It is full from about 0.83 on.
        const float t = std::min(openProgress * 1.2f, 1.0f);
        const float drop = (1.0f - (1.0f - t) * (1.0f - t)) * 480.0f;
        draw->FillRect2D(0x000000C8u, 0.0f, 0.0f, panelWidth, drop);
        // Clamped before the cast, since a value outside 0 to 255 would not survive the conversion
        // to a byte. The result fills the colour's empty low byte, so the band fades in while it
        // widens.
        const uint32_t alpha = uint32_t(uint8_t(std::clamp(openProgress, 0.0f, 1.0f) * 255.0f));
        draw->FillRect2D(0xC4121E00u | alpha, 0.0f, 66.0f, openProgress * panelWidth, 68.0f);
    }
    categoryList.Draw(openProgress);
    for (std::unique_ptr<WmItemColumn>& list : itemLists)
        list->Draw(openProgress);
    confirmWindow.Draw();
    for (int32_t i = 0; i < headerCount; ++i)
        headerLabels[i].Draw(false, false, true);
}
