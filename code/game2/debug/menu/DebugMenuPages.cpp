/*
 * Implements the main menu page and the pages that edit fog and film filter values. The main page
 * takes its entries from the pages already in the list, and its confirm only marks it done,
 * leaving the owner to ask which page was chosen. The fog colour and fog length pages read the
 * current fog, change one part and write it all back on every update, while the fog type page
 * writes only on confirm. The filter page changes the filter's own parameters directly, so leaving
 * any of the value pages by confirm does not undo an edit.
 */
#include "game2/debug/menu/DebugMenuPages.h"

#include <algorithm>

#include "game2/effect/FilmFilter.h"
#include "libsrc2/ravav/render/GcDebugText.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

const char* const kFogTypeItems[] = {"GX_FOG_NONE",       "GX_FOG_PERSP_LIN",    "GX_FOG_PERSP_EXP",
                                     "GX_FOG_PERSP_EXP2", "GX_FOG_PERSP_REVEXP", "GX_FOG_PERSP_REVEXP2"};
const char* const kFogColorItems[] = {"FOG COLOR R", "FOG COLOR G", "FOG COLOR B"};
const char* const kFogLengthItems[] = {"FOG NEAR", "FOG FAR"};
const char* const kFilterItems[] = {"FIL PAR 0 BOKASHI REZ",  "FIL PAR 1 BOKASHI KOSA", "FIL PAR 2 NOIZE KOSA",
                                    "FIL PAR 3 NOIZE ANIM WAIT", "FIL PAR 4 BOKASHI R", "FIL PAR 5 BOKASHI G",
                                    "FIL PAR 6 BOKASHI B"};
// Checks the counts only. The texts must also stand in the order of kFogTypes, since the cursor
// indexes both.
static_assert(sizeof kFogTypeItems / sizeof kFogTypeItems[0] == sizeof FogTypePage::kFogTypes / sizeof(uint32_t));
static_assert(sizeof kFilterItems / sizeof kFilterItems[0] == FilterParamPage::kItems);

constexpr int32_t kValueColumn = 15;
// The longest filter text has 25 characters, so its value needs a column further right than the
// fog pages use.
constexpr int32_t kFilterValueColumn = 29;
// The first filter parameters are percentages.
constexpr int32_t kPercentItems = 3;
// One more than kPercentItems: item 3 also stops at 100 but is printed without a percent sign.
constexpr int32_t kPercentLimitItems = 4;

// Taking the array by reference lets the compiler deduce its length, so a count cannot drift from
// its table; a plain pointer would not compile.
template <size_t N>
constexpr int32_t ItemCountOf(const char* const (&)[N])
{
    return int32_t(N);
}

} // namespace

MainMenuPage::MainMenuPage(GcNode* head) : DebugMenuPage(head, kDebugPageMain, "MAIN MENU")
{
    // The base constructor has already linked this page, hence the test against this. Pages made
    // later get no entry, so the main page has to be built last.
    std::vector<const DebugMenuPage*> members;
    for (GcNode* node = head != nullptr ? head->Next() : nullptr; node != nullptr; node = node->Next())
        if (auto* page = dynamic_cast<const DebugMenuPage*>(node); page != nullptr && page != this)
            members.push_back(page);
    // Ids are stored by item index, and the loop below fills both lists together so that a row and
    // its id match.
    pageIds.assign(std::max<size_t>(members.size(), 1), 0);
    for (size_t i = 0; i < members.size(); ++i) {
        items.emplace_back(members[i]->GetTitle());
        pageIds[i] = members[i]->GetPageId();
    }
}

void MainMenuPage::Update()
{
    ReadPad();
    if (ConfirmTriggered())
        SetDone();
}

int32_t MainMenuPage::ChosenPageId() const
{
    // Up on a page without items leaves the cursor at -1.
    return cursor >= 0 && cursor < GetItemCount() ? pageIds[size_t(cursor)] : kDebugPageMain;
}

FogTypePage::FogTypePage(GcNode* head) : DebugMenuPage(head, kDebugPageFogType, "FOG TYPE EDIT")
{
    SetItems(kFogTypeItems, ItemCountOf(kFogTypeItems));
}

void FogTypePage::Update()
{
    ReadPad();
    if (!ConfirmTriggered())
        return;
    // Confirm closes the page even when the cursor is on no item; only the fog change is skipped.
    SetDone();
    if (cursor < 0 || cursor >= GetItemCount())
        return;
    float start = 0.0f, end = 0.0f;
    uint32_t colour = 0;
    // Start, end and colour are fetched just to be passed back unchanged, because GcSetFog takes
    // all four values at once.
    GcGetFog(nullptr, &start, &end, &colour);
    GcSetFog(kFogTypes[cursor], start, end, colour);
}

FogColorPage::FogColorPage(GcNode* head) : DebugMenuPage(head, kDebugPageFogColor, "FOG COLOR EDIT")
{
    SetItems(kFogColorItems, ItemCountOf(kFogColorItems));
}

