#pragma once
// The base of the town and motel menus (shop, closet, video shelf, magazines, cat care, lab, gym): a column
// of up to 8 category rows, the last of which is the exit row, and per category a list of up to 200 item
// rows that slides open when the category is chosen. The base owns the rows, the lists, a confirmation
// window, the pointer buttons of every kind, the header lines, a state timer and all input handling, and
// tells the menu through OnDecide and OnSelectionChanged what was chosen.
//
// A menu is made with new by the stage object or task that opens it, updated once per frame by its owner
// (the menu's Update calls the base's first, then sets inputEnabled and openProgress), asked to queue its
// drawing with QueueDraw, and deleted by its owner once IsRunning is false. Everything is a fixed array
// inside the object: nothing is allocated while the menu runs. Main thread only.
#include <cstdint>
#include <memory>

#include "engine/input/PointerButton.h"
#include "game2/menu/WmCategoryList.h"
#include "game2/menu/WmConfirmWindow.h"
#include "game2/menu/WmItemColumn.h"
#include "game2/menu/WmItemData.h"
#include "game2/menu/WmMenuRow.h"
#include "game2/ui/widgets/PhaseTimer.h"
#include "game2/ui/widgets/TextLabel.h"

struct GameTexture;
class StatusWindow;

class WmMenuManager {
public:
    // The menu kind: it picks the pointer-button groups, the item lists' row layout and, for 5 to 8, the
    // button layout the constructor makes. 0 and 1 belong to no menu.
    enum InteractionCountTypes : int32_t {
        kKindNone0 = 0,
        kKindNone1 = 1,
        kKindShop = 2,
        kKindCloset = 3,
        kKindVideo = 4,
        kKindCat = 5,
        kKindMagazine = 6,
        kKindLab = 7,
        kKindGym = 8,
    };
    static constexpr int32_t kKindCount = 9;
    static constexpr int32_t kMaxCategories = 8;
    static constexpr int32_t kMaxItems = 200;
    static constexpr int32_t kHeaderLines = 2;
    static constexpr int32_t kHeaderChars = 64;
    static constexpr int32_t kPadMapEntries = 10;
    static constexpr int32_t kInputLockFrames = 10;
    static constexpr uint32_t kTitleColour = 0xFFFF32FFu;
    static constexpr uint32_t kRowTextColour = 0xC4121EFFu;
    // Where the magazines' records start in the item data, and how many there are.
    static constexpr uint32_t kMagazineRecords = 17312;
    static constexpr int32_t kMagazineRecordCount = 10;

    // title: a localized text the menu keeps; theme: the bar colour behind every list's cursor row. The
    // two ignored arguments are kept for the menus that pass them.
    WmMenuManager(InteractionCountTypes kind, const char* title, bool showMoney, int32_t ignored0, int32_t ignored1,
                  uint32_t theme);
    virtual ~WmMenuManager();
    WmMenuManager(const WmMenuManager&) = delete;
    WmMenuManager& operator=(const WmMenuManager&) = delete;

    // The base step; every menu calls it first in its own.
    virtual void Update();
    // Queues a draw callback that calls Draw.
    virtual void QueueDraw() = 0;
    // True until the menu's state reaches its final value.
    virtual bool IsRunning() = 0;
    // False refuses the confirm button on that category row.
    virtual bool CanDecide(int32_t row);
    // An answer for the menu's owner; the framework never asks it (the lab answers whether its first
    // blade was bought).
    virtual bool OwnerQuery();
    // A row was chosen: item -1 for a category (the exit row included), the list's row count for the
    // exit row highlighted under an open list.
    virtual void OnDecide(int32_t row, int32_t item) = 0;
    virtual void OnSelectionChanged(int32_t row, int32_t item) = 0;
    // Gates the pointer buttons.
    virtual bool IsInteractive();
    // Lays the kind's pointer buttons out (the menus of kinds 2 to 4 do).
    virtual void SetupButtons();

    // Hands the rows to the column and to every list with items; the gym also prunes its buttons.
    void ApplyRows();
    // The stage's "SHOP_2D_GRAPH" first image as the menu texture (none when it has no data).
    void LoadGraphics();
    // The loaded stage's item records (empty when the stage has none).
    WmItemData GetItemData();
    // At most two a frame (null after); the label shows text copied into its own buffer.
    TextLabel* AddHeaderText(const char* text, float x, float y, uint32_t colour);
    // With a list open or opening: row = the open category, item = its cursor (its row count when the
    // cursor is -1); otherwise both untouched.
    void GetSelection(int32_t* row, int32_t* item);
    // The menu's drawing, from the draw callback the menu queues.
    void Draw();
    bool ListOpen() const { return categoryList.ListOpen(); }
    // The slide of a menu whose window opens after a wait and closes on its own, over the timer: while opening
    // openProgress follows the timer up, and at its end the status window opens and the menu browses; while
    // browsing it is 1; while closing it follows the timer down, and at its end the menu has finished. Any
    // other state is left to the menu.
    struct SlideStates {
        int32_t opening, browsing, closing, finished;
    };
    void StepSlide(StatusWindow& status, SlideStates states);

