/*
 * Runs a button prompt through its opening, shown and closing phases and draws its pictures.
 * SetType fills the entries and then asks for the opening; from there the update methods keep the
 * shared scale, the alpha and the entries, and the draw methods only read them. In the shown phase
 * the order matters: the pulse sets the scales, the pad test marks the entries, and a completed
 * set of four then overrides both scale and colour.
 */
#include "game2/ui/hud/InputPrompt.h"

#include "game2/sound/GameSoundSlots.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/ui/hud/HudGauge.h"

// 64 x 64 texels on the picture texture at scale 1.1: the four prompt pictures, then their shown variants.
const SpriteCell InputPrompt::kCells[8] = {
    {0, 0, 0, 64, 64, 1.1f, 1.1f, 0, 0},   {0, 64, 0, 64, 64, 1.1f, 1.1f, 0, 0},
    {0, 128, 0, 64, 64, 1.1f, 1.1f, 0, 0}, {0, 192, 0, 64, 64, 1.1f, 1.1f, 0, 0},
    {0, 0, 64, 64, 64, 1.1f, 1.1f, 0, 0},  {0, 64, 64, 64, 64, 1.1f, 1.1f, 0, 0},
    {0, 128, 64, 64, 64, 1.1f, 1.1f, 0, 0}, {0, 192, 64, 64, 64, 1.1f, 1.1f, 0, 0},
};

namespace {

constexpr int32_t kMultiType = 8;
constexpr int32_t kMultiShown = 9;
constexpr int32_t kAllFour = 4;
constexpr float kPulseFrames = 18;
constexpr float kCentreX = 320;
constexpr float kCentreY = 240;
// Added to the centre of 320, these put the four pictures at 160, 260, 380 and 480.
constexpr int32_t kMultiOffsets[4] = {-160, -60, 60, 160};
constexpr int32_t kFirstMultiSound = 487;

} // namespace

InputPrompt::InputPrompt()
{
    openDuration = 12;
}

void InputPrompt::SetTextures(GameTexture** pictures)
{
    if (textures == nullptr)
        textures = pictures;
}

int32_t InputPrompt::ShownVariant(int32_t t)
{
    if (t >= 0 && t <= 3)
        return t + 4;
    return t == kMultiType ? kMultiShown : t;
}

int32_t InputPrompt::BaseType(int32_t t)
{
    if (t >= 4 && t <= 7)
        return t - 4;
    return t == kMultiShown ? kMultiType : t;
}

void InputPrompt::SetType(int32_t newType)
{
    type = newType;
    multi = newType == kMultiType || newType == kMultiShown ? 1 : 0;
    entryCount = multi != 0 ? kMaxEntries : 1;
    actions.BindDefaults();
    if (multi != 0) {
        for (int32_t i = 0; i < kMaxEntries; ++i)
            entries[i] = {kMultiOffsets[i], 1, 0, kPlainColour, i, kFirstMultiSound + i};
    } else {
        const int32_t base = BaseType(newType);
        // A single prompt's action is its base type, so type 6 tests action 2, and it has no sound
        // of its own.
        entries[0] = {0, 1, 0, kPlainColour, base >= 1 && base <= 3 ? base : 0, -1};
    }
    Open();
}

void InputPrompt::Close()
{
    const bool opening = phase.state == kOpening || (phase.pending != 0 && phase.pendingState == kOpening);
    if (opening)
        phase.Request(kClosing, 0, closeDuration);
    else
        UiWidget::Close();
}

void InputPrompt::SetEntryScales()
{
    for (int32_t i = 0; i < entryCount; ++i)
        entries[i].scale = entries[i].pressed != 0 ? 1.0f : scale;
}

void InputPrompt::UpdateOpening()
{
    const float e = HudOpeningEase(phase.Fraction());
    // An ease of 1 gives scale 6 and alpha 0; an ease of 0 gives scale 1 and full alpha.
    scale = e * 5.0f + 1.0f;
    SetEntryScales();
    alpha = 1.0f - e;
}

void InputPrompt::UpdateShown()
{
    actions.BindDefaults();
    type = ShownVariant(type);

    pulse.Advance();
    switch (pulse.state) {
    case 0:
        pulse.Request(1, 0, kPulseFrames);
        break;
    case 1:
        scale += 0.01f;
        if (pulse.Finished())
            pulse.Request(2, 0, kPulseFrames);
        break;
    default:
        // The growing fraction is subtracted on every tick, so the picture shrinks faster and
        // faster; the floor then holds it at 1 until the phase ends.
        scale -= pulse.Fraction();
        if (scale < 1.0f)
            scale = 1.0f;
        if (pulse.Finished())
            pulse.Request(1, 0, kPulseFrames);
        break;
    }
    // Works from the previous tick's pressed flags, and also undoes the scale of 3 that a
    // completed prompt left behind.
    SetEntryScales();

    GameSoundSlots* sounds = GetGameSoundSlots();
    bool allPressed = true;
    for (int32_t i = 0; i < entryCount; ++i) {
        Entry& entry = entries[i];
        if (actions.Test(entry.action, true, false)) {
            // The flag still holds the last tick's value here, so the sound starts on the press
            // and not while the key stays held.
            if (entry.pressed == 0 && entry.sound >= 0 && sounds != nullptr && !sounds->IsPlayingId(entry.sound))
                sounds->Play(entry.sound, 0);
            entry.pressed = 1;
            entry.colour = kPressedColour;
        } else {
            entry.pressed = 0;
            entry.colour = kPlainColour;
            allPressed = false;
        }
    }
    if (multi != 0 && (allPressed || actions.Test(kAllFour, false, true))) {
        for (int32_t i = 0; i < entryCount; ++i) {
            entries[i].scale = 3;
            entries[i].colour = kCompleteColour;
        }
    }
}

void InputPrompt::UpdateClosing()
{
    // Four pictures close at size 1, because they are drawn with their entries' scale; a single
    // prompt is drawn with the shared scale, which keeps growing below.
    if (phase.time == 0) {
        for (Entry& entry : entries) {
            entry.scale = 1;
            entry.pressed = 0;
        }
    }
    scale += phase.Fraction();
    alpha = 1.0f - phase.Fraction();
}

void InputPrompt::DrawCell(int32_t cell, float cx, float s, uint32_t colour) const
{
    const SpriteCell& c = kCells[cell];
    GameTexture* texture = textures != nullptr ? textures[c.texture] : nullptr;
    SpriteQuad quad;
    quad.texture = texture;
    quad.colour = colour;
    const float w = c.width * c.scaleX * s * CellWidthFactor(texture);
    const float h = c.height * c.scaleY * s;
    quad.x0 = cx - w * 0.5f + c.offsetX;
    quad.y0 = kCentreY + y - h * 0.5f + c.offsetY;
    quad.x1 = quad.x0 + w;
    quad.y1 = quad.y0 + h;
    SetCellCoordinates(quad, c);
    quad.Draw();
}

void InputPrompt::DrawPictures(float drawnAlpha) const
{
    const uint32_t a = HudAlphaByte(drawnAlpha);
    if (multi == 0) {
        if (type < 0 || type > 7)
            return;
        DrawCell(type, kCentreX + x, scale, WithAlpha(entries[0].colour, a));
        return;
    }
    // Type 9 takes the second row of cells: its picture 2 is cell 6, where type 8 draws cell 2.
    const int32_t first = type == kMultiShown ? 4 : 0;
    for (int32_t i = 0; i < entryCount; ++i)
        DrawCell(first + i, kCentreX + float(entries[i].offsetX) + x, entries[i].scale, WithAlpha(entries[i].colour, a));
}
