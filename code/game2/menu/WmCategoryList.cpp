/*
 * Adds the opening and closing of an item list to the shared list widget: the Begin calls start a
 * timed fold or unfold, and Update settles it into its resting mode.
 */
#include "game2/menu/WmCategoryList.h"

#include <algorithm>

void WmCategoryList::Setup(const WmMenuRow* rows, int32_t count, float panelWidth)
{
    // Null rows or a negative count give an empty column; a count of 10 is cut to 8.
    const int32_t n = rows != nullptr ? std::clamp(count, 0, kMaxRows) : 0;
    for (int32_t i = 0; i < n; ++i)
        rowTexts[i] = rows[i].text;
    rowWidth = panelWidth;
    SetItems(rowTexts, n);
}

void WmCategoryList::Update(float openProgress)
{
    Layout(openProgress);
    // Testing for zero first avoids the division; with 18 frames, time 9 gives 0.5 and the fold
    // goes on.
    const bool finished = duration == 0.0f || time / duration >= 1.0f;
    if (change.pending != 0 || !finished)
        return;
    if (animation == kListOpening)
        RequestAnimation(kListOpen, 0.0f);
    else if (animation == kListClosing)
        RequestAnimation(kNoList, 0.0f);
}

void WmCategoryList::BeginListOpen(int32_t category)
{
    chosen = category;
    RequestAnimation(kListOpening, kFoldFrames);
}

void WmCategoryList::BeginListClose(int32_t category)
{
    previous = category;
    RequestAnimation(kListClosing, kFoldFrames);
}
