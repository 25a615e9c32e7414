#pragma once
// The cut-scene input prompt: a centred button picture, or four direction pictures side by side, that a
// cut-scene shows when it wants the player to press something. While shown it pulses, watches the pad
// through its action set, darkens a picture whose button is held (with that picture's sound on the press)
// and turns all four pictures large and red once all of them are pressed. Whether a press counts is the
// cut-scene's business. Types 0..3 are single prompts and 8 the four-picture prompt; 4..7 and 9 are their
// shown variants, which the prompt switches to on its first shown tick. Main thread only.
#include <cstdint>

#include "game2/ui/hud/InputActionSet.h"
#include "game2/ui/widgets/PhaseTimer.h"
#include "game2/ui/widgets/SpriteCell.h"
#include "game2/ui/widgets/UiWidget.h"

struct GameTexture;

class InputPrompt final : public UiWidget {
public:
    static constexpr int32_t kMaxEntries = 4;
    static constexpr uint32_t kPressedColour = 0x2E2B22FFu;
    static constexpr uint32_t kCompleteColour = 0xFF0000FFu;
    static constexpr uint32_t kPlainColour = 0xFFFFFFFFu;

    struct Entry {
        int32_t offsetX = 0; // pixels from the centre
        float scale = 1;
        uint8_t pressed = 0;
        uint32_t colour = kPlainColour;
        int32_t action = 0;
        int32_t sound = -1; // -1 none
    };

    static const SpriteCell kCells[8];

    InputPrompt();

    // The picture textures (the heads-up status textures from entry 10 on); the first call holds.
    void SetTextures(GameTexture** pictures);
    // Takes the type, sets its entries up and opens the prompt when it is idle, closing or closed; a shown
    // prompt changes its pictures without reopening.
    void SetType(int32_t type);
    // 0..3 -> 4..7 and 8 -> 9; ShownVariant's inverse is BaseType; other types map to themselves.
    static int32_t ShownVariant(int32_t type);
    static int32_t BaseType(int32_t type);
    // The widget's close, and also from the opening (asked for or running): the press a prompt waits for
    // can come before it has fully opened, and the prompt then closes rather than staying up for good.
    void Close() override;

    GameTexture** textures = nullptr;
    float x = 0;
    float y = 0;
    float scale = 1;
    float alpha = 1;
    int32_t type = 0;
    PhaseTimer pulse;
    uint8_t multi = 0;
    PromptActionSet actions;
    int32_t entryCount = 1;
    Entry entries[kMaxEntries];

protected:
    void UpdateOpening() override;
    void DrawOpening() override { DrawPictures(alpha); }
    void UpdateShown() override;
    void DrawShown() override { DrawPictures(1.0f); }
    void UpdateClosing() override;
    void DrawClosing() override { DrawPictures(alpha); }

private:
    void SetEntryScales();
    void DrawPictures(float drawnAlpha) const;
    void DrawCell(int32_t cell, float cx, float s, uint32_t colour) const;
};
