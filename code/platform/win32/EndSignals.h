#pragma once
// SIGTERM and SIGINT, the desktop's requests that the program end, take the path of a close of its
// window: the process's first window gets WM_CLOSE, as from its close button.
//
// No handler runs for them. Call this at process entry, before any thread exists: both signals are then
// blocked in every thread (threads inherit the mask) and stay pending until the thread that takes the
// window events collects them in its message pump. Programs started from here begin with no signal
// blocked.
void RouteEndSignalsToWindowClose();
