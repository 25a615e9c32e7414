#pragma once
// The pad test of the developer tools: a one-line screen in the debug text grid that drives a PadCursor
// from the pad. The cursor has no room (both maxima 0), so its marker stays on row 3; cancel clears the
// cursor's result and the screen goes on, decide freezes it empty for the rest of the task's life. Nothing
// in normal play makes it; the developer entry point does. Main thread only.
#include <cstdint>

#include "game2/debug/tools/PadCursor.h"
#include "game2/system/task/Task.h"

class TTest : public Task {
public:
    static constexpr int32_t kClassIndex = 0;
    // The cursor moves this far per step (it cannot move at all while both maxima are 0).
    static constexpr int32_t kCursorStep = 5;
    static constexpr int32_t kTitleRow = 3;

    TTest();

    void Update() override;
    void Draw() override;

    PadCursor cursor;
};

Task* CreateTTest();
