// What the save menu draws: the fade layer, the slot list and its rows, the footer bars, the arrows, the
// panels with their questions and prompts, the storage and error messages, the sheets and the live
// pointer buttons. Positions are in the 2D layer's 480-line virtual screen.
#include <cmath>
#include <cstdio>

#include "game2/model/Model.h"
#include "game2/model/GameUtility.h"
#include "game2/save/QeSave.h"
#include "game2/save/SaveMenu.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/sysmes/GSysMes.h"
#include "game2/system/sysmes/SysFont.h"
#include "game2/ui/messages/LocalizedText.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderState.h"

namespace {

// Draw and DrawOverlay test these modes as ranges, 1 to 3 and 4 to 6, so the order of the numbers
// matters as well as their values.
constexpr int32_t kDrawModeStart = 1;
constexpr int32_t kDrawModeCreateNew = 3;
constexpr int32_t kDrawModeLoad = 4;
constexpr int32_t kDrawModeSaveMenu = 5;
constexpr int32_t kDrawModeSave = 6;
constexpr int32_t kDrawModeRecreate = 7;

// Values of SaveRequestKind. Kind 2 puts the strips under the other layers and gives the top bar
// string 1 in place of 0; kind 4 leaves mode 6 without its fade, list and bars.
constexpr int32_t kDrawKindSaveMenu = 2;
constexpr int32_t kDrawKindHeaderWriteBack = 4;

// Textures by their use.
constexpr int32_t kStripTexture = 0; // also the empty row's background
// Indices into SaveMenu::textures; they must match the order in which the textures are loaded.
constexpr int32_t kTopBarTexture = 1;
constexpr int32_t kBottomBarTexture = 2;
constexpr int32_t kPanelTexture = 3;
constexpr int32_t kUsedRowTexture = 4;

constexpr int32_t kLargeFont = 0;
constexpr int32_t kSmallFont = 1;

// Colours are RGBA with alpha in the lowest byte, so this is opaque black.
constexpr uint32_t kSelectedRowColour = 0x000000FFu;
// Indexed by Variant() without a check, so the variant must be 0 or 1.
constexpr uint32_t kRowColour[2] = {0x88888888u, 0x646464AAu};
constexpr uint32_t kArrowColour = 0x1B1F48FFu;
constexpr uint32_t kMessageBoxColour = 0x00000044u;
constexpr uint32_t kErrorBarColour = 0x880000AAu;

// Frames of one dot of the saving notice, and the notice's whole cycle.
constexpr int32_t kDotFrames = 20;
// Frames 0 to 19 show no dot, 20 to 39 one, 40 to 59 two and 60 to 78 three. Dividing by
// kDotFrames therefore gives at most 3, the last entry of the four formats in DrawStorage.
constexpr int32_t kDotCycle = 79;

// Stretches the whole texture over the rectangle from corner to corner. A missing texture draws
// nothing, so callers pass their table entries unchecked.
void Sprite(GameTexture* texture, uint32_t colour, float x0, float y0, float x1, float y1)
{
    GameDraw2D* draw = GameDraw();
    if (draw != nullptr && texture != nullptr)
        draw->DrawSprite2DUV(texture, colour, x0, y0, x1, y1, 0.0f, 0.0f, 1.0f, 1.0f);
}

// A missing texture measures 0 here and in Height, so the layout sums still work and the texts
// keep being drawn.
float Width(const GameTexture* texture)
{
    return texture != nullptr ? float(texture->width) : 0.0f;
}

float Height(const GameTexture* texture)
{
    return texture != nullptr ? float(texture->height) : 0.0f;
}

const char* Localized(int32_t n)
{
    return GetLocalizedText(n);
}

} // namespace

// The default clip limits of plus and minus 1e9 amount to no clipping; the list rows pass their
// unrolled edges instead.
void SaveMenu::DrawText(const char* text, int32_t font, float x, float y, uint32_t colour, bool centre,
                        float clipLeft, float clipRight) const
{
    GSysMes* sysMes = DaRidiziVude::sysMes;
    if (sysMes == nullptr || text == nullptr)
        return;
    // Measured at the same scale of 1 that the draw uses. A text 200 wide centred on x 320 starts
    // at 220.
    if (centre)
        x -= MeasureSysText(text, font, 1.0f, 0) * 0.5f;
    sysMes->DrawTextNow(text, font, x, y, 1.0f, colour, 0.0f, clipLeft, clipRight);
}

