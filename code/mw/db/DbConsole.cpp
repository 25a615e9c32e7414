/*
 * Keeps text consoles in memory the caller supplies, each a ring of fixed-width lines, and draws a
 * window of those lines through a writer. Printing fills the ring with interrupts off, while the
 * list of consoles, sorted by priority, has a lock of its own. Lines pushed out of the ring are
 * counted, so a view position refers to a line's number since creation and not to its place in the
 * ring. A separate work record holds the assertion console and the warning flags.
 */
#include "mw/db/DbConsole.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <cstdio>

#include "console/gx/GxVertexState.h"
#include "console/mtx/Mtx34.h"
#include "console/mtx/Mtx44.h"
#include "console/os/OsInterrupts.h"
#include "console/os/OsReport.h"
#include "engine/core/CriticalSection.h"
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

// The list of registered consoles and its lock, made on the first creation.
struct ConsoleList {
    CriticalSection lock;
    DbConsole* head = nullptr;
};

ConsoleList& TheList()
{
    static ConsoleList list;
    return list;
}

// Under the list lock.
void Register(ConsoleList& list, DbConsole* console)
{
    // Walking the links rather than the consoles makes the head no special case. The list runs
    // from high to low priority, and a console goes behind those of equal priority.
    DbConsole** link = &list.head;
    while (*link != nullptr && (*link)->priority >= console->priority)
        link = &(*link)->next;
    console->next = *link;
    *link = console;
}

// Under the list lock; false when the console is not in the list.
bool Unregister(ConsoleList& list, DbConsole* console)
{
    for (DbConsole** link = &list.head; *link != nullptr; link = &(*link)->next)
        if (*link == console) {
            *link = console->next;
            console->next = nullptr;
            return true;
        }
    return false;
}

char* LineAt(DbConsole* console, uint32_t line)
{
    return console->text + line * (uint32_t(console->width) + 1);
}

bool StopsWhenFull(const DbConsole* console)
{
    return (console->attributes & kDbConsoleStopWhenFull) != 0;
}

// A stop-when-full console is full once its print line has left the last line of the ring.
bool IsFull(const DbConsole* console)
{
    return StopsWhenFull(console) && console->printLine >= console->height;
}

void Terminate(DbConsole* console)
{
    if (!IsFull(console))
        LineAt(console, console->printLine)[console->printColumn] = '\0';
}

void NewLine(DbConsole* console)
{
    Terminate(console);
    console->printColumn = 0;
    ++console->printLine;
    if (console->printLine >= console->height && !StopsWhenFull(console))
        console->printLine = 0;
    // The print line has caught up with the oldest line, which is given up and counted. With
    // height 3, the third newline brings printLine back to 0, so ringTop becomes 1 and linesOut 1.
    if (console->printLine == console->ringTop) {
        ++console->linesOut;
        console->ringTop = uint16_t((console->ringTop + 1) % console->height);
    }
}

int32_t LinesHeld(const DbConsole* console)
{
    // A negative difference means the print line has wrapped: height 3, ringTop 1 and printLine 0
    // give 2 lines. The line being printed counts only once it has text.
    int32_t held = int32_t(console->printLine) - int32_t(console->ringTop);
    if (held < 0)
        held += console->height;
    if (console->printColumn != 0)
        ++held;
    return held;
}

void WriteRing(DbConsole* console, const char* text)
{
    if (console->width == 0 || console->height == 0)
        return;
    const uint32_t width = console->width;
    // Attribute bits 2 and 3 choose a tab width of 2, 4, 8 or 16.
    const uint32_t tabWidth = 2u << ((console->attributes >> 2) & 3);
    const auto* p = reinterpret_cast<const uint8_t*>(text);
    while (!IsFull(console)) {
        if (*p == '\0')
            break;
        if (*p == '\n') {
            NewLine(console);
            ++p;
            continue;
        }
        const uint32_t column = console->printColumn;
        uint32_t length;
        if (*p == '\t') {
            // At column 5 with tab width 4 the next stop is 8, so 3 spaces are written; a stop
            // beyond the width is cut to it.
            const uint32_t stop = (column / tabWidth + 1) * tabWidth;
            length = (stop < width ? stop : width) - column;
            if (column < width) {
                memset(LineAt(console, console->printLine) + column, ' ', length);
                console->printColumn = uint16_t(column + length);
                ++p;
                continue;
            }
            // The line is already full, so the tab goes through the overflow handling below and,
            // when wrapping, is taken up again at column 0.
            length = 1;
        } else {
            // A byte from 0x81 up is kept together with the one after it, so a two-byte character
            // is not split between lines. If the terminator follows, it counts alone, which keeps
            // p from stepping past the end.
            length = *p >= 0x81 && p[1] != '\0' ? 2 : 1;
            if (column + length <= width) {
                memcpy(LineAt(console, console->printLine) + column, p, length);
                console->printColumn = uint16_t(column + length);
                p += length;
                continue;
            }
        }
        // It does not fit: without wrapping the rest of the line is dropped, else it starts a new line.
        if ((console->attributes & kDbConsoleNoWrap) != 0) {
            // The newline itself is left for the main loop, which ends the line there.
            while (*p != '\0' && *p != '\n')
                ++p;
            continue;
        }
        // p has not moved, so the same character is tried again on the new line.
        NewLine(console);
    }
    Terminate(console);
}

} // namespace

