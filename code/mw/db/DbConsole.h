#pragma once
// The middleware's debug text console: a header followed by a ring of fixed-width lines in one
// caller-supplied block (height x (width + 1) bytes behind the header: not checked), registered in a
// priority-ordered list that is drawn with the consoles' character writers. Warnings go to the assertion
// console when one is set (none is, by default). The ring computations run with the console-OS interrupt
// flag of the calling thread cleared; printing into one console takes no lock (one writer at a time per
// console), registration and drawing take the list lock.
#include <cstdint>

#include "mw/db/DbConsoleWriter.h"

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
    DbConsoleWriter* writer; // draws it; null: not drawn
    DbConsole* next;        // registered consoles
};

// Attribute bits.
constexpr uint16_t kDbConsoleNoWrap = 0x1;      // the rest of a too-long line is dropped up to its newline
constexpr uint16_t kDbConsoleStopWhenFull = 0x2; // no scrolling: printing stops once the ring is full
// Bits 2-3: the tab width code; the tab width is 2 << code.
constexpr uint16_t DbConsoleTabCode(uint16_t code)
{
    return uint16_t((code & 3) << 2);
}

// Flags of DbConsolePrint.
constexpr uint32_t kDbPrintToRing = 0x1;
constexpr uint32_t kDbPrintToReport = 0x2;

// Checks the buffer (not null, 4-aligned), fills the header (text behind it, all positions 0, view at
// (30, 50), not visible, no writer) and registers the console after those of equal or higher priority.
// Null when the buffer is refused.
DbConsole* DbConsoleCreate(void* buffer, uint16_t width, uint16_t height, uint16_t viewLines, uint16_t priority,
    uint16_t attributes);
// Unregisters it; a console not in the list is reported as "illegal console handle".
void DbConsoleDestroy(DbConsole* console);
// Registers the console again under the new priority; returns the old one.
uint16_t DbConsoleChangePriority(DbConsole* console, uint16_t priority);
// kDbPrintToReport: the text also goes to the report sink; kDbPrintToRing: it is written into the ring.
void DbConsolePrint(DbConsole* console, uint32_t flags, const char* text);
void DbConsolePrintf(DbConsole* console, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Lines held in the ring (a newest line with text counts) plus the lines scrolled out.
uint32_t DbConsoleGetTotalLines(DbConsole* console);
// A visible console through its writer: 640 x 480 orthographic projection, identity position matrix,
// cursor at the view position, then the shown lines from the view top, at most view lines of them.
void DbConsoleDraw(DbConsole* console, DbConsoleWriter* writer);
// Every registered visible console that has a writer, in list order, under the list lock.
void DbConsoleDrawAll();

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
bool DbGetShowOnWarning();
// Marks the console changed; returns the module's work record.
DbWork* DbConsoleMarkChanged();
// Where a console without a text writer would draw a line (lines 10 units apart): draws nothing here.
void DbDirectPrint(int32_t x, int32_t y, const char* format, ...) __attribute__((format(printf, 3, 4)));

} // namespace mw::db