void SaveMenu::DrawLocalized(int32_t n, int32_t font, float x, float y, uint32_t colour, bool centre,
                             float clipLeft, float clipRight) const
{
    DrawText(Localized(n), font, x, y, colour, centre, clipLeft, clipRight);
}

// How far down the screen the anchor lies from the world origin, both projected with the camera in
// force at the call. An anchor at screen y 300 with the origin at 240 gives 60, or 75 in a variant
// other than 0. With no anchor, or one that has no position, the result is 0 without the extra 15.
float SaveMenu::AnchorOffset() const
{
    Vec3 world;
    if (anchor == nullptr || !anchor->WorldPosition(world))
        return 0.0f;
    float anchorX = 0, anchorY = 0, depth = 0, originX = 0, originY = 0;
    GcWorldToScreen(world, &anchorX, &anchorY, &depth);
    GcWorldToScreen(Vec3{0, 0, 0}, &originX, &originY, &depth);
    return anchorY - originY + (Variant() != 0 ? 15.0f : 0.0f);
}

// Draws the layers of the mode from back to front. The notices of the storage sequences come
// separately through DrawStorage and DrawMessage.
void SaveMenu::Draw(int32_t mode)
{
    GameDraw2D* draw = GameDraw();
    if (draw == nullptr)
        return;
    // DrawFade, DrawList and DrawBars set no state of their own; DrawStrips puts this same state
    // back when it ends.
    draw->SetDrawState(1, 3, 0, 0, 0);
    const bool saveMenuKind = SaveRequestKind == kDrawKindSaveMenu;
    if (mode >= kDrawModeStart && mode <= kDrawModeCreateNew) {
        // The strips go first so that the fade darkens them too.
        if (saveMenuKind)
            DrawStrips(menuStrips, false);
        DrawFade();
    } else if (mode == kDrawModeLoad) {
        DrawLoad();
    } else if (mode == kDrawModeSaveMenu) {
        DrawSaveMenu();
    } else if (mode == kDrawModeSave && SaveRequestKind != kDrawKindHeaderWriteBack) {
        if (saveMenuKind)
            DrawStrips(menuStrips, false);
        DrawFade();
        DrawList();
        DrawBars();
    }
}

void SaveMenu::DrawFade() const
{
    // The counter becomes the alpha of a black layer over the whole screen: 20 gives 100 and 51
    // gives 255. Only the low byte is kept, so 52 would wrap round to 4.
    if (GameDraw2D* draw = GameDraw())
        draw->FillRect2D(uint32_t(save.FadeCounter() * 5) & 0xFFu, 0.0f, 0.0f, ScreenWidth(), 480.0f);
}

void SaveMenu::DrawLoad()
{
    if (SaveRequestKind == kDrawKindSaveMenu)
        DrawStrips(menuStrips, false);
    const int32_t step = SaveMenuStep;
    switch (step) {
    // While the rows slide, neither bars nor arrows are drawn.
    case kSaveMenuRowsIn:
    case kSaveMenuRowsOut:
        DrawFade();
        DrawList();
        break;
    // A question keeps the list, bars and arrows of the plain list step and lays its panel over
    // them.
    case kSaveMenuList:
    case kSaveMenuLoadQuestion:
    case kSaveMenuSaveQuestion:
        DrawFade();
        DrawList();
        DrawBars();
        DrawArrows();
        // Loading asks string 2. Saving asks string 5 when the selected slot is in use and string
        // 4 when it is empty.
        if (step == kSaveMenuLoadQuestion)
            DrawPanel(2);
        else if (step == kSaveMenuSaveQuestion)
            DrawPanel(save.Image().SlotState(save.Cursor().selected) != kSlotEmpty ? 5 : 4);
        break;
    case kSaveMenuBarsOut:
        DrawFade();
        DrawList();
        DrawBars();
        break;
    // The list is drawn straight over the strips here, with no fade between them.
    case kSaveMenuRollBack:
    case kSaveMenuRolledBack:
        DrawList();
        break;
    default:
        break;
    }
}