// The buffer must hold the record and, right behind it, height x (width + 1) characters: 2025 for
// 80 x 25. It stays the caller's.
DbConsole* DbConsoleCreate(void* buffer, uint16_t width, uint16_t height, uint16_t viewLines, uint16_t priority,
    uint16_t attributes)
{
    if (!MW_NOT_NULL(buffer) || !MW_ALIGNED_AT(MW_HERE, buffer, 4, "buffer"))
        return nullptr;
    ConsoleList& list = TheList();
    auto* console = static_cast<DbConsole*>(buffer);
    *console = DbConsole{};
    console->text = reinterpret_cast<char*>(console + 1);
    console->width = width;
    console->height = height;
    console->priority = priority;
    console->attributes = attributes;
    console->viewX = 30;
    console->viewY = 50;
    console->viewLines = viewLines;
    if (height != 0)
        console->text[0] = '\0';
    // Registration comes last because DbConsoleDrawAll can reach the console as soon as the lock
    // is released.
    CriticalSectionLock hold(&list.lock);
    Register(list, console);
    return console;
}

// Only takes the console out of the list; its memory is not freed here.
void DbConsoleDestroy(DbConsole* console)
{
    if (!MW_NOT_NULL(console))
        return;
    ConsoleList& list = TheList();
    CriticalSectionLock hold(&list.lock);
    if (!Unregister(list, console))
        OsErrorReport(__FILE__, __LINE__, "illegal console handle");
}

uint16_t DbConsoleChangePriority(DbConsole* console, uint16_t priority)
{
    if (!MW_NOT_NULL(console))
        return 0;
    ConsoleList& list = TheList();
    CriticalSectionLock hold(&list.lock);
    const uint16_t previous = console->priority;
    // The place in the list depends on the priority, so the console is taken out and put in again.
    // One hold of the lock covers both, so DbConsoleDrawAll doesn't find it missing in between.
    Unregister(list, console);
    console->priority = priority;
    Register(list, console);
    return previous;
}

void DbConsolePrint(DbConsole* console, uint32_t flags, const char* text)
{
    if (!MW_NOT_NULL(console) || text == nullptr)
        return;
    if ((flags & kDbPrintToReport) != 0)
        OsLogFormat("%s", text);
    if ((flags & kDbPrintToRing) != 0) {
        InterruptsOff off;
        WriteRing(console, text);
    }
}

void DbConsolePrintf(DbConsole* console, const char* format, ...)
{
    char text[1024];
    va_list arguments;
    va_start(arguments, format);
    // Text beyond 1023 characters is cut off.
    vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    DbConsolePrint(console, kDbPrintToRing, text);
}

uint32_t DbConsoleGetTotalLines(DbConsole* console)
{
    if (!MW_NOT_NULL(console))
        return 0;
    InterruptsOff off;
    return uint32_t(LinesHeld(console)) + console->linesOut;
}

void DbConsoleDraw(DbConsole* console, DbConsoleWriter* writer)
{
    if (!MW_NOT_NULL(console) || writer == nullptr || console->visible == 0 || console->height == 0)
        return;
    writer->SetupGX();
    Mtx44 projection;
    Mtx44MakeOrtho(&projection, 0.0f, 480.0f, 0.0f, 640.0f, 0.0f, 1.0f);
    GxSetProjection(projection, 1);
    Mtx34 position;
    Mtx34SetIdentity(&position);
    GxLoadPosMatrix(position, 0);
    writer->SetCursor(float(console->viewX), float(console->viewY));

    const int64_t held = LinesHeld(console);
    int64_t first = int64_t(console->viewTop) - int64_t(console->linesOut);
    if (first < 0)
        first = 0;
    // A view placed beyond the last line gives a negative count, and nothing is printed.
    const int64_t count = std::min<int64_t>(console->viewLines, held - first);
    for (int64_t i = 0; i < count; ++i) {
        int64_t line = console->ringTop + first + i;
        if (line >= console->height) {
            if (StopsWhenFull(console))
                break;
            line %= console->height;
        }
        writer->PrintLine(LineAt(console, uint32_t(line)));
    }
}

void DbConsoleDrawAll()
{
    ConsoleList& list = TheList();
    CriticalSectionLock hold(&list.lock);
    for (DbConsole* console = list.head; console != nullptr; console = console->next)
        if (console->visible != 0 && console->writer != nullptr)
            DbConsoleDraw(console, console->writer);
}

// Returns the former console so that a caller can put it back later.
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
    int64_t top = int64_t(console->linesOut) + LinesHeld(console) - console->viewLines;
    if (top < 0)
        top = 0;
    console->viewTop = top > INT32_MAX ? INT32_MAX : int32_t(top);
    return console->viewTop;
}

void DbSetShowOnWarning(bool show)
{
    InterruptsOff off;
    work.showOnWarning = show ? 1 : 0;
    // Only switching off marks the console as changed; switching on leaves the mark as it was.
    if (!show)
        work.consoleChanged = 1;
}

bool DbGetShowOnWarning()
{
    return work.showOnWarning != 0;
}

DbWork* DbConsoleMarkChanged()
{
    work.consoleChanged = 1;
    return &work;
}

// Ignores its arguments and prints nothing.
void DbDirectPrint(int32_t, int32_t, const char*, ...) {}

} // namespace mw::db
