/*
 * Update turns the cursor's result into what is shown: marker and title while there is none,
 * nothing otherwise. Draw then sets its draw state only while a result is still standing.
 */
#include "game2/debug/tasks/PadTest.h"

#include "libsrc2/ravav/render/GcDebugText.h"
#include "libsrc2/ravav/render/GcDrawState.h"

TTest::TTest() : Task(kClassIndex)
{
    cursor.Init();
    cursor.SetStep(kCursorStep);
    cursor.SetSource(0);
}

Task* CreateTTest()
{
    return new TTest();
}

void TTest::Update()
{
    GcDebugTextSetColor(0xFFFFFFFFu);
    cursor.Update();
    switch (cursor.GetResult()) {
    case PadCursor::kResultNone:
        GcDebugPrintAt(2, cursor.GetY() + kTitleRow, ">");
        GcDebugPrintAt(3, kTitleRow, "Pad Test");
        break;
    case PadCursor::kResultCancel:
        // Nothing is printed on this frame; the text returns once the result reads none.
        cursor.ClearResult();
        break;
    default:
        // Decide stays set: the screen stays empty and the cursor frozen.
        break;
    }
}

void TTest::Draw()
{
    if (cursor.GetResult() != PadCursor::kResultNone)
        GcSetDrawState(1, 3, 1, 0, 1);
}
