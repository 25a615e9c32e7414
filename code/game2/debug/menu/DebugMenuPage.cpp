/*
 * Turns held direction buttons into cursor steps and prints the item list around the cursor.
 * ReadPad leaves its flags in the page, so a derived page calls it first in its own Update and
 * then uses Acts, left and right to change a value. DrawList takes the cursor as ReadPad left it
 * and works out the scroll position afresh on each call.
 */
#include "game2/debug/menu/DebugMenuPage.h"

#include <cstring>

#include "game2/debug/menu/StageDescriptionTable.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "libsrc2/ravav/render/GcDebugText.h"

namespace {

// A held direction repeats once it has been held longer than this many pad steps.
constexpr int32_t kRepeatAfter = 15;
constexpr int32_t kLargeCursorStep = 20;
// Up to this many items fit without scrolling; past it the cursor's row stays the last shown one.
constexpr int32_t kUnscrolledItems = 19;
// Items start at column 1, so a text of up to 8 characters stays clear of the description.
constexpr int32_t kDescriptionColumn = 9;
constexpr int32_t kItemColumn = 1;

} // namespace

DebugMenuPage::DebugMenuPage(GcNode* head, int32_t id, const char* text) : pageId(id)
{
    SetTitle(text);
    if (head != nullptr)
        LinkSorted(head, kListPriority);
}

void DebugMenuPage::SetTitle(const char* text)
{
    // Clearing the whole array supplies the closing zero, which strncpy leaves out when the text
    // has 31 characters or more.
    std::memset(title, 0, sizeof title);
    if (text != nullptr)
        std::strncpy(title, text, sizeof title - 1);
}

const char* DebugMenuPage::GetItem(int32_t index) const
{
    return index >= 0 && index < GetItemCount() ? items[size_t(index)].c_str() : nullptr;
}

void DebugMenuPage::SetItems(const char* const* texts, int32_t count)
{
    items.clear();
    // A null text becomes an empty row, so item indexes still match the caller's array. The cursor
    // stays where it was.
    for (int32_t i = 0; i < count; ++i)
        items.emplace_back(texts[i] != nullptr ? texts[i] : "");
}

void DebugMenuPage::Update()
{
    ReadPad();
}

void DebugMenuPage::Draw()
{
    DrawList();
}

int32_t DebugMenuPage::ValueStep()
{
    if (GcPad::IsHeld(kDebugButtonLargest))
        return 100;
    return GcPad::IsHeld(kDebugButtonLarger) ? 10 : 1;
}

bool DebugMenuPage::ConfirmTriggered()
{
    return GcPad::IsTriggered(kDebugButtonConfirm, false);
}

void DebugMenuPage::ReadPad()
{
    ++frameCounter;
    // Must be saved before anyHeld is recomputed, or newPress could never be set.
    previousAnyHeld = anyHeld;
    up = GcPad::IsHeld(kDebugButtonUp) ? 1 : 0;
    down = GcPad::IsHeld(kDebugButtonDown) ? 1 : 0;
    left = GcPad::IsHeld(kDebugButtonLeft) ? 1 : 0;
    right = GcPad::IsHeld(kDebugButtonRight) ? 1 : 0;
    anyHeld = (up | down | left | right) != 0 ? 1 : 0;
    // A held direction acts on step 1 (new press), not on steps 2 to 15, then on every step from
    // 16 on. The four directions share this counter, so changing direction without letting go is
    // not a new press.
    holdCounter = anyHeld != 0 ? holdCounter + 1 : 0;
    newPress = anyHeld != 0 && previousAnyHeld == 0 ? 1 : 0;
    repeat = holdCounter > kRepeatAfter ? 1 : 0;
    if (!Acts())
        return;
    // A step past either end lands on the far end, not a step beyond it: both directions may act at once.
    const int32_t step = GcPad::IsHeld(kDebugButtonLarger) ? kLargeCursorStep : 1;
    const int32_t count = GetItemCount();
    // With 50 items and a step of 20, up from 5 gives -15 and lands on 49, and down from 40 gives
    // 60 and lands on 0.
    if (up != 0) {
        cursor -= step;
        if (cursor < 0)
            cursor = count - 1;
    }
    if (down != 0) {
        cursor += step;
        if (cursor >= count)
            cursor = 0;
    }
}

void DebugMenuPage::DrawList()
{
    GcDebugTextSetColor(kTitleColour);
    GcDebugPrintAt(kItemColumn, kTitleRow, "%s", title);
    const int32_t count = GetItemCount();
    // With 40 items and the cursor at 25, first is 6 and rows 6 to 25 show, the cursor on the
    // last. This works because kUnscrolledItems is one less than kShownRows; change them together.
    const int32_t first = count < kUnscrolledItems || cursor < kUnscrolledItems ? 0 : cursor - kUnscrolledItems;
    for (int32_t row = 0; row < kShownRows && first + row < count; ++row) {
        const int32_t index = first + row;
        const char* text = items[size_t(index)].c_str();
        GcDebugTextSetColor(index == cursor ? kCursorColour : kItemColour);
        GcDebugPrintAt(kItemColumn, kFirstItemRow + row, "%s", text);
        if (const char* description = StageDescriptionOf(text)) {
            GcDebugTextSetColor(kDescriptionColour);
            GcDebugPrintAt(kDescriptionColumn, kFirstItemRow + row, "%s", description);
        }
    }
    // Derived pages print their value right after this call, and so in the item colour.
    GcDebugTextSetColor(kItemColour);
}
