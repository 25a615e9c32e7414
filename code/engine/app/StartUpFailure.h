#pragma once
// A start-up that cannot go on: something the game's start needs (the global archive, a base table) is
// missing from the data archives or unreadable, and waiting for it would only show a black window for
// ever. The first failure is kept; the application ends the program once the frame is done, with exit
// code 1 and the failure on the error output and in the log. Any thread.
#include <cstdarg>

void FailStartUp(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The first failure's text; null while the start-up may go on.
const char* StartUpFailure();
// Forgets the failure, for a host that runs the start-up again in the same process (the tests' start-ups).
void ClearStartUpFailure();
