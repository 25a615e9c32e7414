/*
 * Runs a sliding, scrolling list over rows that belong to the menu. Update advances the slide,
 * eases the scroll toward the cursor and builds labels for the rows near the visible window; Draw
 * then gives those labels their positions and colours, because they depend on the menu's own open
 * fraction as well. Both steps read the rows through the pointer given to Setup, so the rows must
 * outlive the list's use. Two indices are in play: a row's place in the menu's array, and its
 * place among the built rows, which starts at FirstBuiltRow.
 */
#include "game2/menu/WmItemList.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game2/menu/WmMenuManager.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/ui/messages/LocalizedText.h"
#include "game2/ui/widgets/SpriteCell.h"

namespace {

constexpr float kItemListScrollRate = 0.125f;
constexpr float kItemListScrollMinStep = 0.02f;
// Offsets of a row's labels from its y.
constexpr float kItemListUpperLine = -6.0f;
constexpr float kItemListLowerLine = 12.0f;
constexpr float kItemListPriceLine = -1.0f;
// The right-aligned value sits this far inside the panel's right edge.
constexpr float kItemListValueInset = 48.0f;
constexpr float kItemListBarInset = 42.0f;
constexpr float kItemListBarAbove = 5.0f;
constexpr float kItemListBarBelow = 35.0f;
constexpr float kItemListScrollBarInset = 33.0f;

// The labels of one row by kind: 0, 4, 5, 6, 8 the name; 1 name and count; 2, 7 number, tag, name and
// price; 3 number and name.
bool ItemListPriced(int32_t kind)
{
    return kind == WmMenuManager::kKindShop || kind == WmMenuManager::kKindLab;
}

uint32_t ScaleAlpha(uint32_t colour, float fraction)
{
    // The alpha is the lowest byte and the other three pass through: 0xC4121EFF at 0.5 gives
    // 127.5, cut to 127, so 0xC4121E7F.
    const float a = float(colour & 0xFFu) * std::clamp(fraction, 0.0f, 1.0f);
    return (colour & 0xFFFFFF00u) | (uint32_t(a) & 0xFFu);
}

} // namespace

WmItemList::WmItemList()
{
    // Set explicitly, since state 0 means opening in this list.
    list.Set(kNeverOpened, 0.0f, 0.0f);
    scrollBar.position = 1.0f;
    scrollBar.alpha = 1.0f;
}

void WmItemList::Setup(const WmMenuRow* rows_, int32_t count, int32_t kind_, float panelWidth_)
{
    rows = rows_;
    // Null rows or a negative count become an empty list. This has to precede BuildTexts, which
    // derives the scroll bar from the count.
    rowCount = rows_ != nullptr ? std::max(count, 0) : 0;
    kind = kind_;
    panelWidth = panelWidth_;
    BuildTexts();
    scrollBar.arrow = SharedScrollArrow();
    scrollBar.x = panelWidth - kItemListScrollBarInset;
    scrollBar.y = kBarTop;
    scrollBar.height = kBarHeight;
    scrollBar.position = 1.0f;
    scrollBar.alpha = 1.0f;
}

void WmItemList::BuildTexts()
{
    relayout = 1;
    hasScrollBar = rowCount >= kVisibleRows + 1 ? 1 : 0;
    // The thumb takes the visible share of the track left between the arrows: with 12 rows it
    // fills 6/12, half of it.
    if (hasScrollBar != 0)
        scrollBar.thumbLength = (kBarHeight - 2.0f * SharedScrollArrowHeight() - 12.0f) *
                                std::min(float(kVisibleRows) / float(rowCount), 1.0f);
}

void WmItemList::Open()
{
    // The scroll is not reset here. If the list was left scrolled down, StepScroll sees the cursor
    // above the window, sets the target to 0 and eases back up.
    cursor = 0;
    list.Request(kOpening, 0.0f, kOpenFrames);
}

void WmItemList::Close()
{
    list.Request(kClosing, 0.0f, kCloseFrames);
}

