#pragma once
// The middleware's debug text console record and the operations on its view and visibility. A console is
// a header followed by a ring of fixed-width lines in one caller-supplied block; warnings go to the active
// console when one is set (none is, by default). The ring computations run with the console-OS interrupt
// flag of the calling thread cleared, as every console operation does.
#include <cstdint>

namespace mw::db {

struct DbConsole {
    char* text;             // the ring of lines, behind the header
    uint16_t width;         // characters per line
    uint16_t height;        // lines in the ring
    uint16_t priority;      // drawing order among consoles
    uint16_t attributes;
    uint16_t printLine;     // ring index of the newest line
    uint16_t printColumn;   // column in the newest line: not 0 when it holds text
    uint16_t ringTop;       // ring index of the oldest line
    uint32_t linesOut;      // lines that have left the ring: the number of the oldest line
    int32_t viewTop;        // number of the first line shown
    uint16_t viewX;
    uint16_t viewY;
    uint16_t viewLines;     // lines shown
    uint8_t visible;
    void* writer;           // the character writer that draws it, or null
    DbConsole* next;        // registered consoles
};

// The module's work record: the active console and the two flags the console operations set.
struct DbWork {
    DbConsole* activeConsole;
    uint8_t showOnWarning;
    uint8_t consoleChanged;
};

// The console warnings go to (null: none); the setter returns the previous one.
DbConsole* DbSetAssertionConsole(DbConsole* console);
DbConsole* DbGetAssertionConsole();

// Clears the active console's visible flag when there is one.
void DbConsoleMakeInvisible();
// Set the visible flag / the view position; each returns the previous value.
bool DbConsoleSetVisible(DbConsole* console, bool visible);
int32_t DbConsoleSetViewPos(DbConsole* console, int32_t position);
uint16_t DbConsoleGetViewHeight(DbConsole* console);
// Scrolls to the newest lines: the number of the oldest line plus the lines held, less the view height,
// not below 0. Returns the new view position.
int32_t DbConsoleShowLatest(DbConsole* console);
// With the flag set a warning also makes the active console visible; clearing it marks the console
// changed.
void DbSetShowOnWarning(bool show);
// Marks the console changed; returns the module's work record.
DbWork* DbConsoleMarkChanged();
// Where a console without a text writer would draw a line (lines 10 units apart): draws nothing here.
void DbDirectPrint(int32_t x, int32_t y, const char* format, ...) __attribute__((format(printf, 3, 4)));

} // namespace mw::db
