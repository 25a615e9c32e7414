/*
 * Drives PointerButton and PointerTracker from a fake game input and a fake pointer context. The
 * objects under test are never handed the fakes, so a test creates both fakes before the first
 * update. A button frame has a fixed order: place the pointer and set the mouse button, step the
 * input, update the press state, then fire the handlers. The tracker needs just its own Update
 * after the pointer has moved.
 */
#include <gtest/gtest.h>

#include "engine/input/PointerButton.h"
#include "support/engine/FakeGameInput.h"
#include "support/engine/FakePointerContext.h"

namespace {

using FakePointer = FakePointerContext;

class CountingHandler : public PointerButtonHandler {
public:
    void Run(PointerButton&) override { ++runs; }
    int runs = 0;
};

// ComputeCorners comes last because the corners are derived from the centre and size assigned
// before it.
PointerButton Button(int32_t cx, int32_t cy, int32_t w, int32_t h)
{
    PointerButton button;
    button.centreX = cx;
    button.centreY = cy;
    button.width = w;
    button.height = h;
    button.enabled = 1;
    button.ComputeCorners();
    return button;
}

TEST(PointerButton, CornersTruncateTowardZeroAndEdgesAreInside)
{
    // Half of 100 gives x from 377 to 477. Half of 51 is 25.5, so y runs from 214.5 to 265.5, cut
    // to 214 and 265. Y grows downward, which makes the larger value the bottom.
    PointerButton button = Button(427, 240, 100, 51);
    EXPECT_EQ(button.corners[0].x, 377); // left, bottom
    EXPECT_EQ(button.corners[0].y, 265);
    EXPECT_EQ(button.corners[2].x, 477); // right, top
    EXPECT_EQ(button.corners[2].y, 214);
    EXPECT_EQ(button.corners[1].x, 477);
    EXPECT_EQ(button.corners[3].y, 214);
    const struct {
        int32_t x, y;
        bool inside;
    } points[] = {{377, 240, true}, {477, 240, true}, {478, 240, false}, {376, 240, false},
                  {427, 214, true}, {427, 265, true}, {427, 266, false}};
    for (const auto& p : points)
        EXPECT_EQ(button.Contains(p.x, p.y), p.inside) << p.x << "," << p.y;

    // The edges are -12.5 and -7.5. Truncation gives -12 and -7, where rounding down would give
    // -13 and -8.
    PointerButton negative = Button(-10, 0, 5, 5);
    EXPECT_EQ(negative.corners[3].x, -12);
    EXPECT_EQ(negative.corners[1].x, -7);
}

TEST(PointerButton, OnlyANewPressInsideClicks)
{
    FakeGameInput input;
    FakePointer pointer;
    CountingHandler clicks;
    CountingHandler hovers;
    PointerButton button = Button(427, 240, 100, 50);
    button.clickHandler = &clicks;
    button.hoverHandler = &hovers;

    // Runs one frame at the button's centre height, so x alone decides whether the pointer is
    // inside. Step must follow SetMouseButton for a change to count as a new press. The clicked
    // flag is still set after FireIfClicked, which is why it can be returned here.
    auto tick = [&](int32_t x, bool leftDown) {
        pointer.x = x;
        pointer.y = 240;
        input.SetMouseButton(0, leftDown);
        input.Step();
        button.UpdatePress();
        button.FireIfClicked();
        return button.clicked != 0;
    };
    EXPECT_FALSE(tick(300, true));  // held outside
    EXPECT_FALSE(tick(400, true));  // enters while held
    EXPECT_TRUE(button.hovered);
    EXPECT_FALSE(tick(400, false));
    EXPECT_TRUE(tick(400, true));   // new press inside
    EXPECT_FALSE(tick(400, true));  // still held
    EXPECT_FALSE(tick(478, false));
    EXPECT_FALSE(tick(478, true));  // new press outside
    EXPECT_FALSE(button.hovered);
    EXPECT_EQ(clicks.runs, 1);
    // The hover handler ran once for each of the four frames at x 400, whether or not the mouse
    // button was down.
    EXPECT_EQ(hovers.runs, 4);

    // Each condition of the press test on its own.
    const struct {
        const char* what;
        void (*set)(FakeGameInput&, FakePointer&, PointerButton&);
        bool clicks;
    } cases[] = {
        {"all hold", [](FakeGameInput&, FakePointer&, PointerButton&) {}, true},
        {"pointer disabled", [](FakeGameInput&, FakePointer& p, PointerButton&) { p.enabled = false; }, false},
        {"application inactive", [](FakeGameInput& i, FakePointer&, PointerButton&) { i.active = false; }, false},
        {"no pointer position", [](FakeGameInput&, FakePointer& p, PointerButton&) { p.available = false; }, false},
        {"button disabled", [](FakeGameInput&, FakePointer&, PointerButton& b) { b.enabled = 0; }, false},
        {"right button mode", [](FakeGameInput&, FakePointer&, PointerButton& b) { b.buttonMode = 1; }, false},
    };
    for (const auto& c : cases) {
        input.active = true;
        pointer.enabled = true;
        pointer.available = true;
        button.enabled = 1;
        button.buttonMode = 0;
        // This released frame makes the next one a new press; otherwise the button would still be
        // held from the previous case. The condition is changed after it, so it affects the press
        // frame alone.
        tick(400, false);
        c.set(input, pointer, button);
        EXPECT_EQ(tick(400, true), c.clicks) << c.what;
    }
    // Right button mode answers to the right button.
    input.active = true;
    pointer.enabled = true;
    pointer.available = true;
    button.enabled = 1;
    button.buttonMode = 1;
    tick(400, false);
    // Index 2 is the right button. Tick sets index 0 alone, so this press survives until the Step
    // inside it.
    input.SetMouseButton(2, true);
    EXPECT_TRUE(tick(400, false));
}

TEST(PointerTracker, MeasuresMovementWhileActive)
{
    FakeGameInput input;
    FakePointer pointer;
    PointerTracker tracker;
    pointer.x = 3;
    pointer.y = 4; // client pixels 6, 8
    tracker.Update();
    // Pointer units are doubled into client pixels and the tracker starts at 0, 0, so this is 6 *
    // 6 + 8 * 8.
    EXPECT_EQ(tracker.movedSquared, 100.0f);
    tracker.Update();
    EXPECT_EQ(tracker.movedSquared, 0.0f);
    input.active = false;
    pointer.x = 50;
    tracker.Update();
    EXPECT_EQ(tracker.movedSquared, 0.0f);
    EXPECT_EQ(tracker.x, 6);
    input.active = true;
    tracker.Update();
    // While inactive the tracker kept x at 6, so the whole jump to pixel 100 is counted on the
    // first active update: 100 - 6 = 94.
    EXPECT_EQ(tracker.movedSquared, 94.0f * 94.0f);
}

} // namespace