TextLabel* WmItemList::AddLabel(const char* text, int32_t font, int32_t align)
{
    if (labelCount >= kMaxLabels)
        return nullptr;
    const int32_t n = labelCount++;
    // The text is copied because callers pass short-lived buffers, such as the one on
    // AddRowLabels' stack, while the label keeps a pointer. Anything beyond 63 characters is cut
    // off.
    std::snprintf(labelTexts[n], kLabelChars, "%s", text != nullptr ? text : "");
    TextLabel& label = labels[n];
    label.text = labelTexts[n];
    label.anchorX = label.anchorY = label.x = label.y = 0.0f;
    label.colour = kBlack;
    label.font = font;
    label.scale = 1.0f;
    label.align = align;
    label.direct = 1;
    label.dirty = 1;
    return &label;
}

float WmItemList::RowY(int32_t i) const
{
    // Item lists leave the shared base's own open fraction at 0, so the whole scroll offset applies.
    const float whole = std::floor(scroll);
    // Built row 0 is the first visible row until the scroll reaches 1, then the row above it,
    // which costs one more pitch. At scroll 2.25 the first built row is row 1, at 157 - 40 * 1.25
    // = 107, and row 2 follows at 147.
    const float f = scroll - whole;
    const float s = scroll >= 1.0f ? 1.0f : 0.0f;
    return kFirstRowY + kRowPitch * float(i) - kRowPitch * (f + s);
}

uint32_t WmItemList::RowColour(int32_t i) const
{
    const int32_t r = FirstBuiltRow() + i;
    uint32_t colour = textColour;
    // The cursor row is black whatever its status, as it lies on the coloured bar.
    if (r == cursor) {
        colour = kBlack;
    } else if (rows != nullptr && r >= 0 && r < rowCount) {
        const WmMenuRow& row = rows[r];
        if (kind == 1) {
            if (row.value < 0)
                colour = kGrey;
        } else if (kind == WmMenuManager::kKindShop) {
            if (row.status == 2)
                colour = kGrey;
        } else if (kind != WmMenuManager::kKindCloset && row.status == 2) {
            colour = kSoldOutRow;
        }
    }
    return ScaleAlpha(colour, openFraction);
}

TextLabel* WmItemList::RowLabel(int32_t i, int32_t n)
{
    if (i < 0 || i >= builtRows || n >= rowLabelCount[i])
        return nullptr;
    return &labels[rowLabelStart[i] + n];
}

void WmItemList::Update(float menuOpen)
{
    // The shared list step: labels laid out when changed, and those not drawn by the list handed on.
    for (int32_t i = 0; i < labelCount; ++i) {
        if (labels[i].direct == 0)
            labels[i].Update();
        else if (labels[i].dirty != 0)
            labels[i].UpdateAlign();
    }
    list.Advance();
    if (list.state == kOpening) {
        openFraction = list.Fraction();
        // A transition that is already waiting is not replaced by this one.
        if (list.Finished() && list.pending == 0)
            list.Request(kShown, 0.0f, 0.0f);
    } else if (list.state == kClosing) {
        openFraction = 1.0f - list.Fraction();
        if (list.Finished() && list.pending == 0)
            list.Request(kClosed, 0.0f, 0.0f);
    }
    // The timer has advanced by now, so a closed list still notices an Open request; only
    // scrolling and label building are skipped.
    if (list.state == kNeverOpened || list.state == kClosed)
        return;
    if (hasScrollBar != 0)
        StepScroll(menuOpen);
    if (relayout != 0 || labelCount == 0)
        BuildLabels();
}