void SaveMenu::DrawSaveMenu()
{
    const int32_t step = SaveMenuStep;
    switch (step) {
    case kSaveMenuPlaced:
    case kSaveMenuOpened:
    case kSaveMenuRollBack:
    case kSaveMenuRolledBack:
        DrawStrips(menuStrips, false);
        break;
    // The only step of this mode that draws the roll model along with the strips.
    case kSaveMenuUnroll:
        DrawStrips(menuStrips, true);
        break;
    case kSaveMenuAskIn:
    case kSaveMenuAsk:
    case kSaveMenuAskYes:
    case kSaveMenuAskOut: {
        DrawStrips(menuStrips, false);
        // The question and its prompt fade in and out with the counter.
        const bool fading = step == kSaveMenuAskIn || step == kSaveMenuAskOut;
        // The integer ramp gives 127 at counter 10 and 255 at 20. The counter must stay within 0
        // to kFadeFrames: 21 would give 267, which no longer fits the alpha byte and would spill
        // into the colour.
        const uint32_t alpha = fading ? uint32_t(counter * 255 / kFadeFrames) : 255u;
        const uint32_t colour = (SaveMenuTextColour & 0xFFFFFF00u) | alpha;
        // The same lift that DrawStrips adds to its corners, so the question stays in place on the
        // sheets when the anchor moves.
        const float y = AnchorOffset() + 235.0f;
        DrawLocalized(3, kSmallFont, ScreenWidth() * 0.5f, y, colour, true);
        DrawPrompt(ScreenWidth() * 0.5f, y + 30.0f);
        // Drawn last, so it darkens the strips and the question together.
        if (step == kSaveMenuAskYes)
            DrawFade();
        break;
    }
    default:
        break;
    }
}

void SaveMenu::DrawList() const
{
    const SlotCursor& cursor = save.Cursor();
    const float shift = cursor.ScrollOffset(kRowHeight);
    // One row more on either side shows while the list scrolls.
    for (int32_t slot = cursor.top - 1; slot <= cursor.top + SlotCursor::kRows; ++slot) {
        // DrawRow indexes the rows and the slot image without a check, so slots beyond either end
        // must be dropped here.
        if (slot < 0 || slot >= kSaveSlotCount)
            continue;
        // With no scroll offset, the top slot sits at 86 and the next at 193, while the extra row
        // above falls at -21 and is skipped. Only a row's top edge is tested, so a row disappears
        // as soon as that edge leaves the screen.
        const float y = kListTop + float(slot - cursor.top) * kRowHeight - shift;
        if (y < 0.0f || y > 480.0f)
            continue;
        DrawRow(slot, y);
    }
}

void SaveMenu::DrawRow(int32_t slot, float y) const
{
    const SaveRow& row = rows[slot];
    const uint8_t* record = save.Image().Slot(slot);
    const SlotRowView view = DescribeSlot(record, slot);
    GameTexture* background = textures[view.used ? kUsedRowTexture : kStripTexture];
    // The background spans from the start x to the current x, whichever side the row came from. A
    // row that started at 640 and has reached 400 covers 400 to 640; one still at its start has no
    // width.
    const float left = row.x < row.startX ? row.x : row.startX;
    const float right = row.x < row.startX ? row.startX : row.x;
    const float height = Height(background) > 0.0f ? Height(background) : kRowHeight - 7.0f;
    Sprite(background, 0xFFFFFFFFu, left, y, right, y + height);

    // Texts show only where the background has unrolled.
    const uint32_t colour = slot == save.Cursor().selected ? kSelectedRowColour : kRowColour[Variant()];
    char text[64];
    // Slot number 7 is written as 07. A label too long for the buffer is cut, not overrun.
    snprintf(text, sizeof text, "%s.%02d", Localized(view.labelText), view.slotNumber);
    DrawText(text, kSmallFont, 77.0f, y + 10.0f, colour, false, left, right);
    // A negative text number means the slot has no such line; the difficulty below follows the
    // same rule.
    if (view.clearText >= 0)
        DrawLocalized(view.clearText, kSmallFont, 77.0f, y + 35.0f, colour, false, left, right);
    // An empty slot ends with its centred notice; the fields below are for used slots.
    if (!view.used) {
        DrawLocalized(view.emptyText, kSmallFont, ScreenWidth() * 0.5f, y + 30.0f, colour, true, left, right);
        return;
    }
    DrawLocalized(view.numberText, kSmallFont, 212.0f, y + 4.0f, colour, false, left, right);
    snprintf(text, sizeof text, "%d", view.number);
    DrawText(text, kSmallFont, 212.0f, y + 26.0f, colour, false, left, right);
    DrawLocalized(view.placeText, kSmallFont, 344.0f, y + 10.0f, colour, false, left, right);
    if (view.difficultyText >= 0)
        DrawLocalized(view.difficultyText, kSmallFont, 344.0f, y + 42.0f, colour, false, left, right);
    DrawText(view.playTime.c_str(), kSmallFont, 518.0f, y + 42.0f, colour, false, left, right);
}

