/*
 * Shows button prompts as animated labels, one per layout except that layouts 0..3 share a group
 * of four blade prompts. SetLayout starts the labels and requests the opening phase, and Update
 * then takes the phase change, plays its sound and advances the labels. Update also counts the
 * labels that are not idle, and Draw relies on that count, so Update has to run first. Close ends
 * one layout by its number, while SetShown ends whatever is running.
 */
#include "game2/ui/hud/ButtonGuide.h"

#include "game2/sound/GameSoundSlots.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/ui/hud/HudPlayerView.h"

// {texture, u, v, width, height, scale x, scale y, offset x, offset y}
const SpriteCell ButtonGuide::kCellTable[kCells] = {
    {0, 0, 0, 4, 14, 3, 3, -12, -5},          // balloon left cap
    {0, 4, 0, 4, 14, 3, 3, 0, -5},            // balloon right cap
    {0, 3, 0, 1, 1.667f, 3, 3, 0, -5},        // balloon top edge
    {0, 3, 12.333f, 1, 1.667f, 3, 3, 0, 0},   // balloon bottom edge
    {0, 8, 2.333f, 7, 7.667f, 3, 3, 0, 0},    // balloon tail
    {2, 0, 0, 96, 80, 1, 1, -24, -40},        // layout 4
    {2, 96, 0, 96, 80, 1, 1, -24, -40},
    {3, 0, 0, 96, 80, 1, 1, -24, -40},        // layout 5
    {1, 0, 0, 84, 78, 1, 1, -160, -30},       // blade prompt 0
    {1, 0, 96, 123, 114, 1, 1, -160, -30},    // blade prompt 0, selected
    {1, 88, 0, 78, 96, 1, 1, -90, -110},      // blade prompt 1
    {1, 128, 96, 114, 138, 1, 1, -90, -110},  // blade prompt 1, selected
    {1, 176, 0, 78, 96, 1, 1, 10, -110},      // blade prompt 2
    {1, 256, 96, 114, 138, 1, 1, 10, -110},   // blade prompt 2, selected
    {1, 264, 0, 84, 78, 1, 1, 80, -30},       // blade prompt 3
    {1, 384, 96, 123, 114, 1, 1, 80, -30},    // blade prompt 3, selected
    {4, 0, 0, 128, 128, 1, 1, -4, -64},       // layout 6
    {5, 0, 0, 128, 128, 1, 1, -4, -64},       // layout 6, second blink phase
    {2, 0, 0, 96, 80, 1, 1, -48, -40},        // layout 7
    {9, 0, 0, 31, 16, 2, 2, -31, -16},        // layouts 8..13: the stage's localised images
    {10, 0, 0, 48, 16, 2, 2, -48, -16},
    {11, 0, 0, 39, 16, 2, 2, -39, -16},
    {12, 0, 0, 39, 16, 2, 2, -39, -16},
    {13, 0, 0, 78, 16, 2, 2, -78, -16},
    {14, 0, 0, 48, 16, 2, 2, -48, -16},
    {15, 0, 0, 64, 64, 1, 1, -32, -32},       // layout 14
};

namespace {

constexpr float kLabelOffsets[ButtonGuide::kLabels][2] = {
    {0, 0}, {0, 0}, {0, 0}, {0, 0}, {48, -39}, {48, -39}, {60, -60}, {0, 0},
    {24, -34}, {39, -34}, {32, -34}, {32, -34}, {71, -34}, {40, -34}, {0, 0},
};

// The content cells of the four blade prompts by layout 0..3: the layout's own prompt is the selected one.
constexpr int32_t kBladeCells[4][4] = {{9, 10, 12, 14}, {8, 11, 12, 14}, {8, 10, 13, 14}, {8, 10, 12, 15}};
// The blade each blade prompt (label 0..3) stands for.
constexpr int32_t kLabelBlade[4] = {3, 1, 0, 2};

// Where the framed balloons of layouts 8..13 point, by the stage.
Vec3 WorldPoint(int32_t layout)
{
    // Indexed by layout - 8, so only layouts 8..13 may reach this function; SetLayout's branch
    // sees to that.
    static constexpr Vec3 kTownPoints[6] = {{43.2f, 10.3f, -21.9f}, {-32.2f, 17.3f, 23.8f}, {26.9f, 1.6f, 29.0f},
                                            {-2.5f, 13.0f, -13.6f}, {35.6f, 13.0f, -9.0f}, {-21.0f, 4.3f, -3.3f}};
    StageManagerLink* stage = DaRidiziVude::stageManager;
    // Without a stage manager the id is -1, which falls to the default and points the balloon at
    // the origin.
    switch (stage != nullptr ? stage->StageId() : -1) {
    case 62: return kTownPoints[layout - 8];
    case 61: return {0, 10, 26};
    case 64: return {2.3f, 10, 29.5f};
    case 65: return {86.1f, 10, 74.7f};
    default: return {0, 0, 0};
    }
}

void PlaySound(int32_t sound)
{
    if (GameSoundSlots* sounds = GetGameSoundSlots())
        sounds->Play(sound, 0);
}

} // namespace

ButtonGuide::ButtonGuide()
{
    phase.state = -1;
    phase.Request(kOff, 0, 0);
    for (int32_t i = 0; i < kLabels; ++i) {
        SpriteCellAnim& label = labels[i];
        label.Init();
        // The first five table cells form the balloon, so their order in the table must stay as it
        // is; the content cell comes later, when a label starts.
        for (int32_t cell = 0; cell < 5; ++cell)
            label.frameCells[cell] = &kCellTable[cell];
    }
    labels[4].textureOverrideOn = 1;
    labels[4].textureOverride[0] = 8;
    labels[6].textureOverrideOn = 1;
    labels[6].textureOverride[0] = 6;
    labels[6].textureOverride[1] = 7;
    labels[14].textureOverrideOn = 1;
    labels[14].textureOverride[0] = 16;
}