void WmItemList::StepScroll(float menuOpen)
{
    if (cursor != -1) {
        // The target moves only when the cursor leaves the six-row window: from target 0, cursor 7
        // gives 7 - 5 = 2, which shows rows 2 to 7. Without a cursor the target stays.
        if (float(cursor) < scrollTarget)
            scrollTarget = float(cursor);
        else if (float(cursor) > scrollTarget + float(kVisibleRows - 1))
            scrollTarget = float(cursor - (kVisibleRows - 1));
    }
    const float gap = scrollTarget - scroll;
    if (gap == 0.0f) {
        scrollState = 3;
    } else {
        // Each update covers an eighth of the gap, so a gap of 2 moves by 0.25, but at least 0.02,
        // which takes over below a gap of 0.16. The last step lands exactly on the target, which
        // the comparison with zero above relies on.
        const float step = std::max(std::fabs(gap) * kItemListScrollRate, kItemListScrollMinStep);
        if (step >= std::fabs(gap)) {
            scroll = scrollTarget;
            scrollState = 2;
        } else {
            scroll += gap > 0.0f ? step : -step;
            scrollState = gap > 0.0f ? 0 : 1;
        }
    }
    // StepScroll runs only with a scroll bar, so there are at least 7 rows and the divisor is
    // never zero.
    scrollBar.position = std::clamp(scroll / float(rowCount - kVisibleRows), 0.0f, 1.0f);
    scrollBar.x = (openFraction - 1.0f) * panelWidth + panelWidth - kItemListScrollBarInset;
    scrollBar.y = kBarTop;
    // The bar stays hidden until the combined opening passes 0.8. The factor is slightly above 5
    // so that a fully open list gives 1.002, clamped to 1.
    scrollBar.alpha =
        menuOpen < 0.8f ? 0.0f : std::clamp((menuOpen * openFraction - 0.8f) * 5.01f, 0.0f, 1.0f);
    const int32_t whole = int32_t(scroll);
    if (whole != firstVisible) {
        firstVisible = whole;
        relayout = 1;
    }
}

void WmItemList::BuildLabels()
{
    labelCount = 0;
    builtRows = 0;
    if (rows == nullptr || rowCount <= 0)
        return;
    const int32_t first = FirstBuiltRow();
    // Eight rows cover the six visible ones, the one above and the one coming in below: with row 2
    // first visible, rows 1 to 8. At four labels a row this fills the 32 labels exactly.
    const int32_t last = std::min(first + kMaxBuiltRows - 1, rowCount - 1);
    for (int32_t r = first; r <= last; ++r) {
        rowLabelStart[builtRows] = labelCount;
        AddRowLabels(rows[r]);
        rowLabelCount[builtRows] = labelCount - rowLabelStart[builtRows];
        ++builtRows;
    }
}

void WmItemList::AddRowLabels(const WmMenuRow& row)
{
    char text[kLabelChars];
    if (kind == 1) {
        AddLabel(row.text, 0, TextLabel::kAlignLeft);
        if (row.value < 0)
            AddLabel(GetLocalizedText(kTextDone), 0, TextLabel::kAlignRight);
        else {
            std::snprintf(text, sizeof text, "%d", row.value);
            AddLabel(text, 0, TextLabel::kAlignRight);
        }
    } else if (ItemListPriced(kind)) {
        // A row with a status gets a dash after its number, leading to the tag: number 7 with
        // status 1 reads 007-.
        std::snprintf(text, sizeof text, "%03d%s", row.number, row.status != 0 ? "-" : "");
        AddLabel(text, 1, TextLabel::kAlignLeft);
        const char* tag = row.status == 1 ? GetLocalizedText(kTextNew) : row.status == 2 ? GetLocalizedText(kTextSoldOut) : "";
        // Added whatever the status, because PlaceRow finds labels by position: 0 number, 1 tag, 2
        // name, 3 price.
        AddLabel(tag, 1, TextLabel::kAlignLeft);
        AddLabel(row.text, 1, TextLabel::kAlignLeft);
        if (row.status == 2)
            AddLabel("-----", 0, TextLabel::kAlignRight);
        else {
            std::snprintf(text, sizeof text, "%d", row.value);
            AddLabel(text, 0, TextLabel::kAlignRight);
        }
    } else if (kind == WmMenuManager::kKindCloset) {
        std::snprintf(text, sizeof text, "%03d", row.number);
        AddLabel(text, 1, TextLabel::kAlignLeft);
        AddLabel(row.text, 1, TextLabel::kAlignLeft);
    } else {
        AddLabel(row.text, 0, TextLabel::kAlignLeft);
    }
}

