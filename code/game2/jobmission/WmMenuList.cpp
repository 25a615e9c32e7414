/*
 * Keeps the state of a folding text menu and turns it into label places, colours and bars each
 * frame. RequestAnimation only records a change; Layout first calls Update, which takes that
 * change or advances the timer, and then derives the rows from animation, time and duration. Draw
 * relies on the flash and label places that Layout computed, and stores the slide fraction that
 * CursorNext and CursorPrev test.
 */
#include "game2/jobmission/WmMenuList.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game2/sound/GameSoundSlots.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/gfx/GameDraw2D.h"

namespace {

constexpr uint32_t kInvisibleWhite = 0xFFFFFF00u;
constexpr float kFlashStep = 0.2f;
constexpr float kFlashSoundLevel = 0.6f;

// Alpha is the low byte of a colour, so the upper three bytes pass through unchanged. The clamp
// keeps the conversion to an integer in range, and the fraction is dropped.
uint32_t WithAlpha(uint32_t colour, float alpha)
{
    const float clamped = std::clamp(alpha, 0.0f, 255.0f);
    return (colour & 0xFFFFFF00u) | uint32_t(clamped);
}

} // namespace

WmMenuList::WmMenuList()
{
    for (int32_t i = 0; i < kMaxItems; ++i) {
        // The label points into this object's own buffer, so FormatLabels changes the shown text
        // by rewriting that buffer.
        labels[i].text = texts[i];
        labels[i].colour = kTextColour;
        labels[i].direct = 1;
        labels[i].dirty = 1;
    }
}

void WmMenuList::SetItems(const char* const* newTexts, int32_t count)
{
    items = newTexts;
    itemCount = std::clamp(count, 0, kMaxItems);
    FormatLabels();
}

void WmMenuList::RequestAnimation(int32_t state, float newDuration)
{
    // A second request before the next Update replaces the first.
    change = {1, state, 0.0f, newDuration};
}

void WmMenuList::Update()
{
    if (change.pending != 0) {
        animation = change.state, time = change.time, duration = change.duration;
        change.pending = 0;
        // The update that takes a request does not advance it, so the starting time is shown for
        // one frame.
        return;
    }
    time = std::min(time + DaRidiziVude::gameTimeScale, duration);
}

void WmMenuList::FormatLabels()
{
    for (int32_t i = 0; i < itemCount; ++i) {
        // Text is cut to 63 characters plus the terminator, and a null item gives an empty row.
        std::snprintf(texts[i], kTextChars, "%s", items != nullptr && items[i] != nullptr ? items[i] : "");
        labels[i].dirty = 1;
    }
}

float WmMenuList::Fold() const
{
    switch (animation) {
    case kCollapsing:
        // A duration of 0 counts as already finished, which also avoids a division by zero.
        return duration > 0.0f ? time / duration : 1.0f;
    case kCollapsed:
        return 1.0f;
    case kExpanding:
        return duration > 0.0f ? 1.0f - time / duration : 0.0f;
    default:
        return 0.0f;
    }
}

float WmMenuList::RowY(int32_t row) const
{
    if (IsBackRow(row))
        return kBackY;
    // The row step of 32 shrinks with the fold: row 2 at half fold stands at 114 + 2 * 32 * 0.5 =
    // 146, and at full fold it stands at 114 with the first row.
    return kFirstY + float(row) * (kSecondY - kFirstY) * (1.0f - Fold());
}

uint32_t WmMenuList::RowAlpha(int32_t row) const
{
    if (IsBackRow(row))
        return baseColour;
    switch (animation) {
    case kCollapsing: {
        if (row == chosen)
            return baseColour;
        const float fading = 1.0f - Fold();
        // The cube makes the fade fall quickly at first: half way through, 255 * 0.125 leaves an
        // alpha of 31.
        return WithAlpha(baseColour, 255.0f * fading * fading * fading);
    }
    case kCollapsed:
        return row == chosen ? baseColour : kInvisibleWhite;
    case kExpanding: {
        if (row == previous)
            return baseColour;
        const float shown = duration > 0.0f ? time / duration : 1.0f;
        return WithAlpha(baseColour, 255.0f * shown * shown * shown);
    }
    default:
        return baseColour;
    }
}

