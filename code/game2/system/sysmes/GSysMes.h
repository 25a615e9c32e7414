#pragma once
// The system-text task: draws short texts and icons in the system font over the game screen. A caller
// keeps an integer handle (-1 to begin with) and sets its item every frame; each draw shows the items set
// since the last one and frees the others, so a caller that skips a frame loses its item, and its next
// SetText with the stale handle only turns the handle back to -1. Items may carry a wave in which the
// characters jump up one after another.
//
// Item ids are the lowest not in use, and the items are kept in ascending id order. Icon slots 0-47 and
// arrow slots 0-4 hold the ids of the items that ShowIcon and SetArrowMark keep, or -1.
#include <cstdint>

#include "game2/system/sysmes/SysFont.h"
#include "game2/system/task/Task.h"

struct GameTexture;

class GSysMes : public Task {
public:
    static constexpr int32_t kIconCount = 48;
    static constexpr int32_t kArrowCount = 5;
    // Degrees to radians as the game converts them (3.14 / 180).
    static constexpr float kDegreesToRadians = 0.017444445f;
    // Drawn glyphs advance by this share of their scaled width.
    static constexpr float kAdvance = 0.983f;

    struct Wave {
        float* offsets = nullptr; // per character position, in pixels
        float* speeds = nullptr;  // pixels per frame
        int32_t entries = 0;      // bytes of the text when the wave started
        int32_t period = 2;
        int32_t countdown = 2;
        float fall = 0;
    };

    struct Item {
        int32_t id = 0;
        char* text = nullptr;
        int32_t font = 0;
        float x = 0;
        float y = 0;
        float scale = 1.0f;
        int16_t spacing = 0;
        uint8_t shown = 0;
        uint8_t outline = 0;
        uint32_t colour = 0;
        float angle = 0; // radians; above zero draws rotated characters
        Wave* wave = nullptr;
        uint32_t outlineColour = 0;
        Item* next = nullptr;
    };

    GSysMes();

    void Update() override;
    void Draw() override;
    void OnKill() override;
    // Empties the items and slots, then makes the three font atlases from the global archive; a missing
    // image leaves its atlas without one.
    void Init();

    // Sets the item of handle for this frame (see the file comment); the angle is in degrees. False only
    // when memory runs out (a replaced text then leaves the item without one).
    bool SetText(int32_t& handle, const char* text, int32_t font, float x, float y, float scale, int16_t spacing,
                 uint32_t colour, float angleDegrees, uint8_t outline, uint32_t outlineColour);
    // Icon 0-47 in its own slot, in font 0; false for other numbers.
    bool ShowIcon(float x, int32_t icon, float y, float scale, uint32_t colour);
    // Arrow mark kind 0-4 in its own slot; other kinds draw as kind 0 in slot 0.
    bool SetArrowMark(float x, float y, int32_t font, float scale, uint32_t colour, uint8_t outline,
                      uint32_t outlineColour, int32_t kind);

    // Each changes one field of the item with that id, or of the item an icon or arrow slot holds; nothing
    // when there is none (ids are never negative, and an empty or unknown slot reads -1).
    void SetItemPosition(int32_t id, float x, float y);
    void SetItemScale(int32_t id, float scale);
    void SetItemColour(int32_t id, uint32_t colour);
    void SetItemSpacing(int32_t id, int16_t spacing);
    void SetItemOutline(int32_t id, uint8_t outline, uint32_t outlineColour);
    void SetItemAngle(int32_t id, float radians);
    void SetIconPosition(int32_t slot, float x, float y);
    void SetIconScale(int32_t slot, float scale);
    void SetIconColour(int32_t slot, uint32_t colour);
    void SetArrowPosition(int32_t slot, float x, float y);
    void SetArrowScale(int32_t slot, float scale);
    void SetArrowColour(int32_t slot, uint32_t colour);

    // The item's measured width with its own font, scale and spacing; 0 for an empty text or no item.
    float GetItemWidth(int32_t id) const;
    // The item's position plus its width on x; nothing written when there is no item.
    void GetItemEnd(int32_t id, float* x, float* y) const;
    float GetItemHeight(int32_t id) const;
    // Gives the item a wave (start speed, fall per frame) unless one is running; an ended one restarts.
    void StartTextWave(int32_t id, float startSpeed, float fall);

    // The glyph of c in font's atlas (the blank lies outside it).
    SysRect GetGlyphRect(uint8_t c, int32_t font) const;
    static SysRect GetWordRect(int32_t table, int32_t index, int32_t font) { return SysWordRect(table, index, font); }
    // The first character or word of text as fractions of the atlas; zero for an empty text or an atlas
    // without an image.
    SysRect GetGlyphUV(const char* text, int32_t font) const;
    // strlen(text) + 1 zeroed rectangles, the first ones filled with the text's characters and words in
    // atlas pixels; the caller frees it with delete[]. Null when memory runs out.
    SysRect* BuildGlyphRects(const char* text, int32_t font) const;
    // The atlas of font 0-2; null for other fonts or before Init.
    GameTexture* GetFontTexture(int32_t font) const;

    // Draws a text at once, not as an item, its characters turned by angle (radians): only those whose left
    // edge lies within [clipLeft, clipRight] (a text revealed as its background unrolls).
    void DrawTextNow(const char* text, int32_t font, float x, float y, float scale, uint32_t colour, float angle,
                     float clipLeft, float clipRight) const;

    const Item* FindItem(int32_t id) const;
    const Item* Items() const { return items_; }
    int32_t IconSlot(int32_t slot) const { return slot >= 0 && slot < kIconCount ? icons_[slot] : -1; }
    int32_t ArrowSlot(int32_t slot) const { return slot >= 0 && slot < kArrowCount ? arrows_[slot] : -1; }

private:
    Item* Find(int32_t id);
    // A new item with the lowest free id, linked in order; null when memory runs out.
    Item* MakeItem();
    void FreeItem(Item* item);
    void DrawItem(const Item& item, float clipLeft, float clipRight) const;

    GameTexture** fonts_ = nullptr; // kSysFontCount atlases
    Item* items_ = nullptr;
    int32_t arrows_[kArrowCount];
    int32_t icons_[kIconCount];
};

// Makes the task; its registry record's create entry.
Task* CreateGSysMes();