void SaveMenu::DrawBars() const
{
    GameTexture* top = textures[kTopBarTexture];
    GameTexture* bottom = textures[kBottomBarTexture];
    Sprite(top, 0xFFFFFFFFu, topBarX, 0.0f, topBarX + Width(top), Height(top));
    Sprite(bottom, 0xFFFFFFFFu, bottomBarX, 480.0f - Height(bottom), bottomBarX + Width(bottom), 480.0f);
    // Placed relative to the bar's x, so the title slides in and out with it; the guide below does
    // the same with the bottom bar.
    DrawLocalized(SaveRequestKind == kDrawKindSaveMenu ? 1 : 0, kLargeFont, topBarX + 66.67f, 15.0f, 0xFFFFFFFFu);

    // The button guide, each piece after the width of the one before.
    const char* guide[] = {"~200~201", Localized(12), "~212", Localized(13), "~213", Localized(14)};
    float x = bottomBarX + 46.67f;
    for (const char* piece : guide) {
        DrawText(piece, kSmallFont, x, 435.0f, 0xFFFFFFFFu, false);
        // Measured with the font and scale DrawText uses, so the pieces join up whatever the
        // length of the translations.
        x += MeasureSysText(piece, kSmallFont, 1.0f, 0);
    }
}

void SaveMenu::DrawArrows() const
{
    GSysMes* sysMes = DaRidiziVude::sysMes;
    if (sysMes == nullptr)
        return;
    const int32_t selected = save.Cursor().selected;
    // Half the glyph's width, to centre it by hand, as these calls bypass DrawText to pass an
    // angle.
    const float half = MeasureSysText("~101", kSmallFont, 1.0f, 0) * 0.5f;
    const float x = ScreenWidth() * 0.5f - half;
    // The arrows go by the selected slot, not by the scroll position: the first slot hides the
    // upper one and the last slot the lower.
    if (selected != 0)
        sysMes->DrawTextNow("~101", kSmallFont, x, 66.0f, 1.0f, kArrowColour, 0.0f, -1e9f, 1e9f);
    // The same glyph turned by half a circle.
    if (selected != kSaveSlotCount - 1)
        sysMes->DrawTextNow("~101", kSmallFont, x, 386.0f, 1.0f, kArrowColour, kPi, -1e9f, 1e9f);
}

// Centres the panel and hangs the question and prompt from its top edge. A panel 200 high has its
// top at 140, the question at 184 and the prompt at 258. Without the texture the size is 0, and
// the texts hang from the middle of the screen at 240.
void SaveMenu::DrawPanel(int32_t question)
{
    GameTexture* panel = textures[kPanelTexture];
    const float w = Width(panel), h = Height(panel);
    const float left = (ScreenWidth() - w) * 0.5f, top = (480.0f - h) * 0.5f;
    Sprite(panel, 0xFFFFFFFFu, left, top, left + w, top + h);
    const float centre = ScreenWidth() * 0.5f;
    DrawLocalized(question, kSmallFont, centre, top + 44.0f, SaveMenuTextColour, true);
    DrawPrompt(centre, top + 44.0f + 74.0f);
}

void SaveMenu::DrawPrompt(float centreX, float y)
{
    // The pointer's yes and no follow the prompt wherever it is drawn.
    promptYes.centreY = promptNo.centreY = int32_t(y + 17.0f);
    // The corners are derived from the centre, and DrawOverlay reads the corners, so they must be
    // computed again after each move. Only the height follows the prompt; the x of both buttons
    // stays as laid out.
    promptYes.ComputeCorners();
    promptNo.ComputeCorners();
    const char* yes = Localized(7);
    const char* no = Localized(8);
    // Yes ends 20 left of the centre and no starts 20 right of it, so the gap of 40 holds for
    // words of any length.
    const float yesX = centreX - 20.0f - MeasureSysText(yes, kSmallFont, 1.0f, 0);
    const float noX = centreX + 20.0f;
    DrawText(yes, kSmallFont, yesX, y, SaveMenuTextColour, false);
    DrawText(no, kSmallFont, noX, y, SaveMenuTextColour, false);
    // The marker ends where the chosen word begins. Any answer other than 1 marks no.
    const float arrowX = (answer == 1 ? yesX : noX) - MeasureSysText("~100", kSmallFont, 1.0f, 0);
    DrawText("~100", kSmallFont, arrowX, y, SaveMenuTextColour, false);
}

