#pragma once
// Whether the application window has the input focus, as the keyboard and mouse devices see it: bit
// kMainLoopActive of the main loop's flags, false without a main loop. Tests point the query elsewhere.
using WindowActiveQuery = bool (*)();
bool IsInputWindowActive();
// Replaces the query; null restores the main loop's flag. Returns the previous query (null for the main
// loop's).
WindowActiveQuery SetWindowActiveQuery(WindowActiveQuery query);