void WmItemList::PlaceRow(int32_t i, float dx)
{
    const float y = RowY(i);
    const uint32_t colour = RowColour(i);
    auto place = [&](int32_t n, float x, float ly) {
        if (TextLabel* label = RowLabel(i, n)) {
            label->anchorX = x;
            label->anchorY = ly;
            label->x = x;
            label->y = ly;
            label->colour = colour;
            label->dirty = 1;
        }
    };
    const float valueX = dx + panelWidth - kItemListValueInset;
    if (kind == 1) {
        place(0, kNameX + dx, y);
        place(1, valueX, y);
    } else if (ItemListPriced(kind)) {
        place(0, kNameX + dx, y + kItemListUpperLine);
        place(1, kTagX + dx, y + kItemListUpperLine);
        place(2, kNameX + dx, y + kItemListLowerLine);
        place(3, valueX, y + kItemListPriceLine);
        // The tag keeps its own colour: red for sold out, yellow for new.
        if (TextLabel* tag = RowLabel(i, 1)) {
            // This runs after place, which gave the tag the row colour. The constants carry full
            // alpha, so the tag does not fade with the rest of the row.
            const int32_t r = FirstBuiltRow() + i;
            const int32_t status = rows != nullptr && r < rowCount ? rows[r].status : 0;
            if (status == 2)
                tag->colour = kRed;
            else if (status == 1)
                tag->colour = kYellow;
        }
    } else if (kind == WmMenuManager::kKindCloset) {
        place(0, kNameX + dx, y + kItemListUpperLine);
        place(1, kNameX + dx, y + kItemListLowerLine);
    } else {
        place(0, kNameX + dx, y);
    }
}

void WmItemList::Draw(float menuOpen)
{
    if (openFraction <= 0.0f || list.state == kNeverOpened || list.state == kClosed)
        return;
    // Drawn before the clip is set, so the clip for the rows does not apply to it.
    if (hasScrollBar != 0)
        DrawScrollBar(scrollBar);
    GameDraw2D* draw = GameDraw();
    const float width = ScreenWidth();
    // The clip is 240 pixels high, six rows of 40, and cuts off the built rows that stick out
    // above and below. It is put back to the whole screen at the end, or later drawing would be
    // cut too.
    if (draw != nullptr)
        draw->SetClip(0, int32_t(kClipTop), int32_t(width), int32_t(kClipBottom - kClipTop));
    // Each row slides in from the left a little later than the one above it.
    auto slide = [&](int32_t n) {
        // With the list open, menuOpen 0.5 and a panel of 300, row 0 sits at -0.5 * 1.8 * 300 =
        // -270 and row 1 at -300; at menuOpen 1 the delay vanishes and all rows line up.
        return (openFraction - 1.0f) * panelWidth + (menuOpen - 1.0f) * (1.0f + 0.2f * float(n + 4)) * panelWidth;
    };
    const int32_t first = FirstBuiltRow();
    if (cursor != -1 && draw != nullptr) {
        const float x0 = slide(cursor);
        const float y = RowY(cursor - first);
        // From 5 above y to 35 below it, the bar is exactly one row pitch high.
        draw->FillRect2D(barColour, x0, y - kItemListBarAbove, x0 + panelWidth - kItemListBarInset, y + kItemListBarBelow);
    }
    for (int32_t i = 0; i < builtRows; ++i)
        PlaceRow(i, slide(i));
    for (int32_t i = 0; i < labelCount; ++i)
        labels[i].Draw(false, false, false);
    if (draw != nullptr)
        draw->SetClip(0, 0, int32_t(width), int32_t(kScreenHeight));
}

// Has the signature of WmItemColumnMaker, so it can be passed to SetWmItemColumnMaker as it is.
std::unique_ptr<WmItemColumn> MakeWmItemList()
{
    return std::make_unique<WmItemList>();
}