void SaveMenu::DrawStorage(int32_t mode, bool done)
{
    // This mode takes its progress from done: message 24 while it works, then 25 with the continue
    // mark. The save mode below ignores done and asks QeSave whether the write is closed.
    if (mode == kDrawModeRecreate) {
        DrawMessage(done ? 25 : 24, done ? SaveMessageMark::Continue : SaveMessageMark::None);
        return;
    }
    if (mode != kDrawModeSave)
        return;
    GameTexture* panel = textures[kPanelTexture];
    const float w = Width(panel), h = Height(panel);
    const float left = (ScreenWidth() - w) * 0.5f, top = (480.0f - h) * 0.5f;
    const float centre = ScreenWidth() * 0.5f;
    if (!save.WriteClosed()) {
        static const char* const kDots[4] = {"%s", "%s.", "%s..", "%s..."};
        // Frame 45 gives two dots; frame 83 is frame 4 of the next cycle and gives none.
        const int32_t dots = savingFrames % kDotCycle / kDotFrames;
        // Counted per draw, so the dots move only while the notice is on screen.
        ++savingFrames;
        char text[128];
        snprintf(text, sizeof text, kDots[dots], Localized(32));
        Sprite(panel, 0xFFFFFFFFu, left, top, left + w, top + h);
        DrawText(text, kSmallFont, centre, top + h * 0.5f, SaveMenuTextColour, true);
        return;
    }
    // The saved notice blinks: shown for 20 frames of every 40.
    if (savedFrames++ % 40 < 20) {
        Sprite(panel, 0xFFFFFFFFu, left, top, left + w, top + h);
        DrawLocalized(11, kSmallFont, centre, top + h * 0.5f, SaveMenuTextColour, true);
    }
}

void SaveMenu::DrawMessage(int32_t message, SaveMessageMark mark)
{
    GameDraw2D* draw = GameDraw();
    if (draw == nullptr)
        return;
    draw->SetDrawState(1, 3, 0, 0, 0);
    const float width = ScreenWidth();
    if (!noBackdrop)
        draw->FillRect2D(kMessageBoxColour, 60.0f, 100.0f, width - 60.0f, 380.0f);
    textImage.SetColorRGBA(SaveMenuTextColour);
    textImage.DrawMessage(width * 0.5f, 170.0f, message, 0, true, true);
    if (mark == SaveMessageMark::Continue) {
        DrawText("~212", kSmallFont, width - 110.0f, 330.0f, noBackdrop ? 0x000000FFu : 0xFFFFFFFFu, false);
    } else if (mark == SaveMessageMark::YesNo) {
        // Strings 9, 11 and 10 side by side, centred; the bar under the chosen answer.
        const float yesWidth = textImage.DrawMessage(0, 0, 9, 0, false, false);
        // Calls with a false last argument only measure; the strings are drawn further down, once
        // the total width is known.
        const float gapWidth = textImage.DrawMessage(0, 0, 11, 0, false, false);
        const float noWidth = textImage.DrawMessage(0, 0, 10, 0, false, false);
        // A width of 0 or less counts as nothing, here and in the steps below, so such a string
        // cannot pull the others to the left. Widths of 60, 20 and 40 make 120: yes starts 60 left
        // of the centre and no 20 right of it.
        const float total = (yesWidth > 0 ? yesWidth : 0) + (gapWidth > 0 ? gapWidth : 0) + (noWidth > 0 ? noWidth : 0);
        float x = width * 0.5f - total * 0.5f;
        const float yesX = x;
        textImage.DrawMessage(x, 340.0f, 9, 0, false, true);
        x += yesWidth > 0 ? yesWidth : 0;
        textImage.DrawMessage(x, 340.0f, 11, 0, false, true);
        x += gapWidth > 0 ? gapWidth : 0;
        const float noX = x;
        textImage.DrawMessage(x, 340.0f, 10, 0, false, true);
        const float barX = answer == 1 ? yesX : noX;
        const float barW = answer == 1 ? yesWidth : noWidth;
        // Set again because the text image has drawn since the state was last set.
        draw->SetDrawState(1, 3, 0, 0, 0);
        draw->FillRect2D(kErrorBarColour, barX, 360.0f, barX + (barW > 0 ? barW : 0), 365.0f);
    }
}

