#pragma once
// The sound start-up's hand-shake between the base set-up task (main thread) and the background loader
// thread, which reads the sound archive "SOUND/qe_sound.brsar" into memory. Each side only waits for
// values the other side writes, so the word needs no lock:
//   -1  nothing yet (the base set-up's constructor)
//    0  the main thread lets the loader read the archive; the loader sets 100 once it is in memory
//   10  the main thread asks for one more pass; the loader answers 200
//   20  the same again; the loader answers 300
// The archive image is written only by the loader, before it publishes 100, and kept for the whole run.
#include <atomic>
#include <cstdint>

extern std::atomic<int32_t> SoundArchiveHandshake;

namespace SoundArchiveLoad {

constexpr const char* kArchivePath = "SOUND/qe_sound.brsar";
constexpr const char* kStreamRoot = "Sound/";

// The loader thread's part, once per pass of its loop; true once the archive is in memory (100, 200,
// 300). At 0 it reads the archive and hands it to the sound control; an archive that does not open or
// read is tried again on the next pass.
bool Step();

} // namespace SoundArchiveLoad
