/*
 * Runs the pad test task with scripted pad records and reads its screen back from the debug text
 * grid. One test shows that directions do not move the marker, the other that a cancel is dropped
 * after one frame while a decision stays. The grid is cleared before a frame whose text is
 * checked, so old text cannot pass for new.
 */
#include <gtest/gtest.h>

#include "DevTaskFixture.h"
#include "game2/debug/tasks/PadTest.h"
#include "support/ravav/DebugGridCapture.h"

namespace pad_test_task {

using PadTestTask = DevTaskFixture;

constexpr const char* kPadTestLine = "  >Pad Test";

TEST_F(PadTestTask, TheMarkerStaysOnRowThreeWhateverDirectionIsPushedOrHeld)
{
    TTest* task = Start<TTest>(CreateTTest);
    EXPECT_EQ(task->cursor.step, TTest::kCursorStep);
    EXPECT_EQ(task->cursor.source, 0);
    const struct {
        const char* what;
        int32_t button;
        int frames;
    } pushes[] = {
        {"nothing", -1, 1},
        {"stick down held past its repeats", kGcPadAnyDown, 40},
        {"d-pad up", kGcPadUp, 3},
        {"right", kGcPadAnyRight, 20},
        {"left", kGcPadAnyLeft, 20},
    };
    for (const auto& push : pushes) {
        // Frame clears the pad records at its end, so a button held over many frames has to be set
        // again for each.
        for (int frame = 0; frame < push.frames; ++frame) {
            GcDebugTextClear();
            if (push.button >= 0) {
                Hold({push.button});
            } else {
                Frame();
            }
            ASSERT_EQ(debug_grid::Row(TTest::kTitleRow), kPadTestLine) << push.what << ", frame " << frame;
            for (int32_t row = 0; row < int32_t(kGcDebugRows); ++row) {
                if (row != TTest::kTitleRow) {
                    ASSERT_EQ(debug_grid::Row(row), "") << push.what << ": row " << row;
                }
            }
        }
        EXPECT_EQ(task->cursor.GetX(), 0) << push.what;
        EXPECT_EQ(task->cursor.GetY(), 0) << push.what;
    }
    // Column 2 is where the marker stands in the line.
    EXPECT_EQ(GcDebugGridColours[TTest::kTitleRow][2], 0xFFFFFFFFu);
    task->Kill();
}

TEST_F(PadTestTask, CancelGoesOnWhileDecideLeavesTheScreenEmptyForGood)
{
    TTest* task = Start<TTest>(CreateTTest);
    Frame();
    GcDebugTextClear();
    Press({kGcPadCancel});
    EXPECT_EQ(debug_grid::Row(TTest::kTitleRow), "") << "the frame of the cancel prints nothing";
    EXPECT_EQ(task->cursor.GetResult(), PadCursor::kResultNone) << "cancel is cleared at once";
    // A value the draw would overwrite with 3, so a 0 afterwards shows that it set no state.
    GcRender.blendPreset = 0;
    Frame();
    EXPECT_EQ(debug_grid::Row(TTest::kTitleRow), kPadTestLine) << "the screen goes on after a cancel";
    EXPECT_EQ(GcRender.blendPreset, 0) << "without a result the draw sets nothing";

    Frame();
    Press({kGcPadConfirm});
    EXPECT_EQ(task->cursor.GetResult(), PadCursor::kResultDecide);
    for (int frame = 0; frame < 30; ++frame) {
        GcDebugTextClear();
        // Both values are reset for every frame, so the 3 and the 1 checked below must come from
        // that frame's draw.
        GcRender.blendPreset = 0;
        GcRender.projectionMode = 0;
        // Every third frame presses cancel and down together, since neither may undo the decision
        // or bring the text back.
        if (frame % 3 == 0)
            Press({kGcPadCancel, kGcPadAnyDown});
        else
            Frame();
        ASSERT_EQ(debug_grid::Row(TTest::kTitleRow), "") << "frame " << frame;
        ASSERT_EQ(task->cursor.GetResult(), PadCursor::kResultDecide) << "frame " << frame;
        EXPECT_EQ(GcRender.projectionMode, 1) << "the draw sets the 2D draw state while decided";
        EXPECT_EQ(GcRender.blendPreset, 3);
    }
    task->Kill();
}

} // namespace pad_test_task
