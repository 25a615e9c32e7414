#pragma once
// The item list of one menu category as the menu framework drives it: the list that slides in beside the
// category column, shows six rows at a time and highlights its cursor row. The framework makes its eight
// lists through the installed maker when a menu is built (never while it runs); until the list widget's
// owner installs one, lists never open and have no cursor. Main thread only.
#include <cstdint>
#include <memory>

#include "game2/menu/WmMenuRow.h"

class WmItemColumn {
public:
    // The list's own state: 3 until first opened, 0 opening, 1 shown (the only state in which the menu
    // moves its cursor), 2 closing, 4 closed.
    enum ListState : int32_t { kOpening = 0, kShown = 1, kClosing = 2, kNeverOpened = 3, kClosed = 4 };

    virtual ~WmItemColumn() = default;

    // The rows (the menu's, not copied), their count, the menu kind (which picks the row layout) and the
    // panel width the list slides by.
    virtual void Setup(const WmMenuRow* rows, int32_t count, int32_t kind, float panelWidth) = 0;
    // The row text colour and the colour of the bar behind the cursor row.
    virtual void SetColours(uint32_t text, uint32_t bar) = 0;
    virtual void Update(float menuOpen) = 0;
    virtual void Draw(float menuOpen) = 0;
    // Cursor 0 and the opening slide (24 frames).
    virtual void Open() = 0;
    // The closing slide (18 frames).
    virtual void Close() = 0;

    virtual int32_t State() const = 0;
    // -1 while no row is highlighted (the menu's exit row is).
    virtual int32_t Cursor() const = 0;
    virtual void SetCursor(int32_t cursor) = 0;
    virtual int32_t RowCount() const = 0;
    // The first row of the six-row window the list scrolls toward (0 for lists of fewer than 7 rows).
    virtual int32_t ScrollOffset() const = 0;
};

using WmItemColumnMaker = std::unique_ptr<WmItemColumn> (*)();

std::unique_ptr<WmItemColumn> MakeWmItemColumn();
// Null puts the default back: lists that never open.
void SetWmItemColumnMaker(WmItemColumnMaker maker);
