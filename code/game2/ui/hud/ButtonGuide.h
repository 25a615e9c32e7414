#pragma once
// The heads-up button guide: fifteen speech-balloon labels that point at the player, at places of the stage
// or at fixed screen spots and show which button to press. Game code picks one of 15 layouts; a layout
// starts one label, or the four blade-select prompts. The guide itself opens and closes with a sound, one
// tick after the request, and remembers the layout it was opened with: only that layout closes it.
// Its owner sets the balloon textures once and calls Update and Draw once per tick. Main thread only.
//
//   -1 -(first update)-> 0 off -SetLayout-> 1 -(next update, sound 406)-> 2 on -SetShown/Close-> 3
//   -(next update, sound 407)-> 4 closed -SetLayout-> 1 ...
#include <cstdint>

#include "game2/ui/widgets/PhaseTimer.h"
#include "game2/ui/widgets/SpriteCell.h"
#include "game2/ui/widgets/SpriteCellAnim.h"

struct GameTexture;

class ButtonGuide {
public:
    static constexpr int32_t kLabels = 15;
    static constexpr int32_t kCells = 26;
    // Balloon textures 0..8, then the stage's balloon textures as 9..16.
    static constexpr int32_t kTextures = 17;
    static constexpr int32_t kOff = 0;
    static constexpr int32_t kOpening = 1;
    static constexpr int32_t kOn = 2;
    static constexpr int32_t kClosing = 3;
    static constexpr int32_t kClosed = 4;
    static constexpr int32_t kOpenSound = 406;
    static constexpr int32_t kCloseSound = 407;

    static const SpriteCell kCellTable[kCells];

    ButtonGuide();

    // The balloon texture array (kTextures entries) of the guide and every label.
    void SetTextures(GameTexture** textures);
    // Starts the labels of layout (0..14; any other starts none). When the guide is off or closed it records
    // the layout and opens; when it is on the labels change but the recorded layout stays.
    void SetLayout(int32_t layout);
    // Closes the whole guide: an on guide starts closing; every opening, shown or closing label is idle at
    // once with immediate, else starts its closing animation.
    void SetShown(bool immediate);
    // Closes the guide only when layout is the recorded one: an on guide closes (labels 0..3 for layouts
    // 0..3, else the layout's own label, with their animation); one that is off, opening, or closed with an
    // opening pending is reset at once (off, the layout's label idle); a closing guide is left alone.
    void Close(int32_t layout);
    bool IsActive() const { return activeCount != 0; }
    // False for a label number outside 0..14.
    bool IsLabelActive(int32_t label) const;

    void Update();
    // Every label that is not idle at its anchor; the blade prompts (labels 0..3) only for blades the player
    // owns (blades 3, 1, 0 and 2).
    void Draw();

    GameTexture** textures = nullptr;
    SpriteCellAnim labels[kLabels];
    int32_t activeCount = 0;
    PhaseTimer phase;
    int32_t layout = 0;
    // The content cell of layouts 8..13 with the width of its whole localised image.
    SpriteCell scratchCell;
};
