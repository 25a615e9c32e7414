#pragma once
// What drawing a debug console needs of the middleware's character writer: its graphics set-up, its
// cursor and a line print. The text writers implement it; a console without one is not drawn.
namespace mw::db {

class DbConsoleWriter {
public:
    virtual ~DbConsoleWriter() = default;
    // The writer's own graphics state (blend, texture, vertex format).
    virtual void SetupGX() = 0;
    virtual void SetCursor(float x, float y) = 0;
    // Prints the line followed by a line break ("%s\n"), moving the cursor to the next line.
    virtual void PrintLine(const char* line) = 0;
};

} // namespace mw::db
