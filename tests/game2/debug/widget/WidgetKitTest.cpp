/*
 * Scripts the shared pointer record and the pad's button table in place of a cursor and a
 * controller, lets a root or a lone cursor update once per tick, and compares the flags, positions
 * and values that come out. Input has to be written before the update that reads it, and a drag
 * takes two updates: one to press at rest and one to move with the button still held. Pointer and
 * pad are global state shared by the widgets, so the fixture blanks them around each of its tests.
 * The colour conversions are plain functions and are checked from a table without any of this.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <utility>

#include "game2/debug/widget/WidgetButtons.h"
#include "game2/debug/widget/WidgetColor.h"
#include "game2/debug/widget/WidgetSliders.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "support/ravav/ScopedScreenMode.h"

namespace widget_kit_test {

// The pointer as the cursor would leave it: where it is now and a tick earlier, and the select button.
struct PointerStep {
    // Tick copies these to both the current and the earlier position, so a step describes a
    // pointer at rest.
    float x, y;
    // The steps are filled by position, so the order of these flags counts: {150, 110, true, true,
    // false, true} is a press with the button held and a double click, without a release.
    bool pressed = false;
    bool held = false;
    bool released = false;
    bool doubleClick = false;
};

class WidgetKit : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both records outlive a test, so a button or a taken click left over from one would reach
        // the next.
        WidgetPointer() = PointerInput{};
        GcPad::ClearButtons();
    }
    void TearDown() override
    {
        WidgetPointer() = PointerInput{};
        GcPad::ClearButtons();
    }

    // One tick of a root without a cursor: the scripted pointer stands where the cursor would leave it.
    static void Tick(WidgetRoot& root, const PointerStep& step)
    {
        // Fields not written here, such as clickTaken and cursorFrozen, come in from the tick
        // before and are left to the update.
        PointerInput& pointer = WidgetPointer();
        pointer.prevX = pointer.x = step.x;
        pointer.prevY = pointer.y = step.y;
        pointer.pressed = step.pressed;
        pointer.held = step.held;
        pointer.released = step.released;
        pointer.doubleClick = step.doubleClick;
        root.Update();
    }

    // x and y are the top left corner. A window at 100, 100 of 200 by 200 covers 100 up to, but
    // not including, 300 both ways.
    static void PlaceWindow(MenuWindow& window, float x, float y, int32_t width, int32_t height)
    {
        window.x = x;
        window.y = y;
        window.width = width;
        window.height = height;
    }

    // The pad records of one tick.
    static void Pad(std::initializer_list<int32_t> triggered, std::initializer_list<int32_t> held = {})
    {
        // Without clearing first, a button of an earlier tick would stay down.
        GcPad::ClearButtons();
        // A fresh press sets trigger, repeat and hold together; a button from the held list gets
        // hold alone, so it moves the cursor but makes no new press.
        for (int32_t button : triggered) {
            GcPad::State().buttons[button].trigger = 1;
            GcPad::State().buttons[button].repeat = 1;
            GcPad::State().buttons[button].hold = 1;
        }
        for (int32_t button : held)
            GcPad::State().buttons[button].hold = 1;
    }
};

TEST_F(WidgetKit, TheTopMostWindowTakesAnOverlappingPressAndAWindowPressedAloneIsRaised)
{
    WidgetRoot root;
    MenuWindow lower, upper;
    PlaceWindow(lower, 100, 100, 200, 200);
    PlaceWindow(upper, 200, 150, 200, 200);
    // The order of adding is the stacking order: the window added last is root.last and lies on
    // top.
    root.Add(&lower);
    root.Add(&upper);

    // The point lies in both windows: lower covers 100 to 299 both ways, upper x 200 to 399 and y
    // 150 to 349.
    Tick(root, {250, 200, true, true});
    EXPECT_TRUE(WidgetPointer().clickTaken);
    EXPECT_NE(upper.flags & kWidgetFocus, 0);
    EXPECT_NE(upper.flags & kWidgetDragged, 0);
    EXPECT_EQ(lower.flags & (kWidgetFocus | kWidgetDragged), 0);
    EXPECT_EQ(root.last, &upper);
    // The button goes up between the two presses, so the second one is a fresh press and not a
    // drag going on.
    Tick(root, {250, 200, false, false, true});

    // Only the lower window lies under (120, 250): it takes the press, is raised and focused.
    Tick(root, {120, 250, true, true});
    EXPECT_EQ(root.last, &lower);
    // Raising relinks the list, so its ends and the links between the two windows all have to show
    // the new order.
    EXPECT_EQ(root.first, &upper);
    EXPECT_EQ(lower.prev, &upper);
    EXPECT_EQ(upper.next, &lower);
    EXPECT_NE(lower.flags & kWidgetFocus, 0);
    EXPECT_EQ(upper.flags & kWidgetFocus, 0);
}

TEST_F(WidgetKit, AReleaseOverTheCloseBoxClosesAndADoubleClickOnTheTitleFoldsAndUnfolds)
{
    WidgetRoot root;
    MenuWindow window;
    PlaceWindow(window, 100, 100, 200, 200);
    root.Add(&window);

    // The close box spans x 284..296, y 104..116; a release beside it, or over the body, closes nothing.
    Tick(root, {280, 110, false, false, true});
    Tick(root, {150, 200, false, false, true});
    EXPECT_TRUE(window.IsOpen());

    Tick(root, {150, 110, true, true, false, true});
    EXPECT_TRUE(window.IsFolded());
    // A folded window takes no press on its body, so a press there reaches nothing.
    Tick(root, {150, 110, false, false, true});
    Tick(root, {150, 200, true, true});
    EXPECT_FALSE(WidgetPointer().clickTaken);
    Tick(root, {150, 200, false, false, true});
    Tick(root, {150, 110, true, true, false, true});
    EXPECT_FALSE(window.IsFolded());

    // The press of the tick before was on the title at x 150, yet this release at x 290 closes the
    // window: the place of the release decides, not that of the press.
    Tick(root, {290, 110, false, false, true});
    EXPECT_FALSE(window.IsOpen());
}

TEST_F(WidgetKit, HoverReadsTheEarlierPointerAndLeavesRightAndBottomEdgesOutside)
{
    WidgetRoot root;
    MenuWindow window;
    PlaceWindow(window, 100, 100, 200, 200);
    root.Add(&window);
    struct Case {
        float x, y;
        bool over;
    };
    // 299 is the last column and row inside, 300 = 100 + 200 is already outside, and 99 is just
    // short of the left edge.
    for (const Case& c : {Case{100, 100, true}, Case{299, 299, true}, Case{300, 150, false}, Case{150, 300, false},
                          Case{99, 150, false}}) {
        Tick(root, {c.x, c.y});
        EXPECT_EQ(window.IsHovered(), c.over) << c.x << "," << c.y;
    }
    // The pointer moved into the window this tick but stood outside it a tick earlier.
    WidgetPointer().prevX = 50;
    WidgetPointer().prevY = 50;
    WidgetPointer().x = WidgetPointer().y = 150;
    // The root is updated directly because Tick would overwrite the earlier position with the
    // current one.
    root.Update();
    EXPECT_FALSE(window.IsHovered());
}

TEST_F(WidgetKit, AWindowIsDraggedByItsTitleOnly)
{
    WidgetRoot root;
    MenuWindow window;
    PlaceWindow(window, 100, 100, 200, 200);
    root.Add(&window);

    Tick(root, {150, 110, true, true});
    WidgetPointer().prevX = 150;
    WidgetPointer().prevY = 110;
    WidgetPointer().x = 160;
    WidgetPointer().y = 115;
    // Only pressed is cleared. held stays set from the tick before, so the drag goes on, and the
    // move of 10 right and 5 down takes the window from 100, 100 to 110, 105.
    WidgetPointer().pressed = false;
    root.Update();
    EXPECT_EQ(window.x, 110.0f);
    EXPECT_EQ(window.y, 105.0f);
    Tick(root, {160, 115, false, false, true});

    // A press on the body captures the window but moves it not.
    Tick(root, {160, 250, true, true});
    WidgetPointer().prevX = 160;
    WidgetPointer().prevY = 250;
    WidgetPointer().x = 200;
    WidgetPointer().y = 260;
    // If the body dragged too, this move of 40 and 10 would take the window to 150, 115.
    WidgetPointer().pressed = false;
    root.Update();
    EXPECT_EQ(window.x, 110.0f);
    EXPECT_EQ(window.y, 105.0f);
}

TEST_F(WidgetKit, ButtonsActOnAReleaseOverThemAndButtonsInAClosedWindowDoNot)
{
    WidgetRoot root;
    MenuWindow window;
    PlaceWindow(window, 0, 0, 240, 100);
    SelButton choice;
    CheckButton check;
    // The rows cover y 20 to 34 and 35 to 49, so y 25 reaches the choice and y 40 the check. With
    // the window at 0, 0 the children's positions are screen positions as well.
    for (auto [field, y] : {std::pair<Widget*, float>{&choice, 20.0f}, {&check, 35.0f}}) {
        field->y = y;
        field->width = 240;
        field->height = 15;
        window.AddChild(field);
    }
    root.Add(&window);
    ASSERT_TRUE(choice.AllocItems(2));
    choice.SetItem(0, "TRUE");
    choice.SetItem(1, "FALSE");

    // Each release steps to the next item and wraps after the last, so two items give 1, 0, 1.
    const uint16_t seen[] = {1, 0, 1};
    for (uint16_t expected : seen) {
        Tick(root, {50, 25, false, false, true});
        EXPECT_EQ(choice.current, expected);
    }
    Tick(root, {50, 40, false, false, true});
    EXPECT_TRUE(check.ticked);
    // The pointer still hovers, but without a release the tick mark stays as it is.
    Tick(root, {50, 40, false, false, false});
    EXPECT_TRUE(check.ticked);

    // Closed by its owner while hovered: a release finds no button to act on.
    window.Close();
    Tick(root, {50, 40, false, false, true});
    EXPECT_TRUE(check.ticked);
    EXPECT_FALSE(check.Released());

    SelButton empty;
    // A count of zero succeeds with a null array, setting an item in it does nothing, and a
    // negative count is refused.
    EXPECT_TRUE(empty.AllocItems(0));
    EXPECT_EQ(empty.items, nullptr);
    empty.SetItem(0, "ignored");
    EXPECT_FALSE(empty.AllocItems(-1));
}

// The window and the field are linked in by address, so they are members and last for the whole
// test body.
class EditNumberKit : public WidgetKit {
protected:
    void SetUp() override
    {
        WidgetKit::SetUp();
        PlaceWindow(window, 0, 0, 240, 100);
        field.y = 20;
        field.width = 240;
        field.height = 15;
        window.AddChild(&field);
        root.Add(&window);
    }

    // One tick with select held over the field and these pad records pressed.
    void Hold(std::initializer_list<int32_t> triggered)
    {
        Pad(triggered);
        // The point lies in the field's row, y 20 to 34. pressed stays false: holding select over
        // the field is enough to edit it.
        Tick(root, {50, 25, false, true});
    }

    WidgetRoot root;
    MenuWindow window;
    EditNumButton field;
};

TEST_F(EditNumberKit, AnEditIsKeptOnlyWithinMaxAsItsFormatComparesIt)
{
    // Read as a float these bits are a NaN, against which every ordering comparison is false; the
    // float case with this max expects its edit to be kept.
    constexpr uint32_t kNan = 0xFFFFFFFF;
    struct Case {
        const char* name;
        int32_t format;
        uint32_t max;
        uint32_t start; // value bits
        // Counted from the left over eight characters. In whole numbers 7 is the ones, so 4 adds
        // 1000 and 0 adds 10000000. In floats the point sits at 4, so 3 is the ones, 2 the tens
        // and 0 the thousands.
        int32_t digit;
        int32_t button; // stick up raises, down lowers
        uint32_t expected;
    };
    // Copies the bits without converting, because value and max hold every format in the same
    // 32-bit word.
    const auto bits = [](float v) {
        uint32_t b;
        std::memcpy(&b, &v, 4);
        return b;
    };
    // An edit beyond max is dropped, not clamped: 5000 + 10000 stays 5000, while 350 + 10 lands
    // exactly on 360 and is kept. A digit turns over without a carry, so 9 raised in the ones
    // gives 0 and not 10.
    const Case cases[] = {
        {"unsigned above max", kNumUnsigned, 10000, 5000, 3, kGcPadLeftStickUp, 5000},
        {"unsigned within max", kNumUnsigned, 10000, 5000, 4, kGcPadLeftStickUp, 6000},
        {"unsigned without limit", kNumUnsigned, 0xFFFFFFFF, 5000, 0, kGcPadLeftStickUp, 10005000},
        {"signed at max", kNumSigned, 360, 350, 6, kGcPadLeftStickUp, 360},
        {"signed above max", kNumSigned, 360, 360, 6, kGcPadLeftStickUp, 360},
        {"nine wraps to zero", kNumSigned, 0xFFFFFFF, 9, 7, kGcPadLeftStickUp, 0},
        {"zero wraps to nine", kNumSigned, 0xFFFFFFF, 0, 7, kGcPadLeftStickDown, 9},
        {"float without limit", kNumFloat, kNan, bits(1.5f), 0, kGcPadLeftStickUp, bits(1001.5f)},
        {"float within max", kNumFloat, bits(10.0f), bits(1.0f), 3, kGcPadLeftStickUp, bits(2.0f)},
        {"float above max", kNumFloat, bits(10.0f), bits(1.0f), 2, kGcPadLeftStickUp, bits(1.0f)},
        {"hex is not editable", kNumHex, 0xFFFFFFFF, 0x10, 7, kGcPadLeftStickUp, 0x10},
    };
    for (const Case& c : cases) {
        field.format = c.format;
        field.max = c.max;
        field.value = c.start;
        field.digitCursor = c.digit;
        Hold({c.button});
        EXPECT_EQ(field.value, c.expected) << c.name;
        // This holds for refused edits and for the hex field too; otherwise the stick that edits
        // digits would also move the cursor off the field.
        EXPECT_TRUE(WidgetPointer().cursorFrozen) << c.name;
    }
}

TEST_F(EditNumberKit, TheDigitCursorStaysBetweenFirstDigitAndSevenAndStepsOverTheDecimalPoint)
{
    field.format = kNumFloat;
    field.SetFloat(1.25f); // "0001.250"
    // The point is at index 4, so a step right from 3 lands on 5 and the step left returns to 3.
    field.digitCursor = 3;
    Hold({kGcPadLeftStickRight});
    EXPECT_EQ(field.digitCursor, 5);
    Hold({kGcPadLeftStickLeft});
    EXPECT_EQ(field.digitCursor, 3);

    field.format = kNumSigned;
    // With firstDigit at 7 the lower and the upper bound meet, and neither step can move the
    // cursor.
    field.firstDigit = 7;
    field.digitCursor = 7;
    Hold({kGcPadLeftStickLeft});
    EXPECT_EQ(field.digitCursor, 7);
    Hold({kGcPadLeftStickRight});
    EXPECT_EQ(field.digitCursor, 7);

    // Nothing is edited while select is not held over the field.
    field.value = 3;
    Pad({kGcPadLeftStickUp});
    Tick(root, {50, 25, false, false});
    EXPECT_EQ(field.value, 3u);
    EXPECT_FALSE(WidgetPointer().cursorFrozen);
}

TEST_F(WidgetKit, TheCursorMovesWithTheStickCountsDoubleClicksAndStaysOnTheScreen)
{
    // The mode decides the screen width that holds the cursor, 640 here.
    ScopedScreenMode screen(0);
    CursorWidget cursor;
    PointerInput& pointer = WidgetPointer();
    pointer.x = pointer.y = 100;

    // A held stick moves the cursor 3 per update on each axis, 100 to 103. With kGcPadY held as
    // well the step is 6, 103 to 97.
    Pad({}, {kGcPadLeftStickRight, kGcPadLeftStickDown});
    cursor.Update();
    EXPECT_EQ(pointer.prevX, 100.0f);
    EXPECT_EQ(pointer.x, 103.0f);
    EXPECT_EQ(pointer.y, 103.0f);
    Pad({}, {kGcPadLeftStickLeft, kGcPadY});
    cursor.Update();
    EXPECT_EQ(pointer.x, 97.0f);

    Pad({kGcPadA});
    cursor.Update();
    EXPECT_TRUE(pointer.pressed);
    EXPECT_FALSE(pointer.doubleClick);
    Pad({});
    cursor.Update();
    EXPECT_TRUE(pointer.released);
    // Press, release and 18 idle updates put the next press 20 updates after the first.
    for (int i = 0; i < 18; ++i)
        cursor.Update();
    Pad({kGcPadA});
    cursor.Update();
    EXPECT_TRUE(pointer.doubleClick) << "second press within 20 ticks";

    Pad({});
    // These 21 updates put the next press 22 after the one before, too late for a double click. It
    // opens a new window of its own, so the press two updates later counts again.
    for (int i = 0; i < 21; ++i)
        cursor.Update();
    Pad({kGcPadA});
    cursor.Update();
    EXPECT_FALSE(pointer.doubleClick) << "the first press's window ran out";
    Pad({});
    cursor.Update();
    Pad({kGcPadA});
    cursor.Update();
    EXPECT_TRUE(pointer.doubleClick);

    // A frozen cursor stays; the edges hold it at the screen's width and 480.
    pointer.cursorFrozen = true;
    Pad({}, {kGcPadLeftStickRight});
    cursor.Update();
    EXPECT_EQ(pointer.x, 97.0f);
    pointer.cursorFrozen = false;
    // A step of 6 would end at 645 and 485, so both edges are reached within this one update.
    pointer.x = 639;
    pointer.y = 479;
    Pad({}, {kGcPadLeftStickRight, kGcPadLeftStickDown, kGcPadY});
    cursor.Update();
    EXPECT_EQ(pointer.x, 640.0f);
    EXPECT_EQ(pointer.y, 480.0f);

    // A disabled cursor reports no button although the pad table holds a fresh press, so widgets
    // would see no click.
    cursor.disabled = 1;
    Pad({kGcPadA});
    cursor.Update();
    EXPECT_FALSE(pointer.pressed || pointer.held || pointer.released);
}

TEST(WidgetColour, HsvAndRgbConvertBothWays)
{
    struct Case {
        int32_t hue, saturation, brightness;
        uint32_t rgba;
    };
    // Red is the top byte and alpha, always 0xFF here, the lowest. A brightness of 50 is 127.5 of
    // 255 and is cut to 0x7F.
    const Case cases[] = {
        {0, 100, 100, 0xFF0000FF}, {60, 100, 100, 0xFFFF00FF}, {120, 100, 100, 0x00FF00FF},
        {180, 100, 100, 0x00FFFFFF}, {240, 100, 100, 0x0000FFFF}, {300, 100, 100, 0xFF00FFFF},
        {0, 0, 100, 0xFFFFFFFF},     {0, 0, 0, 0x000000FF},       {0, 0, 50, 0x7F7F7FFF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HsvToRgb(c.hue, c.saturation, c.brightness), c.rgba) << c.hue << " " << c.saturation;
        // Starting from -1 shows up an output that was not written.
        int32_t h = -1, s = -1, v = -1;
        RgbToHsv(c.rgba, &h, &s, &v);
        EXPECT_EQ(h, c.hue) << std::hex << c.rgba;
        EXPECT_EQ(s, c.saturation) << std::hex << c.rgba;
        // Half grey does not survive the round trip: 127 of 255 is 49.8 percent, cut to 49.
        EXPECT_EQ(v, c.rgba == 0x7F7F7FFF ? 49 : c.brightness) << std::hex << c.rgba;
    }
    // Hues outside 0..359 and percentages above 100 are taken in range.
    EXPECT_EQ(HsvToRgb(360, 100, 100), 0xFF0000FFu);
    // -60 wraps to 300, and 150 and 200 are cut to 100, which gives the magenta of the table.
    EXPECT_EQ(HsvToRgb(-60, 150, 200), 0xFF00FFFFu);
}

TEST_F(WidgetKit, TheColourPickerTakesAColourAndDraggingItsBarsChangesHueAndAlpha)
{
    WidgetRoot root;
    ColorPicker picker;
    picker.x = 100;
    picker.y = 50;
    root.Add(&picker);
    picker.SetColor(0xFF000080);
    EXPECT_EQ(picker.hue, 0);
    EXPECT_EQ(picker.saturation, 100);
    EXPECT_EQ(picker.brightness, 100);
    EXPECT_EQ(picker.alpha, 0x80);
    // The cursors' places count from the picker's corner at 100, 50. Hue 0 is at 210, on the
    // screen y 260, and the press at y 170 below is 90 above it.
    EXPECT_EQ(picker.squareCursor.x, 190.0f);
    EXPECT_EQ(picker.squareCursor.y, 30.0f);
    EXPECT_EQ(picker.hueCursor.y, 210.0f);

    // The middle of the hue bar is hue 180: cyan, alpha kept.
    Tick(root, {310, 170, true, true});
    EXPECT_TRUE(picker.draggingHue);
    EXPECT_EQ(picker.hue, 180);
    EXPECT_EQ(picker.color, 0x00FFFF80u);
    // Dragged past the bar's bottom, the alpha holds at 0.
    Tick(root, {310, 170, false, false, true});
    Tick(root, {340, 80, true, true});
    WidgetPointer().x = 340;
    WidgetPointer().y = 400;
    // held carries over, so the same drag goes on far below the bar's bottom at y 260. The alpha
    // bar keeps following outside itself, and the hue is left alone.
    WidgetPointer().pressed = false;
    root.Update();
    EXPECT_EQ(picker.alpha, 0);
    EXPECT_EQ(picker.color, 0x00FFFF00u);
    Tick(root, {340, 400, false, false, true});
    EXPECT_FALSE(picker.draggingAlpha);
}

TEST_F(WidgetKit, ASliderFollowsAHeldPointerInsideItsBarAndOtherwisePlacesItsKnob)
{
    ScopedScreenMode screen(0);
    WidgetRoot root;
    SlideBar slider;
    slider.x = 30;
    slider.y = 440;
    root.Add(&slider);
    // The positions and the value below are worked out from this width.
    ASSERT_EQ(slider.width, 580);

    // 290 of 580 is half the bar, and half of the largest value, 59, is 29.5.
    Tick(root, {30 + 290, 445, false, true});
    EXPECT_TRUE(slider.dragging);
    EXPECT_EQ(slider.value, 30) << "29.5 rounds up";
    // The button is still held, but y 470 is below the bar, and that alone ends the drag.
    Tick(root, {30 + 290, 470, false, true});
    EXPECT_FALSE(slider.dragging);
    // With no drag the value places the knob: 59 of 59 is the whole width, x 610.
    slider.value = 59;
    Tick(root, {0, 0});
    EXPECT_EQ(slider.knob.x, 30.0f + 580.0f);
    // With a max of 0 there is no range to divide by, and the knob goes to the left end.
    slider.max = 0;
    Tick(root, {0, 0});
    EXPECT_EQ(slider.knob.x, 30.0f);
}

} // namespace widget_kit_test