// The offset is 0 at slide 1 and negative before it: at slide 0, row 0 is 1.6 row widths to the
// left and row 5 is 2.6.
float WmMenuList::SlidX(int32_t row, float slide) const
{
    // Later rows start further out.
    return (1.0f + 0.2f * float(row + 3)) * rowWidth * (slide - 1.0f);
}

void WmMenuList::Layout(float slide)
{
    Update();
    for (int32_t i = 0; i < itemCount; ++i) {
        labels[i].SetPosition(kFirstX + SlidX(i, slide), RowY(i));
        labels[i].colour = RowAlpha(i);
        labels[i].dirty = 1;
    }
    if (animation == kCollapsed) {
        flash += kFlashStep;
        // Starting from 0, three steps of 0.2f land exactly on 0.6f in single precision, so the
        // sound plays once, on the third folded frame; later steps end at the clamp to 1.
        if (flash == kFlashSoundLevel)
            PlaySound(kSoundFlash);
    } else if (animation == kExpanding) {
        flash = duration > 0.0f ? 1.0f - time / duration : 0.0f;
    } else {
        flash = 0.0f;
    }
    flash = std::clamp(flash, 0.0f, 1.0f);
}

void WmMenuList::Draw(float slide)
{
    slideFraction = slide;
    GameDraw2D* draw = GameDraw();
    if (draw != nullptr && cursor >= 0) {
        const float x = kBarX + SlidX(cursor, slide), y = RowY(cursor) + 8.0f;
        draw->FillRect2D(barColour, x, y, x + kBarWidth, y + kBarHeight);
    }
    if (draw != nullptr && flash > 0.0f) {
        const float slid = kBarX + SlidX(cursor >= 0 ? cursor : -1, slide);
        draw->FillRect2D(barColour, 0.0f, kBarTop, slid + kBarWidth, kBarTop + kBarHeight);
        const int32_t row = chosen >= 0 ? chosen : cursor;
        if (row >= 0 && row < itemCount) {
            TextLabel& label = labels[row];
            if (label.dirty != 0)
                label.UpdateAlign();
            const float x0 = label.x + label.GetWidth() + 2.0f;
            const float alpha = animation == kCollapsed ? 255.0f : 255.0f * flash;
            const float top = RowY(row) + 8.0f;
            draw->FillRect2D(WithAlpha(barColour, alpha), x0, top, x0 + slide * flash * (rowWidth - x0), top + 20.0f);
        }
    }
    for (int32_t i = 0; i < itemCount; ++i)
        labels[i].Draw(false, false, true);
}

void WmMenuList::ResetCursor()
{
    PlaySound(kSoundReset);
    cursor = 0;
}

void WmMenuList::PlayListSound()
{
    PlaySound(kSoundList);
}

void WmMenuList::CursorNext()
{
    // slideFraction comes from the last Draw, so moves are ignored until a frame has been drawn
    // fully slid in.
    if (cursor < 0 || slideFraction < 1.0f || itemCount <= 0)
        return;
    cursor = cursor + 1 >= itemCount ? 0 : cursor + 1;
    PlaySound(kSoundCursor);
}

void WmMenuList::CursorPrev()
{
    if (cursor < 0 || slideFraction < 1.0f || itemCount <= 0)
        return;
    cursor = cursor == 0 ? itemCount - 1 : cursor - 1;
    PlaySound(kSoundCursor);
}

void WmMenuList::CursorLast()
{
    if (cursor < 0 || itemCount <= 0)
        return;
    cursor = itemCount - 1;
    PlaySound(kSoundCursor);
}

void WmMenuList::PlaySound(int32_t sound)
{
    if (GameSoundSlots* slots = GetGameSoundSlots())
        slots->Play(sound, 0);
}