void SaveMenu::DrawStrips(const SaveStripSet& set, bool withRoll) const
{
    GameDraw2D* draw = GameDraw();
    if (draw == nullptr)
        return;
    // Must be taken before the camera changes below, because the anchor is projected with the
    // game's own camera.
    const float lift = AnchorOffset();
    // The sheets' own camera and perspective; the game's come back afterwards.
    Vec3 eye, target, up;
    GcGetCamera(&eye, &target, &up);
    // Copied now because GcSetPerspective replaces them. The sheets change only the field of view
    // and keep the aspect and the depth range.
    const float fieldOfView = GcRender.fieldOfView, aspect = GcRender.aspect;
    const float nearZ = GcRender.nearZ, farZ = GcRender.farZ;
    GcSetPerspective(50.0f, aspect, nearZ, farZ);
    // Looks straight down from 12 above the origin. The up vector needs its z part: one along y
    // alone would be parallel to the view and leave the camera without an orientation.
    const Vec3 sheetEye{0, 12, 0}, sheetTarget{0, 0, 0}, sheetUp{0, 1, -1};
    GcSetCamera(&sheetEye, &sheetTarget, &sheetUp);

    // Strips are 3 units wide in a variant other than 0, else 2.3.
    const float halfWidth = Variant() != 0 ? 1.5f : 1.15f;
    for (int32_t i = 0; i < set.Count(); ++i) {
        const SaveStrip& strip = set.Strip(i);
        if (!strip.active || set.Paths() == nullptr)
            continue;
        const Vec3 d = set.Paths()[i].direction;
        // Length in the horizontal plane, used to scale the side vector. A direction of (2, 0, 0)
        // with half width 1.15 gives a side of 0 in x and 1.15 in z. A purely vertical direction
        // has no side and is skipped before the division.
        const float length = std::sqrt(d.x * d.x + d.z * d.z);
        if (length == 0.0f)
            continue;
        // Across the strip in the horizontal plane.
        const float sideX = -d.z / length * halfWidth, sideZ = d.x / length * halfWidth;
        // The corners run round the strip, from the start along one side and back along the other;
        // the quad call takes them in this order.
        const Vec3 world[4] = {{strip.start.x - sideX, strip.start.y, strip.start.z - sideZ},
                               {strip.position.x - sideX, strip.position.y, strip.position.z - sideZ},
                               {strip.position.x + sideX, strip.position.y, strip.position.z + sideZ},
                               {strip.start.x + sideX, strip.start.y, strip.start.z + sideZ}};
        float corners[4][2];
        for (int32_t c = 0; c < 4; ++c) {
            float depth = 0;
            GcWorldToScreen(world[c], &corners[c][0], &corners[c][1], &depth);
            // Added after projection, so the lift moves the picture without changing its
            // perspective.
            corners[c][1] += lift;
        }
        draw->SetDrawState(1, 3, 0, 0, 0);
        if (textures[kStripTexture] != nullptr)
            draw->DrawSprite2DQuad(textures[kStripTexture], 0xFFFFFFFFu, corners, 0.0f, 0.0f, 1.0f, 1.0f);
    }
    // Must come before the camera is restored, since the roll is seen through the sheets' camera.
    if (withRoll && rollModel != nullptr)
        rollModel->Draw(false, false, nullptr);

    // Nothing returns between the camera change and this point; a new early exit would leave the
    // game with the sheets' view.
    GcSetPerspective(fieldOfView, aspect, nearZ, farZ);
    GcSetCamera(&eye, &target, &up);
    draw->SetDrawState(1, 3, 0, 0, 0);
}

void SaveMenu::DrawOverlay()
{
    const int32_t mode = SaveMode;
    // The storm shows in any mode, so it is drawn before the mode check that limits the buttons to
    // modes 4 to 6.
    if (storm.state != SaveStorm::kIdle)
        DrawStrips(storm.set, true);
    if (mode < kDrawModeLoad || mode > kDrawModeSave)
        return;
    GameDraw2D* draw = GameDraw();
    if (draw == nullptr)
        return;
    // The live buttons show as faint frames so the mouse has something to aim at.
    for (const PointerButton* button : {&promptYes, &promptNo, &listArea, &footerDecide, &footerCancel}) {
        // A button shows only while it is enabled and the pointer is over it.
        if (!button->enabled || !button->hovered)
            continue;
        // Corners 3 and 1 are opposite each other and so describe the whole rectangle.
        draw->FillRect2D(0xFFFFFF22u, float(button->corners[3].x), float(button->corners[3].y),
                         float(button->corners[1].x), float(button->corners[1].y));
    }
}
