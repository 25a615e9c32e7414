#pragma once
// The category column of the callback-driven menus of the town and the motel (the gym's training list and
// the cat-care menu among them): up to 32 text rows with a cursor bar. Rows slide in from the left as the
// menu opens (later rows start further out), fold onto the first row and fade while a choice is
// confirmed, stay folded while it is taken, and unfold again; the chosen row flashes while folded. The
// last row is the "back" row: it never moves nor fades. Positions are on the 854 x 480 screen. Main
// thread only.
#include <cstdint>

#include "game2/ui/widgets/TextLabel.h"

class WmMenuList {
public:
    static constexpr int32_t kMaxItems = 32;
    static constexpr int32_t kTextChars = 64;
    enum Animation : int32_t { kRest = 0, kCollapsing = 1, kCollapsed = 2, kExpanding = 3 };
    // The shared layout: the first row, the second row (the row step is the difference), the back row, the
    // text colour, and the cursor bar (8 below the first row).
    static constexpr float kFirstX = 67.0f, kFirstY = 114.0f, kSecondY = 146.0f, kBackY = 411.0f;
    static constexpr uint32_t kTextColour = 0xC4121EFFu;
    static constexpr float kBarX = 0.0f, kBarTop = 122.0f, kBarWidth = 62.0f, kBarHeight = 20.0f;
    static constexpr int32_t kSoundCursor = 397, kSoundFlash = 514, kSoundList = 515, kSoundReset = 516;

    WmMenuList();
    virtual ~WmMenuList() = default;
    WmMenuList(const WmMenuList&) = delete;
    WmMenuList& operator=(const WmMenuList&) = delete;

    // The animation timer: a pending change when one is asked for, else the time advances by the game's
    // time scale, held at the duration.
    virtual void Update();
    // Each label's text becomes its item's text.
    virtual void FormatLabels();
    // One frame of the rows' places and colours and of the flash, for the menu's slide fraction.
    virtual void Layout(float slide);
    virtual void Draw(float slide);
    // Cursor on row 0, with its sound.
    virtual void ResetCursor();
    virtual void PlayListSound();

    // Up to 32 items; the texts must outlive the list.
    void SetItems(const char* const* texts, int32_t count);
    // Only with a cursor, and only once the menu has slid fully in: the next and previous rows wrap.
    void CursorNext();
    void CursorPrev();
    // Only with a cursor: to the back row.
    void CursorLast();
    float RowY(int32_t row) const;
    uint32_t RowAlpha(int32_t row) const;
    // Starts an animation (kCollapsing, kCollapsed, kExpanding or kRest) at the next update.
    void RequestAnimation(int32_t state, float duration);

    int32_t itemCount = 0;
    const char* const* items = nullptr;
    TextLabel labels[kMaxItems];
    char texts[kMaxItems][kTextChars] = {};
    int32_t animation = kRest;
    float time = 0.0f, duration = 0.0f;
    struct Change {
        uint8_t pending = 0;
        int32_t state = 0;
        float time = 0.0f, duration = 0.0f;
    } change;
    float rowWidth = 0.0f;
    int32_t cursor = -1;
    int32_t chosen = -1;
    int32_t previous = -1;
    uint32_t baseColour = kTextColour;
    uint32_t barColour = kTextColour;
    float flash = 0.0f;
    float slideFraction = 0.0f;

private:
    // How far the rows have folded onto the first: 0 unfolded to 1 folded.
    float Fold() const;
    float SlidX(int32_t row, float slide) const;
    bool IsBackRow(int32_t row) const { return row == itemCount - 1; }
    static void PlaySound(int32_t sound);
};
