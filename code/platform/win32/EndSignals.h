#pragma once
// SIGTERM and SIGINT, the desktop's requests that the program end, take the path of a close of its
// window: the process's first window gets WM_CLOSE, as from its close button.
//
// No handler runs for them. Call this at process entry, before any thread exists: both signals are then
// blocked in every thread (threads inherit the mask) and stay pending until the thread that takes the
// window events collects them in its message pump. Programs started from here begin with no signal
// blocked.
void RouteEndSignalsToWindowClose();

// Between the message pumps of the thread that takes the window events (false on any other): when an end signal (or a quit of
// the desktop's) is pending and the first window exists, posts WM_CLOSE to it at once; true then. Lets a
// long step end early rather than at its next pump.
bool PostCloseForEndRequest();
