#pragma once
// A watcher of the frames the swap chains present: while one is set, each GL Present hands the back
// buffer's pixels to it (RGBA, 8 bits a channel, rows from the top), on the presenting thread, before the
// swap. The back buffer is what the window shows (stretched to the window when their sizes differ). For
// the program's read-back tests and its screenshot writer; a normal run sets none, and the null driver,
// which keeps no pixels, calls none.
#include <cstdint>

using PresentSink = void (*)(const uint8_t* rgba, int width, int height, void* user);

// Replaces the watcher (null for none); user is handed back with every frame.
void SetPresentSink(PresentSink sink, void* user);
// The watcher and its user, read together.
PresentSink CurrentPresentSink(void** user);
