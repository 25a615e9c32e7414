/*
 * Answers the focus question from an installed query or, without one, from the main loop's flags,
 * where a missing loop counts as not active.
 */
#include "engine/input/InputWindowState.h"

#include "engine/app/MainLoop.h"

namespace {

WindowActiveQuery activeQuery = nullptr;

} // namespace

bool IsInputWindowActive()
{
    if (activeQuery != nullptr)
        return activeQuery();
    MainLoop* loop = MainLoop::Instance();
    return loop != nullptr && (loop->Flags() & kMainLoopActive) != 0;
}

WindowActiveQuery SetWindowActiveQuery(WindowActiveQuery query)
{
    WindowActiveQuery previous = activeQuery;
    activeQuery = query;
    return previous;
}
