#include "mw/db/DbConsole.h"

#include "console/os/OsInterrupts.h"
#include "mw/db/DbCheck.h"

namespace mw::db {

namespace {

DbWork work = {nullptr, 0, 0};

// Runs the ring computations with the calling thread's interrupt flag cleared, restoring it after.
class InterruptsOff {
public:
    InterruptsOff() : level(OsDisableInterrupts()) {}
    ~InterruptsOff() { OsRestoreInterrupts(level); }
    InterruptsOff(const InterruptsOff&) = delete;
    InterruptsOff& operator=(const InterruptsOff&) = delete;

private:
    uint32_t level;
};

} // namespace

DbConsole* DbSetAssertionConsole(DbConsole* console)
{
    DbConsole* previous = work.activeConsole;
    work.activeConsole = console;
    return previous;
}

DbConsole* DbGetAssertionConsole()
{
    return work.activeConsole;
}

void DbConsoleMakeInvisible()
{
    if (work.activeConsole != nullptr)
        work.activeConsole->visible = 0;
}

bool DbConsoleSetVisible(DbConsole* console, bool visible)
{
    if (!MW_NOT_NULL(console))
        return false;
    const bool previous = console->visible != 0;
    console->visible = visible ? 1 : 0;
    return previous;
}

int32_t DbConsoleSetViewPos(DbConsole* console, int32_t position)
{
    if (!MW_NOT_NULL(console))
        return 0;
    const int32_t previous = console->viewTop;
    console->viewTop = position;
    return previous;
}

uint16_t DbConsoleGetViewHeight(DbConsole* console)
{
    if (!MW_NOT_NULL(console))
        return 0;
    return console->viewLines;
}

int32_t DbConsoleShowLatest(DbConsole* console)
{
    if (!MW_NOT_NULL(console))
        return 0;
    InterruptsOff off;
    int64_t held = int64_t(console->printLine) - console->ringTop;
    if (held < 0)
        held += console->height;
    if (console->printColumn != 0)
        ++held;
    int64_t top = int64_t(console->linesOut) + held - console->viewLines;
    if (top < 0)
        top = 0;
    console->viewTop = top > INT32_MAX ? INT32_MAX : int32_t(top);
    return console->viewTop;
}

void DbSetShowOnWarning(bool show)
{
    InterruptsOff off;
    work.showOnWarning = show ? 1 : 0;
    if (!show)
        work.consoleChanged = 1;
}

DbWork* DbConsoleMarkChanged()
{
    work.consoleChanged = 1;
    return &work;
}

void DbDirectPrint(int32_t, int32_t, const char*, ...) {}

} // namespace mw::db