    void OnButtonClick(int32_t kind, int32_t index, bool isCategory);
    void OnButtonHover(int32_t kind, int32_t index, bool isCategory);

    // Rebinds both callbacks of a button with these arguments.
    void BindButton(PointerButton& button, int32_t index, bool isCategory);
    // The button groups of the menu's kind (null when it has none) and their sizes.
    PointerButton* ClosedGroup() { return closedGroup[kindIndex]; }
    PointerButton* OpenGroup() { return openGroup[kindIndex]; }
    int32_t ClosedGroupSize() const { return closedGroupSize[kindIndex]; }
    int32_t OpenGroupSize() const { return openGroupSize[kindIndex]; }

    InteractionCountTypes kind;
    const char* title;
    uint32_t titleColour = kTitleColour;
    uint8_t showMoney;
    WmMenuRow categoryRows[kMaxCategories];
    int32_t categoryRowCount = 0;
    WmMenuRow itemRows[kMaxCategories][kMaxItems];
    int32_t itemRowCount[kMaxCategories] = {};
    float panelWidth = 0.0f;
    PhaseTimer timer; // the menu's own states; -1 after construction
    TextLabel headerLabels[kHeaderLines];
    char headerTexts[kHeaderLines][kHeaderChars] = {};
    int32_t headerCount = 0;
    uint8_t inputEnabled = 0;
    WmCategoryList categoryList;
    std::unique_ptr<WmItemColumn> itemLists[kMaxCategories];
    float openProgress = 0.0f;
    WmConfirmWindow confirmWindow;
    GameTexture* menuTexture = nullptr;
    // Game-pad button numbers per entry, -1 empty; entry 2 is up, entry 3 down.
    int32_t padMap[kPadMapEntries][4];
    int32_t repeatCounter = 0;
    int32_t lastDirection = 2; // 2 up, 3 down
    int32_t closedGroupSize[kKindCount] = {};
    int32_t openGroupSize[kKindCount] = {};
    PointerButton* closedGroup[kKindCount] = {};
    PointerButton* openGroup[kKindCount] = {};
    PointerTracker pointerTracker;
    int32_t kindIndex;
    uint8_t inputLock = 0;
    int32_t inputLockFrames = 0;

protected:
    // The category opens: the column folds and the list slides in (menus that open with a list shown call
    // it from their constructor).
    void OpenList(int32_t category);
    // The open list closes; the column unfolds with the cursor back on the open category.
    void CloseList();
    // Fills item row `row` of a category from its record: the name copied into nameBuffer (which the row
    // shows, so it must outlive the menu's rows), the price, the code, the status and the number given.
    WmMenuRow& FillItemRow(int32_t category, int32_t row, char* nameBuffer, const WmItemRecord& record,
                           int32_t status, int32_t number);
    // Places a pointer button centred at (x, y) and binds it to the row.
    void LayOutRow(PointerButton& button, int32_t x, int32_t y, int32_t width, int32_t height, int32_t index,
                   bool isCategory);

private:
    class ButtonHandler final : public PointerButtonHandler {
    public:
        void Run(PointerButton&) override;
        WmMenuManager* menu = nullptr;
        int32_t kind = 0;
        int32_t index = 0;
        bool isCategory = false;
        bool click = false;
    };
    static constexpr int32_t kClosedButtons = 41; // 1, 1, 8, 8, 4, 6, 7, 3, 3
    static constexpr int32_t kOpenButtons = 18;   // 7, 7, 4 for kinds 2, 3, 5

    void ResetPadMap();
    void ReadInput();
    bool PadPulse(int32_t entry) const;
    // A pad direction that passes the 5-frame throttle, or the wheel's sign.
    bool TakeMove(int32_t direction, float wheel);
    void MoveInList(bool down);
    void UpdateButtons();
    // The kind's buttons: rows count rows at (x, y0 + pitch i), the group's last button the exit at y 428.
    void LayOutGroup(PointerButton* group, int32_t size, int32_t rows, int32_t x, int32_t y0, int32_t pitch,
                     int32_t width, int32_t height, bool isCategory);
    void LayOutKindButtons();
    void PruneGymButtons();
    void BuildHeader();

    PointerButton closedButtons[kClosedButtons];
    PointerButton openButtons[kOpenButtons];
    ButtonHandler clickHandlers[kClosedButtons + kOpenButtons];
    ButtonHandler hoverHandlers[kClosedButtons + kOpenButtons];
};