void FogColorPage::Update()
{
    ReadPad();
    uint32_t type = 0, colour = 0;
    float start = 0.0f, end = 0.0f;
    GcGetFog(&type, &start, &end, &colour);
    // Red is the top byte and alpha the lowest: 0x11223344 gives red 0x11, green 0x22, blue 0x33,
    // alpha 0x44. Alpha has no item and goes back as it was read.
    red = uint8_t(colour >> 24);
    green = uint8_t(colour >> 16);
    blue = uint8_t(colour >> 8);
    alpha = uint8_t(colour);
    // Acts is also true for up and down, so left or right must be tested as well. With both held,
    // left wins. Red 250 plus a step of 10 becomes 4, and 0 minus 1 becomes 255.
    if (Acts() && (left != 0 || right != 0)) {
        uint8_t* component = cursor == 0 ? &red : cursor == 1 ? &green : cursor == 2 ? &blue : nullptr;
        // Unsigned bytes: the steps wrap modulo 256.
        if (component != nullptr)
            *component = uint8_t(left != 0 ? *component - ValueStep() : *component + ValueStep());
    }
    GcSetFog(type, start, end, uint32_t(red) << 24 | uint32_t(green) << 16 | uint32_t(blue) << 8 | alpha);
    if (ConfirmTriggered())
        SetDone();
}

void FogColorPage::Draw()
{
    DrawList();
    // Shows the bytes Update last unpacked or changed, so the page has to be updated before it is
    // drawn.
    const uint8_t components[] = {red, green, blue};
    if (cursor >= 0 && cursor < 3)
        GcDebugPrintAt(kValueColumn, kFirstItemRow + cursor, "%d", components[cursor]);
}

FogLengthPage::FogLengthPage(GcNode* head) : DebugMenuPage(head, kDebugPageFogLength, "FOG LENGTH EDIT")
{
    SetItems(kFogLengthItems, ItemCountOf(kFogLengthItems));
}

void FogLengthPage::Update()
{
    ReadPad();
    uint32_t type = 0, colour = 0;
    GcGetFog(&type, &fogStart, &fogEnd, &colour);
    if (Acts() && (left != 0 || right != 0)) {
        // ValueStep gives 1, 10 or 100, so the distances move by 10, 100 or 1000 per step.
        const float step = float(ValueStep()) * 10.0f;
        float* value = cursor == 0 ? &fogStart : cursor == 1 ? &fogEnd : nullptr;
        if (value != nullptr)
            *value += left != 0 ? -step : step;
    }
    GcSetFog(type, fogStart, fogEnd, colour);
    if (ConfirmTriggered())
        SetDone();
}

void FogLengthPage::Draw()
{
    DrawList();
    if (cursor == 0)
        GcDebugPrintAt(kValueColumn, kFirstItemRow, "%f", double(fogStart));
    else if (cursor == 1)
        GcDebugPrintAt(kValueColumn, kFirstItemRow + 1, "%f", double(fogEnd));
}

FilterParamPage::FilterParamPage(GcNode* head) : DebugMenuPage(head, kDebugPageFilterParam, "FILTER PARAM EDIT")
{
    SetItems(kFilterItems, ItemCountOf(kFilterItems));
}

int32_t FilterParamPage::Limit(int32_t index)
{
    // Items 0 to 3 stop at 100, items 4 to 6 at 255.
    return index < kPercentLimitItems ? 100 : 255;
}

void FilterParamPage::Update()
{
    ReadPad();
    if (Acts() && cursor >= 0 && cursor < kItems) {
        // A reference into the filter's own array: the new value is stored at once, without
        // waiting for confirm.
        int32_t& value = FilmFilter::GetParams()[cursor];
        const int64_t step = ValueStep();
        const int64_t limit = Limit(cursor);
        // Up to the limit as an unsigned value (a negative one set elsewhere counts as past it), then down
        // to 0; taken wide, so values set by scripts near the ends of the range cannot overflow.
        if (right != 0)
            value = int32_t(std::min<int64_t>(int64_t(uint32_t(value)) + step, limit));
        // Runs after the right step, so with both held 50 goes to 60 and back to 50, but 100 stays
        // at 100 and then drops to 90. Only the lower end is bounded here: 5 minus 10 gives 0,
        // while a value of 300 set elsewhere goes down to 290.
        if (left != 0)
            value = int32_t(std::max<int64_t>(int64_t(value) - step, 0));
    }
    if (ConfirmTriggered())
        SetDone();
}

void FilterParamPage::Draw()
{
    DrawList();
    if (cursor < 0 || cursor >= kItems)
        return;
    const int32_t value = FilmFilter::GetParams()[cursor];
    // The doubled percent sign prints one, so item 0 at 40 reads "40%" and item 4 at 40 reads
    // "40".
    GcDebugPrintAt(kFilterValueColumn, kFirstItemRow + cursor, cursor < kPercentItems ? "%d%%" : "%d", value);
}