void ButtonGuide::SetTextures(GameTexture** newTextures)
{
    // Has to come before SetLayout for layouts 8..13, which take their width from the loaded
    // picture.
    textures = newTextures;
    for (SpriteCellAnim& label : labels)
        label.textures = newTextures;
}

void ButtonGuide::SetLayout(int32_t newLayout)
{
    if (newLayout >= 0 && newLayout <= 3) {
        // All four blade labels start together, with the layout's own one using its selected cell:
        // layout 1 takes cells 8, 11, 12 and 14.
        for (int32_t i = 0; i < 4; ++i)
            labels[i].Start(&kCellTable[kBladeCells[newLayout][i]], kLabelOffsets[i], false);
    } else if (newLayout == 4 || newLayout == 5) {
        labels[newLayout].Start(&kCellTable[newLayout == 4 ? 5 : 7], kLabelOffsets[newLayout], false);
    } else if (newLayout == 6) {
        labels[6].Start(&kCellTable[16], kLabelOffsets[6], true);
    } else if (newLayout == 7) {
        labels[7].StartPulse(&kCellTable[18], kLabelOffsets[7]);
    } else if (newLayout >= 8 && newLayout <= 13) {
        // Works on a copy because the table is constant and localised pictures differ in width.
        // The copy is a member, so the address given to the label stays valid after this call.
        // Layout 10, for example, copies cell 21.
        scratchCell = kCellTable[19 + newLayout - 8];
        const GameTexture* texture = textures != nullptr ? textures[scratchCell.texture] : nullptr;
        // If the picture is missing, the width from the table stays in force.
        if (texture != nullptr)
            scratchCell.width = float(texture->width);
        labels[newLayout].StartAtPoint(&scratchCell, kLabelOffsets[newLayout], WorldPoint(newLayout));
    } else if (newLayout == 14) {
        labels[14].StartAtCorner(&kCellTable[25], kLabelOffsets[14]);
    }
    // The layout number is taken only while the guide is off or closed. It therefore names the
    // layout that opened the guide, and Close compares against it.
    if (phase.state == kOff || phase.state == kClosed) {
        layout = newLayout;
        phase.Request(kOpening, 0, 0);
    }
}

// Closes the guide and every label that is not idle; the flag only goes on to the labels. The
// guide's own phase changes only from on, so its closing sound is not requested twice.
void ButtonGuide::SetShown(bool immediate)
{
    if (phase.state == kOn)
        phase.Request(kClosing, 0, 0);
    for (SpriteCellAnim& label : labels) {
        if (label.phase.state == SpriteCellAnim::kIdle)
            continue;
        label.Close(immediate);
    }
}

void ButtonGuide::Close(int32_t closed)
{
    // A caller can end only the layout that opened the guide; a late close for another one has no
    // effect.
    if (closed != layout)
        return;
    const bool ownLabel = closed >= 0 && closed < kLabels;
    const int32_t state = phase.state;
    if (state == kOn) {
        phase.Request(kClosing, 0, 0);
        // The blade prompts were started as a group and must also go as one.
        if (closed >= 0 && closed <= 3) {
            for (int32_t i = 0; i < 4; ++i)
                labels[i].Close(false);
        } else if (ownLabel) {
            labels[closed].Close(false);
        }
    } else if (state == kOff || state == kOpening ||
               (state == kClosed && phase.pending != 0 && phase.pendingState == kOpening)) {
        // An opening that has not finished, or is still pending after an earlier close, is
        // withdrawn: the guide goes straight to off and the label is reset, with no closing phase
        // and so no closing sound.
        phase.Set(kOff, 0, 0);
        if (ownLabel)
            labels[closed].Reset();
    }
}

bool ButtonGuide::IsLabelActive(int32_t label) const
{
    return label >= 0 && label < kLabels && labels[label].phase.state != SpriteCellAnim::kIdle;
}

void ButtonGuide::Update()
{
    // Cleared before the early return, so a guide that is off leaves 0 and Draw does nothing.
    activeCount = 0;
    phase.Advance();
    if (phase.state == kOff)
        return;
    if (phase.state == kOpening) {
        // Opening and closing are left in the same update that finds them, so their sounds play
        // once per change.
        PlaySound(kOpenSound);
        phase.Set(kOn, 0, 0);
    } else if (phase.state == kClosing) {
        PlaySound(kCloseSound);
        phase.Set(kClosed, 0, 0);
    }
    // Labels go on updating in the closed phase, which lets their own closing animations run out
    // after the guide has closed.
    for (SpriteCellAnim& label : labels) {
        label.Update();
        if (label.phase.state != SpriteCellAnim::kIdle)
            ++activeCount;
    }
}

void ButtonGuide::Draw()
{
    if (activeCount == 0)
        return;
    const HudPlayerView* player = CurrentHudPlayer();
    for (int32_t i = 0; i < kLabels; ++i) {
        if (labels[i].phase.state == SpriteCellAnim::kIdle)
            continue;
        // A blade prompt is drawn only if the player owns its blade: label 0 asks for blade 3. An
        // unowned one still updates and counts as active.
        if (i < 4 && (player == nullptr || !player->OwnsBlade(kLabelBlade[i])))
            continue;
        labels[i].Draw();
    }
}
