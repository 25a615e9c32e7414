// The developer menu's editing pages: the film filter's parameters within their limits, the fog colour
// wrapping per component, the fog range, and the fog type set only on confirm.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "game2/debug/menu/DebugMenuPages.h"
#include "game2/effect/FilmFilter.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderFixture.h"
#include "support/ravav/DebugGridCapture.h"
#include "support/ravav/ScriptedGcPad.h"

namespace {

// Gathers the values GcGetFog returns through separate pointers, so that a test can check the
// edited one and also that the others were left alone.
struct FogSetting {
    uint32_t type;
    float start;
    float end;
    uint32_t colour;
};

FogSetting CurrentFog()
{
    FogSetting fog{};
    GcGetFog(&fog.type, &fog.start, &fog.end, &fog.colour);
    return fog;
}

// Pad presses as the edit cases give them: new presses of the direction buttons with the step buttons held.
struct EditPress {
    bool right;
    bool left;
    // The held button picks the step. Filter parameters and colours move by 1, by 10 with larger
    // and by 100 with largest; the fog range moves by ten times as much. With both held, largest
    // wins.
    bool larger;
    bool largest;
};

void PressForEdit(const EditPress& press)
{
    // Clears the buttons of the case before, which would otherwise add to this one.
    ScriptedGcPad::Rest();
    if (press.right)
        ScriptedGcPad::Press(kDebugButtonRight);
    if (press.left)
        ScriptedGcPad::Press(kDebugButtonLeft);
    if (press.larger)
        ScriptedGcPad::Hold(kDebugButtonLarger);
    if (press.largest)
        ScriptedGcPad::Hold(kDebugButtonLargest);
}

// The filter parameters are shared by the whole process, so they are copied before a test writes
// them and put back afterwards. The fog starts each test from one known setting.
class EditPageFixture : public GcRenderFixture {
protected:
    void SetUp() override
    {
        GcRenderFixture::SetUp();
        for (int32_t i = 0; i < FilterParamPage::kItems; ++i)
            savedParams[i] = FilmFilter::GetParams()[i];
        GcSetFog(2, 100.0f, 900.0f, 0x10203040u);
        GcDebugTextReset();
    }
    void TearDown() override
    {
        for (int32_t i = 0; i < FilterParamPage::kItems; ++i)
            FilmFilter::GetParams()[i] = savedParams[i];
        GcDebugTextReset();
        // The base is torn down last, mirroring SetUp, where it comes first.
        GcRenderFixture::TearDown();
    }
    ScriptedGcPad pad;
    int32_t savedParams[FilterParamPage::kItems] = {};
};

using FilterParamEdit = EditPageFixture;
using FogEdit = EditPageFixture;


TEST_F(FilterParamEdit, StepsStopAtTheParametersLimitAndAtZero)
{
    struct Case {
        int32_t item;
        int32_t value;
        EditPress press;
        int32_t expected;
    };
    // Items 0, 1 and 3 stop at 100, items 4 and 6 at 255. Right is applied and clamped before
    // left: item 3 at 100 stays at 100, then drops to 99, while item 4 at 50 goes to 60 and back
    // to 50.
    const Case cases[] = {
        {3, 95, {true, false, true, false}, 100},   {0, 100, {true, false, false, false}, 100},
        {1, 42, {true, false, false, false}, 43},   {4, 250, {true, false, true, false}, 255},
        {6, 200, {true, false, false, true}, 255},  {2, 5, {false, true, true, false}, 0},
        {5, 3, {false, true, false, false}, 2},     {6, 0, {true, false, true, true}, 100},
        // Right, then left, in one frame.
        {4, 50, {true, true, true, false}, 50},     {3, 100, {true, true, false, false}, 99},
        // A negative value set elsewhere reads as past the limit; the ends of the range do not overflow.
        {1, -5, {true, false, false, false}, 100},  {0, INT32_MAX, {true, false, false, true}, 100},
        {5, INT32_MIN, {false, true, false, true}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item << " from " << c.value);
        // A new page for each case keeps the done state and cursor from carrying over; setting the
        // cursor directly avoids stepping down to the item.
        FilterParamPage page(nullptr);
        page.cursor = c.item;
        FilmFilter::GetParams()[c.item] = c.value;
        PressForEdit(c.press);
        page.Update();
        EXPECT_EQ(FilmFilter::GetParams()[c.item], c.expected);
        EXPECT_FALSE(page.IsDone());
    }
}

TEST_F(FilterParamEdit, DrawsTheValueOnTheCursorsRowAsAPercentForTheFirstThree)
{
    FilterParamPage page(nullptr);
    FilmFilter::GetParams()[2] = 42;
    FilmFilter::GetParams()[3] = 7;
    page.cursor = 2;
    page.Draw();
    EXPECT_EQ(debug_grid::Row(5, 1), "FILTER PARAM EDIT");
    // Item 2 prints on row 8 and item 3 on row 9, so the row is the item plus 6.
    EXPECT_EQ(debug_grid::Row(8, 29), "42%");
    // Without this the 42% of the first draw could still be on the grid when the second is read.
    GcDebugTextReset();
    page.cursor = 3;
    page.Draw();
    EXPECT_EQ(debug_grid::Row(9, 29), "7");
    EXPECT_EQ(debug_grid::Row(8, 29), "");

    ScriptedGcPad::Press(kDebugButtonConfirm);
    page.Update();
    EXPECT_TRUE(page.IsDone());
}

TEST_F(FogEdit, ColourComponentsWrapModulo256AndLeftWinsOverRight)
{
    struct Case {
        int32_t item;
        uint32_t colour;
        EditPress press;
        uint32_t expected;
    };
    // Items 0, 1 and 2 edit the colour's bytes from the top down, and the lowest byte stays as it
    // was. 0xFA + 10 is 0x104, which wraps to 0x04 without carrying into another byte; 0x03 - 10
    // wraps to 0xF9. With both directions pressed only left counts, so 0x33 becomes 0x32.
    const Case cases[] = {
        {0, 0xFA000080u, {true, false, true, false}, 0x04000080u},
        {1, 0x00030080u, {false, true, true, false}, 0x00F90080u},
        {2, 0x11223344u, {true, false, false, true}, 0x11229744u},
        {2, 0x11223344u, {true, true, false, false}, 0x11223244u},
        {1, 0x11223344u, {false, false, false, false}, 0x11223344u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item << " colour " << std::hex << c.colour);
        FogColorPage page(nullptr);
        page.cursor = c.item;
        // These values differ from the fixture's, so the checks below show that the page writes
        // back the current type and range along with the new colour.
        GcSetFog(4, 10.0f, 20.0f, c.colour);
        PressForEdit(c.press);
        page.Update();
        const FogSetting fog = CurrentFog();
        EXPECT_EQ(fog.colour, c.expected);
        EXPECT_EQ(fog.type, 4u);
        EXPECT_EQ(fog.start, 10.0f);
        EXPECT_EQ(fog.end, 20.0f);
    }
    FogColorPage page(nullptr);
    page.cursor = 0;
    GcSetFog(4, 10.0f, 20.0f, 0xFA000080u);
    ScriptedGcPad::Rest();
    page.Update();
    page.Draw();
    // The top byte 0xFA prints in decimal, as 250.
    EXPECT_EQ(debug_grid::Row(6, 1), "FOG COLOR R   250");
}

TEST_F(FogEdit, TheRangeStepsByTenHundredOrAThousandWithoutLimit)
{
    struct Case {
        int32_t item;
        EditPress press;
        float start;
        float end;
    };
    // Left wins over right here as well: 900 - 1000 gives -100. The end may therefore fall below
    // the start, and either may go negative.
    const Case cases[] = {
        {0, {true, false, false, false}, 110.0f, 900.0f},  {1, {false, true, true, false}, 100.0f, 800.0f},
        {1, {true, true, false, true}, 100.0f, -100.0f},   {0, {false, true, true, true}, -900.0f, 900.0f},
        {0, {false, false, true, false}, 100.0f, 900.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item);
        // The page edits the global fog, so without this each case would start from the result of
        // the one before.
        GcSetFog(2, 100.0f, 900.0f, 0x10203040u);
        FogLengthPage page(nullptr);
        page.cursor = c.item;
        PressForEdit(c.press);
        page.Update();
        const FogSetting fog = CurrentFog();
        EXPECT_EQ(fog.start, c.start);
        EXPECT_EQ(fog.end, c.end);
        EXPECT_EQ(fog.type, 2u);
        EXPECT_EQ(fog.colour, 0x10203040u);
    }
    FogLengthPage page(nullptr);
    page.cursor = 1;
    ScriptedGcPad::Rest();
    page.Update();
    page.Draw();
    EXPECT_EQ(debug_grid::Row(7, 15), "900.000000");
    EXPECT_EQ(debug_grid::Row(6, 1), "FOG NEAR") << "only the cursor's value";
}

TEST_F(FogEdit, TheTypeChangesOnlyOnConfirmToTheItemsFogType)
{
    // Indexed by menu item. The numbering has gaps, so an item's position can't be used as its fog
    // type.
    const uint32_t expected[] = {0, 2, 4, 5, 6, 7};
    for (int32_t item = 0; item < 6; ++item) {
        SCOPED_TRACE(item);
        // Type 1 belongs to no item, so every confirm has to change it, and an early change would
        // show before the confirm.
        GcSetFog(1, 30.0f, 60.0f, 0xAABBCCDDu);
        FogTypePage page(nullptr);
        for (int32_t step = 0; step < item; ++step) {
            // Each step is one frame with down pressed and one with the pad at rest, which moves
            // the cursor by exactly one item. The first rest also drops the confirm left from the
            // previous item.
            ScriptedGcPad::Rest();
            ScriptedGcPad::Press(kDebugButtonDown);
            page.Update();
            ScriptedGcPad::Rest();
            page.Update();
        }
        EXPECT_EQ(page.GetCursor(), item);
        EXPECT_EQ(CurrentFog().type, 1u) << "nothing before confirm";
        EXPECT_FALSE(page.IsDone());
        ScriptedGcPad::Press(kDebugButtonConfirm);
        page.Update();
        EXPECT_TRUE(page.IsDone());
        const FogSetting fog = CurrentFog();
        EXPECT_EQ(fog.type, expected[item]);
        EXPECT_EQ(fog.start, 30.0f);
        EXPECT_EQ(fog.end, 60.0f);
        EXPECT_EQ(fog.colour, 0xAABBCCDDu);
    }
}

} // namespace
